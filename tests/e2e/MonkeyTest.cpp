// The monkey plays the whole game from a few seeds: nothing may crash, fail to load, pile up
// scenes or nodes, or keep sounding after a room is left. Each seed is its own test so the
// seeds run side by side; together they play about twenty minutes.
#include <gtest/gtest.h>

#include "GameStage.h"
#include "monkey/Monkey.h"
#include "nest/audio/AudioEngine.h"
#include "nest/io/FileUtils.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Node.h"

namespace {

monkey::Report playSeed(uint32_t seed, double minutes, decltype(monkey::Config::onSettled) plant = nullptr) {
    monkey::Config config;
    config.seed = seed;
    config.seconds = minutes * 60;
    config.onSettled = std::move(plant);
    // Said first, so a run the sanitizers stop can still be replayed.
    std::printf("monkey seed %u for %g min (replay: tests/monkey/soak --replay %u --minutes %g --trace)\n", seed,
                minutes, seed, minutes);
    std::fflush(stdout);
    return monkey::play(config);
}

bool isRoom(const std::string& scene) {
    return scene != "LoadingScene" && scene != "HomeScene" && scene != "RoleChooseScene" && scene != "RoomChooseScene";
}

} // namespace

class MonkeySeed : public testing::TestWithParam<uint32_t> {};

TEST_P(MonkeySeed, PlaysFiveMinutesAndFindsNothing) {
    monkey::Report report = playSeed(GetParam(), 5);
    std::printf("monkey %s\n", report.summary().c_str());
    ASSERT_TRUE(report.ok()) << report.describe();
    EXPECT_GE(report.simulatedSeconds, 5 * 60 - 1);
    // It went all the way in: past the mother choice and through some room and back.
    EXPECT_GT(report.sceneVisits["RoomChooseScene"], 1u) << report.summary();
    uint64_t rooms = 0;
    for (const auto& [scene, visits] : report.sceneVisits) rooms += isRoom(scene) ? visits : 0;
    EXPECT_GT(rooms, 0u) << report.summary();
}

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeySeed, testing::Values(11u, 22u, 33u, 44u));

// Faults planted into the game as it is played: the monkey must name each one.
TEST(Monkey, CatchesPlantedFaults) {
    struct Case {
        const char* name;
        std::function<void(GameStage&, const std::string&)> plant;
        const char* expected;
    };
    const Case cases[] = {
        {"a node kept over on every visit",
         [extra = 0](GameStage& stage, const std::string& scene) mutable {
             if (scene != "RoomChooseScene") return;
             ++extra;
             for (int i = 0; i < extra; ++i) stage.content()->addChild(nest::Node::create());
         },
         "has more nodes on every visit"},
        {"a sound that is not there",
         [](GameStage&, const std::string& scene) {
             if (scene == "RoleChooseScene") nest::FileUtils::getInstance().fullPathForFilename("not_made_yet.mp3");
         },
         "missing sounds: not_made_yet.mp3"},
        {"a third scene on the stack",
         [](GameStage&, const std::string& scene) {
             if (scene == "RoomChooseScene") nest::Director::getInstance().pushScene(nest::Scene::create());
         },
         "the scene stack is 3 deep"},
        {"a room that starts a loop while it fades out",
         [](GameStage& stage, const std::string& scene) {
             if (!isRoom(scene)) return;
             stage.content()->schedule([](float) { nest::AudioEngine::getInstance().playEffect("next.mp3", true); },
                                       0.1f, "planted");
         },
         "looping effects still play on the room choice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        monkey::Report report = playSeed(5, 30, c.plant);
        ASSERT_FALSE(report.ok());
        EXPECT_NE(report.failures.front().find(c.expected), std::string::npos) << report.describe();
        // The report says how to get there again.
        std::string text = report.describe();
        EXPECT_NE(text.find("--replay 5"), std::string::npos) << text;
        EXPECT_FALSE(report.lastEvents.empty());
        EXPECT_LE(report.lastEvents.size(), 30u);
    }
}

TEST(Monkey, TheSameSeedPlaysTheSameGame) {
    monkey::Report a = playSeed(7, 2), b = playSeed(7, 2);
    EXPECT_EQ(a.summary(), b.summary());
    EXPECT_EQ(a.lastEvents, b.lastEvents);
}
