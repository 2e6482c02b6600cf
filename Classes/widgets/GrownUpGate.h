// The gate in front of the parents' corner: a dimmed screen with a hand to press and hold.
// Holding it for kHoldSeconds fills a bar and opens what lies behind; letting go early empties
// the bar again, so a child's taps never get through, while a grown-up understands "press and
// hold" at once (the common convention of children's apps; no reading is needed to be stopped).
// The close button or a touch outside the panel goes back to the game.
#pragma once

#include <functional>

#include "nest/scene/Layer.h"

namespace nest {
class ProgressTimer;
class Sprite;
} // namespace nest

class GrownUpGate : public nest::LayerColor {
public:
    // A gate over the whole canvas; `onOpened` runs once, after the hold, as the gate goes.
    static GrownUpGate* create(std::function<void()> onOpened);
    // Puts a gate on the running scene (none if one is already there).
    static GrownUpGate* showOnRunningScene(std::function<void()> onOpened);

    static constexpr float kHoldSeconds = 2.0f;
    static constexpr int kTag = 0x6A7E;

    nest::Sprite* getHand() const { return hand; }
    nest::Sprite* getCloseButton() const { return closeButton; }
    float getHeldFraction() const { return held / kHoldSeconds; }
    const char* getDescription() const override { return "GrownUpGate"; }

protected:
    GrownUpGate() = default;
    bool initWithCallback(std::function<void()> onOpened);
    void tick(float dt);
    void close();

    std::function<void()> opened;
    nest::Sprite* panel = nullptr;       // child
    nest::Sprite* hand = nullptr;        // child of the panel
    nest::Sprite* closeButton = nullptr; // child of the panel
    nest::ProgressTimer* bar = nullptr;  // child of the panel
    int holdingFinger = -1;              // the touch on the hand, -1 when none
    float held = 0;
    bool closing = false;
};
