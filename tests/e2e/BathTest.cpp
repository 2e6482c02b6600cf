// Room 4, the bath, played headless on the real game the way a child plays it: the shower head
// pulled over the baby, the soap, sponge and towel rubbed over it with a finger, the dryer and
// the perfume played with, Next and Home pressed in the middle of things.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DrawOrder.h"
#include "GameStage.h"
#include "bath/BabyShowerModel.h"
#include "bath/ShowerScene.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/base/Log.h"
#include "nest/input/NotificationCenter.h"
#include "nest/io/Settings.h"
#include "nest/runtime/TransitionScene.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/ParticleSystem.h"
#include "widgets/AlertViewLayer.h"
#include "widgets/DragSprite.h"

using nest::Vec2;

namespace {

using Names = std::vector<std::string>;

struct Family {
    bool twins;
    int first, second;
};

class BathTest : public ::testing::Test {
protected:
    // Home → Start → the second mother → room 4 (opened beforehand); the family is set as if
    // the mother choice had drawn it.
    void enter(Family family = {false, 0, 0}) {
        stage.enterRoom(4, 1, family.twins, family.first, family.second);
        ASSERT_EQ(stage.contentName(), "ShowerScene");
        scene = static_cast<ShowerScene*>(stage.content());
        stage.audio().clearRecords();
    }

    DragSprite* tool(int id) const { return scene->getTool(id); }
    BabyShowerModel* baby() const { return scene->getBaby(); }
    std::string face() const { return baby()->getHead()->getPictureName(); }

    // A finger down on the tool: the shower head is caught by its lowest part, which is all
    // of it that shows while it hangs.
    void grab(int finger, int id) {
        DragSprite* t = tool(id);
        ASSERT_NE(t, nullptr);
        nest::Rect box = t->getBoundingBox();
        Vec2 p =
            id == ShowerScene::kShowerHeadID ? Vec2(box.getMidX(), box.getMinY() + 40) : nest::Stage::worldPosition(t);
        stage.press(finger, p);
        stage.frame();
        fingers[finger] = p;
    }
    // The finger slides to a design point, at most 10 points a frame.
    void slideTo(int finger, float x, float y) {
        Vec2 from = fingers[finger], to = GameStage::design(x, y);
        int steps = std::max(1, int(std::ceil(from.distance(to) / 10)));
        for (int i = 1; i <= steps; ++i) {
            stage.move(finger, from + (to - from) * (float(i) / float(steps)));
            stage.frame();
        }
        fingers[finger] = to;
    }
    // Small rubbing moves on the spot, one a frame; stops early once `done` holds.
    template <class Done>
    int rub(int finger, int moves, Done done) {
        Vec2 centre = fingers[finger];
        for (int i = 0; i < moves; ++i) {
            if (done()) return i;
            fingers[finger] = centre + Vec2(i % 2 ? 6.0f : -6.0f, 0);
            stage.move(finger, fingers[finger]);
            stage.frame();
        }
        return moves;
    }
    int rub(int finger, int moves) {
        return rub(finger, moves, [] { return false; });
    }
    void letGo(int finger) {
        stage.release(finger, fingers[finger]);
        stage.frame();
    }

