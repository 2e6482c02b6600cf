// The dining room's layout, its item lists and the feeding rules.
#include "dining/EatScene.h"

#include <cstdlib>

#include "basics/VisibleRect.h"
#include "game/EatMusicPlayer.h"
#include "game/GameController.h"
#include "game/SceneFactory.h"
#include "game/SoundLevels.h"
#include "game/WomenModel.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/ClippingNode.h"
#include "nest/ui/ParticleSystemQuad.h"
#include "nest/ui/ProgressTimer.h"
#include "widgets/Celebration.h"
#include "widgets/DragTableView.h"
#include "widgets/DragTableViewCell.h"
#include "widgets/PlisteReader.h"
#include "widgets/SpriteButton.h"

namespace {

// Builds the dining room and runs its feeding loop. A choice button fills the item table, a
// dropped item comes back through TableCellDragEndCallback, and a match with the mother's wish
// leads to feedPicture or feedWater. Both end in feedingEnded, which moves the banner and either
// unlocks the controls or lets the celebration begin. The controls are locked from an accepted
// drop until that point, and feedingTimer holds the node whose actions must be stopped if the room
// is left meanwhile.
void playTap() { nest::AudioEngine::getInstance().playEffect("tap.mp3"); }

// The hint bounce of a choice button: two little jumps in place, then a rest.
nest::FiniteTimeAction* hintJump() { return nest::JumpBy::create(1.0f, nest::Vec2(0, 0), 10, 2); }

} // namespace

nest::Scene* EatScene::createScene() { return wrapInScene(create()); }

EatScene* EatScene::create() { return createLayer<EatScene>(); }

// Answers false just when the base scene cannot be set up. A missing picture in initData leaves
// that piece out and the room still opens, so later code has to test the sprite and button
// pointers.
bool EatScene::init() {
    if (!GameBaseScene::init("bg_eat.jpg")) return false;
    prefetchAfterTheFade(Celebration::pictureNames());
    setBtnShowStatus(true, false, true, false);
    initData();
    return true;
}

void EatScene::initData() {
    // Kept in design coordinates. The drop test and feedPicture both convert it through
    // VisibleRect, so they follow a change made here; the glass, water and mask in feedWater have
    // positions of their own and do not.
    eatPoint = nest::Vec2(530, 520);
    // The furniture the buttons and the mother stand on, placed like them so that it stays
    // under them on every screen shape; the cupboard hangs on the wall above Next.
    struct Furniture {
        const char* picture;
        float x, y;
        bool right;
    };
    // The sideboard passes true for the right edge, as the medicine and food buttons do below, so
    // the three shift together. These pieces are added first because the mother and the buttons
    // have to be drawn over them.
    for (const Furniture& f : {Furniture{"eat_rug.png", 545, 74, false}, Furniture{"eat_sideboard.png", 868, 284, true},
                               Furniture{"eat_stool.png", 315, 100, false}}) {
        if (nest::Sprite* piece = nest::Sprite::create(f.picture)) {
            VisibleRect::setPosition(piece, f.x, f.y, false, false, false, f.right);
            addChild(piece);
        }
    }
    mother = WomenModel::create();
    if (mother) {
        VisibleRect::setPosition(mother, 533, 392);
        addChild(mother);
    }

    medicineBtn = SpriteButton::create("select_calcium_tablet.png", [this](nest::Ref* s) { MedicineBtnClicked(s); },
                                       true, true);
    foodBtn = SpriteButton::create("select_food.png", [this](nest::Ref* s) { FoodBtnClicked(s); }, true, true);
    musicBtn = SpriteButton::create("select_player.png", [this](nest::Ref* s) { MusicBtnClicked(s); }, true, true);
    if (medicineBtn) {
        VisibleRect::setPosition(medicineBtn, 800, 412, false, false, false, true);
        addChild(medicineBtn);
    }
    if (foodBtn) {
        VisibleRect::setPosition(foodBtn, 935, 415, false, false, false, true);
        addChild(foodBtn);
    }
    if (musicBtn) {
        VisibleRect::setPosition(musicBtn, 315, 206);
        addChild(musicBtn);
        // The sparkle is a child of the button, centred in the button's own space. Its tag lets
        // MusicBtnClicked find it: the first press removes it and nothing creates it again.
        if (auto* sparkle = nest::ParticleSystemQuad::create("stars_player.plist")) {
            sparkle->setBlendAdditive(true);
            const nest::Size& size = musicBtn->getContentSize();
            sparkle->setPosition(size.width / 2, size.height / 2);
            musicBtn->addChild(sparkle, 0, kSparkleTag);
        }
    }

    showFoodBtnAction();
    // Each hint cycle lasts two seconds, one of jumping and one of rest. Starting this one half a
    // second late keeps the buttons out of step: food jumps from 0 to 1 second, medicine from 0.5
    // to 1.5.
    scheduleOnce([this](float) { showMedicineBtnAction(); }, 0.5f, "showMedicineBtnAction");

    tableBg = nest::Sprite::create("tableViewBg.png");
    if (tableBg) {
        VisibleRect::setPosition(tableBg, 118, 465, false, false, true, false);
        tableBg->setVisible(false);
        addChild(tableBg);
    }
    // items is still empty here, so numberOfCellsInTableView answers 0. The table and its
    // background stay hidden until showItems has loaded a list.
    itemTable = DragTableView::create(this, nest::Size(155, 520));
    itemTable->setTableCellDragEndDelegate(this);
    itemTable->setDirection(nest::ScrollView::Direction::Vertical);
    VisibleRect::setPosition(itemTable, 45, 205, false, false, true, false);
    itemTable->setVisible(false);
    addChild(itemTable);

    bannerBack = nest::Sprite::create("banner0.png");
    if (bannerBack) {
        VisibleRect::setPosition(bannerBack, 512, 740);
        addChild(bannerBack, 100);
    }
    progress = nest::ProgressTimer::create(nest::Sprite::create("banner1.png"));
    if (progress) {
        progress->setType(nest::ProgressTimer::Type::Bar);
        // A midpoint x of 0 pins the left end of the bar, so the fill grows towards the right.
        progress->setMidpoint(nest::Vec2(0, 0.5f));
        progress->setBarChangeRate(nest::Vec2(1, 0.5f));
        progress->setPercentage(0);
        VisibleRect::setPosition(progress, 512, 740);
        // One order above bannerBack, so the fill covers the empty banner, and both lie over the
        // room's children, which use lower orders.
        addChild(progress, 101);
    }
}

