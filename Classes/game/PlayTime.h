// Today's play time, counted against the grown-ups' limit. Only time with the game in front is
// counted (the caller counts frames), and only while a limit is set. The count belongs to a
// local calendar day and starts again on a later day; a clock set back to an earlier day keeps
// counting on the day stored, so it gives no extra time and loses nothing. Kept in the
// settings ("playday", "playseconds"), so quitting and starting again changes nothing.
#pragma once

namespace PlayTime {

// Adds seconds of play in front. Written to the settings file every little while, and at once
// when the limit is reached.
void count(double seconds);
// Seconds played today (0 on a new day, and when nothing was counted yet).
double usedToday();
// A limit is set and today's play has reached it.
bool isUp();
// Starts today's count again, from the corner.
void resetToday();
// Writes a count not yet in the file (on going to the background).
void save();

// How often the count is written while it runs, in seconds of play.
constexpr double kSaveEvery = 15;

} // namespace PlayTime
