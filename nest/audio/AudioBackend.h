// What a sound device offers the audio facade: one music stream and any number of effects.
// Implemented by the real mixer backend, a silent one and a recorder for tests.
#pragma once

#include <string>

namespace nest {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Music: one tune at a time; playing another replaces it.
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while a tune plays and is not paused.
    virtual bool isMusicPlaying() = 0;
    virtual void setMusicVolume(float volume) = 0; // 0 to 1

    // Effects: returns a non-zero id that stays unique for the run, or 0 if it could not play.
    // pitch 1 is unchanged, pan -1 (left) to 1 (right), gain 0 to 1.
    virtual unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0; // 0 to 1
};

} // namespace nest