    // Showers the baby for `seconds`, the head held at design x (over the baby by default).
    void shower(double seconds, float x = 660) {
        grab(0, ShowerScene::kShowerHeadID);
        slideTo(0, x, 600);
        stage.advance(seconds);
        letGo(0);
        stage.advance(0.6);
    }
    // The soap rubbed over the baby `strokes` times (counting the slide onto it).
    void soapUp(int strokes) {
        grab(1, ShowerScene::kSoapID);
        slideTo(1, 660, 420);
        rub(1, strokes);
        letGo(1);
        stage.advance(0.6);
    }
    void scrubClean() {
        grab(2, ShowerScene::kSpongeID);
        slideTo(2, 660, 420);
        rub(2, 300, [this] { return scene->getDirt() == nullptr; });
        letGo(2);
        stage.advance(0.6);
    }
    void towelDry() {
        grab(3, ShowerScene::kTowelID);
        slideTo(3, 660, 420);
        rub(3, 400, [this] {
            return scene->getTool(ShowerScene::kTowelID) == nullptr || !tool(ShowerScene::kTowelID)->dragEnabled;
        });
        letGo(3);
    }
    // A quick wash (a little foam, the dirt off, a rinse), then the towel brought and held on
    // the baby with finger 3.
    void towelOnTheBaby() {
        shower(1.5);
        soapUp(60);
        scrubClean();
        shower(0.3);
        ASSERT_NE(tool(ShowerScene::kTowelID), nullptr);
        grab(3, ShowerScene::kTowelID);
        slideTo(3, 660, 420);
    }
    // One whole bath: wet, foamy to the last stage, clean, rinsed, dry, and the towel gone.
    void bathe() {
        shower(1.5);
        ASSERT_TRUE(scene->getIsBabyWet());
        soapUp(210);
        ASSERT_NE(scene->getBubbleBody(), nullptr);
        EXPECT_EQ(scene->getBubbleBody()->getPictureName(), "bubble_body_3.png");
        EXPECT_EQ(scene->getBubbleBath()->getPictureName(), "bubble_bath_3.png");
        scrubClean();
        ASSERT_EQ(scene->getDirt(), nullptr);
        shower(1.0);
        EXPECT_EQ(scene->getBubbleBody(), nullptr);
        ASSERT_NE(tool(ShowerScene::kTowelID), nullptr) << "the hand brings the towel once the dirt is gone";
        EXPECT_TRUE(tool(ShowerScene::kTowelID)->dragEnabled);
        towelDry();
        EXPECT_EQ(scene->getWetLayer(), nullptr);
        stage.advance(0.6);
        EXPECT_EQ(tool(ShowerScene::kTowelID), nullptr);
        EXPECT_EQ(scene->getHand(), nullptr);
    }

    int played(const std::string& file) const {
        return stage.audio().timesPlayed(file);
    }
    Names loops() const { return stage.audio().playingLoops(); }

    GameStage stage;
    ShowerScene* scene = nullptr;
    std::map<int, Vec2> fingers;
};

} // namespace

TEST_F(BathTest, TheRoomAtRest) {
    enter({false, 1, 0});
    EXPECT_EQ(stage.design(668, 375), baby()->getPosition());
    EXPECT_EQ(face(), "shower_baby1_boy_common.png");
    EXPECT_EQ(baby()->getBody()->getPictureName(), "shower_baby1_body.png");
    const struct {
        int id;
        const char* picture;
    } tools[] = {{1021, "xiangzhao_2.png"}, {1022, "muyutou.png"},   {1023, "muyumian_2.png"},
                 {1024, "chuifeng_2.png"},  {1025, "xiangshui.png"}, {1026, nullptr}};
    for (const auto& t : tools) {
        if (!t.picture) {
            EXPECT_EQ(tool(t.id), nullptr) << "no towel before the bath is done";
            continue;
        }
        ASSERT_NE(tool(t.id), nullptr) << t.id;
        EXPECT_EQ(tool(t.id)->getID(), t.id);
        EXPECT_EQ(tool(t.id)->getPictureName(), t.picture);
    }
    // The wash area covers the baby as drawn, and the head hangs from the top edge, bobbing.
    nest::Rect wash = scene->getWashArea();
    EXPECT_TRUE(wash.intersectsRect(baby()->getBoundingBox()));
    EXPECT_EQ(wash.getMidX(), stage.design(660, 0).x);
    DragSprite* head = tool(ShowerScene::kShowerHeadID);
    EXPECT_GT(head->getPosition().y, stage.design(0, 768).y);
    EXPECT_LT(head->getBoundingBox().getMinY(), stage.design(0, 768).y);
    EXPECT_EQ(head->getLocalZOrder(), 10);
    EXPECT_GT(head->getNumberOfRunningActions(), 0u);
    EXPECT_NE(scene->getDirt(), nullptr);
    EXPECT_TRUE(stage.failedLookups().empty());
}

