// The SDL_mixer backend. Everything runs on the main thread: channels are found and stopped by
// asking the mixer, so no callback from the audio thread touches our state.
#include "nest/platform/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "nest/base/Log.h"
#include "nest/platform/sdl/AlsaErrorSilencer.h"

namespace nest {

namespace {

// Volumes outside 0 to 1 are clamped before scaling to the mixer's whole steps (MIX_MAX_VOLUME is
// 128), so 0.5 gives 64 and 1.7 gives 128.
int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

} // namespace

// silent_ starts true and is cleared only on the last line, so either early return leaves every
// playback call forwarded to silence_. The two other flags record how far start-up got, which
// tells the destructor what to undo.
SdlAudioBackend::SdlAudioBackend() {
    if (!isShowingDebugLog()) silenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no audio device (%s): the game runs silent", SDL_GetError());
        return;
    }
    audioInitialised_ = true;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG); // formats it cannot decode fail per file, later
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("no audio device (%s): the game runs silent", Mix_GetError());
        return;
    }
    mixerOpen_ = true;
    // The mixer starts with 8 channels; the loops over kChannels need all 32 to exist.
    Mix_AllocateChannels(kChannels);
    silent_ = false;
}

// Music and chunks are freed while the mixer is still open, and the audio subsystem goes last. If
// only the mixer failed to open, just the second block runs.
SdlAudioBackend::~SdlAudioBackend() {
    if (mixerOpen_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (audioInitialised_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    if (silent_) return silence_.playMusic(fullPath, loop);
    // The old track is released before the new one loads, so a failed load leaves no music at all
    // and music_ null.
    Mix_HaltMusic();
    if (music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    music_ = Mix_LoadMUS(fullPath.c_str());
    if (!music_) {
        log("cannot load music \"%s\": %s", fullPath.c_str(), Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) log("cannot play music \"%s\": %s", fullPath.c_str(), Mix_GetError());
}

void SdlAudioBackend::stopMusic() {
    if (silent_) return silence_.stopMusic();
    Mix_HaltMusic();
}

void SdlAudioBackend::pauseMusic() {
    if (silent_) return silence_.pauseMusic();
    Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (silent_) return silence_.resumeMusic();
    Mix_ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() {
    if (silent_) return silence_.isMusicPlaying();
    // The mixer still reports paused music as playing, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    if (silent_) return silence_.setMusicVolume(volume);
    Mix_VolumeMusic(mixerVolume(volume));
}

size_t SdlAudioBackend::getDecodedEffectBytes() const {
    size_t bytes = 0;
    for (const auto& [path, chunk] : chunks_) bytes += chunk->alen;
    return bytes;
}

// Frees chunks in order of their last play until the total fits. With a budget of 2,097,152 bytes
// and chunks of 900,000, 700,000 and a new 800,000, dropping the oldest leaves 1,500,000 and the
// loop stops. The total can stay above budget when what remains is playing or is `keep`.
void SdlAudioBackend::trimEffects(const Mix_Chunk* keep) {
    size_t bytes = getDecodedEffectBytes();
    if (bytes <= effectsBudget_) return;
    // Mix_FreeChunk halts any channel using the chunk, so freeing one of these would cut off a
    // sound.
    std::unordered_set<const Mix_Chunk*> playing;
    for (int i = 0; i < kChannels; ++i)
        if (Mix_Playing(i)) playing.insert(Mix_GetChunk(i));
    std::vector<std::pair<uint64_t, std::string>> candidates;
    // A chunk that has never been played gets stamp 0 here and so sorts first.
    for (const auto& [path, chunk] : chunks_)
        if (chunk != keep && !playing.count(chunk)) candidates.emplace_back(lastPlayed_[chunk], path);
    std::sort(candidates.begin(), candidates.end());
    for (const auto& [played, path] : candidates) {
        if (bytes <= effectsBudget_) break;
        Mix_Chunk* chunk = chunks_[path];
        bytes -= chunk->alen;
        // The stamp is keyed by address; left behind, it could pass to a later chunk allocated at
        // the same place.
        lastPlayed_.erase(chunk);
        chunks_.erase(path);
        Mix_FreeChunk(chunk);
    }
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    if (broken_.count(path)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("cannot load sound \"%s\": %s", path.c_str(), Mix_GetError());
        // A path that fails once is not tried again by this object, even if the file appears
        // later.
        broken_.insert(path);
        return nullptr;
    }
    chunks_[path] = chunk;
    // The new chunk has no play stamp yet and would be the first to go; passing it as `keep` stops
    // the returned pointer from dangling.
    trimEffects(chunk);
    return chunk;
}

unsigned SdlAudioBackend::playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) {
    if (silent_) return silence_.playEffect(fullPath, loop, pitch, pan, gain);
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) return 0;
    // Choose the channel first so volume and panning are in place before the first sample.
    // (A paused channel counts as playing, so it is never taken.)
    int channel = -1;
    for (int i = 0; i < kChannels && channel < 0; ++i)
        if (!Mix_Playing(i)) channel = i;
    if (channel < 0) {
        log("all %d sound channels are busy; \"%s\" is not played", kChannels, fullPath.c_str());
        return 0;
    }
    channelGains_[size_t(channel)] = std::clamp(gain, 0.0f, 1.0f);
    applyChannelVolume(channel);
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, and pan 0 gives 255
    // on both.
    auto left = Uint8(std::lround(255 * std::min(1.0f, 1.0f - p)));
    auto right = Uint8(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right); // 255/255 removes the panning effect
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("cannot play sound \"%s\": %s", fullPath.c_str(), Mix_GetError());
        return 0;
    }
    // Stamps start at 1, above the 0 of a chunk never played.
    lastPlayed_[chunk] = ++playClock_;
    if (++lastId_ == 0) ++lastId_; // ids are never 0, even after wrapping
    channelIds_[size_t(channel)] = lastId_;
    return lastId_;
}

// The master volume and the channel's own gain multiply: 0.5 and 0.5 give 0.25, mixer volume 32.
void SdlAudioBackend::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channelGains_[size_t(channel)]));
}

void SdlAudioBackend::stopEffect(unsigned id) {
    if (silent_) return silence_.stopEffect(id);
    // Cleared channels hold 0, so an id of 0 would match them.
    if (id == 0) return;
    for (int i = 0; i < kChannels; ++i) {
        if (channelIds_[size_t(i)] == id) {
            channelIds_[size_t(i)] = 0;
            Mix_HaltChannel(i);
        }
    }
}

void SdlAudioBackend::pauseAllEffects() {
    if (silent_) return silence_.pauseAllEffects();
    Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (silent_) return silence_.resumeAllEffects();
    Mix_Resume(-1);
}

void SdlAudioBackend::stopAllEffects() {
    if (silent_) return silence_.stopAllEffects();
    Mix_HaltChannel(-1);
    channelIds_.fill(0);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    if (silent_) return silence_.setEffectsVolume(volume);
    // Kept for effects started later; the loop below rescales those already sounding, each with
    // its own gain.
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < kChannels; ++i) applyChannelVolume(i);
}

} // namespace nest
