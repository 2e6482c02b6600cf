// --autoplay: the scripted child plays the whole game in the real window, at a child's pace, with
// a visible finger, round after round. The moment a person touches the screen or presses a key
// the child lets go and the game goes on from where it is.
//
// The child's script is ordinary sequential code (see Classes/autoplay); it runs on a thread of
// its own that takes turns with the frame loop: while the script acts, the loop waits, and while
// the loop runs frames, the script sleeps inside Hands::wait. Only one of them ever runs.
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
    struct Turns;
    std::unique_ptr<Turns> turns_;
};
