// The crawling race, played headless on the real game: the countdown, a drummer at a child's
// pace (one or two fingers), the scroll, the finish line on several screen shapes, the pauses
// behind the dialog and the break card, Reset and Next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "DrawOrder.h"
#include "GameStage.h"
#include "ScreenBoxes.h"
#include "game/ParentSettings.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/scene/Sprite.h"
#include "race/ClimbBaby.h"
#include "race/RaceGameScene.h"
#include "widgets/AlertViewLayer.h"

using nest::Vec2;

namespace {

const nest::Size k4to3{1024, 768}, k16to9{1920, 1080}, k19to9{2340, 1080};

// The race reached straight from the home screen, as the dressing room's Next reaches it.
struct Race {
    GameStage stage;
    RaceGameScene* race = nullptr;
    double pushedAt = 0;

    explicit Race(nest::Size screen = k4to3, int mother = 0, bool boy = true, bool gentle = false)
        : stage(GameStage::Setup{screen, 1, ""}) {
        stage.toHome();
        ParentSettings::setGentleRace(gentle); // as the parents' corner stores it
        GameController::getInstance()->modelIndex = mother;
        GameController::getInstance()->GoRaceGameScene(boy);
        pushedAt = stage.time();
        stage.settle();
        race = dynamic_cast<RaceGameScene*>(stage.content());
        stage.audio().clearRecords();
    }
    ClimbBaby* player() const { return race->getPlayer(); }
    ClimbBaby* back() const { return race->getOpponentBack(); }
    ClimbBaby* front() const { return race->getOpponentFront(); }
    float scale() const { return VisibleRect::getRealDesignScale(); }
    float middle() const { return GameStage::design(512, 384).x; }

    // Waits for GO: the countdown is over once the player's drum takes taps.
    void toStart() {
        while (!player()->isEnable() && stage.time() < pushedAt + 10) stage.frame();
        ASSERT_TRUE(player()->isEnable());
    }
    Vec2 drum() const { return nest::Stage::worldPosition(player()->getDrum()); }
    // One beat: the finger lands on the drum and lifts a frame later, then the rest of the beat.
    void beat(int finger = 0, int framesPerBeat = 2) {
        stage.press(finger, drum());
        stage.frame();
        stage.release(finger, drum());
        for (int i = 1; i < framesPerBeat; ++i) stage.frame();
    }
    // A scripted drummer, both hands in turn, `perSecond` beats a second until the race ends.
    int drumToTheEnd(int perSecond) {
        int beats = 0;
        while (!finished() && beats < 1000) beat(beats++ % 2, 60 / perSecond);
        stage.advance(0.1);
        return beats;
    }
    bool shows(const std::string& picture) const {
        for (auto* s : stage.findAll<nest::Sprite>())
            if (s->getPictureName() == picture && s->isRunning()) return true;
        return false;
    }
    nest::Sprite* find(const std::string& picture) const {
        for (auto* s : stage.findAll<nest::Sprite>())
            if (s->getPictureName() == picture) return s;
        return nullptr;
    }
    int balloons() const {
        int n = 0;
        for (auto* s : stage.findAll<nest::Sprite>()) n += s->getPictureName().rfind("qiqiu_", 0) == 0;
        return n;
    }
    bool won() const { return shows("well_done.png"); }
    bool lost() const { return shows("failed.png"); }
    bool finished() const { return won() || lost(); }
    int played(const std::string& file) const {
        return stage.audio().timesPlayed(file);
    }
    // Answers the open dialog once it has grown in; it reports when it has shrunk away.
    void answer(bool yes) {
        auto* dialog = stage.findFirst<AlertViewLayer>();
        ASSERT_NE(dialog, nullptr);
        stage.advance(0.4);
        stage.tap(nest::Stage::worldPosition(stage.findByTag(yes ? AlertViewLayer::kYesTag : AlertViewLayer::kNoTag, dialog)));
        while (stage.findFirst<AlertViewLayer>() && stage.time() < pushedAt + 100) stage.frame();
    }
    // Puts a baby at track x, keeping its lane.
    void placeOnTrack(nest::Node* baby, float x) {
        nest::Node* track = race->getTrack();
        Vec2 onTrack = track->convertToNodeSpace(race->convertToWorldSpace(baby->getPosition()));
        baby->setPosition(race->convertToNodeSpace(track->convertToWorldSpace(Vec2(x, onTrack.y))));
    }
    // The time from the push until `file` is first heard, frame by frame, at most `limit` s.
    double whenPlayed(const std::string& file, double limit) {
        while (played(file) == 0 && stage.time() < pushedAt + limit) stage.frame();
        return stage.time() - pushedAt;
    }
};

} // namespace

