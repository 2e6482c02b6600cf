// The headless stage with the real game on it: GameApplication launched on the real
// Resources, a fixed random seed, the desktop bridges recording their calls.
#pragma once

#include <string>

#include "basics/VisibleRect.h"
#include "bridges/DesktopBridges.h"
#include "game/GameBaseScene.h"
#include "game/GameController.h"
#include "nest/io/FileUtils.h"
#include "nest/io/Settings.h"
#include "nest/runtime/Director.h"
#include "nest/testing/Stage.h"
#include "shell/GameApplication.h"
#include "shell/RandomSeed.h"
#include "shell/RoomChooseScene.h"

class GameStage : public nest::Stage {
public:
    struct Setup {
        nest::Size screen{1024, 768};
        long seed = 1;
        std::string settingsFile; // empty: a fresh one
    };

    GameStage() : GameStage(Setup{}) {}
    explicit GameStage(const Setup& setup) : nest::Stage(options(setup)) {
        setFixedLaunchSeed(setup.seed);
        desktopAds().clearCalls();
        desktopSystem().clearCalls();
        GameController* game = GameController::getInstance();
        game->modelIndex = 0;
        game->isTwins = false;
        game->firstBabyGender = game->secondBabyGender = 0;
        game->hasEnteredRoom = false;
        app_.applicationDidFinishLaunching();
        frame();
    }
    ~GameStage() { clearFixedLaunchSeed(); }

    GameApplication& app() { return app_; }

    // Runs the loading screen to its end: the home screen is on stage.
    void toHome() { advance(3.1); }

    // Design point → canvas units, with the same edge flags the scenes use.
    static nest::Vec2 design(float x, float y, bool top = false, bool bottom = false, bool left = false,
                             bool right = false) {
        return VisibleRect::getRealPositionForDesignPosition(nest::Vec2(x, y), top, bottom, left, right);
    }
    void tapDesign(float x, float y) { tap(design(x, y)); }
    // The frame's buttons sit at their edge-flagged places.
    void tapHome() { tap(design(957, 700, true, false, false, true)); }
    void tapNext() { tap(design(957, 155, false, true, false, true)); }

    // What the running scene holds (its layer), once any transition has finished.
    nest::Node* content() const {
        nest::Scene* scene = runningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return scene->getChildren().front();
    }
    std::string contentName() const {
        nest::Node* c = content();
        return c ? c->getDescription() : "";
    }
    // Waits out a scene switch (the 1 s fade and a little more).
    void settle() { advance(1.2); }

    // Home → Start → the mother (0 to 2) → room 1 to 6, opened beforehand; the family is set as
    // if the mother choice had drawn it (1 = boy, 0 = girl). The room's fade has ended.
    void enterRoom(int room, int mother, bool twins, int first, int second) {
        if (room > 1) nest::Settings::getInstance().setBoolForKey("level" + std::to_string(room) + "status", true);
        toHome();
        tapDesign(512, 384);
        settle();
        const float motherX[3] = {202, 533, 850};
        tapDesign(motherX[mother], 377);
        settle();
        GameController* game = GameController::getInstance();
        game->isTwins = twins;
        game->firstBabyGender = first;
        game->secondBabyGender = second;
        tap(worldPosition(findByTag(kFirstRoomTag + room - 1)));
        settle();
    }

    const std::vector<std::string>& failedLookups() const { return nest::FileUtils::getInstance().failedLookups(); }

private:
    static nest::Stage::Options options(const Setup& setup) {
        nest::Stage::Options o;
        o.frame = setup.screen;
        o.resourceRoot = NEST_RESOURCES_DIR;
        o.settingsFile = setup.settingsFile;
        return o;
    }
    static constexpr int kFirstRoomTag = RoomChooseScene::kFirstRoomTag;
    GameApplication app_;
};
