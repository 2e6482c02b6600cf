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

    bool play() {
        for (int bath = 0; bath < 2 && !scene->getIsRoomFinished(); ++bath) {
            if (bath > 0 && !hands.waitUntil([&] { return scene->getDirt() != nullptr && !scene->getIsBabyWet(); }, 4))
                return false;
            hands.wait(bath > 0 ? 0.5 : 0);
            if (!bathe()) return false;
            hands.wait(2.2); // a twin slides out, the other in
        }
        hands.wait(2.0); // the celebration
        return scene->getIsRoomFinished();
    }

private:
    static Vec2 design(float x, float y) { return VisibleRect::getRealPositionForDesignPosition(Vec2(x, y)); }

    // A finger on the tool (the shower head by its lowest part, all that shows while it hangs),
    // carried to the design point; false if the tool is not there.
    bool pick(int id, Vec2& at, float x, float y) {
        DragSprite* tool = scene->getTool(id);
        if (!tool) return false;
        hands.think(0.6);
        nest::Rect box = tool->getBoundingBox();
        at = id == ShowerScene::kShowerHeadID ? Vec2(box.getMidX(), box.getMinY() + 40) : worldPosition(tool);
        hands.press(0, at);
        hands.wait(Hands::kFrame);
        at = hands.reach(0, at, design(x, y));
        return true;
    }
    template <class Done>
    void rub(Vec2 centre, int moves, Done done) {
        for (int i = 0; i < moves && !done(); ++i) {
            hands.move(0, centre + Vec2(i % 2 ? 6.0f : -6.0f, 0));
            hands.wait(Hands::kFrame);
        }
    }
    void letGo(Vec2 at) {
        hands.release(0, at);
        hands.wait(0.6);
    }
    bool shower(double seconds) {
        Vec2 at;
        if (!pick(ShowerScene::kShowerHeadID, at, 660, 600)) return false;
        hands.wait(seconds);
        letGo(at);
        return true;
    }

    bool bathe() {
        if (!shower(1.6) || !scene->getIsBabyWet()) return false;
        Vec2 at;
        if (!pick(ShowerScene::kSoapID, at, 660, 420)) return false;
        rub(at, 210, [] { return false; });
        letGo(at);
        if (hands.pace > 0 && pick(ShowerScene::kDryerID, at, 720, 520)) { // a toy: a puff of warm air
            hands.wait(1.0);
            letGo(at);
        }
        if (!pick(ShowerScene::kSpongeID, at, 660, 420)) return false;
        rub(at, 400, [&] { return scene->getDirt() == nullptr; });
        letGo(at);
        if (scene->getDirt()) return false;
        if (!shower(1.0)) return false;
        if (!hands.waitUntil([&] {
                DragSprite* towel = scene->getTool(ShowerScene::kTowelID);
                return towel && towel->dragEnabled;
            }, 4))
            return false;
        if (!pick(ShowerScene::kTowelID, at, 660, 420)) return false;
        rub(at, 500, [&] {
            DragSprite* towel = scene->getTool(ShowerScene::kTowelID);
            return !towel || !towel->dragEnabled;
        });
        letGo(at);
        return scene->getWetLayer() == nullptr;
    }

    Hands& hands;
    ShowerScene* scene;
};

} // namespace

bool playBathRoom(Hands& hands) {
    auto* scene = dynamic_cast<ShowerScene*>(runningContent());
    if (!scene) return false;
    return BathPlay(hands, scene).play();
}
