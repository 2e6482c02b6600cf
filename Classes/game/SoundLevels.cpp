// The two sound levels and the switch over them.
#include "game/SoundLevels.h"

#include "nest/audio/AudioEngine.h"
#include "nest/input/NotificationCenter.h"
#include "nest/io/Settings.h"

namespace SoundLevels {

namespace {
const char* const kSwitch = "soundstatus";
const char* const kMusic = "musiclevel";
const char* const kEffects = "effectslevel";

nest::Settings& settings() { return nest::Settings::getInstance(); }

SoundLevel stored(const char* key) {
    int value = settings().getIntegerForKey(key, int(SoundLevel::Normal));
    if (value <= 0) return SoundLevel::Off;
    return value == 1 ? SoundLevel::Quiet : SoundLevel::Normal;
}

void store(SoundLevel musicLevel, SoundLevel effectsLevel, bool on) {
    settings().setIntegerForKey(kMusic, int(musicLevel));
    settings().setIntegerForKey(kEffects, int(effectsLevel));
    settings().setBoolForKey(kSwitch, on);
    settings().flush();
    apply();
    nest::NotificationCenter::getInstance().postNotification("soundStatusChanged");
}
} // namespace

bool switchOn() { return settings().getBoolForKey(kSwitch, true); }
SoundLevel music() { return switchOn() ? stored(kMusic) : SoundLevel::Off; }
SoundLevel effects() { return switchOn() ? stored(kEffects) : SoundLevel::Off; }
bool musicOn() { return music() != SoundLevel::Off; }

void setSwitch(bool on) {
    SoundLevel m = stored(kMusic), e = stored(kEffects);
    if (on && m == SoundLevel::Off && e == SoundLevel::Off) m = e = SoundLevel::Normal;
    store(m, e, on);
}

// The corner shows what is heard, so the other level is kept as it is heard.
void setMusic(SoundLevel level) { store(level, effects(), level != SoundLevel::Off || effects() != SoundLevel::Off); }
void setEffects(SoundLevel level) { store(music(), level, level != SoundLevel::Off || music() != SoundLevel::Off); }

float volume(SoundLevel level) {
    switch (level) {
    case SoundLevel::Off: return 0;
    case SoundLevel::Quiet: return 0.35f;
    case SoundLevel::Normal: return 1;
    }
    return 1;
}

void apply() {
    nest::AudioEngine& audio = nest::AudioEngine::getInstance();
    // Only what changes is set, so a launch with the defaults sets nothing, as it always did.
    // The switch silences the effects but leaves the music's volume alone, as it always did (the
    // scenes start no tune while it is off; a song the child starts in the music player plays);
    // the music level off is silence for every tune.
    const float musicVolume = volume(stored(kMusic));
    if (audio.getEffectsVolume() != volume(effects())) audio.setEffectsVolume(volume(effects()));
    if (audio.getBackgroundMusicVolume() != musicVolume) audio.setBackgroundMusicVolume(musicVolume);
    if (!musicOn()) audio.stopBackgroundMusic();
}

const char* name(SoundLevel level) {
    switch (level) {
    case SoundLevel::Off: return "off";
    case SoundLevel::Quiet: return "quiet";
    case SoundLevel::Normal: return "normal";
    }
    return "";
}

SoundLevel next(SoundLevel level) {
    return level == SoundLevel::Off ? SoundLevel::Quiet : level == SoundLevel::Quiet ? SoundLevel::Normal : SoundLevel::Off;
}

} // namespace SoundLevels
