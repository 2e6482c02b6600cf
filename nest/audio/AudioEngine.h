// The audio facade the game calls: background music and sound effects by bare file name,
// resolved through FileUtils and played on a swappable backend.
#pragma once

#include <memory>
#include <string>

#include "nest/audio/AudioBackend.h"

namespace nest {

class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Takes over the backend and gives it the current volumes. Null restores the silent backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // Back to the silent backend and full volumes (for tests).
    void reset();

    // A name that cannot be found plays nothing (the lookup failure is recorded by FileUtils).
    void playBackgroundMusic(const std::string& name, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    void setBackgroundMusicVolume(float volume); // clamped to 0..1
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Returns a non-zero id to stop the effect with, or 0 if nothing plays.
    unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id); // 0 is "no effect" and ignored
    // Stops a kept loop and sets its handle back to 0, the value for "nothing plays".
    void stopEffectAndClear(unsigned& id) {
        stopEffect(id);
        id = 0;
    }
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume); // clamped to 0..1
    float getEffectsVolume() const { return effectsVolume_; }

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace nest
