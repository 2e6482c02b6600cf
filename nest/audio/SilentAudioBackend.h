// An audio backend that plays nothing but keeps the music state and hands out effect ids,
// so the game behaves the same without a sound device.
#pragma once

#include "nest/audio/AudioBackend.h"

namespace nest {

class SilentAudioBackend : public AudioBackend {
public:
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

private:
    bool musicLoaded_ = false;
    bool musicPaused_ = false;
    unsigned lastId_ = 0;
};

} // namespace nest
