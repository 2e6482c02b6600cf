// The dining room: look at the mother's bubble, open the list that holds that picture, scroll it
// into view and drag it onto her mouth, ten times.
#include <string>

#include "autoplay/Hands.h"
#include "autoplay/RoomPlayers.h"
#include "autoplay/SceneLookup.h"
#include "basics/VisibleRect.h"
#include "dining/EatScene.h"
#include "game/WomenModel.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/ProgressTimer.h"
#include "widgets/DragTableView.h"
#include "widgets/PlisteReader.h"
#include "widgets/SpriteButton.h"

using nest::Vec2;

namespace {

std::string bubblePicture(WomenModel* mother) {
    nest::Sprite* bubble = mother->getWantBubble();
    if (!bubble || bubble->getChildrenCount() == 0) return "";
    auto* inside = dynamic_cast<nest::Sprite*>(bubble->getChildren().front());
    return inside ? inside->getPictureName() : "";
}

// A slow swipe over the table that stops before lifting, so it does not glide on.
Task<> scroll(Hands& hands, DragTableView* table, float dy) {
    nest::Rect view = table->getViewRect();
    Vec2 at(view.getMidX(), view.getMidY() - dy / 2);
    hands.press(0, at);
    co_await hands.wait(Hands::kFrame);
    co_await hands.slide(0, at, at + Vec2(0, dy), 0.25);
    hands.release(0, at + Vec2(0, dy));
    co_await hands.wait(0.6);
}

// The centre of the cell showing `icon`, brought fully into view; false if never found.
Play findInList(Hands& hands, DragTableView* table, const char* group, std::string icon, Vec2& at) {
    nest::Vector<DataModel> items = PlisteReader::shareReader()->getImageDataName("FoodList.plist", group);
    long index = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items.at(i)->getIconName() == icon) index = long(i);
    if (index < 0) co_return false;
    const float side = EatScene::kCellSide;
    for (int tries = 0; tries < 40; ++tries) {
        nest::Rect view = table->getViewRect();
        if (nest::TableViewCell* cell = table->cellAtIndex(index)) {
            nest::Rect r = cell->getNodeToWorldTransform().apply(nest::Rect(0, 0, side, side));
            // A list still gliding after a swipe moves its cells under the finger: wait for it.
            co_await hands.wait(Hands::kFrame);
            nest::Rect still = cell->getNodeToWorldTransform().apply(nest::Rect(0, 0, side, side));
            if (!still.origin.fuzzyEquals(r.origin, 0.01f)) continue;
            if (r.getMinY() >= view.getMinY() - 0.5f && r.getMaxY() <= view.getMaxY() + 0.5f) {
                at = Vec2(r.getMidX(), r.getMidY());
                co_return true;
            }
            co_await scroll(hands, table, r.getMinY() < view.getMinY() ? side : -side);
        } else {
            co_await scroll(hands, table, index > 2 ? side : -side);
        }
    }
    co_return false;
}

} // namespace

Play playDiningRoom(Hands& hands) {
    auto* scene = dynamic_cast<EatScene*>(runningContent());
    if (!scene) co_return false;
    WomenModel* mother = findFirst<WomenModel>(scene);
    DragTableView* table = findFirst<DragTableView>(scene);
    nest::ProgressTimer* banner = findFirst<nest::ProgressTimer>(scene);
    SpriteButton *foodBtn = nullptr, *medicineBtn = nullptr;
    for (auto* button : findAll<SpriteButton>(scene)) {
        if (button->getPictureName() == "select_food.png") foodBtn = button;
        if (button->getPictureName() == "select_calcium_tablet.png") medicineBtn = button;
    }
    if (!mother || !table || !banner || !foodBtn || !medicineBtn) co_return false;
    const Vec2 mouth = VisibleRect::getRealPositionForDesignPosition(Vec2(530, 520));

    for (int attempt = 0; attempt < 30 && banner->getPercentage() < 100; ++attempt) {
        co_await hands.think(0.8);
        const std::string wanted = bubblePicture(mother);
        if (wanted.empty()) {
            co_await hands.wait(0.5);
            continue;
        }
        // Drinks and medicines live in the medicine list, which also repeats two foods.
        const int wish = mother->getWomenWantId();
        const bool medicine = wish >= 8 || wish == 3 || wish == 5;
        co_await hands.tap(medicine ? medicineBtn : foodBtn);
        co_await hands.think(0.8);
        Vec2 cell;
        if (bool ok = co_await findInList(hands, table, medicine ? "medicine" : "foods", wanted, cell); !ok) co_return false;
        co_await hands.drag(cell, mouth, 0.33);
        co_await hands.wait(3.2); // she eats or drinks, and the banner moves on
    }
    co_await hands.wait(1.0);
    co_return banner->getPercentage() >= 100;
}