// Repeats by starting itself again from the last step of its own sequence. foodHintDone is read
// just at that step, so a tap in the middle of a jump lets the current cycle finish and then no
// new one starts.
void EatScene::showFoodBtnAction() {
    if (!foodBtn) return;
    foodBtn->runAction(nest::Sequence::create({hintJump(), nest::DelayTime::create(1.0f), nest::CallFunc::create([this] {
                                                   if (!foodHintDone) showFoodBtnAction();
                                               })}));
}

// Works like the food hint but reads its own flag, so opening one list does not quiet the hint on
// the other button.
void EatScene::showMedicineBtnAction() {
    if (!medicineBtn) return;
    medicineBtn->runAction(
        nest::Sequence::create({hintJump(), nest::DelayTime::create(1.0f), nest::CallFunc::create([this] {
                                    if (!medicineHintDone) showMedicineBtnAction();
                                })}));
}

// The order matters: items must hold the new group before reloadData, because the table asks this
// scene for the count and the cells. The scroll offset comes last, since it depends on the height
// the reloaded list has.
void EatScene::showItems(const char* group) {
    playTap();
    items = PlisteReader::shareReader()->getImageDataName("FoodList.plist", group);
    if (tableBg) tableBg->setVisible(true);
    itemTable->setVisible(true);
    itemTable->reloadData();
    // A list always opens at its first item, at the top of the column.
    itemTable->setContentOffset(nest::Vec2(0, itemTable->minContainerOffset().y));
}

void EatScene::FoodBtnClicked(nest::Ref*) {
    foodHintDone = true;
    showItems("foods");
}

void EatScene::MedicineBtnClicked(nest::Ref*) {
    medicineHintDone = true;
    showItems("medicine");
}

// A toggle whose state is musicPlayer itself: non-null means open, so the press takes away the
// player and the headset. Both pointers are cleared along with the nodes because showWellDone and
// NextBtnClicked use musicPlayer whenever it is not null.
void EatScene::MusicBtnClicked(nest::Ref*) {
    if (!musicBtn) return;
    if (musicBtn->getChildByTag(kSparkleTag)) musicBtn->removeChildByTag(kSparkleTag);
    playTap();
    if (musicPlayer) {
        musicPlayer->removeFromParent(); // it brings the game tune back as it leaves
        musicPlayer = nullptr;
        if (headset) headset->removeFromParent();
        headset = nullptr;
        musicBtn->setTexture("select_player.png");
        return;
    }
    headset = nest::Sprite::create("headset.png");
    if (headset) {
        VisibleRect::setPosition(headset, 510, 379);
        addChild(headset);
    }
    musicBtn->setTexture("select_player_open.png");
    musicPlayer = EatMusicPlayer::create();
    if (musicPlayer) {
        VisibleRect::setPosition(musicPlayer, 780, 229);
        musicPlayer->songStartCallback = [this] { musicPlayed(); };
        addChild(musicPlayer);
    }
}

