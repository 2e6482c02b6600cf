// A small child playing the whole game: from the home screen through the mother choice and
// every room in the order the room choice opens them, each to its celebration, then the race.
// The same script plays in the tests (on the headless stage) and in the autoplay (in the real
// window or the browser, at a child's pace). Each step is a coroutine (see Play.h): it runs
// when awaited or handed to a PlayRunner.
#pragma once

#include <functional>
#include <string>

#include "autoplay/Play.h"

class Hands;

class ScriptedChild {
public:
    static constexpr int kRaceRoom = 7; // the race comes after room 6, the dressing room

    struct Hooks {
        // The mother has been chosen and the family drawn; the room choice is coming in.
        std::function<void()> familyDrawn;
        // A room (1 to 5, or kRaceRoom after the dressing room and the race) has been played;
        // its Next has been pressed and the room choice has settled.
        std::function<void(int room)> roomLeft;
    };

    explicit ScriptedChild(Hands& hands, Hooks hooks = {}) : hands_(hands), hooks_(std::move(hooks)) {}

    // From the home screen: Start, the mother (0 to 2), then rooms 1 to 6 in order and the race.
    // Ends on the room choice. False (with `failure` saying where) if the child got stuck.
    Play playWholeGame(int mother);
    // From the room choice: room N played to its end, then Next back to the room choice (for the
    // dressing room, through the twin choice and the race).
    Play playRoom(int room);
    // Home, then Yes: a new home screen.
    Play startOver();
    // From the home screen: Start and the mother; the room choice is showing.
    Play chooseMother(int mother);

    const std::string& failure() const { return failure_; }

    bool pickSecondTwin = false; // which twin the child dresses

    // Waits until the running scene's content is `name` (a class name), at most `seconds`,
    // not counting the time a room waits for its files.
    Play waitFor(std::string name, double seconds = 3);
    // The running scene is a room's wait for its files (in a browser).
    static bool roomFilesOnTheirWay();

private:
    bool fail(const std::string& why);
    Task<> pressNext();
    Play playDressingAndRace();

    Hands& hands_;
    Hooks hooks_;
    std::string failure_;
};
