// A room whose files have not arrived yet (in a browser, each room's pictures and sounds come
// in a package of their own, after the home screen's): the loading picture with a ring of
// stars turning over it, no words, until the files are in; then the room opens as it would
// have (a fade). The check is asked every frame; the back key goes back to the room choice.
#pragma once

#include <functional>
#include <string>

#include "nest/scene/Layer.h"

namespace nest {
class Scene;
}

class RoomWaitScene : public nest::Layer {
public:
    using Check = std::function<bool()>;
    using Open = std::function<void()>;
    static nest::Scene* createScene(std::string room, Check arrived, Open open);
    static RoomWaitScene* create(std::string room, Check arrived, Open open);
    bool init() override;
    void update(float dt) override;
    const std::string& getRoom() const { return room; }
    const char* getDescription() const override { return "RoomWaitScene"; }

    RoomWaitScene(std::string room, Check arrived, Open open);

private:
    std::string room;
    Check arrived;
    Open open;
    bool opened = false;
};
