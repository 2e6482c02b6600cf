// Process-wide memory settings of the desktop program.
#pragma once

// Large blocks (decoded pictures, sound) get memory of their own that goes back to the system
// when freed, instead of heap memory that stays with the process.
void keepLargeBlocksOutOfTheHeap();
