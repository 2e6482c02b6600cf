// The SDL_mixer backend on SDL's dummy audio driver (no sound card needed), and its silent
// fallback when no driver can be opened.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>
#include <set>
#include <string>

#include "nest/base/Log.h"
#include "nest/platform/sdl/SdlAudioBackend.h"

namespace nest {
namespace {

// The tests drive an SdlAudioBackend through its own calls and then read the result from
// SDL_mixer's global state, where channel -1 stands for all channels in a count. The fixture gives
// each of its tests a fresh backend on the dummy driver, so channels and ids start over. The last
// test builds its own backend on a driver that cannot open. Where log lines matter, a LogCapture
// is made just before the calls it should hear.
const std::string kFixtures = std::string(NEST_FIXTURES_DIR) + "/render/";

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the backend is constructed, since SDL reads the variable when it opens audio;
        // the final 1 replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<SdlAudioBackend>();
        ASSERT_FALSE(audio->isSilent()) << "the dummy audio driver should always open";
    }
    void TearDown() override { audio.reset(); }

    // Looping keeps the sound from ending by itself, so the channel counts in the tests depend
    // only on explicit stops.
    unsigned loop(float gain = 1) { return audio->playEffect(kFixtures + "beep.wav", true, 1, 0, gain); }

    std::unique_ptr<SdlAudioBackend> audio;
};

TEST_F(SdlAudioBackendTest, EffectIdsAreUniqueNonZeroAndStopOnlyTheirOwnSound) {
    // The three are started in the order written, so c holds the newest id for the comparison at
    // the end.
    unsigned a = loop(), b = loop(), c = audio->playEffect(kFixtures + "beep.wav", true, 1.5f, -1, 0.5f);
    EXPECT_NE(a, 0u);
    EXPECT_EQ(std::set<unsigned>({a, b, c}).size(), 3u);
    EXPECT_EQ(Mix_Playing(-1), 3);
    audio->stopEffect(b);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stopEffect(b); // already stopped: nothing else stops
    // 0 is what a failed play returns, so a caller may pass it on and nothing may stop.
    audio->stopEffect(0);
    EXPECT_EQ(Mix_Playing(-1), 2);
    // The mixer stores a pause as the tick count, so a pause at tick 0 (right after SDL started,
    // as in a test process of its own) would not count as one.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    audio->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_GT(loop(), c); // ids are never handed out again
}

// A channel whose short sound ended is reused; the old id must not stop the new sound.
TEST_F(SdlAudioBackendTest, StaleIdDoesNotStopTheSoundThatReusedItsChannel) {
    unsigned once = audio->playEffect(kFixtures + "beep.wav", false, 1, 0, 1);
    ASSERT_NE(once, 0u);
    // Waits at most 200 x 10 ms = 2 s and leaves as soon as the channel falls idle.
    for (int i = 0; i < 200 && Mix_Playing(-1) > 0; ++i) SDL_Delay(10);
    ASSERT_EQ(Mix_Playing(-1), 0) << "a 40 ms sound should end within 2 s";
    unsigned looping = loop();
    audio->stopEffect(once);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->stopEffect(looping);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, EveryChannelBusyGivesZero) {
    // Each sound loops, so no channel frees itself before the extra request below.
    for (int i = 0; i < SdlAudioBackend::kChannels; ++i) ASSERT_NE(loop(), 0u) << "channel " << i;
    LogCapture log;
    EXPECT_EQ(loop(), 0u);
    EXPECT_TRUE(log.contains("busy"));
}

TEST_F(SdlAudioBackendTest, BrokenOrMissingSoundGivesZeroAndOneLogLineNamingIt) {
    for (const char* name : {"broken.wav", "missing.wav"}) {
        LogCapture log;
        EXPECT_EQ(audio->playEffect(kFixtures + name, false, 1, 0, 1), 0u);
        EXPECT_EQ(audio->playEffect(kFixtures + name, true, 1, 0, 1), 0u);
        // Two failed plays of one file, plain and looping, share a single line; the capture is new
        // for each name, so each file is counted alone.
        ASSERT_EQ(log.lines().size(), 1u) << name;
        EXPECT_TRUE(log.contains(name));
    }
    EXPECT_NE(loop(), 0u); // a good file still plays
}

TEST_F(SdlAudioBackendTest, MusicPlaysPausesResumesAndStops) {
    audio->playMusic(kFixtures + "beep.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->setMusicVolume(0.5f);
    // -1 only queries the volume: half of SDL_mixer's maximum of 128 is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());

    LogCapture log;
    audio->playMusic(kFixtures + "broken.wav", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_TRUE(log.contains("broken.wav"));
}

TEST_F(SdlAudioBackendTest, EffectVolumeTimesGainSetsTheChannelVolume) {
    // The first effect on a fresh backend is expected on channel 0, which the checks below read.
    audio->playEffect(kFixtures + "beep.wav", true, 1, 0, 0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    audio->setEffectsVolume(0.5f);
    // 128 x 0.5 gain x 0.5 effects volume = 32, applied to a sound already playing.
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    audio->setEffectsVolume(0);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
}

TEST_F(SdlAudioBackendTest, DecodedEffectsBeyondTheBudgetGoLeastRecentlyPlayedFirstButNeverOnePlaying) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("effects-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::vector<std::string> files;
    // Copies of one sound under three paths count as separate effects of equal decoded size, so
    // the totals are multiples of one.
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
        files.push_back((dir / name).string());
        fs::copy_file(kFixtures + "beep.wav", files.back(), fs::copy_options::overwrite_existing);
    }
    ASSERT_NE(audio->playEffect(files[0], true, 1, 0, 1), 0u);
    const size_t one = audio->getDecodedEffectBytes();
    ASSERT_GT(one, 0u);
    // Room for exactly one decoded effect, so the second play already goes over.
    audio->setDecodedEffectsBudget(one);
    ASSERT_NE(audio->playEffect(files[1], false, 1, 0, 1), 0u);
    EXPECT_EQ(audio->getDecodedEffectBytes(), 2 * one); // both are playing
    // With nothing playing, both decoded sounds may be dropped when the third is loaded.
    audio->stopAllEffects();
    ASSERT_NE(audio->playEffect(files[2], true, 1, 0, 1), 0u);
    EXPECT_EQ(audio->getDecodedEffectBytes(), one); // a and b went
    EXPECT_NE(audio->playEffect(files[0], true, 1, 0, 1), 0u); // decoded again when asked for
    EXPECT_EQ(Mix_Playing(-1), 2);
    fs::remove_all(dir);
}

// A plain TEST, because the fixture's SetUp insists on a backend that is not silent.
TEST(SdlAudioBackendWithoutDevice, RunsSilentWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Must exist before the backend, whose constructor writes the expected line.
    LogCapture log;
    SdlAudioBackend audio;
    // The name matters only during construction; left set, it would make later audio openings in
    // this process fail.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(audio.isSilent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("silent"));
    unsigned a = audio.playEffect(kFixtures + "beep.wav", false, 1, 0, 1);
    unsigned b = audio.playEffect(kFixtures + "beep.wav", true, 1, 0, 1);
    // Silent plays still hand out distinct non-zero ids, so callers don't take them for failures.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    audio.playMusic(kFixtures + "beep.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Playing effects and music while silent adds nothing to the line from construction.
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
} // namespace nest