TEST(Race, TheLanesFollowTheChosenMother) {
    struct Case {
        int mother;
        bool boy;
        const char *player, *back, *front;
    };
    const Case cases[] = {
        {0, true, "baby0_boy_run1.png", "baby2_girl_run1.png", "baby1_boy_run1.png"},
        {1, false, "baby1_girl_run1.png", "baby0_girl_run1.png", "baby2_boy_run1.png"},
        {2, true, "baby2_boy_run1.png", "baby1_girl_run1.png", "baby0_boy_run1.png"},
        {2, false, "baby2_girl_run1.png", "baby1_girl_run1.png", "baby0_boy_run1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        Race r(k16to9, c.mother, c.boy);
        ASSERT_NE(r.race, nullptr);
        EXPECT_EQ(r.player()->getPictureName(), c.player);
        EXPECT_EQ(r.back()->getPictureName(), c.back);
        EXPECT_EQ(r.front()->getPictureName(), c.front);
        EXPECT_TRUE(r.player()->getDrum()->isVisible());
        EXPECT_FALSE(r.back()->getDrum()->isVisible());
        EXPECT_FALSE(r.front()->getDrum()->isVisible());
        EXPECT_EQ(nest::Stage::worldPosition(r.player()), GameStage::design(138, 455));
        EXPECT_EQ(nest::Stage::worldPosition(r.back()), GameStage::design(182, RaceGameScene::kBackLaneY, true));
        EXPECT_EQ(nest::Stage::worldPosition(r.front()), GameStage::design(94, 231));
        // The front lane is drawn over the player, the player over the back lane.
        const auto& kids = r.race->getChildren();
        auto at = [&](nest::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
        EXPECT_LT(at(r.back()), at(r.player()));
        EXPECT_LT(at(r.player()), at(r.front()));
        EXPECT_TRUE(r.stage.failedLookups().empty());
    }
}

TEST(Race, CountsDownWithVoicesAndOnlyThenTakesTaps) {
    Race r;
    ASSERT_NE(r.race, nullptr);
    nest::Sprite* hand = r.find("hand.png");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getParent(), r.player());
    r.beat(); // the hand blinks over the drum; taps do nothing yet
    EXPECT_EQ(r.player()->getPictureName(), "baby0_boy_run1.png");
    const float start = r.player()->getPositionX();

    double ready = r.whenPlayed("ready.mp3", 8);
    EXPECT_NEAR(ready, 3.0, 0.05);
    EXPECT_EQ(r.find("hand.png"), nullptr);
    EXPECT_TRUE(r.shows("race_ready.png"));
    r.beat(); // still counting down
    double go = r.whenPlayed("go.mp3", 8);
    EXPECT_NEAR(go, 4.5, 0.05);
    EXPECT_FALSE(r.shows("race_ready.png"));
    EXPECT_TRUE(r.shows("race_go.png"));
    EXPECT_FALSE(r.player()->isEnable());
    r.toStart();
    EXPECT_NEAR(r.stage.time() - r.pushedAt, 5.3, 0.05);
    EXPECT_FALSE(r.shows("race_go.png"));
    EXPECT_FLOAT_EQ(r.player()->getPositionX(), start);
    EXPECT_EQ(r.played("beat.mp3"), 0);

    r.beat();
    EXPECT_FLOAT_EQ(r.player()->getPositionX(), start + 15);
    EXPECT_EQ(r.played("beat.mp3"), 1);
    // The opponents crawl by themselves from GO on, each at its own steady pace.
    Vec2 back0 = r.back()->getPosition(), front0 = r.front()->getPosition();
    r.stage.advance(1);
    float backPace = r.back()->getPositionX() - back0.x, frontPace = r.front()->getPositionX() - front0.x;
    EXPECT_GT(backPace, 2048.0f / 51);
    EXPECT_LT(backPace, 2048.0f / 39);
    EXPECT_GT(frontPace, 2048.0f / 51);
    EXPECT_LT(frontPace, 2048.0f / 39);
    r.stage.advance(1);
    EXPECT_NEAR(r.back()->getPositionX() - back0.x, 2 * backPace, 0.5);
}

// On each shape: the track starts scrolling on the tap that brings the baby to the middle of
// the screen, scrolls a screen's worth while the baby holds the middle, then shows exactly the
// second screen and the baby crawls on.
TEST(Race, TheTrackScrollsOneScreenFromTheMiddleOn) {
    for (nest::Size screen : {k4to3, k19to9}) {
        SCOPED_TRACE(screen.width);
        Race r(screen);
        r.toStart();
        const float k = r.scale(), step = 15 * k;
        int taps = 0;
        while (r.player()->getPositionX() + step < r.middle()) {
            r.beat();
            ++taps;
        }
        EXPECT_EQ(r.race->getScrolled(), 0);
        EXPECT_EQ(taps, int((512 - 138) / step)) << "taps before the middle";
        const float trackAtStart = r.race->getTrack()->getPositionX();
        const float backOnTrack = r.race->trackX(r.back());
        r.beat(); // reaches the middle: moves and scrolls
        EXPECT_GE(r.player()->getPositionX(), r.middle());
        EXPECT_FLOAT_EQ(r.race->getScrolled(), step);
        EXPECT_NEAR(r.race->getTrack()->getPositionX(), trackAtStart - step, 0.01);
        // The opponents are carried with the track (they only gain their own crawl).
        EXPECT_NEAR(r.race->trackX(r.back()), backOnTrack, 4);

        const float held = r.player()->getPositionX();
        int scrollTaps = 1;
        while (r.race->getScrolled() < 1000 * k) {
            r.beat();
            ++scrollTaps;
            ASSERT_FLOAT_EQ(r.player()->getPositionX(), held);
        }
        EXPECT_EQ(scrollTaps, 67);
        const float before = r.race->trackX(r.front());
        r.beat(); // the scroll is over: exactly the second screen is shown
        EXPECT_NEAR(r.race->getTrack()->getPositionX(), GameStage::design(512 - 1024 * k, 384).x, 0.01);
        EXPECT_NEAR(r.race->trackX(r.front()), before, 4);
        EXPECT_FLOAT_EQ(r.player()->getPositionX(), held);
        r.beat();
        EXPECT_FLOAT_EQ(r.player()->getPositionX(), held + step);
    }
}

// The finish line is in the track's own space: a baby whose centre comes within 100 points of
// 1870 ends the race; if the player and an opponent reach it in the same frame, the player wins.
TEST(Race, TheFirstBabyAtTheFinishLineDecides) {
    enum Who { Player, Opponent, Tie };
    for (nest::Size screen : {k4to3, k19to9})
        for (Who who : {Player, Opponent, Tie}) {
            SCOPED_TRACE(testing::Message() << screen.width << " case " << who);
            Race r(screen);
            r.toStart();
            r.stage.advance(1);
            if (who != Opponent) r.placeOnTrack(r.player(), 1771);
            if (who != Player) r.placeOnTrack(r.front(), 1771);
            r.stage.frame();
            const bool playerWins = who != Opponent;
            EXPECT_FALSE(r.player()->isEnable());
            // Both end pictures grow in from nothing in a second and stay.
            r.stage.advance(1.1);
            EXPECT_EQ(r.won(), playerWins);
            EXPECT_EQ(r.lost(), !playerWins);
            nest::Sprite* end = r.find(playerWins ? "well_done.png" : "failed.png");
            ASSERT_NE(end, nullptr);
            EXPECT_FLOAT_EQ(end->getScale(), 1);
            EXPECT_EQ(end->getLocalZOrder(), RaceGameScene::kEndZ);
            EXPECT_EQ(nest::Stage::worldPosition(end), GameStage::design(512, 384));
            EXPECT_EQ(r.played(playerWins ? "complete.mp3" : "failed.mp3"), 1);
            EXPECT_EQ(r.played(playerWins ? "failed.mp3" : "complete.mp3"), 0);
            Vec2 back = r.back()->getPosition();
            r.stage.advance(2);
            EXPECT_EQ(r.back()->getPosition(), back) << "the opponents stop at the result";
            EXPECT_EQ(r.balloons() > 0, playerWins);
            if (playerWins) {
                EXPECT_TRUE(drawing::balloonsInFrontOfTheBanner(r.stage.runningScene()));
            }
        }
}

TEST(Race, EveryBabyStaysBetweenTheTopAndBottomEdgesOnEveryShape) {
    for (nest::Size shape : {k4to3, k16to9, k19to9}) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        Race r(shape);
        ASSERT_NE(r.race, nullptr);
        // They may start partly beyond the left edge; their heads stay below the top edge.
        for (ClimbBaby* baby : {r.back(), r.player(), r.front()}) {
            EXPECT_LE(screen::boxOf(baby).getMaxY(), screen::visible().getMaxY()) << baby->getPictureName();
            EXPECT_GE(screen::boxOf(baby).getMinY(), screen::visible().getMinY()) << baby->getPictureName();
        }
    }
}

