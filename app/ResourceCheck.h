// Whether a folder holds the game's assets, checked before any window opens: a wrong
// --resources is a usage error with one clear message, not a blank game.
#pragma once

#include <string>

// Empty when `root` is a folder with the game's files; otherwise what is wrong, for the user.
std::string checkResourceFolder(const std::string& root);
