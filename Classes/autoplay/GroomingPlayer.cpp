// Grooming: for each baby, the cream rubbed on the face, the tissue on the nose and the puff on
// the body until each blemish is gone, the hair combed and the teddy bear given.
#include <cmath>
#include <vector>

#include "autoplay/Hands.h"
#include "autoplay/RoomPlayers.h"
#include "autoplay/SceneLookup.h"
#include "basics/VisibleRect.h"
#include "grooming/BeautifyBaby.h"
#include "grooming/BeautifyScene.h"
#include "widgets/DragSprite.h"

using nest::Vec2;

namespace {

class GroomingPlay {
public:
    GroomingPlay(Hands& hands, BeautifyScene* scene) : hands(hands), scene(scene) {}

    Play play() {
        std::vector<BeautifyBaby*> babies{scene->getFirstBaby()};
        if (scene->getSecondBaby()) babies.push_back(scene->getSecondBaby());
        for (BeautifyBaby* b : babies) {
            const Vec2 face = b->convertToWorldSpace(Vec2(275, 480));
            const Vec2 body = b->convertToWorldSpace(Vec2(272, 212));
            co_await treat(BeautifyScene::kCombTag, face, [b] { return b->getIsHairCombed(); });
            co_await treat(BeautifyScene::kCreamTag, face, [b] { return b->getIsPimpleCleaned(); });
            co_await treat(BeautifyScene::kTissueTag, b->getSnotPosition(), [b] { return b->getIsSnotCleaned(); });
            co_await treat(BeautifyScene::kPuffTag, body, [b] { return b->getIsMiliariaCleaned(); });
            co_await treat(BeautifyScene::kBearTag, body, [b] { return b->getBear()->isVisible(); });
        }
        co_await hands.wait(3.0); // the celebration
        for (BeautifyBaby* b : babies)
            if (!b->getIsBabyCleaned()) co_return false;
        co_return true;
    }

private:
    // Carries the tool round the room (above it for a point in the upper half, below it
    // otherwise) so it passes over nothing else, then rubs small circles until it is done.
    template <class Done>
    Task<> treat(int tag, Vec2 spot, Done done) {
        auto* tool = dynamic_cast<DragSprite*>(findByTag(tag, scene->getCabinet()));
        if (!tool || !tool->dragEnabled || done()) co_return;
        co_await hands.think(0.7);
        const Vec2 from = worldPosition(tool);
        const float middle = VisibleRect::getRealPositionForDesignPosition(Vec2(0, 384)).y;
        const float lane = VisibleRect::getRealPositionForDesignPosition(Vec2(0, spot.y > middle ? 762 : 8)).y;
        hands.press(0, from);
        co_await hands.wait(Hands::kFrame);
        Vec2 at = co_await hands.reach(0, from, Vec2(from.x, lane));
        at = co_await hands.reach(0, at, Vec2(spot.x, lane));
        at = co_await hands.reach(0, at, spot);
        for (int i = 0; i < 400 && !done(); ++i) {
            hands.move(0, spot + Vec2(float(6 * std::sin(i * 0.7)), float(6 * std::cos(i * 0.7))));
            co_await hands.wait(Hands::kFrame);
        }
        hands.release(0, spot);
        co_await hands.wait(0.3);
    }

    Hands& hands;
    BeautifyScene* scene;
};

} // namespace

Play playGroomingRoom(Hands& hands) {
    auto* scene = dynamic_cast<BeautifyScene*>(runningContent());
    if (!scene) co_return false;
    GroomingPlay play(hands, scene);
    co_return co_await play.play();
}
