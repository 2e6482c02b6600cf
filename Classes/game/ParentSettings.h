// What a grown-up chooses in the parents' corner besides the sound: the gentle race and the
// play-time limit. Kept in the settings; a file without these keys means "off" for both.
#pragma once

namespace ParentSettings {

// The race's opponents follow the child's pace (false: the race as it always was).
bool gentleRace();
void setGentleRace(bool on);

// Minutes of play a day, 0 for no limit.
int playLimitMinutes();
void setPlayLimitMinutes(int minutes);
// The corner's choices in turn: off, 10, 20, 30, 45, off, ...
int nextPlayLimit(int minutes);

} // namespace ParentSettings
