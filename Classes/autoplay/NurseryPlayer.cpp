// The nursery: the dirty diaper into the hand, the wipe over the bottom, the fresh diaper on and
// tapped shut, the milk made (water, three scoops, the lid shaken), the bottle held to the mouth,
// a song, the light off, and the device tilted to and fro until the baby sleeps. Twins get each
// task in turn.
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

const Vec2 kBottom(241, 239); // the diaper's place on the baby in the cot

class NurseryPlay {
public:
    NurseryPlay(Hands& hands, CareScene* scene) : hands(hands), scene(scene) {}

    bool play() {
        // The babies are brought in once the room's title has landed.
        if (!hands.waitUntil([&] { return scene->getBaby() != nullptr; }, 4)) return false;
        hands.wait(Hands::kFrame);
        std::vector<BabyOnBed*> babies{scene->getBaby()};
        if (scene->getSecondBaby()) babies.push_back(scene->getSecondBaby());
        for (BabyOnBed* b : babies)
            if (!diaperIntoHand(b)) return false;
        for (BabyOnBed* b : babies)
            if (!wipe(b)) return false;
        for (auto it = babies.rbegin(); it != babies.rend(); ++it)
            if (!freshDiaper(*it)) return false;
        for (BabyOnBed* b : babies) {
            hands.think(0.6);
            for (int i = 0; i < 3; ++i) {
                hands.tap(b->getBody());
                hands.think(0.3);
            }
        }
        if (!hands.waitUntil([&] { return scene->getMilkTable() != nullptr; }, 10)) return false;
        hands.wait(0.5);
        TableWithFood* table = scene->getMilkTable();
        for (int i = 0; i < table->bottleCount(); ++i) {
            if (!water(table, i)) return false;
            for (int k = 0; k < TableWithFood::kScoopsPerBottle; ++k)
                if (!scoop(table, i)) return false;
        }
        for (int i = 0; i < table->bottleCount(); ++i) {
            hands.think(0.5);
            hands.tap(table->bottle(i).bottleLid);
        }
        if (!hands.waitUntil([&] { return scene->getBottle() != nullptr; }, 6)) return false;
        feed(scene->getBottle(), scene->getMouthArea(), true);
        if (babies.size() > 1) {
            if (!hands.waitUntil([&] { return scene->getSecondBottle() != nullptr && scene->getSecondBottle()->dragEnabled; }, 8))
                return false;
            feed(scene->getSecondBottle(), scene->getSecondMouthArea(), false);
        }
        if (!hands.waitUntil([&] {
                return scene->getMusicButton() && scene->getMusicButton()->getNumberOfRunningActions() == 0;
            }, 8))
            return false;
        hands.think(0.8);
        hands.tap(scene->getMusicButton());
        hands.wait(0.3);
        if (!scene->getMusicPlayer()) return false;
        hands.think(0.6);
        hands.tap(scene->getMusicPlayer()->getChildByTag(EatMusicPlayer::kPlayTag));
        hands.think(1.0);
        if (scene->isLightOn()) hands.tap(scene->getLightSwitch());
        hands.wait(2.2);
        for (int i = 0; i < 34; ++i) {
            bool asleep = true;
            for (BabyOnBed* b : babies) asleep = asleep && b->getRockCount() >= 30;
            if (asleep) break;
            hands.tilt(i % 2 ? -0.8f : 0.8f);
            hands.wait(hands.pace > 0 ? 0.6 : 0.45);
        }
        hands.wait(3.0); // the celebration
        for (BabyOnBed* b : babies)
            if (b->getRockCount() < 30) return false;
        return true;
    }

private:
    static Vec2 at(const nest::Node* node) { return worldPosition(node); }
    bool handIdle() const { return scene->getHand()->getNumberOfRunningActions() == 0; }

