// The race: wait for GO, then drum the baby's drum with both hands in turn, faster than the
// other babies crawl, until someone reaches the finish line.
#include <string>

#include "autoplay/Hands.h"
#include "autoplay/RoomPlayers.h"
#include "autoplay/SceneLookup.h"
#include "nest/scene/Sprite.h"
#include "race/ClimbBaby.h"
#include "race/RaceGameScene.h"

namespace {

bool showing(const std::string& picture) {
    for (auto* s : findAll<nest::Sprite>())
        if (s->getPictureName() == picture && s->isRunning()) return true;
    return false;
}

} // namespace

Play playRace(Hands& hands) {
    auto* race = dynamic_cast<RaceGameScene*>(runningContent());
    if (!race || !race->getPlayer()) co_return false;
    ClimbBaby* player = race->getPlayer();
    if (bool ok = co_await hands.waitUntil([&] { return player->isEnable(); }, 10); !ok) co_return false;
    // Six beats a second in autoplay, a child's drumming; as fast as the drum takes them in tests.
    const int framesPerBeat = hands.pace > 0 ? 10 : 4;
    for (int beat = 0; beat < 1000 && !showing("well_done.png") && !showing("failed.png"); ++beat) {
        const nest::Vec2 drum = worldPosition(player->getDrum());
        hands.press(beat % 2, drum);
        co_await hands.wait(Hands::kFrame);
        hands.release(beat % 2, drum);
        co_await hands.wait(Hands::kFrame * (framesPerBeat - 1));
    }
    co_await hands.wait(3.0);
    co_return showing("well_done.png");
}
