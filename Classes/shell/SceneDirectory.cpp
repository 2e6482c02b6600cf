// The table of screens and how each is reached.
#include "shell/SceneDirectory.h"

#include "shell/GameController.h"

namespace {

struct Entry {
    const char* name;
    void (*go)(GameController&);
};

const Entry kScreens[] = {
    {"home", [](GameController& g) { g.GoHomeScene(); }},
    {"mothers", [](GameController& g) { g.GoRoleChooseScene(); }},
    {"rooms", [](GameController& g) { g.GoRoomChooseScene(); }},
    {"dining", [](GameController& g) { g.GoEatScene(); }},
    {"checkup", [](GameController& g) { g.GoSickScene(); }},
    {"nursery", [](GameController& g) { g.GoCareScene(); }},
    {"bath", [](GameController& g) { g.GoShowerScene(); }},
    {"grooming", [](GameController& g) { g.GoBeautifyScene(); }},
    {"dressing", [](GameController& g) { g.GoDressScene(); }},
    {"race", [](GameController& g) { g.GoRaceGameScene(g.firstBabyGender != 0); }},
};

const Entry* find(const std::string& name) {
    for (const Entry& e : kScreens)
        if (name == e.name) return &e;
    return nullptr;
}

} // namespace

std::vector<std::string> SceneDirectory::names() {
    std::vector<std::string> out;
    for (const Entry& e : kScreens) out.emplace_back(e.name);
    return out;
}

bool SceneDirectory::has(const std::string& name) { return find(name) != nullptr; }

bool SceneDirectory::go(const std::string& name) {
    const Entry* e = find(name);
    if (!e) return false;
    e->go(*GameController::getInstance());
    return true;
}
