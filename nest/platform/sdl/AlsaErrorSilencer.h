// ALSA prints its own lines to standard error when it finds no sound card (nine of them on a
// machine without one). The game already says in one line that it runs silent, so ALSA's
// handler is replaced by a quiet one, unless debug lines are shown.
#pragma once

namespace nest {

// Installs the quiet handler if the ALSA library is present; harmless elsewhere.
void silenceAlsaErrors();

} // namespace nest
