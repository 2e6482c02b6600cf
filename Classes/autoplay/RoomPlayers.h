// One function per room: the scripted child plays the room on screen to its end, as a small
// child would, and returns with the room still showing (the caller presses Next). Each returns
// false if the room did not come to its end (something was not where a child would find it).
#pragma once

class Hands;

bool playDiningRoom(Hands& hands);
bool playCheckupRoom(Hands& hands);
bool playNurseryRoom(Hands& hands);
bool playBathRoom(Hands& hands);
bool playGroomingRoom(Hands& hands);
// With twins: taps the first or the second baby; the mark shows. The caller presses Next.
bool playTwinChoice(Hands& hands, bool second);
bool playDressingRoom(Hands& hands);
// Drums to the finish line; true if the player's baby won.
bool playRace(Hands& hands);
