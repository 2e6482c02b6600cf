// The nursery: the dirty diaper into the hand, the wipe over the bottom, the fresh diaper on and
// tapped shut, the milk made (water, three scoops, the lid shaken), the bottle held to the mouth,
// a song, the light off, and the device tilted to and fro until the baby sleeps. Twins get each
// task in turn.
#include <algorithm>
#include <cmath>
#include <vector>

#include "autoplay/Hands.h"
#include "autoplay/RoomPlayers.h"
#include "autoplay/SceneLookup.h"
#include "game/EatMusicPlayer.h"
#include "nursery/BabyOnBed.h"
#include "nursery/CareScene.h"
#include "nursery/TableWithFood.h"
#include "widgets/DragSprite.h"
#include "widgets/SpriteButton.h"

using nest::Vec2;

namespace {

// Given in the baby's own coordinates, so each use converts it through that baby to a place on the
// screen.
const Vec2 kBottom(241, 239); // the diaper's place on the baby in the cot

// Most steps answer whether the game accepted them, and play() gives up at the first false. feed()
// and the plain taps answer nothing; they are judged by what the scene shows afterwards.
class NurseryPlay {
public:
    NurseryPlay(Hands& hands, CareScene* scene) : hands(hands), scene(scene) {}

    Play play() {
        // The babies are brought in once the room's title has landed.
        if (bool ok = co_await hands.waitUntil([&] { return scene->getBaby() != nullptr; }, 4); !ok) co_return false;
        co_await hands.wait(Hands::kFrame);
        // Collected once and used to the end: a second baby missing at this moment is left out of
        // every later task, the second bottle included.
        std::vector<BabyOnBed*> babies{scene->getBaby()};
        if (scene->getSecondBaby()) babies.push_back(scene->getSecondBaby());
        for (BabyOnBed* b : babies)
            if (bool ok = co_await diaperIntoHand(b); !ok) co_return false;
        for (BabyOnBed* b : babies)
            if (bool ok = co_await wipe(b); !ok) co_return false;
        // The twins are taken in reverse here, second baby first, unlike in the loops before and
        // after.
        for (auto it = babies.rbegin(); it != babies.rend(); ++it)
            if (bool ok = co_await freshDiaper(*it); !ok) co_return false;
        for (BabyOnBed* b : babies) {
            co_await hands.think(0.6);
            // Three taps for each baby, with no check here. If they do not close the diapers, the
            // wait for the milk table below runs out and the room fails.
            for (int i = 0; i < 3; ++i) {
                co_await hands.tap(b->getBody());
                co_await hands.think(0.3);
            }
        }
        if (bool ok = co_await hands.waitUntil([&] { return scene->getMilkTable() != nullptr; }, 10); !ok) co_return false;
        co_await hands.wait(0.5);
        TableWithFood* table = scene->getMilkTable();
        // Each bottle gets its water and all its scoops before the next one is begun; the lids
        // follow in a loop of their own once every bottle is filled.
        for (int i = 0; i < table->bottleCount(); ++i) {
            if (bool ok = co_await water(table, i); !ok) co_return false;
            for (int k = 0; k < TableWithFood::kScoopsPerBottle; ++k)
                if (bool ok = co_await scoop(table, i); !ok) co_return false;
        }
        for (int i = 0; i < table->bottleCount(); ++i) {
            co_await hands.think(0.5);
            co_await hands.tap(table->bottle(i).bottleLid);
        }
        if (bool ok = co_await hands.waitUntil([&] { return scene->getBottle() != nullptr; }, 6); !ok) co_return false;
        co_await feed(scene->getBottle(), scene->getMouthArea(), true);
        if (babies.size() > 1) {
            // The second bottle must be draggable as well as present, or the press in feed() would
            // come too early.
            if (bool ok = co_await hands.waitUntil([&] { return scene->getSecondBottle() != nullptr && scene->getSecondBottle()->dragEnabled; }, 8); !ok)
                co_return false;
            co_await feed(scene->getSecondBottle(), scene->getSecondMouthArea(), false);
        }
        // Waits until the button has no action running, because tap() reads its position only
        // once.
        if (bool ok = co_await hands.waitUntil([&] {
                return scene->getMusicButton() && scene->getMusicButton()->getNumberOfRunningActions() == 0;
            }, 8); !ok)
            co_return false;
        co_await hands.think(0.8);
        co_await hands.tap(scene->getMusicButton());
        co_await hands.wait(0.3);
        // The player is looked up only after the button was tapped; if there is none, the song
        // cannot be started and the room fails.
        if (!scene->getMusicPlayer()) co_return false;
        co_await hands.think(0.6);
        co_await hands.tap(scene->getMusicPlayer()->getChildByTag(EatMusicPlayer::kPlayTag));
        co_await hands.think(1.0);
        if (scene->isLightOn()) co_await hands.tap(scene->getLightSwitch());
        co_await hands.wait(2.2);
        // At most 34 tilts, alternating right and left, four more than the 30 rocks asked of each
        // baby. The loop ends early only when all the babies have reached 30.
        for (int i = 0; i < 34; ++i) {
            bool asleep = true;
            for (BabyOnBed* b : babies) asleep = asleep && b->getRockCount() >= 30;
            if (asleep) break;
            hands.tilt(i % 2 ? -0.8f : 0.8f);
            co_await hands.wait(hands.pace > 0 ? 0.6 : 0.45);
        }
        co_await hands.wait(3.0); // the celebration
        // Counted afresh, because the last tilt comes after the loop's last check.
        for (BabyOnBed* b : babies)
            if (b->getRockCount() < 30) co_return false;
        co_return true;
    }

private:
    static Vec2 at(const nest::Node* node) { return worldPosition(node); }
    bool handIdle() const { return scene->getHand()->getNumberOfRunningActions() == 0; }

