// Every screen of the game: the scene switches the shell installs for the rooms, and each
// screen by a short name, for scripts that need to show one directly (the screenshots of every
// screen at every shape, demos). A new room adds its switch and its line to the table here; no
// other file of the shell knows a room.
#pragma once

#include <string>
#include <vector>

class Navigation;

class SceneDirectory {
public:
    SceneDirectory() = delete;

    // The switches, for GameController::setNavigation; lives for the whole run.
    static Navigation& navigation();

    // The names, in the order of a play-through.
    static std::vector<std::string> names();
    static bool has(const std::string& name);
    // Switches to the named screen as the game does (a fade); false for an unknown name.
    static bool go(const std::string& name);
};
