// Sound through the browser's Web Audio: one music tune and any number of effects, each decoded
// from the file once (mp3 included) and played with its loop, gain, pan and pitch (the playback
// rate). The audio context is unlocked by the first tap or key press; where the browser offers
// no Web Audio or keeps it blocked, the game goes on silently after one log line, with the
// music's state and the effect ids kept as if it played.
#pragma once

#include "nest/audio/AudioBackend.h"

namespace nest {

class WebAudioBackend : public AudioBackend {
public:
    WebAudioBackend();
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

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
    unsigned lastId_ = 0; // ids count up and are never handed out twice
};

} // namespace nest