void EatScene::musicPlayed() {}

// Rows have one fixed size. tableCellSizeForIndex and the cell built in tableCellAtIndex use the
// same kCellSide, and the three must stay equal or the cells will not fit their rows.
nest::Size EatScene::cellSizeForTable(nest::TableView*) { return nest::Size(kCellSide, kCellSide); }

nest::Size EatScene::tableCellSizeForIndex(nest::TableView*, long) { return nest::Size(kCellSide, kCellSide); }

long EatScene::numberOfCellsInTableView(nest::TableView*) { return long(items.size()); }

// Valid indexes run from 0 to items.size() - 1; with four items, index 4 or -1 gives null. The
// cast relies on itemTable, a DragTableView, being the table that has this scene as its source.
nest::TableViewCell* EatScene::tableCellAtIndex(nest::TableView* table, long idx) {
    auto* dragTable = static_cast<DragTableView*>(table);
    dragTable->setTableViewCellType(DragTableView::CellTypeDrag);
    if (idx < 0 || size_t(idx) >= items.size()) return nullptr;
    DataModel* item = items.at(size_t(idx));
    return DragTableViewCell::forItem(table, item, nest::Size(kCellSide, kCellSide), kCellIconTag);
}

// Covers the item table and the three room buttons. Next is not among them, so the room can be
// left during a feeding, which is why onExitTransitionDidStart has to end it. The music player has
// its own switch, set in showWellDone.
void EatScene::setControlsEnabled(bool enabled) {
    itemTable->setEnable(enabled);
    for (SpriteButton* button : {medicineBtn, foodBtn, musicBtn})
        if (button) button->setEnable(enabled);
}

void EatScene::TableCellDragEndCallback(nest::Sprite* copy, nest::Vec2, DataModel* item) {
    // A drag that turned back into scrolling, or one that does not cover the mouth, means nothing.
    if (!copy || !item || !mother || !copy->getParent()) return;
    // A bounding box is measured in the space of the node's parent, so the mouth is brought into
    // that same space before the two are compared.
    nest::Vec2 mouth = copy->getParent()->convertToNodeSpace(VisibleRect::getRealPositionForDesignPosition(eatPoint));
    if (!copy->getBoundingBox().containsPoint(mouth)) return;

    // Locked before the item is judged. The branches that feed return with the lock still on and
    // leave the unlocking to feedingEnded; a wrong item falls through to the end and is unlocked
    // there.
    setControlsEnabled(false);
    const int wish = mother->getWomenWantId();
    const std::string type = item->getType(), id = item->getID();
    const int number = std::atoi(id.c_str());
    if (type == "foods") {
        // A food matches when its number equals the wish. The food with id 1 is taken as a drink,
        // the others are eaten.
        if (wish == number) return feedPicture(item->getIconName(), id == "1");
    } else if (type == "medicine") {
        // Medicine ids map to wishes in three ways: 0 is water and answers wish 8, while 3, 4 and
        // 5 answer the wish of their own number. Any other id answers wish 9, so id 1 is accepted
        // for wish 9 and refused for wish 1.
        if (id == "0") {
            if (wish == 8) return feedWater();
        } else if (id == "3" || id == "4" || id == "5") {
            if (wish == number) return feedPicture(item->getIconName(), false);
        } else if (wish == 9) {
            // These ids share one picture at the mouth, whatever icon the dragged item had.
            return feedPicture("calcium_tablet.png", false);
        }
    }
    // Reached by a wrong item and by an unknown type. The banner is untouched, and the controls
    // return without waiting for the frown.
    mother->DoAngryAnimation();
    setControlsEnabled(true);
}

void EatScene::feedPicture(const std::string& name, bool drink) {
    nest::Sprite* picture = nest::Sprite::create(name);
    // Must be asked before the banner moves, as isLastFeeding adds this feeding to the current
    // percentage. At 80 the sum is 90 and she goes on wanting; at 90 it is 100 and she does not.
    mother->setWantsMore(!isLastFeeding());
    mother->DoEatAnimation(drink);
    mother->DisMissWant();
    // The mother has already begun to eat, so a missing picture costs just the shrinking image:
    // the feeding is counted at once.
    if (!picture) {
        feedingEnded();
        return;
    }
    VisibleRect::setPosition(picture, eatPoint.x, eatPoint.y);
    addChild(picture);
    feedingTimer = picture;
    // The pointer is cleared before the picture goes, so leaving the room later cannot reach a
    // removed node.
    picture->runAction(nest::Sequence::create({nest::ScaleTo::create(2.4f, 0), nest::CallFunc::create([this, picture] {
                                                   feedingTimer = nullptr;
                                                   picture->removeFromParent();
                                                   feedingEnded();
                                               })}));
}

