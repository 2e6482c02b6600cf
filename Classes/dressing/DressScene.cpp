// The dressing room's layout, its garment table and the dressing rules.
#include "dressing/DressScene.h"

#include <cstdlib>
#include <string>

#include "basics/VisibleRect.h"
#include "dressing/DressBaby.h"
#include "game/GameController.h"
#include "game/SceneFactory.h"
#include "nest/audio/AudioEngine.h"
#include "nest/scene/Sprite.h"
#include "widgets/DragTableView.h"
#include "widgets/DragTableViewCell.h"
#include "widgets/PlisteReader.h"

namespace {

// The garment kind of a catalogue item; -1 for an ID that names no kind.
int garmentKind(const DataModel* model) {
    if (!model) return -1;
    const std::string id = model->getID();
    // Without this test an empty ID would count as socks: strtol returns 0 for empty text and
    // stops right at the terminator, and 0 is kSocksId.
    if (id.empty()) return -1;
    char* end = nullptr;
    long n = std::strtol(id.c_str(), &end, 10);
    // The whole ID has to be a number: "2" gives kBottomId, while "2a" stops at the letter and
    // gives -1. A number outside the three kinds, such as "3", gives -1 as well.
    if (*end != '\0') return -1;
    return n == DressScene::kSocksId || n == DressScene::kTopId || n == DressScene::kBottomId ? int(n) : -1;
}

} // namespace

nest::Scene* DressScene::createScene(bool isBoy) { return wrapInScene(create(isBoy)); }

DressScene* DressScene::create(bool isBoy) { return createLayer<DressScene>(isBoy); }

// The base init comes first because it builds the corner buttons that setBtnShowStatus then shows
// or hides. The gender is set before initData, which picks the baby and the catalogue by it. Next
// stays hidden until the baby is dressed.
bool DressScene::init(bool boy) {
    if (!GameBaseScene::init("dress_bg.jpg")) return false;
    isBoy = boy;
    setBtnShowStatus(true, false, false, false);
    initData();
    return true;
}

void DressScene::initData() {
    baby = DressBaby::create(isBoy);
    if (baby) {
        VisibleRect::setPosition(baby, kBabyX, kBabyY);
        addChild(baby);
    }

    categoryFrame = nest::Sprite::create("leibiekuan.png");
    if (categoryFrame) {
        VisibleRect::setPosition(categoryFrame, 125, 450, false, false, true, false);
        addChild(categoryFrame);
    }

    itemTable = DragTableView::create(this, nest::Size(kTableWidth, kTableHeight));
    itemTable->setTableCellDragEndDelegate(this);
    itemTable->setDirection(nest::ScrollView::Direction::Vertical);
    VisibleRect::setPosition(itemTable, 55, 200, false, false, true, false);
    addChild(itemTable);

    items.clear();
    // The baby chosen earlier selects the list inside the plist: modelIndex 3 reads the entry
    // "baby3".
    const std::string key = "baby" + std::to_string(GameController::getInstance()->modelIndex);
    items = PlisteReader::shareReader()->getImageDataName(isBoy ? "DressBaby_boy.plist" : "DressBaby_girl.plist",
                                                          key.c_str());

    if (categoryFrame) categoryFrame->setVisible(true);
    itemTable->setVisible(true);
    // The table asks this scene for its count and cells, and those answers come from items, so the
    // list has to be filled before this call.
    itemTable->reloadData();
    // The column opens at its first garment, at the top.
    itemTable->setContentOffset(nest::Vec2(0, itemTable->minContainerOffset().y));
}

long DressScene::numberOfCellsInTableView(nest::TableView*) { return long(items.size()); }

// With cells 180 high in a table 530 high, a little under three garments show at once.
nest::Size DressScene::cellSizeForTable(nest::TableView*) { return nest::Size(kCellWidth, kCellHeight); }

nest::Size DressScene::tableCellSizeForIndex(nest::TableView* table, long) { return cellSizeForTable(table); }

nest::TableViewCell* DressScene::tableCellAtIndex(nest::TableView* table, long idx) {
    auto* dragTable = static_cast<DragTableView*>(table);
    dragTable->setTableViewCellType(DragTableView::CellTypeDrag);
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    // With four garments, index 4 gets no cell.
    if (idx < 0 || size_t(idx) >= items.size()) return nullptr;
    DataModel* item = items.at(size_t(idx));
    return DragTableViewCell::forItem(table, item, nest::Size(kCellWidth, kCellHeight), kCellIconTag);
}

void DressScene::TableCellTouchBeginCallback(nest::Sprite*, nest::Vec2, DataModel* model) {
    if (!baby) return;
    switch (garmentKind(model)) {
    // Only the height matters here: the ring takes its x from the baby's head, so 0 is passed.
    case kTopId: baby->beginTipAnimation(nest::Vec2(0, kTopRingY)); break;
    case kBottomId: baby->beginTipAnimation(nest::Vec2(0, kBottomRingY)); break;
    case kSocksId: baby->beginTipAnimation(nest::Vec2(0, kSocksRingY)); break;
    default: break; // a garment of no known kind has nowhere to go
    }
}

void DressScene::TableCellDragEndCallback(nest::Sprite*, nest::Vec2 location, DataModel* model) {
    if (!baby || leaving) return;
    // The ring goes away on every drop, whether or not the garment is put on.
    baby->endTipAnimation();
    // The dropped copy is not looked at: the finger's place decides, also for a drag that turned
    // back into scrolling.
    const float d = baby->getTargetPoint().distance(baby->convertToNodeSpace(location));
    nest::AudioEngine& audio = nest::AudioEngine::getInstance();
    // Both points are in the baby's own space, so its place on the screen doesn't matter. The
    // limit itself is outside: 99 puts the garment on, 100 plays the trash sound.
    if (d < kDropReach) {
        // The switch only picks the worn flag and the matching show method; the garment is put on
        // in one place below. With an unknown kind both stay null and a drop within reach does
        // nothing.
        bool* flag = nullptr;
        void (DressBaby::*show)() = nullptr;
        switch (garmentKind(model)) {
        case kTopId: flag = &isClothOn, show = &DressBaby::showCloth; break;
        case kBottomId: flag = &isHatOn, show = &DressBaby::showHat; break;
        case kSocksId: flag = &isSocksOn, show = &DressBaby::showSocks; break;
        default: break;
        }
        // A second garment of a kind already worn changes nothing and makes no sound.
        if (flag && !*flag) {
            *flag = true;
            audio.playEffect("female_lark_great.mp3");
            (baby->*show)();
        }
    } else {
        audio.playEffect("trash.mp3");
    }
    // The baby's visible garments decide this, not the three flags. Locking the column ends the
    // dressing, and Next appears beside Home.
    if (baby->isAllDecorateVisible()) {
        itemTable->setEnable(false);
        setBtnShowStatus(true, false, true, false);
    }
}

void DressScene::NextBtnClicked(nest::Ref* sender) {
    if (leaving) return;
    // Set before anything else, so that a second tap on Next can't start the race twice and a late
    // drop is ignored.
    leaving = true;
    // Effects are stopped before the base handler runs; the other way round, the sound it plays
    // for Next would be cut off at once.
    nest::AudioEngine::getInstance().stopAllEffects();
    GameBaseScene::NextBtnClicked(sender);
    GameController::getInstance()->GoRaceGameScene(isBoy);
}
