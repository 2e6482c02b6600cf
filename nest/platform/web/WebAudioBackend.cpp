// The C++ side of the Web Audio backend: ids and argument checks; the graph lives in
// library_nest_web.js.
#include "nest/platform/web/WebAudioBackend.h"

#include <algorithm>
#include <cmath>

extern "C" {
// Passes music and effect calls on to the page's JavaScript, with paths as C strings and flags as
// 0 or 1. Volumes, pitch, pan and gain are made finite and then clamped before they cross. Effect
// ids are chosen on this side and given to the page with the sound, so a later stop can name it;
// the last id is the state this code relies on.
void nest_audio_init();
void nest_audio_play_music(const char* path, int loop);
void nest_audio_stop_music();
void nest_audio_pause_music();
void nest_audio_resume_music();
int nest_audio_is_music_playing();
void nest_audio_set_music_volume(float volume);
void nest_audio_play_effect(unsigned id, const char* path, int loop, float pitch, float pan, float gain);
void nest_audio_stop_effect(unsigned id);
void nest_audio_pause_all_effects();
void nest_audio_resume_all_effects();
void nest_audio_stop_all_effects();
void nest_audio_set_effects_volume(float volume);
}

namespace nest {

namespace {
// std::clamp would let NaN through, as its comparisons with NaN are false, so the callers replace
// it first. Infinities also take the fallback, not the nearer limit.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
} // namespace

WebAudioBackend::WebAudioBackend() { nest_audio_init(); }

void WebAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    nest_audio_play_music(fullPath.c_str(), loop ? 1 : 0);
}
void WebAudioBackend::stopMusic() { nest_audio_stop_music(); }
void WebAudioBackend::pauseMusic() { nest_audio_pause_music(); }
void WebAudioBackend::resumeMusic() { nest_audio_resume_music(); }
bool WebAudioBackend::isMusicPlaying() { return nest_audio_is_music_playing() != 0; }
// A volume that is not finite becomes silence, while 1.7 becomes 1.
void WebAudioBackend::setMusicVolume(float volume) { nest_audio_set_music_volume(std::clamp(finiteOr(volume, 0), 0.0f, 1.0f)); }

unsigned WebAudioBackend::playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) {
    unsigned id = ++lastId_;
    if (id == 0) id = ++lastId_; // after four billion effects; 0 means "nothing plays"
    // Web Audio takes playback rates far beyond these, but a child's game needs none of them.
    float rate = std::clamp(finiteOr(pitch, 1), 0.0625f, 16.0f);
    nest_audio_play_effect(id, fullPath.c_str(), loop ? 1 : 0, rate, std::clamp(finiteOr(pan, 0), -1.0f, 1.0f),
                           std::clamp(finiteOr(gain, 1), 0.0f, 1.0f));
    // The call above reports nothing back, so the id is returned whether or not the sound could
    // start.
    return id;
}
void WebAudioBackend::stopEffect(unsigned id) { nest_audio_stop_effect(id); }
void WebAudioBackend::pauseAllEffects() { nest_audio_pause_all_effects(); }
void WebAudioBackend::resumeAllEffects() { nest_audio_resume_all_effects(); }
void WebAudioBackend::stopAllEffects() { nest_audio_stop_all_effects(); }
void WebAudioBackend::setEffectsVolume(float volume) {
    nest_audio_set_effects_volume(std::clamp(finiteOr(volume, 0), 0.0f, 1.0f));
}

} // namespace nest