TEST(Race, FenceAndFlowersLineTheScreenEdgesAtTheirSizeOnEveryShape) {
    for (nest::Size shape : {k4to3, k16to9, k19to9}) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        Race r(shape);
        ASSERT_NE(r.race, nullptr);
        nest::Sprite* fence = r.find("race_fence_1.png");
        nest::Sprite* bed = r.find("race_flowers_1.png");
        ASSERT_TRUE(fence && bed);
        const nest::Rect shown = screen::visible(), top = screen::boxOf(fence), bottom = screen::boxOf(bed);
        EXPECT_NEAR(top.getMaxY(), shown.getMaxY(), 0.01);
        EXPECT_NEAR(bottom.getMinY(), shown.getMinY(), 0.01);
        // As tall on screen as on 4:3, whatever the track's enlargement.
        EXPECT_NEAR(top.size.height, fence->getContentSize().height, 0.01);
        EXPECT_NEAR(bottom.size.height, bed->getContentSize().height, 0.01);
        EXPECT_LE(top.getMinX(), shown.getMinX());
        EXPECT_GE(top.getMaxX(), shown.getMaxX());
        EXPECT_TRUE(r.find("race_fence_2.png") && r.find("race_flowers_2.png") && r.find("race_finish_top.png"));
    }
}

// The same race on every screen shape: about as many beats win it, and the opponents take
// about as long, whatever the width of the screen.
TEST(Race, IsTheSameRaceOnEveryScreenShape) {
    int beatsAt4to3 = 0;
    for (nest::Size screen : {k4to3, k16to9, k19to9}) {
        SCOPED_TRACE(screen.width);
        Race r(screen);
        r.toStart();
        const float backStart = r.race->trackX(r.back());
        int beats = r.drumToTheEnd(20);
        ASSERT_TRUE(r.won());
        if (!beatsAt4to3) beatsAt4to3 = beats;
        EXPECT_NEAR(beats, beatsAt4to3, beatsAt4to3 * 0.1);
        EXPECT_GT(beats, 95);
        // The opponents crawl the track at the same pace in its own space.
        const float travelled = r.race->trackX(r.back()) - backStart;
        const double seconds = beats * 3 / 60.0;
        EXPECT_GT(travelled, seconds * 2048 / 50 - 30);
        EXPECT_LT(travelled, seconds * 2048 / 40 + 30);
    }
}

