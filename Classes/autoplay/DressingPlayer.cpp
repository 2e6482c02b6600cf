// The dressing room: with twins, pick one of the two babies and press Next; then drag a top,
// trousers and socks out of the column onto their rings.
#include <algorithm>
#include <cstdlib>

#include "autoplay/Hands.h"
#include "autoplay/RoomPlayers.h"
#include "autoplay/SceneLookup.h"
#include "dressing/BabyChooseScene.h"
#include "dressing/DressBaby.h"
#include "dressing/DressScene.h"
#include "widgets/DragTableView.h"
#include "widgets/DragTableViewCell.h"

using nest::Vec2;

namespace {

// The centre of the shown part of the first garment of that kind in the column.
bool cellOf(DressScene* room, int kind, Vec2& at) {
    DragTableView* table = room->getItemTable();
    const long cells = room->numberOfCellsInTableView(table);
    for (long i = 0; i < cells; ++i) {
        auto* cell = dynamic_cast<DragTableViewCell*>(table->cellAtIndex(i));
        if (!cell || !cell->getDataModel() || std::atoi(cell->getDataModel()->getID().c_str()) != kind) continue;
        nest::Rect r = cell->getNodeToWorldTransform().apply(nest::Rect(0, 0, DressScene::kCellWidth, DressScene::kCellHeight));
        nest::Rect view = table->getViewRect();
        float lo = std::max(r.getMinY(), view.getMinY()), hi = std::min(r.getMaxY(), view.getMaxY());
        if (hi - lo < 40) continue; // hardly in view
        at = Vec2(r.getMidX(), (lo + hi) / 2);
        return true;
    }
    return false;
}

} // namespace

Play playTwinChoice(Hands& hands, bool second) {
    auto* choice = dynamic_cast<BabyChooseScene*>(runningContent());
    if (!choice) co_return false;
    co_await hands.wait(BabyChooseScene::kPromptSeconds - 0.8); // the prompt shows; taps wait for it
    co_await hands.think(1.0);
    DressBaby* pick = second ? choice->getSecondBaby() : choice->getFirstBaby();
    if (!pick) co_return false;
    co_await hands.tap(pick->getHead());
    co_await hands.wait(0.4);
    co_return choice->getSelectMark() && choice->getSelectMark()->isVisible();
}

Play playDressingRoom(Hands& hands) {
    auto* room = dynamic_cast<DressScene*>(runningContent());
    if (!room || !room->getBaby()) co_return false;
    co_await hands.wait(0.5);
    const struct {
        int kind;
        float ringY;
    } garments[] = {{DressScene::kTopId, DressScene::kTopRingY},
                    {DressScene::kBottomId, DressScene::kBottomRingY},
                    {DressScene::kSocksId, DressScene::kSocksRingY}};
    for (const auto& g : garments) {
        Vec2 from;
        if (!cellOf(room, g.kind, from)) co_return false;
        co_await hands.think(0.8);
        const Vec2 ring = room->getBaby()->convertToWorldSpace(Vec2(DressBaby::kHeadX, g.ringY));
        hands.press(0, from);
        co_await hands.wait(Hands::kFrame);
        co_await hands.slide(0, from, ring, hands.pace > 0 ? 0.6 : 0.33);
        hands.release(0, ring);
        co_await hands.wait(0.6);
    }
    co_await hands.wait(2.0);
    co_return room->getBaby()->isAllDecorateVisible();
}
