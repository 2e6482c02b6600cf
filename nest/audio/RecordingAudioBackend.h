// An audio backend for headless tests: keeps every call in order and the live state (which tune,
// which effects are still playing, volumes) so tests can ask what a player would hear.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "nest/audio/AudioBackend.h"

namespace nest {

class RecordingAudioBackend : public AudioBackend {
public:
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        PlayEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        EffectsVolume,
    };

    struct Record {
        Kind kind;
        std::string file;     // bare file name (PlayMusic, PlayEffect, and StopEffect of a known id)
        std::string fullPath; // as the backend received it
        unsigned id = 0;      // PlayEffect, StopEffect
        bool loop = false;
        float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
        float volume = 0.0f;  // MusicVolume, EffectsVolume
    };

    struct Effect {
        std::string file;
        std::string fullPath;
        bool loop = false;
    };

    // AudioBackend
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // Every call so far, in order.
    const std::vector<Record>& records() const { return records_; }
    void clearRecords() { records_.clear(); }

    // The tune last started and not stopped ("" if none), and whether it is paused / looping.
    const std::string& musicFile() const { return musicFile_; }
    bool isMusicPaused() const { return musicPaused_; }
    bool musicLoops() const { return musicLoop_; }
    float musicVolume() const { return musicVolume_; }

    // Effects count as playing until stopped by id or by stopAllEffects (a one-shot too: there is
    // no clock here to end it).
    const std::map<unsigned, Effect>& playingEffects() const { return playing_; }
    bool isEffectPlaying(unsigned id) const { return playing_.count(id) != 0; }
    // Bare names of the looping effects still playing, by id.
    std::vector<std::string> playingLoops() const;
    // Bare names of every effect started, in order.
    std::vector<std::string> playedEffects() const;
    // How often the effect (bare name) was started, and whether it loops now.
    int timesPlayed(const std::string& file) const;
    bool isLooping(const std::string& file) const;
    bool effectsPaused() const { return effectsPaused_; }
    float effectsVolume() const { return effectsVolume_; }

private:
    Record& add(Kind kind);

    std::vector<Record> records_;
    std::string musicFile_;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    std::map<unsigned, Effect> playing_;
    unsigned lastId_ = 0;
    bool effectsPaused_ = false;
    float effectsVolume_ = 1.0f;
};

} // namespace nest
