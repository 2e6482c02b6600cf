// A plain page for checking the web platform's input end to end (the page's "?probe" mode):
// the left and the right half of the screen each have their own touch listener, and one
// listener hears the accelerometer; each writes what it hears to the trace.
#pragma once

#include "nest/scene/Layer.h"

namespace nest {
class Scene;
}

class ProbeScene : public nest::LayerColor {
public:
    static nest::Scene* createScene();
    bool initProbe();
    const char* getDescription() const override { return "ProbeScene"; }

private:
    void addHalf(const char* name, float x, float width, float height);
};