TEST(Race, ADrummingChildWinsAndASlowOneIsGentlyToldToTryAgain) {
    for (nest::Size screen : {k4to3, k16to9, k19to9}) {
        SCOPED_TRACE(screen.width);
        {
            Race r(screen, 1, false);
            r.toStart();
            r.drumToTheEnd(5); // five beats a second, hand over hand
            EXPECT_TRUE(r.won());
            EXPECT_FALSE(r.lost());
            r.stage.advance(1.5);
            EXPECT_GT(r.balloons(), 0);
            EXPECT_EQ(r.played("complete.mp3"), 1);
            const float x = r.player()->getPositionX();
            const int beats = r.played("beat.mp3");
            r.beat();
            EXPECT_EQ(r.player()->getPositionX(), x) << "taps after the finish do nothing";
            EXPECT_EQ(r.played("beat.mp3"), beats);
            EXPECT_TRUE(r.stage.failedLookups().empty());
        }
        {
            Race r(screen, 2, true);
            r.toStart();
            r.drumToTheEnd(2);
            EXPECT_TRUE(r.lost());
            EXPECT_FALSE(r.won());
            r.stage.advance(3);
            EXPECT_EQ(r.balloons(), 0);
            EXPECT_EQ(r.played("failed.mp3"), 1);
            // The opponent that won is on the screen as it crosses the line.
            float visibleRight = nest::Director::getInstance().getVisibleOrigin().x +
                                 nest::Director::getInstance().getVisibleSize().width;
            EXPECT_LT(std::min(r.back()->getPositionX(), r.front()->getPositionX()), visibleRight);
        }
    }
}

