// The dressing room's baby on its own: its pictures for every mother and gender, where the
// garments sit, the blink, which taps count, and the target ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStage.h"
#include "dressing/DressBaby.h"
#include "nest/scene/Scene.h"

using nest::Vec2;

namespace {

// A baby of that mother standing at (400, 300) on an empty scene of the stage.
struct BabyOnStage {
    explicit BabyOnStage(int mother, bool boy) {
        stage.toHome(); // the loading screen's end sets a default family: the mother is set after it
        GameController::getInstance()->modelIndex = mother;
        nest::Scene* scene = nest::Scene::create();
        nest::Director::getInstance().replaceScene(scene);
        baby = DressBaby::create(boy);
        if (!baby) return;
        baby->setPosition(400, 300);
        scene->addChild(baby);
        stage.frame();
        baby->babyChoosedCallback = [this](DressBaby* b, bool isBoy) { taps.push_back({b, isBoy}); };
    }
    GameStage stage;
    DressBaby* baby = nullptr;
    std::vector<std::pair<DressBaby*, bool>> taps;
};

} // namespace

TEST(DressBaby, PicturesOfEveryMotherAndGenderSitWhereTheyBelong) {
    for (int mother = 0; mother < 3; ++mother)
        for (bool boy : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mother " << mother << (boy ? " boy" : " girl"));
            BabyOnStage s(mother, boy);
            ASSERT_NE(s.baby, nullptr);
            const std::string m = std::to_string(mother), g = boy ? "boy" : "girl";
            EXPECT_EQ(s.baby->getPictureName(), "baby" + m + "_body.png");
            EXPECT_EQ(s.baby->getContentSize(), nest::Size(350, 304));
            struct Part {
                nest::Sprite* sprite;
                std::string picture;
                Vec2 at;
            };
            const Part parts[] = {
                {s.baby->getHead(), "baby" + m + "_" + g + "_common.png", Vec2(178, 420)},
                {s.baby->getBottomWear(), "baby" + m + "_bottom_" + g + ".png", Vec2(170, 118)},
                {s.baby->getSocksWear(), "baby" + m + "_sock_" + g + ".png", Vec2(171, 43)},
                {s.baby->getTopWear(), "baby" + m + "_top_" + g + ".png", Vec2(171, 221)},
            };
            for (const Part& p : parts) {
                ASSERT_NE(p.sprite, nullptr) << p.picture;
                EXPECT_EQ(p.sprite->getPictureName(), p.picture);
                EXPECT_EQ(p.sprite->getPosition(), p.at);
                EXPECT_EQ(p.sprite->getParent(), s.baby);
            }
            // Head first, then trousers, socks and the top over them; all garments hidden.
            const auto& children = s.baby->getChildren();
            ASSERT_EQ(children.size(), 4u);
            EXPECT_EQ(children.at(1), s.baby->getBottomWear());
            EXPECT_EQ(children.at(2), s.baby->getSocksWear());
            EXPECT_EQ(children.at(3), s.baby->getTopWear());
            EXPECT_FALSE(s.baby->isAllDecorateVisible());
            s.baby->showHat();
            s.baby->showCloth();
            EXPECT_FALSE(s.baby->isAllDecorateVisible());
            s.baby->showSocks();
            EXPECT_TRUE(s.baby->isAllDecorateVisible());
            EXPECT_TRUE(s.stage.failedLookups().empty());
        }
}

TEST(DressBaby, BlinksOneFrameInSixAfterAShortRandomDelay) {
    BabyOnStage s(1, false);
    ASSERT_NE(s.baby, nullptr);
    // Within the first 0.5 s the blink starts; from then on the eyes close for 0.33 s of each 1.98 s.
    std::vector<double> closedAt;
    for (int i = 0; i < 60 * 5; ++i) {
        s.stage.frame();
        if (s.baby->getHead()->getPictureName() == "baby1_girl_close_eye.png" &&
            (closedAt.empty() || s.stage.time() - closedAt.back() > 0.5))
            closedAt.push_back(s.stage.time());
    }
    ASSERT_GE(closedAt.size(), 3u);
    EXPECT_NEAR(closedAt[1] - closedAt[0], 1.98, 0.04);
    EXPECT_NEAR(closedAt[2] - closedAt[1], 1.98, 0.04);
    int closedFrames = 0;
    for (int i = 0; i < 119; ++i) {
        s.stage.frame();
        closedFrames += s.baby->getHead()->getPictureName() == "baby1_girl_close_eye.png";
    }
    EXPECT_NEAR(closedFrames, 20, 2);
}

TEST(DressBaby, ATapCountsOnTheBodyOrTheHeadOnlyWhileEnabled) {
    BabyOnStage s(2, true);
    ASSERT_NE(s.baby, nullptr);
    struct Case {
        const char* where;
        Vec2 local; // in the baby's space
        bool hit;
    };
    const Case cases[] = {
        {"belly", Vec2(175, 150), true},
        {"body box corner", Vec2(2, 2), true},
        {"head above the body", Vec2(178, 520), true},
        {"head's box corner", Vec2(30, 568), true},
        {"left of the head, above the body", Vec2(20, 420), false},
        {"below the feet", Vec2(175, -20), false},
        {"above the head", Vec2(178, 575), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        s.taps.clear();
        s.stage.tap(s.baby->convertToWorldSpace(c.local));
        ASSERT_EQ(s.taps.size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(s.taps[0].first, s.baby);
            EXPECT_TRUE(s.taps[0].second);
        }
    }
    s.baby->setEnable(false);
    s.taps.clear();
    s.stage.tap(s.baby->convertToWorldSpace(Vec2(175, 150)));
    EXPECT_TRUE(s.taps.empty());
}

TEST(DressBaby, OneRingAtATimeAtTheHeadsXAndTheAskedHeight) {
    BabyOnStage s(0, true);
    ASSERT_NE(s.baby, nullptr);
    s.baby->beginTipAnimation(Vec2(0, 230));
    s.baby->beginTipAnimation(Vec2(999, 30)); // a second start without an end: the first goes
    EXPECT_EQ(s.baby->getTargetPoint(), Vec2(178, 30));
    int rings = 0, points = 0;
    for (auto* child : s.baby->getChildren()) {
        auto* sprite = dynamic_cast<nest::Sprite*>(child);
        rings += sprite && sprite->getPictureName() == "circle.png";
        points += sprite && sprite->getPictureName() == "point.png";
    }
    EXPECT_EQ(rings, 1);
    EXPECT_EQ(points, 1);
    EXPECT_EQ(s.baby->getTipCircle()->getPosition(), Vec2(178, 30));
    s.baby->endTipAnimation();
    EXPECT_EQ(s.baby->getChildren().size(), 4u);
    EXPECT_EQ(s.baby->getTipCircle(), nullptr);
    s.baby->endTipAnimation(); // nothing to end: harmless
    // The target stays where the last ring was.
    EXPECT_EQ(s.baby->getTargetPoint(), Vec2(178, 30));
}