    bool diaperIntoHand(BabyOnBed* b) {
        if (!hands.waitUntil([&] { return b->getDiaper() && b->getDiaper()->dragEnabled && handIdle() && at(scene->getHand()).x > 0; }, 14))
            return false;
        hands.think(0.5);
        hands.carry(at(b->getDiaper()), at(scene->getHand()));
        return true;
    }
    bool wipe(BabyOnBed* b) {
        if (!hands.waitUntil([&] { return scene->getWipe() && scene->getWipe()->dragEnabled && handIdle(); }, 5)) return false;
        hands.think(0.5);
        hands.carry(at(scene->getWipe()), b->convertToWorldSpace(kBottom));
        hands.wait(2.2);
        return b->bottomCleaned;
    }
    bool freshDiaper(BabyOnBed* b) {
        if (!hands.waitUntil([&] { return scene->getFreshDiaper() && scene->getFreshDiaper()->dragEnabled && handIdle(); }, 5))
            return false;
        hands.think(0.5);
        hands.carry(at(scene->getFreshDiaper()), b->convertToWorldSpace(kBottom));
        return b->newDiaperOn;
    }
    bool water(TableWithFood* table, int i) {
        if (!hands.waitUntil([&] { return table->getJug()->dragEnabled; }, 7)) return false;
        hands.think(0.5);
        hands.carry(at(table->getJug()), at(table->bottle(i).bottleBack.get()));
        hands.wait(4.2);
        return table->bottle(i).hasWater;
    }
    // The ladle is held by its handle: its bowl sits a quarter of its width left of its centre.
    Vec2 ladleFor(TableWithFood* table, Vec2 bowl) const {
        return bowl + Vec2(table->getLadle()->getContentSize().width / 4, 0);
    }
    bool scoop(TableWithFood* table, int i) {
        const int before = table->bottle(i).scoops;
        if (!hands.waitUntil([&] { return table->getLadle()->dragEnabled; }, 4)) return false;
        hands.think(0.4);
        DragSprite* ladle = table->getLadle();
        const Vec2 from = at(ladle);
        const Vec2 tin = ladleFor(table, table->getTin()->convertToWorldSpace(Vec2(82, 180)));
        const Vec2 mouth = ladleFor(table, table->bottle(i).bottleFront->convertToWorldSpace(Vec2(62, 225)));
        hands.press(0, from);
        hands.wait(Hands::kFrame);
        Vec2 p = hands.reach(0, from, tin);
        p = hands.reach(0, p, Vec2(tin.x, mouth.y + 90));
        p = hands.reach(0, p, Vec2(mouth.x, mouth.y + 90));
        p = hands.reach(0, p, mouth);
        hands.release(0, p);
        hands.wait(2.2);
        return table->bottle(i).scoops == before + 1;
    }
    // Holds the bottle so that its teat corner is in the mouth until it has been drunk.
    void feed(DragSprite* bottle, nest::Rect mouth, bool mirrored) {
        hands.think(0.6);
        nest::Size size = bottle->getContentSize();
        Vec2 teat(mirrored ? size.width / 2 : -size.width / 2, size.height / 2);
        Vec2 target = Vec2(mouth.getMidX(), mouth.getMidY()) - teat;
        Vec2 from = at(bottle);
        hands.press(0, from);
        hands.wait(Hands::kFrame);
        Vec2 held = hands.reach(0, from, from + (target - bottle->getPosition()));
        for (int i = 0; i < int(7.3 * 60); ++i) {
            hands.move(0, held + Vec2(float(std::sin(i * 0.2) * 4), 0));
            hands.wait(Hands::kFrame);
        }
        hands.release(0, held);
        hands.wait(Hands::kFrame);
    }

    Hands& hands;
    CareScene* scene;
};

} // namespace

bool playNurseryRoom(Hands& hands) {
    auto* scene = dynamic_cast<CareScene*>(runningContent());
    if (!scene) return false;
    return NurseryPlay(hands, scene).play();
}
