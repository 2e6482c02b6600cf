// "More games" on the desktop opens the parents' corner behind a press-and-hold gate.
#include <gtest/gtest.h>

#include "GameStage.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/io/Settings.h"
#include "nest/ui/Label.h"
#include "shell/ParentsCornerLayer.h"
#include "widgets/AlertViewLayer.h"
#include "widgets/GrownUpGate.h"

using nest::Vec2;

namespace {

class ParentsCorner : public ::testing::Test {
protected:
    void SetUp() override {
        stage.toHome();
        stage.tapDesign(851, 74); // the "more games" button
        gate = stage.findFirst<GrownUpGate>();
        ASSERT_NE(gate, nullptr);
    }
    Vec2 hand() const { return nest::Stage::worldPosition(gate->getHand()); }
    ParentsCornerLayer* corner() const { return stage.findFirst<ParentsCornerLayer>(); }
    // Holds the hand for `seconds`, then lets go (the gate may be gone by then).
    void hold(double seconds) {
        const Vec2 at = hand();
        stage.press(0, at);
        stage.advance(seconds);
        stage.release(0, at);
        stage.frame();
    }
    void openCorner() {
        hold(GrownUpGate::kHoldSeconds + 0.1);
        ASSERT_NE(corner(), nullptr);
    }
    // Taps the corner's button that reads `text`, where it is drawn.
    void tapButton(const std::string& text) {
        for (nest::Label* label : stage.findAll<nest::Label>(corner())) {
            if (label->getString() != text) continue;
            nest::Node* button = label->getParent();
            const nest::Size& s = button->getContentSize();
            stage.tap(button->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
            return;
        }
        ADD_FAILURE() << "no button reads " << text;
    }
    void answer(bool yes) {
        stage.advance(0.5);
        nest::Node* button = stage.findByTag(yes ? AlertViewLayer::kYesTag : AlertViewLayer::kNoTag);
        ASSERT_NE(button, nullptr);
        stage.tap(nest::Stage::worldPosition(button));
        stage.advance(1);
    }

    GameStage stage;
    GrownUpGate* gate = nullptr;
};

} // namespace

TEST_F(ParentsCorner, TapsAndShortHoldsDoNotOpenTheGateAHoldDoes) {
    EXPECT_EQ(desktopSystem().calls().back(), "showMoreGame");
    for (int i = 0; i < 5; ++i) stage.tap(hand());
    hold(GrownUpGate::kHoldSeconds * 0.8);
    stage.advance(2);
    EXPECT_EQ(corner(), nullptr);
    EXPECT_EQ(gate->getHeldFraction(), 0) << "letting go empties the bar";
    // Touches elsewhere on the gate reach nothing below it (the home screen's Start).
    stage.tapDesign(512, 384);
    stage.advance(1.5);
    EXPECT_EQ(stage.contentName(), "HomeScene");

    openCorner();
    stage.frame();
    EXPECT_EQ(stage.findFirst<GrownUpGate>(), nullptr);
    EXPECT_NE(corner()->getCredits()->getString().find("Credits"), std::string::npos);
}

TEST_F(ParentsCorner, TheCloseButtonGoesBackToTheGame) {
    stage.tap(nest::Stage::worldPosition(gate->getCloseButton()));
    stage.frame();
    EXPECT_EQ(stage.findFirst<GrownUpGate>(), nullptr);
    EXPECT_EQ(corner(), nullptr);
}

TEST_F(ParentsCorner, StartingAfreshClearsProgressOnlyAfterTheSecondQuestion) {
    nest::Settings& settings = nest::Settings::getInstance();
    settings.setBoolForKey("level2status", true);
    settings.setBoolForKey("level3status", true);
    settings.setBoolForKey("soundstatus", true);
    openCorner();
    tapButton("Start the whole game afresh");
    answer(false);
    EXPECT_TRUE(settings.getBoolForKey("level2status"));
    ASSERT_NE(corner(), nullptr);

    tapButton("Start the whole game afresh");
    answer(true);
    EXPECT_FALSE(settings.getBoolForKey("level2status"));
    EXPECT_FALSE(settings.getBoolForKey("level3status"));
    EXPECT_TRUE(settings.getBoolForKey("soundstatus", false)) << "the music choice is not progress";
    stage.settle();
    EXPECT_EQ(corner(), nullptr);
    EXPECT_EQ(stage.contentName(), "HomeScene");
}

TEST_F(ParentsCorner, MusicSwitchesOffAndOnAndIsKept) {
    openCorner();
    tapButton("Music and sounds: on");
    EXPECT_FALSE(nest::Settings::getInstance().getBoolForKey("soundstatus", true));
    EXPECT_EQ(stage.audio().musicFile(), "");
    EXPECT_EQ(corner()->getMusicLabel()->getString(), "Music and sounds: off");
    corner()->toggleMusic();
    EXPECT_TRUE(nest::Settings::getInstance().getBoolForKey("soundstatus", false));
    EXPECT_EQ(stage.audio().musicFile(), "start_bg.mp3");
    EXPECT_EQ(corner()->getFullscreenLabel(), nullptr) << "no window here, so no full screen switch";
}

TEST_F(ParentsCorner, FullScreenSwitchesThroughTheWindow) {
    bool full = false;
    desktopSystem().setWindowControl({[&] { return full; }, [&](bool on) { full = on; }});
    openCorner();
    ASSERT_NE(corner()->getFullscreenLabel(), nullptr);
    EXPECT_EQ(corner()->getFullscreenLabel()->getString(), "Full screen: off");
    tapButton("Full screen: off");
    EXPECT_TRUE(full);
    EXPECT_EQ(corner()->getFullscreenLabel()->getString(), "Full screen: on");
    desktopSystem().setWindowControl({});
}
