// Every screen of the game by a short name, for scripts that need to show one directly (the
// screenshots of every screen at every shape, demos). A new room adds its line to the table.
#pragma once

#include <string>
#include <vector>

class SceneDirectory {
public:
    SceneDirectory() = delete;

    // The names, in the order of a play-through.
    static std::vector<std::string> names();
    static bool has(const std::string& name);
    // Switches to the named screen as the game does (a fade); false for an unknown name.
    static bool go(const std::string& name);
};