TEST(Race, HoldsStillBehindTheDialogAndResumesWhereItWas) {
    Race r;
    r.toStart();
    for (int i = 0; i < 10; ++i) r.beat();
    r.stage.tapHome();
    ASSERT_NE(r.stage.findFirst<AlertViewLayer>(), nullptr);
    EXPECT_TRUE(r.race->isRaceHeld());
    Vec2 back = r.back()->getPosition(), front = r.front()->getPosition();
    const float player = r.player()->getPositionX();
    const std::string pose = r.back()->getPictureName();
    for (int i = 0; i < 10; ++i) {
        r.stage.advance(0.3);
        EXPECT_EQ(r.back()->getPictureName(), pose) << "the crawl holds its pose";
    }
    r.beat(); // the dialog takes the touch
    EXPECT_EQ(r.back()->getPosition(), back);
    EXPECT_EQ(r.front()->getPosition(), front);
    EXPECT_EQ(r.player()->getPositionX(), player);
    r.answer(false);
    EXPECT_FALSE(r.race->isRaceHeld());
    r.stage.advance(0.5);
    EXPECT_GT(r.back()->getPositionX(), back.x);
    EXPECT_LT(r.back()->getPositionX(), back.x + 2048.0f / 40 * 0.6f);
    r.beat();
    EXPECT_FLOAT_EQ(r.player()->getPositionX(), player + 15);
}

TEST(Race, ABreakDuringTheCountdownHoldsReadyWhereItIs) {
    Race r;
    r.whenPlayed("ready.mp3", 8);
    r.stage.advance(0.25);
    nest::Sprite* ready = r.find("race_ready.png");
    ASSERT_NE(ready, nullptr);
    const float scale = ready->getScale();
    desktopAds().showBreakCard();
    EXPECT_TRUE(r.race->isRaceHeld());
    r.stage.advance(DesktopAdsBridge::kBreakSeconds - 0.1);
    EXPECT_FLOAT_EQ(ready->getScale(), scale);
    EXPECT_EQ(r.played("go.mp3"), 0);
    r.stage.advance(0.2); // the card goes: the countdown goes on
    EXPECT_FALSE(r.race->isRaceHeld());
    EXPECT_GT(ready->getScale(), scale);
    r.whenPlayed("go.mp3", 20);
    EXPECT_EQ(r.played("go.mp3"), 1);
    r.toStart();
}

TEST(Race, BeforeTheCountdownTheDialogHoldsTheStartAndTheHand) {
    Race r; // settled 1.2 s after the push
    r.stage.backKey();
    ASSERT_NE(r.stage.findFirst<AlertViewLayer>(), nullptr);
    r.stage.advance(6);
    EXPECT_EQ(r.played("ready.mp3"), 0);
    EXPECT_NE(r.find("hand.png"), nullptr);
    r.answer(false);
    ASSERT_FALSE(r.race->isRaceHeld());
    const double answered = r.stage.time();
    while (r.played("ready.mp3") == 0 && r.stage.time() < answered + 5) r.stage.frame();
    EXPECT_NEAR(r.stage.time() - answered, 3.0 - 1.2, 0.1) << "the wait goes on where it stopped";
}

// A break that comes while the dialog is open does not let the race run on behind the dialog
// when the break ends; the race goes on only when both are over.
TEST(Race, ADialogAndABreakTogetherHoldTheRaceUntilBothAreOver) {
    Race r;
    r.toStart();
    r.stage.tapHome();
    ASSERT_NE(r.stage.findFirst<AlertViewLayer>(), nullptr);
    desktopAds().showBreakCard();
    r.stage.advance(DesktopAdsBridge::kBreakSeconds + 0.5);
    Vec2 back = r.back()->getPosition();
    r.stage.advance(1);
    EXPECT_EQ(r.back()->getPosition(), back);
    r.answer(false);
    r.stage.advance(0.5);
    EXPECT_GT(r.back()->getPositionX(), back.x);
}

