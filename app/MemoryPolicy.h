// Process-wide memory settings of the desktop program.
#pragma once

// Large blocks (decoded pictures, sound) get memory of their own that goes back to the system
// when freed, instead of heap memory that stays with the process; and each time a scene's
// pictures are all in, the heap's free pages left by decoding and loading are given back.
void applyMemoryPolicy();
