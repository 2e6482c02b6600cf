// Menus of picture items: call-backs on release inside, pressed pictures, hidden and disabled
// items, swallowing.
#include <gtest/gtest.h>

#include "nest/input/EventDispatcher.h"
#include "nest/ui/Menu.h"
#include "nest/ui/MenuItemImage.h"
#include "tests/nest/ui/UiStage.h"

using namespace nest;
using nest::uitest::UiStage;

namespace {
// Builds one item in a menu, with a counting listener on a node beneath. A touch the menu claims
// can raise presses, and one it lets through raises below, so the two counters show which way each
// touch went.
struct MenuFixture : ::testing::Test {
    UiStage stage;
    int presses = 0;
    Ref* sender = nullptr;
    MenuItemImage* item = nullptr; // 100 × 60 centred at (300, 200)
    Menu* menu = nullptr;
    int below = 0; // touches that reached a listener under the menu

    void SetUp() override {
        item = MenuItemImage::create("button.png", "bar.png", [this](Ref* s) {
            ++presses;
            sender = s;
        });
        item->setPosition(Vec2(300, 200));
        menu = Menu::create({item});
        // With the menu at the origin, the item's position in the menu is also its position in the
        // scene, so touches can be given in the item's own numbers.
        menu->setPosition(Vec2(0, 0));
        Node* under = Node::create();
        stage.scene->addChild(under);
        auto* l = EventListenerTouchOneByOne::create();
        // Counts only the start of a touch, so a whole tap that gets through adds one.
        l->onTouchBegan = [this](Touch*, Event*) { ++below; return true; };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, under);
        // Added after the listener's node, so the menu lies above it and is offered touches first.
        stage.scene->addChild(menu);
    }
};
} // namespace

TEST_F(MenuFixture, ReleaseInsideCallsBackOnceWithTheItem) {
    stage.press(0, Vec2(310, 210));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Still inside: the item spans x 250 to 350 and y 170 to 230.
    stage.move(0, Vec2(320, 190));
    stage.release(0, Vec2(320, 190));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(sender, item);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(below, 0) << "the menu swallows touches it claims";
}

TEST_F(MenuFixture, MovingOutUnselectsAndReleasingOutsideDoesNothing) {
    stage.press(0, Vec2(300, 200));
    stage.move(0, Vec2(500, 200));
    EXPECT_FALSE(item->isSelected());
    stage.release(0, Vec2(500, 200));
    // Released outside without a move event in between.
    stage.press(0, Vec2(300, 200));
    // The item is still selected from the press here, so the release point itself has to be tested
    // against the item.
    stage.release(0, Vec2(600, 600));
    EXPECT_EQ(presses, 0);
    // Back onto the item before lifting counts.
    stage.press(0, Vec2(300, 200));
    stage.move(0, Vec2(500, 200));
    stage.move(0, Vec2(290, 190));
    stage.release(0, Vec2(290, 190));
    // One in total, as neither of the two gestures before added a press.
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuFixture, HiddenOrDisabledItemsAndTouchesOffItemsPassThrough) {
    stage.tap(Vec2(100, 100)); // off the item
    EXPECT_EQ(below, 1);
    item->setVisible(false);
    stage.tap(Vec2(300, 200));
    // Shown again before it is disabled, so that the next tap has only one reason to pass through.
    item->setVisible(true);
    item->setEnabled(false);
    stage.tap(Vec2(300, 200));
    EXPECT_EQ(presses, 0);
    // One each for the tap off the item, the tap on the hidden item and the tap on the disabled
    // one.
    EXPECT_EQ(below, 3);
    item->setEnabled(true);
    menu->setVisible(false);
    stage.tap(Vec2(300, 200));
    EXPECT_EQ(presses, 0);
    menu->setVisible(true);
    stage.tap(Vec2(300, 200));
    EXPECT_EQ(presses, 1);
    // A picture that cannot be found gives null instead of an item, so callers have to check the
    // result.
    EXPECT_EQ(MenuItemImage::create("missing.png", "", nullptr), nullptr);
}
