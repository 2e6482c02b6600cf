// The things painted on the rooms' wide backgrounds beside the middle of the room, against what
// each room lays over its picture, at the three common screen shapes: a painted thing shows whole
// or not at all, and nothing the room places (furniture, tools, babies, buttons) covers part of it.
// The backgrounds are shown unscaled around the design area on every shape, so a painted point
// (x, y) of the 4:3 view (SVG y, downwards) is at design (x, 768 - y).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStage.h"
#include "ScreenBoxes.h"
#include "dressing/BabyChooseScene.h"
#include "dressing/DressBaby.h"
#include "nest/scene/Sprite.h"

namespace {

struct Painted {
    const char* what;
    int room;   // 1 dining .. 6 dressing
    bool twins; // the dressing room with twins opens on their choice
    float left, top, right, bottom; // 4:3 view coordinates, strokes included
    // Empty: nothing the room places may overlap the thing. Otherwise the thing is either
    // wholly behind the sprite of that picture or clear of everything.
    const char* hiddenBehind;
};

const Painted kPainted[] = {
    {"the dining room's heart picture", 1, false, 1042, 168, 1158, 262, ""},
    {"the checkup's curtain", 2, false, 0, 80, 44, 596, ""},
    {"the bath's towel rack", 4, false, 198, 260, 322, 392, "shower_table.png"},
    {"the grooming room's flower picture", 5, false, 1042, 198, 1158, 292, ""},
    {"the dressing room's rail", 6, false, 1033, 262, 1182, 348, ""},
    {"the dressing room's rail, with twins", 6, true, 1033, 262, 1182, 348, ""},
};

nest::Rect onScreen(const Painted& p) {
    const nest::Vec2 bottomLeft = GameStage::design(p.left, 768 - p.bottom);
    return nest::Rect(bottomLeft.x, bottomLeft.y, p.right - p.left, p.bottom - p.top);
}

bool shown(const nest::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool overlaps(const nest::Rect& a, const nest::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

} // namespace

TEST(WideWalls, PaintedThingsShowWholeOrNotAtAllAndNothingCoversThem) {
    for (const Painted& p : kPainted)
        for (nest::Size shape : {nest::Size(1024, 768), nest::Size(1280, 720), nest::Size(1560, 720)}) {
            SCOPED_TRACE(testing::Message() << p.what << " at " << shape.width << "x" << shape.height);
            GameStage::Setup setup;
            setup.screen = shape;
            GameStage stage(setup);
            stage.enterRoom(p.room, 0, p.twins, 1, 0);
            stage.advance(6.5); // the room at rest: the twins' prompt has gone, its tools are in
            if (p.twins) {
                ASSERT_EQ(stage.contentName(), "BabyChooseScene");
                // A chosen twin, with its crown and Next.
                auto* choice = static_cast<BabyChooseScene*>(stage.content());
                stage.tap(choice->getFirstBaby()->convertToWorldSpace(nest::Vec2(175, 150)));
                ASSERT_NE(choice->getSelectMark(), nullptr);
            }
            nest::Node* room = stage.content();
            ASSERT_NE(room, nullptr);
            auto* background = static_cast<nest::Sprite*>(room->getChildren().front());
            ASSERT_FLOAT_EQ(background->getScale(), 1.0f) << "painted positions hold at scale 1 only";

            const nest::Rect thing = onScreen(p);
            const nest::Rect visible = screen::visible();
            const bool seen = overlaps(thing, visible);
            EXPECT_TRUE(!seen || screen::within(thing, visible)) << "cut at the screen's edge";

            const nest::Sprite* cover = nullptr;
            if (*p.hiddenBehind)
                for (nest::Sprite* sprite : stage.findAll<nest::Sprite>(room))
                    if (sprite->getPictureName() == p.hiddenBehind) cover = sprite;
            if (cover && screen::within(thing, screen::boxOf(cover))) continue; // wholly behind it
            for (nest::Sprite* sprite : stage.findAll<nest::Sprite>(room)) {
                if (sprite == background || !shown(sprite) || sprite->getOpacity() == 0) continue;
                EXPECT_FALSE(overlaps(thing, screen::boxOf(sprite))) << "covered by " << sprite->getPictureName();
            }
        }
}
