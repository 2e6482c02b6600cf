// The sprite button's press, slide and release rules, as one table.
#include <gtest/gtest.h>

#include "nest/input/EventDispatcher.h"
#include "nest/io/FileUtils.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/testing/Stage.h"
#include "widgets/SpriteButton.h"

using nest::Vec2;

namespace {

// Members are built in the order they are declared, so the stage is up before Scene::create runs,
// and it is the last member to be destroyed. The constructor body then adds the button to that
// scene.
struct Fixture {
    nest::Stage stage{[] {
        nest::Stage::Options o;
        o.resourceRoot = NEST_RESOURCES_DIR;
        return o;
    }()};
    nest::Scene* scene = nest::Scene::create();
    SpriteButton* button = nullptr;
    // calls counts the button's callback, while belowBegan rises when a touch gets past the button
    // to the listener underneath.
    int calls = 0, belowBegan = 0, belowEnded = 0;

    Fixture(bool enabled, bool greyOnPress) {
        nest::FileUtils::getInstance().addSearchPath("Images/AlertView");
        // A listener under the button that claims everything it hears.
        auto* below = nest::EventListenerTouchOneByOne::create();
        // The comma expression counts the touch first and then returns true, which is the claim.
        below->onTouchBegan = [this](nest::Touch*, nest::Event*) { return ++belowBegan, true; };
        below->onTouchEnded = [this](nest::Touch*, nest::Event*) { ++belowEnded; };
        // The listener hangs on the scene, the button's parent, so a touch the button claims must
        // not reach it.
        nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(below, scene);
        button = SpriteButton::create("yes.png", [this](nest::Ref*) { ++calls; }, true, greyOnPress);
        button->setPosition(300, 300);
        button->setEnable(enabled);
        scene->addChild(button);
        nest::Director::getInstance().runWithScene(scene);
        // One frame runs with the scene in place before a test sends its first touch.
        stage.frame();
    }
    Vec2 inside() const { return Vec2(300, 300); }
    // A transparent corner of the picture still belongs to the button.
    Vec2 corner() const {
        // One unit in from the left and top limits of the box: within the bounds, but as far from
        // the picture's middle as possible.
        nest::Rect r = button->getBoundingBox();
        return Vec2(r.getMinX() + 1, r.getMaxY() - 1);
    }
    Vec2 outside() const { return Vec2(900, 700); }
};

} // namespace

TEST(SpriteButton, PressSlideReleaseTable) {
    enum Path { Tap, TapCorner, SlideOutAndBack, SlideOutRelease, CancelInside, TapOutside };
    struct Case {
        const char* name;
        bool enabled;
        Path path;
        int calls;
        bool reachesBelow;
    };
    const Case cases[] = {
        {"tap calls back", true, Tap, 1, false},
        {"transparent corner counts", true, TapCorner, 1, false},
        {"slide out and back in still calls back", true, SlideOutAndBack, 1, false},
        {"release outside does nothing, swallowed", true, SlideOutRelease, 0, false},
        {"a cancelled touch inside counts as a release", true, CancelInside, 1, false},
        {"outside the button is not its touch", true, TapOutside, 0, true},
        {"disabled: no callback, the touch goes below", false, Tap, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row starts the counters at zero and leaves no touch over from the
        // row before.
        Fixture f(c.enabled, true);
        Vec2 start = c.path == TapCorner ? f.corner() : c.path == TapOutside ? f.outside() : f.inside();
        f.stage.press(0, start);
        // SlideOutAndBack makes both moves. SlideOutRelease makes just this one, so its finger is
        // still at (900, 700) when it lifts.
        if (c.path == SlideOutAndBack || c.path == SlideOutRelease) f.stage.move(0, f.outside());
        if (c.path == SlideOutAndBack) f.stage.move(0, f.inside());
        // The touch ends where it began in every path but SlideOutRelease.
        Vec2 end = c.path == SlideOutRelease ? f.outside() : start;
        if (c.path == CancelInside) f.stage.cancel(0, end);
        else f.stage.release(0, end);
        EXPECT_EQ(f.calls, c.calls);
        EXPECT_EQ(f.belowBegan > 0, c.reachesBelow);
        // The fixture greys on press, so white here means that the grey was taken back, or never
        // set for the rows that miss the button or find it disabled.
        EXPECT_EQ(f.button->getColor(), nest::Color3B::white());
    }
}

TEST(SpriteButton, GreyWhileHeldOnlyWithGreyOnPress) {
    for (bool grey : {true, false}) {
        Fixture f(true, grey);
        f.stage.press(0, f.inside());
        EXPECT_EQ(f.button->getColor(), grey ? nest::Color3B::pressedGrey() : nest::Color3B::white());
        // Sliding out turns it white, and back in does not grey it again.
        f.stage.move(0, f.outside());
        f.stage.move(0, f.inside());
        EXPECT_EQ(f.button->getColor(), nest::Color3B::white());
        // The finger lifts before this pass's fixture goes away.
        f.stage.release(0, f.inside());
    }
}

TEST(SpriteButton, SelectStatusGreysAndDisables) {
    // greyOnPress is off, so the grey checked below can come from setEnableWithSelectStatus alone.
    Fixture f(true, false);
    f.button->setEnableWithSelectStatus(false);
    EXPECT_EQ(f.button->getColor(), nest::Color3B::pressedGrey());
    f.stage.tap(f.inside());
    EXPECT_EQ(f.calls, 0);
    f.button->setEnableWithSelectStatus(true);
    EXPECT_EQ(f.button->getColor(), nest::Color3B::white());
    f.stage.tap(f.inside());
    // The total is 1 after two taps: the refused tap was dropped, not kept for later.
    EXPECT_EQ(f.calls, 1);
}

TEST(SpriteButton, MissingPictureGivesNull) {
    // The fixture supplies the running engine and the search path, so the missing picture is the
    // one thing wrong with the call.
    Fixture f(true, false);
    EXPECT_EQ(SpriteButton::create("no-such-button.png", nullptr, true, true), nullptr);
}
