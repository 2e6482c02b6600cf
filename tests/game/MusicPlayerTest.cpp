// The music player driven through its buttons: what plays, what is shown, and the game tune
// coming back when it stops or leaves the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/EatMusicPlayer.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/io/FileUtils.h"
#include "nest/io/Settings.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/testing/Stage.h"
#include "nest/ui/Label.h"
#include "nest/ui/ScrollView.h"

using Kind = nest::RecordingAudioBackend::Kind;

namespace {

// The order matters: the tests take the front as the song a fresh player starts with and the back
// as the one reached by wrapping round.
const std::vector<std::string> kSongs = {"Brahms Lullaby.mp3", "Twinkle Twinkle.mp3", "Hush Little Baby.mp3",
                                         "Are You Sleeping.mp3"};

// Each test gets a fresh player on a running scene, with no button pressed yet. The stage is
// declared before the pointers and is built by its initializer, so it is ready when the
// constructor body runs.
class MusicPlayerTest : public ::testing::Test {
protected:
    MusicPlayerTest() {
        // The folders are registered before the player is created, so that the bare file names it
        // uses can be found.
        for (const char* path : {"Images/4eat", "Plist", "Audio", "Audio/MP3", "fonts"})
            nest::FileUtils::getInstance().addSearchPath(path);
        scene = nest::Scene::create();
        player = EatMusicPlayer::create();
        player->setPosition(500, 300);
        player->songStartCallback = [this] { ++starts; };
        scene->addChild(player);
        nest::Director::getInstance().runWithScene(scene);
        stage.frame();
        // Whatever the backend recorded during set-up is dropped, so the counts in the tests start
        // at zero.
        stage.audio().clearRecords();
    }

    // The tap goes to wherever the button is drawn, so it takes the same path as a real touch. The
    // tag must belong to a direct child of the player.
    void press(int tag) {
        stage.tap(nest::Stage::worldPosition(player->getChildByTag(tag)));
    }
    // Takes the first label found under the player, which must exist.
    std::string shownName() const { return stage.findFirst<nest::Label>(player)->getString(); }
    // Counts the calls of one kind since the records were last cleared.
    int count(Kind kind) const {
        int n = 0;
        for (const auto& r : stage.audio().records()) n += r.kind == kind;
        return n;
    }
    // Writes the setting directly, so the switch itself makes no audio call that a test would
    // count.
    void soundOff() { nest::Settings::getInstance().setBoolForKey("soundstatus", false); }

    nest::Stage stage{[] {
        nest::Stage::Options o;
        o.resourceRoot = NEST_RESOURCES_DIR;
        return o;
    }()};
    nest::Scene* scene = nullptr;
    EatMusicPlayer* player = nullptr;
    int starts = 0;
};

} // namespace

TEST_F(MusicPlayerTest, PlayingTwiceStartsTheFirstSongOnce) {
    press(EatMusicPlayer::kPlayTag);
    press(EatMusicPlayer::kPlayTag);
    EXPECT_EQ(count(Kind::PlayMusic), 1);
    EXPECT_EQ(stage.audio().musicFile(), kSongs[0]);
    EXPECT_TRUE(stage.audio().musicLoops());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(shownName(), kSongs[0]);
    EXPECT_TRUE(player->isPlayingSong());
}

TEST_F(MusicPlayerTest, PauseThenPlayResumesAndPlayAfterStopStartsAtTheFirstSong) {
    press(EatMusicPlayer::kPlayTag);
    press(EatMusicPlayer::kBackwardTag); // on to song 2
    press(EatMusicPlayer::kPauseTag);
    EXPECT_TRUE(stage.audio().isMusicPaused());
    EXPECT_FALSE(player->isPlayingSong());
    press(EatMusicPlayer::kPlayTag);
    EXPECT_EQ(count(Kind::ResumeMusic), 1);
    // The two plays are the first start and the step to song 2; resuming adds none.
    EXPECT_EQ(count(Kind::PlayMusic), 2);
    EXPECT_EQ(stage.audio().musicFile(), kSongs[1]);
    EXPECT_FALSE(stage.audio().isMusicPaused());
    EXPECT_EQ(starts, 2); // a resume counts as a start

    press(EatMusicPlayer::kStopTag);
    // Stopping does not leave silence: the game's own tune takes over, looping, and the name is
    // emptied.
    EXPECT_EQ(stage.audio().musicFile(), "gamebg.mp3");
    EXPECT_TRUE(stage.audio().musicLoops());
    EXPECT_EQ(shownName(), "");
    press(EatMusicPlayer::kPlayTag);
    // Stopping also forgets the position: song 2 was current, yet play begins at song 1.
    EXPECT_EQ(stage.audio().musicFile(), kSongs[0]);
}