TEST(Race, OnlyTheBackKeyHoldsTheRace) {
    Race r;
    r.toStart();
    r.stage.key(nest::KeyCode::KEY_SPACE);
    EXPECT_FALSE(r.race->isRaceHeld());
    EXPECT_EQ(r.stage.findFirst<AlertViewLayer>(), nullptr);
    r.stage.backKey();
    EXPECT_TRUE(r.race->isRaceHeld());
    ASSERT_NE(r.stage.findFirst<AlertViewLayer>(), nullptr);
    r.answer(true);
    r.stage.settle();
    EXPECT_EQ(r.stage.contentName(), "HomeScene");
}

TEST(Race, ResetStartsAFreshRaceAtOnceInAnyState) {
    enum When { Counting, Racing, AfterTheResult };
    for (When when : {Counting, Racing, AfterTheResult}) {
        SCOPED_TRACE(when);
        Race r(k16to9, 0, false);
        if (when == Counting) r.whenPlayed("ready.mp3", 8);
        if (when >= Racing) {
            r.toStart();
            for (int i = 0; i < 40; ++i) r.beat();
            EXPECT_GT(r.race->getScrolled(), 0);
        }
        if (when == AfterTheResult) {
            r.placeOnTrack(r.front(), 1780);
            r.stage.advance(1);
            ASSERT_TRUE(r.lost());
        }
        RaceGameScene* old = r.race;
        r.stage.tap(GameStage::design(957, 578, false, false, false, true));
        r.stage.frame();
        auto* fresh = dynamic_cast<RaceGameScene*>(r.stage.content());
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, old);
        EXPECT_FALSE(nest::Director::getInstance().isInTransition()) << "no fade";
        EXPECT_EQ(r.played("reset.mp3"), 0);
        EXPECT_EQ(r.stage.findFirst<AlertViewLayer>(), nullptr);
        r.race = fresh;
        r.stage.audio().clearRecords();
        EXPECT_EQ(r.race->getScrolled(), 0);
        EXPECT_EQ(r.player()->getPictureName(), "baby0_girl_run1.png");
        EXPECT_EQ(nest::Stage::worldPosition(r.player()), GameStage::design(138, 455));
        EXPECT_NE(r.find("hand.png"), nullptr);
        EXPECT_FALSE(r.finished());
        r.pushedAt = r.stage.time();
        EXPECT_NEAR(r.whenPlayed("ready.mp3", 8), 3.0, 0.05);
    }
}

// Every race, a fresh one after Reset too, draws each opponent's steady pace anew.
TEST(Race, EachRaceDrawsNewPacesForTheOpponents) {
    Race r;
    std::set<long> paces;
    int differentPair = 0;
    for (int race = 0; race < 6; ++race) {
        r.toStart();
        float back = r.back()->getPositionX(), front = r.front()->getPositionX();
        r.stage.advance(2);
        long backPace = std::lround((r.back()->getPositionX() - back) * 10);
        long frontPace = std::lround((r.front()->getPositionX() - front) * 10);
        paces.insert(backPace);
        paces.insert(frontPace);
        differentPair += backPace != frontPace;
        r.stage.tap(GameStage::design(957, 578, false, false, false, true));
        r.stage.frame();
        r.race = dynamic_cast<RaceGameScene*>(r.stage.content());
        ASSERT_NE(r.race, nullptr);
        r.pushedAt = r.stage.time();
    }
    EXPECT_GE(paces.size(), 3u);
    EXPECT_GE(differentPair, 3);
}

TEST(Race, NextStopsEverySoundAndTheRaceItself) {
    Race r;
    r.toStart();
    for (int i = 0; i < 5; ++i) r.beat();
    // An opponent about to cross the line must not finish in the fading race.
    r.placeOnTrack(r.front(), 1765);
    r.stage.tapNext();
    EXPECT_EQ(r.played("next.mp3"), 1);
    EXPECT_TRUE(r.stage.audio().playingEffects().size() <= 1u) << "only the button's own click";
    r.stage.settle();
    EXPECT_EQ(r.stage.contentName(), "RoomChooseScene");
    EXPECT_EQ(r.played("failed.mp3"), 0);
    EXPECT_EQ(r.played("complete.mp3"), 0);
    bool stoppedAll = false;
    for (const auto& rec : r.stage.audio().records())
        stoppedAll |= rec.kind == nest::RecordingAudioBackend::Kind::StopAllEffects;
    EXPECT_TRUE(stoppedAll);
    EXPECT_TRUE(r.stage.audio().playingLoops().empty());
}

