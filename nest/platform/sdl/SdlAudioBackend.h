// Sound through SDL_mixer: one music stream and 32 effect channels. Without an audio device it
// falls back to silence (keeping the music state and handing out ids) after one log line.
// Pitch is not supported by the mixer and is ignored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "nest/audio/AudioBackend.h"
#include "nest/audio/SilentAudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace nest {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    // Decoded effects are kept for playing again, up to this many bytes of samples; beyond it
    // those played least recently go (never one that is playing).
    static constexpr size_t kDecodedEffectsBudget = size_t(2) << 20;

    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // True when no device could be opened and nothing is heard.
    bool isSilent() const { return silent_; }
    // Bytes of decoded samples kept, and the budget for them.
    size_t getDecodedEffectBytes() const;
    void setDecodedEffectsBudget(size_t bytes) { effectsBudget_ = bytes; }

    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;

    // 0, with one log line per file, if the file cannot be decoded; 0 too when every channel is busy.
    unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    Mix_Chunk* chunkFor(const std::string& path);
    // Frees decoded effects played least recently, none playing and not `keep`, to the budget.
    void trimEffects(const Mix_Chunk* keep);
    void applyChannelVolume(int channel);

    bool silent_ = true;
    bool audioInitialised_ = false, mixerOpen_ = false;
    SilentAudioBackend silence_;

    Mix_Music* music_ = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<const Mix_Chunk*, uint64_t> lastPlayed_;
    uint64_t playClock_ = 0;
    size_t effectsBudget_ = kDecodedEffectsBudget;
    std::unordered_set<std::string> broken_; // files already reported
    // The effect id last started on each channel. A finished channel keeps its stale id, which
    // is harmless: only playEffect reuses a channel, and it overwrites the id.
    std::array<unsigned, kChannels> channelIds_{};
    std::array<float, kChannels> channelGains_{};
    unsigned lastId_ = 0;
    float effectsVolume_ = 1;
};

} // namespace nest
