// The audio facade: name lookup, volume bookkeeping and trace lines over the backend.
#include "nest/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "nest/audio/SilentAudioBackend.h"
#include "nest/base/Trace.h"
#include "nest/io/FileUtils.h"

namespace nest {

namespace {
// Passes game calls on to the current backend after resolving names to full paths and limiting
// volumes. The engine keeps its own copy of both volumes, so they outlive a change of backend.
// backend_ is set from construction on and a null replacement becomes a silent one, so the methods
// use it without a check.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
} // namespace

// Created on the first call; the language makes that initialisation thread-safe.
AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // A new backend doesn't know the volumes set earlier. A tune or effects running on the old one
    // are not carried over.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::reset() {
    // The volumes come first because setBackend hands them to the new backend.
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
    setBackend(nullptr);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    // Leaves before the trace and the backend call, so a tune already playing goes on.
    if (full.empty()) return;
    trace("music-play %s loop=%d", name.c_str(), loop ? 1 : 0);
    backend_->playMusic(full, loop);
}

void AudioEngine::stopBackgroundMusic() {
    trace("music-stop");
    backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    trace("music-pause");
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    trace("music-resume");
    backend_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() { return backend_->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // NaN becomes 0, since std::clamp would let it through; 1.7 becomes 1. The trace and the
    // getter show the limited value.
    musicVolume_ = clampVolume(volume);
    trace("music-volume %g", musicVolume_);
    backend_->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    if (full.empty()) return 0;
    unsigned id = backend_->playEffect(full, loop, pitch, pan, gain);
    // Traced after the call because the id is known only then; an effect the backend refused
    // leaves no line.
    if (id != 0) trace("effect-play %s id=%u loop=%d", name.c_str(), id, loop ? 1 : 0);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    if (id == 0) return;
    trace("effect-stop id=%u", id);
    backend_->stopEffect(id);
}

void AudioEngine::pauseAllEffects() {
    trace("effects-pause-all");
    backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    trace("effects-resume-all");
    backend_->resumeAllEffects();
}

void AudioEngine::stopAllEffects() {
    trace("effects-stop-all");
    backend_->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    trace("effects-volume %g", effectsVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

} // namespace nest
