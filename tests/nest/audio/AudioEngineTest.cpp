// The audio facade over the recording backend: what plays, with which ids, what stops,
// what a missing file does, and the trace lines the black-box tests read.
#include <gtest/gtest.h>

#include "nest/audio/AudioEngine.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/base/Log.h"
#include "nest/base/Trace.h"
#include "nest/io/FileUtils.h"
#include "tests/nest/io/TempDir.h"

using nest::AudioEngine;
using nest::RecordingAudioBackend;
using Kind = nest::RecordingAudioBackend::Kind;

namespace {

// Drives the shared audio engine with a recording backend in place of real sound, then checks what
// reached that backend and which trace lines came out. SetUp writes four dummy files to a
// temporary directory, makes its Audio and Effects folders searchable, and gives the engine a
// backend while keeping a plain pointer to it in rec. The tests call the engine and read the
// outcome from rec, traces or the file utilities. The engine and the file utilities are singletons
// that outlive a test, so both are reset before and after it.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Audio/gamebg.mp3", "Audio/start_bg.mp3", "Effects/pop.wav", "Effects/water.wav"})
            dir.write(name, "not really sound");
        files.reset();
        files.setResourceRoot(dir.path());
        files.addSearchPath("Audio");
        files.addSearchPath("Effects");
        audio.reset();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The pointer has to be taken before the move, which leaves backend empty.
        rec = backend.get();
        audio.setBackend(std::move(backend));
        // Drops whatever installing the backend may have recorded, so a test's first call is
        // record 0.
        rec->clearRecords();
        // Installed last, so set-up leaves no lines in traces. The lambda holds this, so the sink
        // must not outlive the fixture.
        nest::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        // Goes first, so the resets below add nothing to traces and no later line reaches a
        // destroyed fixture.
        nest::setTraceSink(nullptr);
        audio.reset();
        files.reset();
    }

    nest::testing_support::TempDir dir;
    nest::FileUtils& files = nest::FileUtils::getInstance();
    AudioEngine& audio = AudioEngine::getInstance();
    RecordingAudioBackend* rec = nullptr; // owned by the audio engine
    std::vector<std::string> traces;
};

} // namespace

TEST_F(AudioEngineTest, EffectsGetUniqueNonZeroIdsAndPassTheirParameters) {
    unsigned a = audio.playEffect("pop.wav");
    unsigned b = audio.playEffect("water.wav", true, 1.5f, -0.5f, 0.25f);
    unsigned c = audio.playEffect("pop.wav");
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(c, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);

    ASSERT_EQ(rec->records().size(), 3u);
    // Record 1 is the water.wav call, the only one of the three with non-default loop, pitch, pan
    // and gain.
    const auto& r = rec->records()[1];
    EXPECT_EQ(r.kind, Kind::PlayEffect);
    EXPECT_EQ(r.file, "water.wav");
    EXPECT_EQ(r.fullPath, dir / "Effects/water.wav");
    EXPECT_EQ(r.id, b);
    EXPECT_TRUE(r.loop);
    EXPECT_FLOAT_EQ(r.pitch, 1.5f);
    EXPECT_FLOAT_EQ(r.pan, -0.5f);
    EXPECT_FLOAT_EQ(r.gain, 0.25f);
    EXPECT_EQ(rec->playedEffects(), (std::vector<std::string>{"pop.wav", "water.wav", "pop.wav"}));
}

TEST_F(AudioEngineTest, MissingFilePlaysNothingAndIsRecordedAsFailedLookup) {
    nest::LogCapture log;
    EXPECT_EQ(audio.playEffect("nope.wav", true), 0u);
    audio.playBackgroundMusic("nosong.mp3", true);
    EXPECT_TRUE(rec->records().empty());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Effects and music share one list of failed lookups, kept in call order.
    EXPECT_EQ(files.failedLookups(), (std::vector<std::string>{"nope.wav", "nosong.mp3"}));
    EXPECT_TRUE(log.contains("cannot find file \"nope.wav\""));
    EXPECT_EQ(traces, (std::vector<std::string>{"file-missing nope.wav", "file-missing nosong.mp3"}));
}

