// "More games" on the desktop opens the parents' corner behind a press-and-hold gate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameStage.h"
#include "game/ParentSettings.h"
#include "game/SoundLevels.h"
#include "nest/audio/AudioEngine.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/base/WallClock.h"
#include "nest/io/Settings.h"
#include "nest/ui/Label.h"
#include "nest/ui/MenuItemSprite.h"
#include "shell/ParentsCornerLayer.h"
#include "widgets/AlertViewLayer.h"
#include "widgets/GrownUpGate.h"

using nest::Vec2;

namespace {

// Every test begins on the home screen with the gate already up. The gate belongs to the scene, so
// the pointer goes stale once the gate closes, and a test that opens a second one must look it up
// again.
class ParentsCorner : public ::testing::Test {
protected:
    void SetUp() override {
        stage.toHome();
        stage.tapDesign(851, 74); // the "more games" button
        gate = stage.findFirst<GrownUpGate>();
        // A fatal failure here makes the framework skip the test's body, so no test runs with a
        // null gate.
        ASSERT_NE(gate, nullptr);
    }
    // Reads the gate, so it may be called only while the gate is up.
    Vec2 hand() const { return nest::Stage::worldPosition(gate->getHand()); }
    ParentsCornerLayer* corner() const { return stage.findFirst<ParentsCornerLayer>(); }
    // Holds the hand for `seconds`, then lets go (the gate may be gone by then).
    void hold(double seconds) {
        // The position is read before the press, because the gate may close during the hold and
        // the release still needs a point.
        const Vec2 at = hand();
        stage.press(0, at);
        stage.advance(seconds);
        stage.release(0, at);
        stage.frame();
    }
    void openCorner() {
        // The extra tenth of a second takes the hold clearly past the threshold instead of right
        // onto it.
        hold(GrownUpGate::kHoldSeconds + 0.1);
        ASSERT_NE(corner(), nullptr);
    }
    // Taps the corner's button that reads `text` (or begins so), where it is drawn.
    void tapButton(const std::string& text) {
        for (nest::Label* label : stage.findAll<nest::Label>(corner())) {
            // rfind from position 0 matches only at the start of the text. "Music:" therefore
            // finds the button whether it reads "Music: off" or "Music: quiet".
            if (label->getString().rfind(text, 0) != 0) continue;
            nest::Node* button = label->getParent();
            const nest::Size& s = button->getContentSize();
            // The middle is worked out in the button's own space and then converted, so the tap
            // lands right whatever the button's anchor or scale.
            stage.tap(button->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
            return;
        }
        // Reached only when no label matched, so a misspelt text fails the test instead of passing
        // silently.
        ADD_FAILURE() << "no button reads " << text;
    }
    // Answers the question on screen. Time passes before the button is looked up and again after
    // the tap, so the caller sees the state once the answer has taken effect.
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
    // The tap in SetUp must be the latest call to the system, so this is checked before anything
    // else is touched.
    EXPECT_EQ(desktopSystem().calls().back(), "showMoreGame");
    for (int i = 0; i < 5; ++i) stage.tap(hand());
    // A hold of four fifths of the needed time. The two seconds that follow show that nothing
    // opens late either.
    hold(GrownUpGate::kHoldSeconds * 0.8);
    stage.advance(2);
    EXPECT_EQ(corner(), nullptr);
    EXPECT_EQ(gate->getHeldFraction(), 0) << "letting go empties the bar";
    // Touches elsewhere on the gate reach nothing below it (the home screen's Start).
    stage.tapDesign(512, 384);
    // Leaves time for a scene change to show, had the tap reached the Start button.
    stage.advance(1.5);
    EXPECT_EQ(stage.contentName(), "HomeScene");

    openCorner();
    stage.frame();
    EXPECT_EQ(stage.findFirst<GrownUpGate>(), nullptr);
    EXPECT_NE(corner()->getCredits()->getString().find("Credits"), std::string::npos);
}

TEST_F(ParentsCorner, TheCloseButtonGoesBackToTheGame) {
    // Closing takes a plain tap: only the way into the corner needs a hold.
    stage.tap(nest::Stage::worldPosition(gate->getCloseButton()));
    stage.frame();
    EXPECT_EQ(stage.findFirst<GrownUpGate>(), nullptr);
    EXPECT_EQ(corner(), nullptr);
}

TEST_F(ParentsCorner, StartingAfreshClearsProgressOnlyAfterTheSecondQuestion) {
    nest::Settings& settings = nest::Settings::getInstance();
    // Progress and the grown-ups' choices are both stored before the corner opens, each with a
    // value that can be told apart from a cleared entry.
    settings.setBoolForKey("level2status", true);
    settings.setBoolForKey("level3status", true);
    settings.setBoolForKey("soundstatus", true);
    settings.setIntegerForKey("musiclevel", 1);
    settings.setBoolForKey("gentlerace", true);
    settings.setIntegerForKey("playlimit", 20);
    // The day comes from the stage's own clock, so the 300 seconds count as played today.
    settings.setStringForKey("playday", nest::localDate(stage.wallClock()));
    settings.setFloatForKey("playseconds", 300);
    openCorner();
    tapButton("Start the whole game afresh");
    // Answering no must leave both the progress and the corner in place; the second attempt needs
    // the corner still open.
    answer(false);
    EXPECT_TRUE(settings.getBoolForKey("level2status"));
    ASSERT_NE(corner(), nullptr);

    tapButton("Start the whole game afresh");
    answer(true);
    EXPECT_FALSE(settings.getBoolForKey("level2status"));
    EXPECT_FALSE(settings.getBoolForKey("level3status"));
    // The default is false, so a true here proves the entry itself is still stored.
    EXPECT_TRUE(settings.getBoolForKey("soundstatus", false)) << "the grown-ups' choices are not progress";
    EXPECT_EQ(settings.getIntegerForKey("musiclevel"), 1);
    EXPECT_TRUE(settings.getBoolForKey("gentlerace"));
    EXPECT_EQ(settings.getIntegerForKey("playlimit"), 20);
    // At least 300 and not exactly 300, since play time may go on counting while the test runs.
    EXPECT_GE(settings.getFloatForKey("playseconds"), 300) << "nor is today's play time";
    stage.settle();
    EXPECT_EQ(corner(), nullptr);
    EXPECT_EQ(stage.contentName(), "HomeScene");
}

// Finds the home screen's sound button by its place, within half a point, and returns the name of
// the picture it shows. An empty string means no such button, which matches neither picture.
std::string homeSoundPicture(GameStage& stage) {
    for (auto* item : stage.findAll<nest::MenuItemSprite>())
        if (item->getPosition().fuzzyEquals(GameStage::design(179, 74), 0.5f))
            return static_cast<nest::Sprite*>(item->getNormalImage())->getPictureName();
    return "";
}

// Each tap moves a level one step round the circle normal, off, quiet, normal. Off is stored as 0
// and quiet as 1, which plays at a volume of 0.35.
TEST_F(ParentsCorner, MusicAndEffectsHaveTheirOwnLevels) {
    nest::Settings& settings = nest::Settings::getInstance();
    nest::AudioEngine& audio = nest::AudioEngine::getInstance();
    openCorner();
    EXPECT_EQ(corner()->getMusicLabel()->getString(), "Music: normal");
    EXPECT_EQ(corner()->getEffectsLabel()->getString(), "Sound effects: normal");
    EXPECT_EQ(corner()->getFullscreenLabel(), nullptr) << "no window here, so no full screen switch";

    tapButton("Music:");
    EXPECT_EQ(corner()->getMusicLabel()->getString(), "Music: off");
    EXPECT_EQ(stage.audio().musicFile(), "");
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f) << "the effects keep their level";
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(settings.getIntegerForKey("musiclevel", -1), 0);
    EXPECT_EQ(homeSoundPicture(stage), "sound.png") << "effects are still heard";