TEST_F(BathTest, ToolsWaitForAWetBabyExceptTheToys) {
    enter();
    // Before any shower: soap and sponge do nothing; dryer and perfume play at once.
    grab(1, ShowerScene::kSoapID);
    slideTo(1, 660, 420);
    rub(1, 80);
    letGo(1);
    grab(2, ShowerScene::kSpongeID);
    slideTo(2, 660, 420);
    rub(2, 40);
    letGo(2);
    EXPECT_EQ(scene->getBubbleBody(), nullptr);
    EXPECT_EQ(scene->getDirt()->getOpacity(), 255);
    EXPECT_EQ(played("soap.mp3") + played("towel.mp3"), 0);

    stage.advance(0.6); // the soap and the sponge are home
    grab(4, ShowerScene::kDryerID);
    slideTo(4, 640, 430);
    EXPECT_TRUE(baby()->isBlowingNow());
    EXPECT_EQ(loops(), Names{"blower.mp3"});
    letGo(4);
    grab(5, ShowerScene::kPerfumeID);
    slideTo(5, 650, 420);
    stage.advance(2.2);
    EXPECT_EQ(played("perfume.mp3"), 3);
    letGo(5);

    // Showered for less than the 11 ticks a dry baby needs, the soap still does nothing;
    // a little longer and it foams.
    stage.advance(1);
    shower(0.9);
    EXPECT_FALSE(scene->getIsBabyWet());
    EXPECT_LT(scene->getWetLayer()->getOpacity(), 255);
    soapUp(60);
    EXPECT_EQ(scene->getBubbleBody(), nullptr);
    shower(0.4);
    EXPECT_TRUE(scene->getIsBabyWet());
    EXPECT_EQ(scene->getWetLayer()->getOpacity(), 250);
    soapUp(60);
    EXPECT_NE(scene->getBubbleBody(), nullptr);
    EXPECT_TRUE(scene->getIsSpongeUsable());
}

