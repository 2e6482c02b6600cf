// Every screen of the game: the scene switches the shell installs for the rooms, and each
// screen by a short name, for scripts that need to show one directly (the screenshots of every
// screen at every shape, demos). A new room adds its switch and its line to the table here; no
// other file of the shell knows a room.
#pragma once

#include <functional>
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

    // Whether a room's files are in, by the room's name in the table. On the desktop they always
    // are; a browser, which fetches each room's files in the background, sets its own check, and
    // a room asked for before its files are in opens after a short wait (RoomWaitScene).
    using RoomFilesCheck = std::function<bool(const std::string& room)>;
    static void setRoomFilesCheck(RoomFilesCheck check);
    static bool roomFilesIn(const std::string& room);
    // Bedtime shows the nursery and plays a lullaby of the dining room: it waits for their files.
    static bool bedtimeFilesIn();
};