    tapButton("Music:");
    EXPECT_EQ(corner()->getMusicLabel()->getString(), "Music: quiet");
    EXPECT_EQ(stage.audio().musicFile(), "start_bg.mp3") << "the home screen's tune comes back";
    EXPECT_TRUE(stage.audio().isMusicPlaying());
    EXPECT_FLOAT_EQ(stage.audio().musicVolume(), 0.35f);

    tapButton("Sound effects:");
    EXPECT_EQ(corner()->getEffectsLabel()->getString(), "Sound effects: off");
    EXPECT_EQ(stage.audio().effectsVolume(), 0.0f);
    tapButton("Sound effects:");
    EXPECT_EQ(corner()->getEffectsLabel()->getString(), "Sound effects: quiet");
    EXPECT_FLOAT_EQ(stage.audio().effectsVolume(), 0.35f);
    EXPECT_FLOAT_EQ(stage.audio().musicVolume(), 0.35f) << "the music's level is its own";
    EXPECT_EQ(settings.getIntegerForKey("effectslevel", -1), 1);
    // The single on/off entry stays true as long as something can be heard.
    EXPECT_TRUE(nest::Settings::getInstance().getBoolForKey("soundstatus", false));
}

// The button shows "off" only when both levels are off. With music quiet and effects off it still
// shows "on"; two more taps take music through normal to off, and the picture changes.
TEST_F(ParentsCorner, TheHomeScreensSoundButtonAgreesWithTheLevels) {
    openCorner();
    tapButton("Music:");  // off
    tapButton("Music:");  // quiet
    tapButton("Sound effects:"); // off
    EXPECT_EQ(homeSoundPicture(stage), "sound.png");
    tapButton("Music:");  // normal
    tapButton("Music:");  // off: nothing is heard any more
    EXPECT_EQ(homeSoundPicture(stage), "sound off.png");
    EXPECT_FALSE(nest::Settings::getInstance().getBoolForKey("soundstatus", true));
    // The button with both off brings both back at normal, as it always did.
    tapButton("Back to the game");
    // Gives the corner time to go, so that the next tap reaches the home screen.
    stage.advance(0.1);
    stage.tapDesign(179, 74);
    EXPECT_EQ(homeSoundPicture(stage), "sound.png");
    EXPECT_EQ(stage.audio().musicFile(), "start_bg.mp3");
    EXPECT_EQ(stage.audio().effectsVolume(), 1.0f);
    EXPECT_EQ(stage.audio().musicVolume(), 1.0f);

    // Levels chosen in the corner are what the button switches off and back on.
    stage.tapDesign(851, 74);
    // The first gate is gone by now, and openCorner() presses the hand of whichever gate this
    // pointer names.
    gate = stage.findFirst<GrownUpGate>();
    openCorner();
    // The button has just set both levels to normal, so two taps bring music to quiet and leave
    // the effects at normal.
    tapButton("Music:"); // off
    tapButton("Music:"); // quiet
    tapButton("Back to the game");
    stage.advance(0.1);
    stage.tapDesign(179, 74);
    EXPECT_EQ(homeSoundPicture(stage), "sound off.png");
    EXPECT_FALSE(stage.audio().isMusicPlaying());
    EXPECT_EQ(stage.audio().effectsVolume(), 0.0f);
    stage.tapDesign(179, 74);
    EXPECT_EQ(homeSoundPicture(stage), "sound.png");
    EXPECT_TRUE(stage.audio().isMusicPlaying());
    // The music returns at the chosen 0.35 and the effects at 1, not both at normal as when the
    // corner had turned both off.
    EXPECT_FLOAT_EQ(stage.audio().musicVolume(), 0.35f);
    EXPECT_EQ(stage.audio().effectsVolume(), 1.0f);
    stage.tapDesign(851, 74);
    gate = stage.findFirst<GrownUpGate>();
    openCorner();
    // The corner reads the same levels when it is opened again, so switching off and on has not
    // overwritten the choice.
    EXPECT_EQ(corner()->getMusicLabel()->getString(), "Music: quiet");
    EXPECT_EQ(corner()->getEffectsLabel()->getString(), "Sound effects: normal");
}

TEST_F(ParentsCorner, FullScreenSwitchesThroughTheWindow) {
    bool full = false;
    // The pair is a getter and a setter for the window's state. It is set before the corner opens,
    // because the corner shows the switch only if there is a window to control.
    desktopSystem().setWindowControl({[&] { return full; }, [&](bool on) { full = on; }});
    openCorner();
    ASSERT_NE(corner()->getFullscreenLabel(), nullptr);
    EXPECT_EQ(corner()->getFullscreenLabel()->getString(), "Full screen: off");
    tapButton("Full screen: off");
    EXPECT_TRUE(full);
    EXPECT_EQ(corner()->getFullscreenLabel()->getString(), "Full screen: on");
    // Both functions refer to the local variable full, so they are taken out before it goes out of
    // scope.
    desktopSystem().setWindowControl({});
}

// A settings file written before there were levels: the one switch means what it meant.
TEST(SoundLevels, AnOldSettingsFileKeepsItsMeaning) {
    struct Case {
        const char* entries; // the old file's keys
        bool heard;
        const char* button;
    } cases[] = {
        {"", true, "sound.png"},
        {"<key>soundstatus</key><true/><key>level2status</key><true/>", true, "sound.png"},
        {"<key>soundstatus</key><false/>", false, "sound off.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        std::filesystem::path folder = std::filesystem::temp_directory_path() / "babybloom-old-settings";
        std::filesystem::create_directories(folder);
        std::string file = (folder / "settings.plist").string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the stage reads it. Opening it also replaces any earlier content.
        std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>"
                            << c.entries << "</dict>\n</plist>\n";
        {
            // The inner block ends the stage's life before the folder holding its settings file is
            // removed.
            GameStage::Setup setup;
            setup.settingsFile = file;
            GameStage stage(setup);
            // Checked before going to the home screen: the old switch already applies once the
            // stage is built.
            EXPECT_EQ(stage.audio().effectsVolume(), c.heard ? 1.0f : 0.0f);
            // The switch never set the music's volume: a song started in the music player with
            // the switch off is heard, as it always was.
            EXPECT_EQ(stage.audio().musicVolume(), 1.0f);
            stage.toHome();
            EXPECT_EQ(homeSoundPicture(stage), c.button);
            EXPECT_EQ(stage.audio().isMusicPlaying(), c.heard);
            // With the switch off the music level reads as Off although the volume above is still
            // 1, so the level and the volume are checked separately.
            EXPECT_EQ(SoundLevels::music(), c.heard ? SoundLevel::Normal : SoundLevel::Off);
            EXPECT_EQ(SoundLevels::effects(), c.heard ? SoundLevel::Normal : SoundLevel::Off);
            // Nor did it know the newer choices: no limit, the usual race.
            EXPECT_EQ(ParentSettings::playLimitMinutes(), 0);
            EXPECT_FALSE(ParentSettings::gentleRace());
            // One press of the button turns everything on or off, as it always did.
            stage.tapDesign(179, 74);
            // The press must give the opposite of the starting state, for music and effects alike.
            EXPECT_EQ(stage.audio().isMusicPlaying(), !c.heard);
            EXPECT_EQ(stage.audio().effectsVolume(), c.heard ? 0.0f : 1.0f);
        }
        std::filesystem::remove_all(folder);
    }
}
