// The bath: shower the baby wet, soap it to full foam, scrub the dirt off with the sponge,
// rinse, and dry it with the towel the hand brings; with twins, the second baby in turn. The
// hair dryer gets a short blow for fun on the way.
#include <algorithm>
#include <cmath>

#include "autoplay/Hands.h"
#include "autoplay/RoomPlayers.h"
#include "autoplay/SceneLookup.h"
#include "basics/VisibleRect.h"
#include "bath/ShowerScene.h"
#include "widgets/DragSprite.h"

using nest::Vec2;

namespace {

class BathPlay {
public:
    BathPlay(Hands& hands, ShowerScene* scene) : hands(hands), scene(scene) {}

    Play play() {
        for (int bath = 0; bath < 2 && !scene->getIsRoomFinished(); ++bath) {
            if (bath > 0) {
                bool ready = co_await hands.waitUntil([&] { return scene->getDirt() != nullptr && !scene->getIsBabyWet(); }, 4);
                if (!ready) co_return false;
            }
            co_await hands.wait(bath > 0 ? 0.5 : 0);
            if (bool ok = co_await bathe(); !ok) co_return false;
            co_await hands.wait(2.2); // a twin slides out, the other in
        }
        co_await hands.wait(2.0); // the celebration
        co_return scene->getIsRoomFinished();
    }

private:
    static Vec2 design(float x, float y) { return VisibleRect::getRealPositionForDesignPosition(Vec2(x, y)); }

    // A finger on the tool (the shower head by its lowest part, all that shows while it hangs),
    // carried to the design point; false if the tool is not there.
    Play pick(int id, Vec2& at, float x, float y) {
        DragSprite* tool = scene->getTool(id);
        if (!tool) co_return false;
        co_await hands.think(0.6);
        nest::Rect box = tool->getBoundingBox();
        at = id == ShowerScene::kShowerHeadID ? Vec2(box.getMidX(), box.getMinY() + 40) : worldPosition(tool);
        hands.press(0, at);
        co_await hands.wait(Hands::kFrame);
        at = co_await hands.reach(0, at, design(x, y));
        co_return true;
    }
    template <class Done>
    Task<> rub(Vec2 centre, int moves, Done done) {
        for (int i = 0; i < moves && !done(); ++i) {
            hands.move(0, centre + Vec2(i % 2 ? 6.0f : -6.0f, 0));
            co_await hands.wait(Hands::kFrame);
        }
    }
    Task<> letGo(Vec2 at) {
        hands.release(0, at);
        co_await hands.wait(0.6);
    }
    Play shower(double seconds) {
        Vec2 at;
        if (bool ok = co_await pick(ShowerScene::kShowerHeadID, at, 660, 600); !ok) co_return false;
        co_await hands.wait(seconds);
        co_await letGo(at);
        co_return true;
    }

    Play bathe() {
        if (bool ok = co_await shower(1.6); !ok || !scene->getIsBabyWet()) co_return false;
        Vec2 at;
        if (bool ok = co_await pick(ShowerScene::kSoapID, at, 660, 420); !ok) co_return false;
        co_await rub(at, 210, [] { return false; });
        co_await letGo(at);
        if (hands.pace > 0) { // a toy: a puff of warm air
            if (bool held = co_await pick(ShowerScene::kDryerID, at, 720, 520); held) {
                co_await hands.wait(1.0);
                co_await letGo(at);
            }
        }
        if (bool ok = co_await pick(ShowerScene::kSpongeID, at, 660, 420); !ok) co_return false;
        co_await rub(at, 400, [&] { return scene->getDirt() == nullptr; });
        co_await letGo(at);
        if (scene->getDirt()) co_return false;
        if (bool ok = co_await shower(1.0); !ok) co_return false;
        if (bool ok = co_await hands.waitUntil([&] {
                DragSprite* towel = scene->getTool(ShowerScene::kTowelID);
                return towel && towel->dragEnabled;
            }, 4); !ok)
            co_return false;
        if (bool ok = co_await pick(ShowerScene::kTowelID, at, 660, 420); !ok) co_return false;
        co_await rub(at, 500, [&] {
            DragSprite* towel = scene->getTool(ShowerScene::kTowelID);
            return !towel || !towel->dragEnabled;
        });
        co_await letGo(at);
        co_return scene->getWetLayer() == nullptr;
    }

    Hands& hands;
    ShowerScene* scene;
};

} // namespace

Play playBathRoom(Hands& hands) {
    auto* scene = dynamic_cast<ShowerScene*>(runningContent());
    if (!scene) co_return false;
    BathPlay play(hands, scene);
    co_return co_await play.play();
}
