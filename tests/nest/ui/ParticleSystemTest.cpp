// Particle systems from description files: emission, duration, removal, drawing, bad files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "nest/ui/ParticleSystemQuad.h"
#include "tests/nest/ui/UiStage.h"

using namespace nest;
using nest::uitest::UiStage;

TEST(ParticleSystem, ReadsTheDescription) {
    UiStage stage;
    auto* p = ParticleSystemQuad::create("burst.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 50u);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 40);
    EXPECT_TRUE(p->isBlendAdditive()); // destination factor ONE
    EXPECT_EQ(p->getPosition(), Vec2(40, 30));
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 8);
    auto* endless = ParticleSystemQuad::create("endless.plist");
    EXPECT_FALSE(endless->isBlendAdditive());
    // Without an emission rate: as many per second as keep the maximum alive.
    EXPECT_FLOAT_EQ(ParticleSystemQuad::create("default_rate.plist")->getEmissionRate(), 15);
}

TEST(ParticleSystem, CountGrowsWithTheEmissionRateUpToTheMaximum) {
    UiStage stage;
    // Fixes the sequence of the drand48 family, so that whatever draws from it repeats from run to
    // run.
    srand48(7);
    auto* p = ParticleSystemQuad::create("endless.plist"); // 20 per second, 1 s lives, at most 50
    stage.scene->addChild(p);
    stage.advance(0.5);
    // 20 per second for 0.5 s makes 10, and none has yet lived its full second.
    EXPECT_NEAR(double(p->getParticleCount()), 10, 1);
    stage.advance(2.0);
    // By 2.5 s about 50 have been born, but only those of the last second are alive: 20 × 1 s =
    // 20.
    EXPECT_NEAR(double(p->getParticleCount()), 20, 1) << "births and deaths balance";
    // At 200 per second with 1 s lives some 200 would be alive, so the maximum of 50 is now what
    // limits the count.
    p->setEmissionRate(200);
    stage.advance(1.0);
    // Full: new births only replace the ones that die.
    EXPECT_GE(p->getParticleCount(), 45u);
    EXPECT_LE(p->getParticleCount(), 50u);
    EXPECT_TRUE(p->isActive());
    // All alive particles in one draw call.
    stage.frame();
    // The scene holds nothing else, so the frame's quads are the living particles, one quad each.
    EXPECT_EQ(stage.renderer().quadsLastFrame(), p->getParticleCount());
    EXPECT_EQ(stage.renderer().drawCallsLastFrame(), 1u);
}

TEST(ParticleSystem, FiniteDurationEndsAndRemovesItself) {
    UiStage stage;
    srand48(7);
    auto* kept = ParticleSystemQuad::create("burst.plist");
    auto* removed = ParticleSystemQuad::create("burst.plist");
    // The only difference between the two systems, so whatever differs at the end comes from this
    // flag.
    removed->setAutoRemoveOnFinish(true);
    stage.scene->addChild(kept);
    stage.scene->addChild(removed);
    // Short of the 0.5 s duration, with about 16 particles born at 40 per second.
    stage.advance(0.4);
    EXPECT_TRUE(removed->isActive());
    EXPECT_GT(removed->getParticleCount(), 5u);
    stage.advance(0.2);
    // At 0.6 s emission is over, though the last particles are still alive: inactive does not mean
    // empty.
    EXPECT_FALSE(kept->isActive());
    stage.advance(0.5); // the last particles die 0.3 s later
    EXPECT_EQ(kept->getParticleCount(), 0u);
    EXPECT_EQ(kept->getParent(), stage.scene);
    // Only the kept system is left. The other is looked for through the scene because its pointer
    // may no longer be valid once it has removed itself.
    EXPECT_EQ(stage.findAll<ParticleSystem>().size(), 1u);
    // Reset starts a finished system again.
    kept->resetSystem();
    stage.advance(0.2);
    EXPECT_GT(kept->getParticleCount(), 0u);
    // Only 0.2 s into the new 0.5 s run, so it is this call that ends the emission and not the
    // duration.
    kept->stopSystem();
    EXPECT_FALSE(kept->isActive());
}

TEST(ParticleSystem, SameSeedSameParticles) {
    auto run = [] {
        UiStage stage;
        // Seeded after the stage is set up, so random numbers drawn during the setup cannot shift
        // the sequence.
        srand48(42);
        auto* p = ParticleSystemQuad::create("endless.plist");
        stage.scene->addChild(p);
        stage.advance(0.5);
        // The count is returned by value, as the stage ends with this call.
        return p->getParticleCount();
    };
    EXPECT_EQ(run(), run());
}

TEST(ParticleSystem, BadDescriptionGivesNullAndOneLogLine) {
    // A picture given in place of a description has to fail in the same way as a file that is not
    // there.
    for (const char* name : {"corrupt.plist", "missing.plist", "button.png"}) {
        SCOPED_TRACE(name);
        // A fresh stage for each name, so that lines logged for one file are not counted for the
        // next.
        UiStage stage;
        EXPECT_EQ(ParticleSystemQuad::create(name), nullptr);
        EXPECT_EQ(stage.log()->lines().size(), 1u);
        // Together with the total of one, this shows that the single line logged names the file.
        EXPECT_EQ(stage.logLinesWith(name), 1u);
    }
}