TEST_F(MusicPlayerTest, SteppingWrapsBothWaysAndFollowsTheState) {
    // Stopped: only the name changes.
    press(EatMusicPlayer::kForwardTag);
    // The buttons run against the list: forward goes to the previous entry, so from the first song
    // it wraps to the last, and backward goes to the next.
    EXPECT_EQ(shownName(), kSongs.back());
    press(EatMusicPlayer::kBackwardTag);
    EXPECT_EQ(shownName(), kSongs.front());
    // Four backward steps through four songs make a full circle.
    for (size_t i = 0; i < kSongs.size(); ++i) press(EatMusicPlayer::kBackwardTag);
    EXPECT_EQ(shownName(), kSongs.front());
    EXPECT_TRUE(stage.audio().records().empty());
    EXPECT_EQ(starts, 0);

    // Playing: the new song plays at once, without a start call.
    press(EatMusicPlayer::kPlayTag);
    press(EatMusicPlayer::kForwardTag);
    EXPECT_EQ(stage.audio().musicFile(), kSongs.back());
    EXPECT_TRUE(player->isPlayingSong());
    EXPECT_EQ(starts, 1);

    // Paused: the new song waits, paused, and play resumes it.
    press(EatMusicPlayer::kPauseTag);
    press(EatMusicPlayer::kBackwardTag);
    EXPECT_EQ(stage.audio().musicFile(), kSongs.front());
    // The step loads the new song but keeps the pause, so the file changes while nothing is heard
    // until play is pressed.
    EXPECT_TRUE(stage.audio().isMusicPaused());
    EXPECT_FALSE(player->isPlayingSong());
    press(EatMusicPlayer::kPlayTag);
    EXPECT_EQ(stage.audio().musicFile(), kSongs.front());
    EXPECT_FALSE(stage.audio().isMusicPaused());
}

// The switch does not stop a song from being started by hand. It holds back the resume call and
// the return of the game tune.
TEST_F(MusicPlayerTest, WithSoundOffSongsStillStartButNothingResumesOrReturns) {
    soundOff();
    press(EatMusicPlayer::kPlayTag);
    EXPECT_EQ(stage.audio().musicFile(), kSongs[0]);
    press(EatMusicPlayer::kPauseTag);
    press(EatMusicPlayer::kPlayTag);
    EXPECT_EQ(count(Kind::ResumeMusic), 0);
    // The player counts itself as playing again even though no resume reached the backend.
    EXPECT_TRUE(player->isPlayingSong());
    press(EatMusicPlayer::kStopTag);
    EXPECT_EQ(stage.audio().musicFile(), "");
    press(EatMusicPlayer::kPlayTag);
    // Removing the player in the middle of a song must leave silence here, just as the stop button
    // did above.
    player->removeFromParent();
    EXPECT_EQ(stage.audio().musicFile(), "");
}

TEST_F(MusicPlayerTest, LeavingTheStageBringsTheGameTuneBack) {
    press(EatMusicPlayer::kPlayTag);
    // No stop button is pressed: leaving the scene is enough to end the song and bring the tune
    // back.
    player->removeFromParent();
    EXPECT_EQ(stage.audio().musicFile(), "gamebg.mp3");
    EXPECT_TRUE(stage.audio().musicLoops());
}

TEST_F(MusicPlayerTest, ControlsOffIgnoreButtonsAndStopPlayer) {
    press(EatMusicPlayer::kPlayTag);
    player->controlsEnabled = false;
    // The start of the song is already recorded, so the list is emptied to show that nothing after
    // this point reaches the audio.
    stage.audio().clearRecords();
    for (int tag : {EatMusicPlayer::kPauseTag, EatMusicPlayer::kStopTag, EatMusicPlayer::kBackwardTag}) press(tag);
    // A direct call is refused as well, not just the buttons.
    player->StopPlayer();
    EXPECT_TRUE(stage.audio().records().empty());
    EXPECT_TRUE(player->isPlayingSong());
    EXPECT_EQ(shownName(), kSongs[0]);
}

TEST_F(MusicPlayerTest, SongNameSlidesToOneEndAndBackEveryFiveSeconds) {
    press(EatMusicPlayer::kPlayTag);
    auto* window = stage.findFirst<nest::ScrollView>(player);
    // The offset runs from 0, with the start of the name showing, down to this negative value,
    // with its end showing.
    float far = window->minContainerOffset().x; // the name is wider than its 135-point window
    ASSERT_LT(far, -1.0f);
    // The first half slides to the start, where a fresh name already is; then out by 10 s and
    // back to the start by 15 s, without a pause at either end.
    double played = stage.time(), outAt = 0, backAt = 0;
    float lowest = 0;
    while (stage.time() - played < 15.5) {
        stage.frame();
        float x = window->getContentOffset().x;
        // The comparison is strict, so outAt keeps the time the furthest point was first reached.
        // Being above zero, it also tells the next line that the name has left the start.
        if (x < lowest) lowest = x, outAt = stage.time() - played;
        if (outAt > 0 && backAt == 0 && x > -0.01f) backAt = stage.time() - played;
    }
    EXPECT_NEAR(lowest, far, 0.01f);
    EXPECT_NEAR(outAt, 10.0, 0.1);
    EXPECT_NEAR(backAt, 15.0, 0.1);
}