TEST_F(AudioEngineTest, StopByIdLeavesTheOtherLoopsPlaying) {
    unsigned water = audio.playEffect("water.wav", true);
    unsigned pop = audio.playEffect("pop.wav", true);
    unsigned once = audio.playEffect("pop.wav");
    // The third effect is missing here because it does not loop, though it is still playing.
    EXPECT_EQ(rec->playingLoops(), (std::vector<std::string>{"water.wav", "pop.wav"}));

    audio.stopEffect(water);
    audio.stopEffect(0); // "nothing playing" handles are ignored
    EXPECT_EQ(rec->playingLoops(), (std::vector<std::string>{"pop.wav"}));
    EXPECT_FALSE(rec->isEffectPlaying(water));
    EXPECT_TRUE(rec->isEffectPlaying(once));
    // The last record is still the stop of water.wav, so stopping id 0 added no record; the trace
    // list below likewise has a single effect-stop.
    EXPECT_EQ(rec->records().back().kind, Kind::StopEffect);
    EXPECT_EQ(rec->records().back().file, "water.wav");

    audio.pauseAllEffects();
    EXPECT_TRUE(rec->effectsPaused());
    EXPECT_TRUE(rec->isEffectPlaying(pop)); // paused, not stopped
    audio.resumeAllEffects();
    EXPECT_FALSE(rec->effectsPaused());
    audio.stopAllEffects();
    EXPECT_TRUE(rec->playingEffects().empty());

    // The expected lines are built from the returned ids, so the test does not depend on where
    // numbering starts.
    EXPECT_EQ(traces, (std::vector<std::string>{
                          "effect-play water.wav id=" + std::to_string(water) + " loop=1",
                          "effect-play pop.wav id=" + std::to_string(pop) + " loop=1",
                          "effect-play pop.wav id=" + std::to_string(once) + " loop=0",
                          "effect-stop id=" + std::to_string(water),
                          "effects-pause-all",
                          "effects-resume-all",
                          "effects-stop-all",
                      }));
}

TEST_F(AudioEngineTest, OneTuneAtATimeWithPauseAndResume) {
    audio.playBackgroundMusic("start_bg.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(rec->musicFile(), "start_bg.mp3");
    EXPECT_TRUE(rec->musicLoops());

    // Starts a second tune without stopping the first: the new one replaces it, and the traces
    // show no music-stop in between. Looping is off by default.
    audio.playBackgroundMusic("gamebg.mp3");
    EXPECT_EQ(rec->musicFile(), "gamebg.mp3");
    EXPECT_FALSE(rec->musicLoops());

    audio.pauseBackgroundMusic();
    // A paused tune counts as not playing, although the backend still holds it for the resume.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec->isMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(rec->musicFile(), "");

    EXPECT_EQ(traces, (std::vector<std::string>{"music-play start_bg.mp3 loop=1", "music-play gamebg.mp3 loop=0",
                                                "music-pause", "music-resume", "music-stop"}));
}

TEST_F(AudioEngineTest, VolumesAreClampedAndCarriedToANewBackend) {
    audio.setEffectsVolume(0.0f);
    audio.setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.setBackgroundMusicVolume(-2.0f);
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.0f);
    audio.setBackgroundMusicVolume(0.5f);
    // The traces carry the clamped values, not the requested ones: 1.5 appears as 1 and -2 as 0.
    EXPECT_EQ(traces, (std::vector<std::string>{"effects-volume 0", "music-volume 1", "music-volume 0",
                                                "music-volume 0.5"}));

    auto next = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* second = next.get();
    // The new backend did not exist when 0 and 0.5 were set, so the engine must pass its stored
    // volumes on. From here rec no longer points at the backend in use.
    audio.setBackend(std::move(next));
    EXPECT_FLOAT_EQ(second->effectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(second->musicVolume(), 0.5f);
}

TEST_F(AudioEngineTest, SilentDefaultBackendStillHandsOutIds) {
    // A null backend selects the silent one, which still numbers effects and tracks whether music
    // is playing. The recorder is given up here, so rec is cleared too.
    audio.setBackend(nullptr);
    rec = nullptr;
    unsigned a = audio.playEffect("pop.wav");
    unsigned b = audio.playEffect("pop.wav");
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    audio.playBackgroundMusic("gamebg.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}
