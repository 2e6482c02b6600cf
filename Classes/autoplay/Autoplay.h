// The autoplay: the scripted child plays the whole game on screen, at a child's pace, with a
// visible finger, round after round. The moment a person touches the screen or presses a key
// the child lets go and the game goes on from where it is.
//
// The child's script is ordinary sequential code (ScriptedChild and the room players) written
// as coroutines: the frame loop lets the child act before each frame whose time has come, and
// the child acts until its next wait. All of it runs on the frame loop's thread, so the desktop
// program and the browser build run it alike.
#pragma once

#include <memory>

class Autoplay {
public:
    Autoplay();
    ~Autoplay(); // stops the child if it still plays
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Called by the frame loop before each step: lets the child act if its wait is over.
    void beforeFrame();
    // A person touched or pressed something: the child lets go at once, for good.
    void handOver();
    bool playing() const;

private:
    struct Child;
    std::unique_ptr<Child> child_;
};