TEST_F(BathTest, FoamGrowsEveryFiftyStrokes) {
    enter();
    shower(1.5);
    grab(1, ShowerScene::kSoapID);
    slideTo(1, 660, 420);
    // Stroke by stroke from here: which foam shows after the stroke that made the count n.
    std::map<int, std::string> changes;
    std::string last = "(none)";
    rub(1, 260, [&] {
        std::string now = scene->getBubbleBody() ? scene->getBubbleBody()->getPictureName() : "(none)";
        if (now != last) changes[scene->getSoapStrokeCount()] = now;
        last = now;
        return false;
    });
    letGo(1);
    const std::map<int, std::string> expected = {
        {51, "bubble_body_0.png"}, {52, "bubble_body_1.png"}, {101, "bubble_body_2.png"}, {151, "bubble_body_3.png"}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(scene->getBubbleBath()->getPictureName(), "bubble_bath_3.png");
    EXPECT_EQ(played("soap.mp3"), 1) << "one loop for the whole rub";
}

TEST_F(BathTest, WaterRunsOnlyWhileTheHeadIsNotFarRightOfTheBaby) {
    enter();
    DragSprite* head = tool(ShowerScene::kShowerHeadID);
    const float half = head->getContentSize().width / 2;
    const struct {
        float x;
        bool runs;
    } cases[] = {{660, true}, {380, true}, {660 + half - 10, true}, {660 + half + 10, false}, {950, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        grab(0, ShowerScene::kShowerHeadID);
        slideTo(0, c.x, 400);
        // It cannot be pulled down from the top edge: its top stays there.
        EXPECT_FLOAT_EQ(head->getBoundingBox().getMaxY(), stage.design(0, 768).y);
        stage.advance(0.35);
        EXPECT_EQ(scene->getIsShowerRunning(), c.runs);
        EXPECT_NE(scene->getWaterParticle(), nullptr) << "the head sprays wherever it is held";
        EXPECT_EQ(loops(), Names{"shower.mp3"});
        letGo(0);
        EXPECT_EQ(scene->getWaterParticle(), nullptr);
        EXPECT_FALSE(scene->getIsShowerRunning());
        stage.advance(0.6);
    }
    // Far right it never wet the baby; the other holds did.
    EXPECT_NE(scene->getWetLayer(), nullptr);
}

TEST_F(BathTest, RinsingBeforeTheDirtIsGoneNeedsSoapAgain) {
    enter();
    shower(1.5);
    soapUp(70);
    ASSERT_NE(scene->getBubbleBody(), nullptr);
    ASSERT_TRUE(scene->getIsSpongeUsable());
    shower(0.8);
    EXPECT_EQ(scene->getBubbleBody(), nullptr);
    EXPECT_EQ(scene->getBubbleBath(), nullptr);
    EXPECT_FALSE(scene->getIsSpongeUsable());
    EXPECT_EQ(scene->getSoapStrokeCount(), 0);
    grab(2, ShowerScene::kSpongeID);
    slideTo(2, 660, 420);
    rub(2, 30);
    letGo(2);
    EXPECT_EQ(scene->getDirt()->getOpacity(), 255) << "the sponge is unusable until the soap is used again";
    soapUp(3);
    EXPECT_TRUE(scene->getIsSpongeUsable());
}

TEST_F(BathTest, TheDryerBlowsTheFoamAwayButTheSpongeStillWorks) {
    enter();
    shower(1.5);
    soapUp(100);
    ASSERT_NE(scene->getBubbleBody(), nullptr);
    grab(4, ShowerScene::kDryerID);
    slideTo(4, 640, 430);
    EXPECT_EQ(scene->getBubbleBody(), nullptr);
    EXPECT_EQ(scene->getBubbleBath(), nullptr);
    EXPECT_EQ(scene->getSoapStrokeCount(), 0);
    letGo(4);
    stage.advance(0.6);
    EXPECT_TRUE(scene->getIsSpongeUsable());
    grab(2, ShowerScene::kSpongeID);
    slideTo(2, 660, 420);
    rub(2, 20);
    EXPECT_LT(scene->getDirt()->getOpacity(), 255);
    letGo(2);
}

TEST_F(BathTest, TheTowelComesOnlyOnceTheDirtIsGone) {
    enter();
    shower(1.5);
    soapUp(70);
    shower(0.3); // released with dirt left
    EXPECT_EQ(tool(ShowerScene::kTowelID), nullptr);
    EXPECT_EQ(scene->getHand(), nullptr);
    soapUp(70);
    scrubClean();
    ASSERT_EQ(scene->getDirt(), nullptr);
    // The sponge was sent home by itself as the last of the dirt went.
    EXPECT_EQ(tool(ShowerScene::kSpongeID)->getPosition(), tool(ShowerScene::kSpongeID)->getIdentityPos());
    soapUp(80); // foam again: the towel still comes with the next release of the head
    ASSERT_NE(scene->getBubbleBody(), nullptr);
    grab(0, ShowerScene::kShowerHeadID);
    slideTo(0, 950, 600); // far right: no water, so the foam stays
    letGo(0);
    ASSERT_NE(tool(ShowerScene::kTowelID), nullptr);
    EXPECT_NE(scene->getBubbleBody(), nullptr);
    EXPECT_FALSE(tool(ShowerScene::kTowelID)->dragEnabled) << "locked while it comes in";
    stage.advance(0.6);
    EXPECT_EQ(tool(ShowerScene::kTowelID)->getPosition(), stage.design(890, 242, false, false, false, true));
    EXPECT_EQ(scene->getHand()->getPosition(), stage.design(982, 255, false, false, false, true));
    EXPECT_TRUE(tool(ShowerScene::kTowelID)->dragEnabled);
    EXPECT_FALSE(tool(ShowerScene::kSoapID)->dragEnabled);
    EXPECT_FALSE(tool(ShowerScene::kSpongeID)->dragEnabled);
    EXPECT_TRUE(tool(ShowerScene::kDryerID)->dragEnabled);
}

TEST_F(BathTest, ShoweredAgainWhileTowellingTheTowelHasToDryAgain) {
    enter();
    ASSERT_NO_FATAL_FAILURE(towelOnTheBaby());
    rub(3, 60);
    letGo(3);
    const int halfDry = scene->getWetLayer()->getOpacity();
    EXPECT_LT(halfDry, 200);
    stage.advance(0.6);
    // Wet again; the towel comes back to the hand, the soap and the sponge stay locked.
    shower(1.2);
    EXPECT_GT(scene->getWetLayer()->getOpacity(), 229);
    EXPECT_FALSE(tool(ShowerScene::kSoapID)->dragEnabled);
    EXPECT_FALSE(tool(ShowerScene::kSpongeID)->dragEnabled);
    EXPECT_EQ(tool(ShowerScene::kTowelID)->getPosition(), stage.design(890, 242, false, false, false, true));
    EXPECT_TRUE(tool(ShowerScene::kTowelID)->dragEnabled);
    EXPECT_EQ(scene->getShowerCount(), 0);
    towelDry();
    stage.advance(0.6);
    EXPECT_EQ(scene->getShowerCount(), 1) << "the bath ends once";
    EXPECT_TRUE(scene->getIsRoomFinished());
}

TEST_F(BathTest, EveryReturnHomeSilencesEveryLoop) {
    enter();
    grab(0, ShowerScene::kShowerHeadID);
    slideTo(0, 660, 600);
    grab(4, ShowerScene::kDryerID);
    slideTo(4, 300, 300);
    Names both = loops();
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (Names{"blower.mp3", "shower.mp3"}));
    letGo(4); // the dryer goes home; its arrival silences the shower still held too
    stage.advance(0.6);
    EXPECT_TRUE(loops().empty());
    letGo(0);
}

TEST_F(BathTest, BackgroundAndAdvertisementStopTheWater) {
    enter();
    const struct {
        const char* name;
        std::function<void()> pause, resume;
    } ways[] = {{"background", [this] { stage.enterBackground(); }, [this] { stage.enterForeground(); }},
                {"advertisement",
                 [] { nest::NotificationCenter::getInstance().postNotification("interstitialDidShow"); },
                 [] { nest::NotificationCenter::getInstance().postNotification("interstitialDidDismiss"); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        grab(0, ShowerScene::kShowerHeadID);
        slideTo(0, 660, 600);
        stage.advance(0.5);
        ASSERT_NE(scene->getWaterParticle(), nullptr);
        way.pause();
        way.resume();
        stage.frame();
        EXPECT_EQ(scene->getWaterParticle(), nullptr);
        EXPECT_FALSE(scene->getIsShowerRunning());
        EXPECT_TRUE(loops().empty());
        uint8_t wet = scene->getWetLayer()->getOpacity();
        stage.advance(1);
        EXPECT_EQ(scene->getWetLayer()->getOpacity(), wet) << "no water timer runs on";
        stage.cancel(0, fingers[0]);
        stage.advance(0.6);
    }
}

TEST_F(BathTest, TheStartOverQuestionSendsEverythingHomeAndSilent) {
    enter();
    const struct {
        const char* name;
        std::function<void()> ask;
    } ways[] = {{"Home", [this] { stage.tapHome(); }}, {"back key", [this] { stage.backKey(); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        grab(0, ShowerScene::kShowerHeadID);
        slideTo(0, 660, 600);
        grab(4, ShowerScene::kDryerID);
        slideTo(4, 640, 430);
        way.ask();
        AlertViewLayer* question = stage.findFirst<AlertViewLayer>();
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(loops().empty());
        EXPECT_EQ(scene->getWaterParticle(), nullptr);
        EXPECT_EQ(face(), "shower_baby1_girl_common.png") << "no puffing with the dryer gone";
        stage.advance(1);
        EXPECT_TRUE(loops().empty());
        letGo(0);
        letGo(4);
        stage.tap(nest::Stage::worldPosition(stage.findByTag(AlertViewLayer::kNoTag, question)));
        stage.advance(0.6);
        EXPECT_EQ(stage.contentName(), "ShowerScene");
    }
}

// The whole room for one baby and for twins of both genders: bath after bath, then one
// celebration that locks every tool.
struct PlayThrough {
    Family family;
    Names babies; // the head pictures' beginnings, in the order the babies bathe
};

class BathPlayedToTheEnd : public BathTest, public testing::WithParamInterface<PlayThrough> {};

TEST_P(BathPlayedToTheEnd, BathAfterBathThenOneCelebration) {
    const PlayThrough& c = GetParam();
    nest::LogCapture log;
    enter(c.family);
    for (size_t i = 0; i < c.babies.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(face().rfind(c.babies[i], 0), 0u) << face();
        bathe();
        if (i + 1 < c.babies.size()) {
            EXPECT_EQ(scene->getShowerCount(), 1);
            EXPECT_EQ(played("complete.mp3"), 0);
            stage.advance(2.1); // the first baby slides out, the second in
            EXPECT_EQ(baby()->getPosition(), stage.design(668, 375));
            EXPECT_NE(scene->getDirt(), nullptr);
            EXPECT_FALSE(scene->getIsBabyWet());
            EXPECT_TRUE(tool(ShowerScene::kSoapID)->dragEnabled);
        }
    }
    EXPECT_EQ(scene->getShowerCount(), int(c.babies.size()));
    EXPECT_TRUE(scene->getIsRoomFinished());
    stage.advance(1.5);
    EXPECT_EQ(played("complete.mp3"), 1);
    bool banner = false, balloons = false;
    for (auto* s : stage.findAll<nest::Sprite>(scene)) {
        banner |= s->getPictureName() == "well_done.png" && s->getScale() == 1.0f;
        balloons |= s->getPictureName().rfind("qiqiu_", 0) == 0;
    }
    EXPECT_TRUE(banner);
    EXPECT_TRUE(balloons);
    EXPECT_TRUE(drawing::balloonsInFrontOfTheBanner(scene));
    // No tool can be picked up now; Next still leads out.
    Vec2 soapAt = tool(ShowerScene::kSoapID)->getPosition();
    grab(1, ShowerScene::kSoapID);
    slideTo(1, 660, 420);
    letGo(1);
    EXPECT_EQ(tool(ShowerScene::kSoapID)->getPosition(), soapAt);
    stage.advance(3);
    EXPECT_EQ(played("complete.mp3"), 1) << "the room celebrates once";
    stage.tapNext();
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoomChooseScene");
    EXPECT_TRUE(stage.failedLookups().empty());
    EXPECT_EQ(log.warnings(), Names{}) << "the bath's own lines are debug lines";
}

INSTANTIATE_TEST_SUITE_P(Bath, BathPlayedToTheEnd,
                         testing::Values(PlayThrough{{false, 1, 0}, {"shower_baby1_boy_"}},
                                         PlayThrough{{true, 0, 1}, {"shower_baby1_girl_", "shower_baby1_boy_"}}));

// Twins: the game goes to the background, or a break card comes up, while the first twin's towel
// is on its way out. The towel sent home is leaving already: the first bath counts once and the
// second twin still comes.
class BathTowelLeaving : public BathTest, public testing::WithParamInterface<std::string> {
protected:
    void interrupt() {
        if (GetParam() == "background") {
            stage.enterBackground();
            stage.enterForeground();
        } else {
            nest::NotificationCenter::getInstance().postNotification("interstitialDidShow");
            nest::NotificationCenter::getInstance().postNotification("interstitialDidDismiss");
        }
    }
};

TEST_P(BathTowelLeaving, AnInterruptionStillBringsTheSecondTwin) {
    enter({true, 0, 1});
    shower(1.5);
    soapUp(60);
    scrubClean();
    shower(0.3);
    ASSERT_NE(tool(ShowerScene::kTowelID), nullptr);
    towelDry();
    for (int i = 0; i < 60 && scene->getShowerCount() == 0; ++i) stage.frame();
    ASSERT_EQ(scene->getShowerCount(), 1);
    stage.advance(0.2); // the towel and the hand are half way out
    interrupt();
    stage.advance(2.5);
    EXPECT_EQ(scene->getShowerCount(), 1) << "the first bath counts once";
    EXPECT_FALSE(scene->getIsRoomFinished());
    EXPECT_EQ(played("complete.mp3"), 0);
    EXPECT_EQ(face().rfind("shower_baby1_boy_", 0), 0u) << face();
    EXPECT_NE(scene->getDirt(), nullptr) << "the second twin comes dirty";
    ASSERT_NO_FATAL_FAILURE(bathe());
    EXPECT_EQ(scene->getShowerCount(), 2);
    stage.advance(1.5);
    EXPECT_EQ(played("complete.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Bath, BathTowelLeaving, testing::Values("background", "break_card"));

TEST_F(BathTest, NextWhileTowellingLeavesAtOnceAndSilent) {
    enter();
    ASSERT_NO_FATAL_FAILURE(towelOnTheBaby());
    rub(3, 20);
    ASSERT_EQ(loops(), Names{"towel.mp3"});
    stage.audio().clearRecords();
    stage.tapNext();
    EXPECT_TRUE(loops().empty());
    EXPECT_EQ(played("next.mp3"), 1);
    EXPECT_NE(dynamic_cast<nest::TransitionScene*>(stage.runningScene()), nullptr) << "the room is being left";
    rub(3, 30); // the finger goes on rubbing during the fade
    letGo(3);
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoomChooseScene");
    EXPECT_TRUE(loops().empty());
    EXPECT_EQ(played("towel.mp3") + played("complete.mp3"), 0);
}

// ---------------------------------------------------------------- the bathing baby

TEST_F(BathTest, BabyBlinksEveryTwoPointSixSeconds) {
    enter({false, 0, 0});
    // Sample the face every frame for 5.5 s from a fresh blink.
    baby()->getHead()->stopAllActions();
    baby()->startHeadAniamtion();
    std::vector<double> shut;
    double t0 = stage.time();
    bool wasShut = false;
    for (int f = 0; f < 60 * 6; ++f) {
        stage.frame();
        bool isShut = face() == "shower_baby1_girl_close_eye.png";
        if (isShut != wasShut) shut.push_back(stage.time() - t0);
        wasShut = isShut;
    }
    ASSERT_GE(shut.size(), 4u);
    EXPECT_NEAR(shut[0], 2.0, 0.05);
    EXPECT_NEAR(shut[1] - shut[0], 0.3, 0.05);
    EXPECT_NEAR(shut[2] - shut[0], 2.6, 0.05);
}

TEST_F(BathTest, BabyLaughsWhenTouchedButNotTwiceAtOnce) {
    enter();
    const std::string eat = "shower_baby1_girl_eat.png";
    // The tub and the water are not the baby.
    stage.tapDesign(450, 60);
    EXPECT_FALSE(baby()->isReacting());
    stage.tapDesign(668, 560);
    EXPECT_TRUE(baby()->isReacting());
    EXPECT_EQ(face(), eat);
    stage.advance(0.4);
    stage.tapDesign(668, 560); // not claimed: the reaction runs on
    EXPECT_NE(face(), eat);
    stage.advance(0.9);
    EXPECT_FALSE(baby()->isReacting());
    EXPECT_EQ(face(), "shower_baby1_girl_common.png");
}

TEST_F(BathTest, BabyPuffsItsCheeksWhileTheDryerBlows) {
    enter();
    grab(4, ShowerScene::kDryerID);
    slideTo(4, 640, 430);
    Names seen;
    for (int f = 0; f < 60; ++f) {
        rub(4, 1);
        if (seen.empty() || seen.back() != face()) seen.push_back(face());
    }
    // Puffed and normal in turn every 0.3 s: one animation, not one restarted on every move.
    EXPECT_GE(seen.size(), 3u);
    for (const auto& name : seen)
        EXPECT_TRUE(name == "baby1_girl_air.png" || name == "shower_baby1_girl_common.png") << name;
    letGo(4);
    EXPECT_FALSE(baby()->isBlowingNow());
    stage.advance(1.5);
    EXPECT_EQ(face(), "shower_baby1_girl_common.png");

    // The dryer cutting a laugh short does not leave the baby unable to laugh again.
    stage.advance(1);
    stage.tapDesign(668, 560);
    ASSERT_TRUE(baby()->isReacting());
    grab(4, ShowerScene::kDryerID);
    slideTo(4, 640, 430);
    letGo(4);
    stage.advance(1);
    stage.tapDesign(668, 560);
    EXPECT_TRUE(baby()->isReacting());
    EXPECT_EQ(face(), "shower_baby1_girl_eat.png");
}