    Play diaperIntoHand(BabyOnBed* b) {
        // The hand must be at rest and right of the canvas's left edge: carry() aims at the place
        // where the hand is now and does not follow it.
        if (bool ok = co_await hands.waitUntil([&] { return b->getDiaper() && b->getDiaper()->dragEnabled && handIdle() && at(scene->getHand()).x > 0; }, 14); !ok)
            co_return false;
        co_await hands.think(0.5);
        co_await hands.carry(at(b->getDiaper()), at(scene->getHand()));
        co_return true;
    }
    Play wipe(BabyOnBed* b) {
        if (bool ok = co_await hands.waitUntil([&] { return scene->getWipe() && scene->getWipe()->dragEnabled && handIdle(); }, 5); !ok) co_return false;
        co_await hands.think(0.5);
        co_await hands.carry(at(scene->getWipe()), b->convertToWorldSpace(kBottom));
        // The result is read only after this pause, which leaves the wiping time to take effect.
        co_await hands.wait(2.2);
        co_return b->bottomCleaned;
    }
    Play freshDiaper(BabyOnBed* b) {
        if (bool ok = co_await hands.waitUntil([&] { return scene->getFreshDiaper() && scene->getFreshDiaper()->dragEnabled && handIdle(); }, 5); !ok)
            co_return false;
        co_await hands.think(0.5);
        // Across at the hand's height, then down onto the bottom: a diaper goes on whichever
        // baby it passes over, and the way across stays above the other twin's bottom.
        const Vec2 from = at(scene->getFreshDiaper()), to = b->convertToWorldSpace(kBottom);
        hands.press(0, from);
        co_await hands.wait(Hands::kFrame);
        // From height 500 to a bottom at 300, the finger crosses at 500 and then drops 200. If it
        // starts below the bottom, it slants up to that height on the way across and the second
        // leg has no length.
        Vec2 p = co_await hands.reach(0, from, Vec2(to.x, std::max(from.y, to.y)));
        p = co_await hands.reach(0, p, to);
        hands.release(0, p);
        co_await hands.wait(Hands::kFrame);
        co_return b->newDiaperOn;
    }
    Play water(TableWithFood* table, int i) {
        // The jug serves the bottles one after another, so each turn waits until it can be dragged
        // again.
        if (bool ok = co_await hands.waitUntil([&] { return table->getJug()->dragEnabled; }, 7); !ok) co_return false;
        co_await hands.think(0.5);
        co_await hands.carry(at(table->getJug()), at(table->bottle(i).bottleBack.get()));
        co_await hands.wait(4.2);
        co_return table->bottle(i).hasWater;
    }
    // The ladle is held by its handle: its bowl sits a quarter of its width left of its centre.
    Vec2 ladleFor(TableWithFood* table, Vec2 bowl) const {
        // For a ladle 200 wide the finger goes 50 to the right of the point the bowl should reach.
        return bowl + Vec2(table->getLadle()->getContentSize().width / 4, 0);
    }
    Play scoop(TableWithFood* table, int i) {
        // Remembered so that success means exactly one scoop more in this bottle, whatever it held
        // before.
        const int before = table->bottle(i).scoops;
        if (bool ok = co_await hands.waitUntil([&] { return table->getLadle()->dragEnabled; }, 4); !ok) co_return false;
        co_await hands.think(0.4);
        DragSprite* ladle = table->getLadle();
        const Vec2 from = at(ladle);
        const Vec2 tin = ladleFor(table, table->getTin()->convertToWorldSpace(Vec2(82, 180)));
        const Vec2 mouth = ladleFor(table, table->bottle(i).bottleFront->convertToWorldSpace(Vec2(62, 225)));
        hands.press(0, from);
        co_await hands.wait(Hands::kFrame);
        Vec2 p = co_await hands.reach(0, from, tin);
        // Lifts straight out of the tin to 90 above the bottle's mouth, crosses at that height and
        // only then comes down. With the mouth at height 300 the crossing is at 390.
        p = co_await hands.reach(0, p, Vec2(tin.x, mouth.y + 90));
        p = co_await hands.reach(0, p, Vec2(mouth.x, mouth.y + 90));
        p = co_await hands.reach(0, p, mouth);
        hands.release(0, p);
        co_await hands.wait(2.2);
        co_return table->bottle(i).scoops == before + 1;
    }
    // Holds the bottle so that its teat corner is in the mouth until it has been drunk.
    Task<> feed(DragSprite* bottle, nest::Rect mouth, bool mirrored) {
        co_await hands.think(0.6);
        nest::Size size = bottle->getContentSize();
        // The teat's offset from the bottle's centre: the top right corner if mirrored, else the
        // top left. A mirrored bottle of 80 by 200 has it at (40, 100), so for a mouth centred on
        // (500, 400) the bottle belongs at (460, 300).
        Vec2 teat(mirrored ? size.width / 2 : -size.width / 2, size.height / 2);
        Vec2 target = Vec2(mouth.getMidX(), mouth.getMidY()) - teat;
        Vec2 from = at(bottle);
        hands.press(0, from);
        co_await hands.wait(Hands::kFrame);
        // The target is compared with the bottle's own position, while the finger moves in canvas
        // units, so only the difference between the two is added to the finger's start.
        Vec2 held = co_await hands.reach(0, from, from + (target - bottle->getPosition()));
        // 438 frames, swaying up to 4 points to either side, so the bottle keeps getting moves
        // while it is held.
        for (int i = 0; i < int(7.3 * 60); ++i) {
            hands.move(0, held + Vec2(float(std::sin(i * 0.2) * 4), 0));
            co_await hands.wait(Hands::kFrame);
        }
        hands.release(0, held);
        co_await hands.wait(Hands::kFrame);
    }

    Hands& hands;
    CareScene* scene;
};

} // namespace

Play playNurseryRoom(Hands& hands) {
    auto* scene = dynamic_cast<CareScene*>(runningContent());
    if (!scene) co_return false;
    // The player lives in this coroutine's frame, so it outlasts all the waits inside play(),
    // whose steps keep using its members.
    NurseryPlay play(hands, scene);
    co_return co_await play.play();
}
