// The few page services the web platform needs beyond Emscripten's html5 API, implemented in
// JavaScript (library_nest_web.js).
#pragma once

extern "C" {
// Once: on the first tap or key press, ask for motion permission where the browser requires it
// and add the history entry that the browser's back gesture then takes away.
void nest_web_install_page_hooks();
// Whether the game now asks if it should quit: a back gesture then leaves the page.
void nest_web_set_quit_question_open(int open);
// Leaves the game: back to the page it was opened from, else the page's goodbye screen.
void nest_web_leave();
// Back gestures since the last call.
int nest_web_take_back_presses();
// Full screen through the Fullscreen API (with a landscape lock where allowed); switching works
// only during or just after a tap.
int nest_web_is_fullscreen();
void nest_web_set_fullscreen(int on);
// The screen's rotation from the device's natural orientation, in degrees.
int nest_web_screen_angle();
// Mounts nothing itself: asks the browser to keep `folder` (an IndexedDB-backed folder mounted
// before the program started) in its database now. A failure (a full quota) gives one log line;
// nothing is written before the stored settings were read back.
void nest_web_persist(const char* folder);
// Sets *flag to 1 whenever the canvas `selector` may have changed size on the page (the window
// resized, the device turned, the page zoomed, the canvas itself resized); until unwatched.
void nest_web_watch_canvas_size(const char* selector, int* flag);
void nest_web_unwatch_canvas_size(int* flag);
// Once true (then false again) when the stored settings were read back only after the game
// had started: the settings file now holds them, to be taken in.
int nest_web_take_late_store();
}