// ------------------------------------------------------------------ the gentle race

namespace {
// Where the opponents are against the player's baby, on the track, and whether they show.
struct Field {
    float lead[2]; // opponent minus player, track units
    bool onScreen;
};
Field field(const Race& r) {
    const float player = r.race->trackX(r.player());
    Field f{{r.race->trackX(r.back()) - player, r.race->trackX(r.front()) - player}, true};
    nest::Director& d = nest::Director::getInstance();
    const float leftEdge = d.getVisibleOrigin().x, rightEdge = leftEdge + d.getVisibleSize().width;
    for (ClimbBaby* baby : {r.back(), r.front()}) {
        const nest::Rect box = baby->getBoundingBox();
        f.onScreen = f.onScreen && box.getMaxX() > leftEdge && box.getMinX() < rightEdge;
    }
    return f;
}
} // namespace

TEST(Race, ATapASecondWinsTheGentleRaceAndLosesTheOther) {
    for (nest::Size screen : {k4to3, k19to9}) {
        SCOPED_TRACE(screen.width);
        {
            Race r(screen, 0, true, true);
            ASSERT_TRUE(r.race->isGentle());
            r.toStart();
            float most[2] = {-1e9f, -1e9f}, least[2] = {1e9f, 1e9f};
            int beats = 0;
            bool alwaysShown = true;
            while (!r.finished() && beats < 400) {
                r.beat(beats++ % 2, 60);
                Field f = field(r);
                alwaysShown = alwaysShown && f.onScreen;
                for (int lane = 0; lane < 2; ++lane) {
                    most[lane] = std::max(most[lane], f.lead[lane]);
                    least[lane] = std::min(least[lane], f.lead[lane]);
                }
            }
            r.stage.advance(0.1);
            EXPECT_TRUE(r.won());
            EXPECT_FALSE(r.lost());
            EXPECT_TRUE(alwaysShown) << "no one crawls off the screen";
            for (int lane = 0; lane < 2; ++lane) {
                SCOPED_TRACE(lane);
                // A race still: each opponent was ahead and behind, and never far from the baby.
                EXPECT_GT(most[lane], 40);
                EXPECT_LT(least[lane], -40);
                EXPECT_LE(most[lane], GentlePace::kMostAhead);
                EXPECT_GT(least[lane], -350);
            }
        }
        {
            Race r(screen, 0, true, false);
            EXPECT_FALSE(r.race->isGentle());
            r.toStart();
            r.drumToTheEnd(1);
            EXPECT_TRUE(r.lost()) << "off is the race as it always was";
        }
    }
}

TEST(Race, TheGentleRaceWaitsForAChildWhoStopsAndIsWonWhenItGoesOn) {
    Race r(k16to9, 1, false, true);
    r.toStart();
    // A child who does not drum at all: the others crawl a little way, then wait, looking back.
    r.stage.advance(30);
    EXPECT_FALSE(r.finished());
    Field idle = field(r);
    EXPECT_TRUE(idle.onScreen);
    r.stage.advance(5);
    Field later = field(r);
    EXPECT_EQ(later.lead[0], idle.lead[0]) << "they wait where they are";
    EXPECT_EQ(later.lead[1], idle.lead[1]);
    for (int lane = 0; lane < 2; ++lane) {
        ClimbBaby* baby = lane == 0 ? r.back() : r.front();
        EXPECT_EQ(baby->isFlippedX(), later.lead[lane] > 0) << "one ahead looks back, lane " << lane;
    }

    // Some drumming, then 20 s of nothing, then drumming again at a tap a second.
    for (int i = 0; i < 30; ++i) r.beat(i % 2, 30);
    EXPECT_FALSE(r.back()->isFlippedX());
    EXPECT_FALSE(r.front()->isFlippedX());
    r.stage.advance(20);
    EXPECT_FALSE(r.finished());
    EXPECT_TRUE(field(r).onScreen);
    r.drumToTheEnd(1);
    EXPECT_TRUE(r.won());
    EXPECT_EQ(r.played("failed.mp3"), 0) << "the failed cloud never came";
    EXPECT_TRUE(r.stage.failedLookups().empty());
}