void EatScene::feedWater() {
    // The water shows where the mask is not; the mask sinking lowers the water's surface.
    nest::Sprite* water = nest::Sprite::create("icon_water_2.png");
    nest::Sprite* mask = nest::Sprite::create("water_mask1.png");
    nest::Sprite* glass = nest::Sprite::create("icon_water_1.png");
    mother->setWantsMore(!isLastFeeding());
    mother->DoEatAnimation(true);
    mother->DisMissWant();
    if (!water || !mask || !glass) {
        feedingEnded();
        return;
    }
    VisibleRect::setPosition(water, 530, 480);
    VisibleRect::setPosition(mask, 530, 545);
    waterClip = nest::ClippingNode::create();
    waterClip->setInverted(true);
    // Mask pixels with an alpha of 0.05 or less do not count as part of the stencil, so water
    // shows through the mask's faint edges.
    waterClip->setAlphaThreshold(0.05f);
    waterClip->addChild(water);
    waterClip->setStencil(mask);
    waterClip->addChild(mask);
    addChild(waterClip);
    VisibleRect::setPosition(glass, 530, 480);
    // Added after the clip so that it is drawn over the water. It is not inside the clip, so the
    // end of the feeding has to remove it separately.
    addChild(glass);
    feedingTimer = mask;
    // On a screen of the design's shape the mask starts 65 above the water's centre (545 against
    // 480) and ends 5 above it, hiding more of the water as it sinks.
    mask->runAction(nest::Sequence::create({nest::MoveBy::create(2.4f, nest::Vec2(0, -60)), nest::CallFunc::create([this, glass] {
                                                feedingTimer = nullptr;
                                                if (waterClip) waterClip->removeFromParent();
                                                waterClip = nullptr;
                                                glass->removeFromParent();
                                                feedingEnded();
                                            })}));
}

// The feeding under way is the tenth right one: the room is done when it ends, so the mother
// shows no new wish that could never be fed.
bool EatScene::isLastFeeding() const {
    // The percentage is a float reached through animated steps, so 0.01 of slack lets a sum just
    // under 100 count as full. Without a banner no feeding is ever the last.
    return progress && progress->getPercentage() + kProgressPerFeeding >= 100 - 0.01f;
}

void EatScene::feedingEnded() {
    if (!progress) {
        setControlsEnabled(true);
        return;
    }
    float target = progress->getPercentage() + kProgressPerFeeding;
    // The tenth right feeding completes the room: nothing more may be fed while the banner fills.
    if (target < 100) setControlsEnabled(true);
    // From 40 the bar runs to 50 in half a second and the callback does nothing. From 90 the
    // target is 100, the controls stay locked, and the callback starts the celebration.
    progress->runAction(nest::Sequence::create({nest::ProgressTo::create(0.5f, target), nest::CallFunc::create([this] {
                                                    if (progress->getPercentage() == 100) showWellDone();
                                                })}));
}

void EatScene::showWellDone() {
    setControlsEnabled(false);
    if (musicPlayer) musicPlayer->controlsEnabled = false;
    Celebration::showFadingBanner(this, 0);
    _createQiqiu();
}

void EatScene::_createQiqiu() { Celebration::launchBalloons(this, 0); }

void EatScene::NextBtnClicked(nest::Ref* sender) {
    // The room's sounds stop first, so the click of Next itself is heard.
    nest::AudioEngine& audio = nest::AudioEngine::getInstance();
    audio.stopAllEffects();
    GameBaseScene::NextBtnClicked(sender);
    if (mother) mother->stopAllActions();
    // The room choice starts the game tune itself; the player only ends its song.
    if (musicPlayer) musicPlayer->stopForLeaving();
    if (SoundLevels::musicOn()) audio.resumeBackgroundMusic();
    GameController::getInstance()->GoRoomChooseScene();
}

void EatScene::onExitTransitionDidStart() {
    // A feeding still under way must not finish (nor celebrate) in a room being left.
    if (feedingTimer) feedingTimer->stopAllActions();
    feedingTimer = nullptr;
    GameBaseScene::onExitTransitionDidStart();
}
