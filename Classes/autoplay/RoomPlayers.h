// One function per room: the scripted child plays the room on screen to its celebration, as a
// small child would, and returns with the room still showing (the caller presses Next).
// Each returns false if the room did not come to its end (something on screen was not where a
// child would find it).
#pragma once

class Hands;

bool playDiningRoom(Hands& hands);
bool playCheckupRoom(Hands& hands);
