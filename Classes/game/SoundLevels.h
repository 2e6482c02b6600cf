// How loud the music and the effects are: each off, quiet or normal, chosen in the parents'
// corner, with the home screen's sound button as a switch for both. Kept in the settings:
// "soundstatus" is the switch (as it always was, so an older file keeps its meaning), and
// "musiclevel" / "effectslevel" the levels it brings back when it is on.
#pragma once

enum class SoundLevel { Off = 0, Quiet = 1, Normal = 2 };

namespace SoundLevels {

// What is heard now: Off while the switch is off.
SoundLevel music();
SoundLevel effects();
bool musicOn();
// The switch: on while either is heard (the home screen's button shows this).
bool switchOn();

// The home screen's button: off silences both; on brings back the levels last heard (both
// normal if both were off). Stored at once.
void setSwitch(bool on);
// The corner's choices: each level stored at once; the switch follows (off when both are off).
void setMusic(SoundLevel level);
void setEffects(SoundLevel level);

// The volume a level plays at.
float volume(SoundLevel level);
// Gives the audio engine the volumes of the stored levels; stops the music when none is heard.
void apply();

const char* name(SoundLevel level); // "off", "quiet", "normal"
SoundLevel next(SoundLevel level);  // off → quiet → normal → off

} // namespace SoundLevels
