// The family drawn when a mother is picked, launch after launch with a different --seed: all six
// families come (one boy, one girl, and the four pairs of twins by position), at their rates.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "GameStage.h"

namespace {

// Launches the game with `seed`, goes Home → Start and picks the first mother.
GameController pickFirstMother(long seed) {
    GameStage::Setup setup;
    setup.seed = seed;
    GameStage stage(setup);
    stage.toHome();
    stage.tapDesign(512, 384);
    stage.settle();
    stage.tapDesign(202, 377);
    stage.frame();
    return *GameController::getInstance();
}

std::string familyName(const GameController& game) {
    auto gender = [](int g) { return g ? "boy" : "girl"; };
    if (!game.isTwins) return gender(game.firstBabyGender);
    return std::string("twins ") + gender(game.firstBabyGender) + "+" + gender(game.secondBabyGender);
}

} // namespace

TEST(FamilyDraw, EverySeedGivesOneOfSixFamiliesAtTheirRates) {
    constexpr int kLaunches = 400;
    std::map<std::string, int> seen;
    for (long seed = 1; seed <= kLaunches; ++seed) ++seen[familyName(pickFirstMother(seed))];
    // One baby half the time (a boy or a girl, a quarter each); twins the other half, each
    // ordered pair an eighth. The bounds are three standard deviations or more wide: room for
    // chance, none for a family that never comes or comes twice as often.
    const std::pair<const char*, double> rates[] = {{"boy", 0.25},
                                                    {"girl", 0.25},
                                                    {"twins boy+boy", 0.125},
                                                    {"twins girl+girl", 0.125},
                                                    {"twins boy+girl", 0.125},
                                                    {"twins girl+boy", 0.125}};
    for (const auto& [name, rate] : rates) {
        const double expected = rate * kLaunches;
        EXPECT_NEAR(seen[name], expected, expected * 0.4) << name;
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(FamilyDraw, TheSameSeedDrawsTheSameFamily) {
    for (long seed : {3L, 4L, 1001L}) {
        SCOPED_TRACE(seed);
        GameController first = pickFirstMother(seed);
        GameController again = pickFirstMother(seed);
        EXPECT_EQ(familyName(first), familyName(again));
    }
}
