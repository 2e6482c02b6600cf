// The silent backend: state without sound.
#include "nest/audio/SilentAudioBackend.h"

namespace nest {

// Tracks only whether a tune is loaded and paused, and the last effect id given out. Volumes and
// effect controls have no effect, as no list of effects is kept.
void SilentAudioBackend::playMusic(const std::string&, bool) {
    musicLoaded_ = true;
    musicPaused_ = false;
}

void SilentAudioBackend::stopMusic() {
    musicLoaded_ = false;
    musicPaused_ = false;
}

// Without a loaded tune the flag stays false.
void SilentAudioBackend::pauseMusic() { musicPaused_ = musicLoaded_; }
void SilentAudioBackend::resumeMusic() { musicPaused_ = false; }
bool SilentAudioBackend::isMusicPlaying() { return musicLoaded_ && !musicPaused_; }
void SilentAudioBackend::setMusicVolume(float) {}

// Always reports success, so callers get a usable handle for an effect nobody hears.
unsigned SilentAudioBackend::playEffect(const std::string&, bool, float, float, float) {
    if (++lastId_ == 0) ++lastId_; // never hand out 0, even after wrapping
    return lastId_;
}

void SilentAudioBackend::stopEffect(unsigned) {}
void SilentAudioBackend::pauseAllEffects() {}
void SilentAudioBackend::resumeAllEffects() {}
void SilentAudioBackend::stopAllEffects() {}
void SilentAudioBackend::setEffectsVolume(float) {}

} // namespace nest
