// One step per room: the scripted child plays the room on screen to its end, as a small child
// would, and ends with the room still showing (the caller presses Next). Each ends false if
// the room did not come to its end (something was not where a child would find it).
#pragma once

#include "autoplay/Play.h"

class Hands;

Play playDiningRoom(Hands& hands);
Play playCheckupRoom(Hands& hands);
Play playNurseryRoom(Hands& hands);
Play playBathRoom(Hands& hands);
Play playGroomingRoom(Hands& hands);
// With twins: taps the first or the second baby; the mark shows. The caller presses Next.
Play playTwinChoice(Hands& hands, bool second);
Play playDressingRoom(Hands& hands);
// Drums to the finish line; true if the player's baby won.
Play playRace(Hands& hands);
