// Room 6 played as a child plays it: with twins, wait for the prompt to go, tap a baby, press
// Next; then drag each garment out of the column onto the ring that pulses on the baby, and go
// on to the race once trousers, top and socks are on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameStage.h"
#include "ScreenBoxes.h"
#include "dressing/BabyChooseScene.h"
#include "dressing/DressBaby.h"
#include "dressing/DressScene.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/base/Log.h"
#include "nest/io/Settings.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/MenuItem.h"
#include "shell/RoomChooseScene.h"
#include "widgets/DragTableView.h"
#include "widgets/DragTableViewCell.h"

using nest::Vec2;

namespace {

struct Family {
    int mother;
    bool twins;
    int first, second;
};


int played(const GameStage& stage, const std::string& file) {
    return stage.audio().timesPlayed(file);
}

// Next stands at its bottom-right place when the scene shows it.
bool nextShown(GameStage& stage) {
    const Vec2 at = GameStage::design(957, 155, false, true, false, true);
    for (auto* item : stage.findAll<nest::MenuItem>())
        if (nest::Stage::isShown(item) && nest::Stage::worldPosition(item).distance(at) < 1) return true;
    return false;
}

// One visit of room 6 on its own stage.
class Visit {
public:
    Visit() = default;
    explicit Visit(const GameStage::Setup& setup) : stage(setup) {}

    // Home → Start → the family's mother → room 6 (opened beforehand), the family set as if
    // the mother choice had drawn it.
    void enterRoom(Family family) {
        stage.enterRoom(6, family.mother, family.twins, family.first, family.second);
        ASSERT_EQ(GameController::getInstance()->modelIndex, family.mother);
        stage.audio().clearRecords();
    }

    DressScene* dressRoom() {
        EXPECT_EQ(stage.contentName(), "DressScene");
        return dynamic_cast<DressScene*>(stage.content());
    }

    // Where the baby's own point lands on screen.
    Vec2 onBaby(DressBaby* baby, Vec2 local) const { return baby->convertToWorldSpace(local); }

    // The centre of the garment of that kind in the column, on screen.
    Vec2 cellOf(DressScene* room, int kind) {
        DragTableView* table = room->getItemTable();
        for (long i = 0; i < numberOfCells(room); ++i) {
            auto* cell = dynamic_cast<DragTableViewCell*>(table->cellAtIndex(i));
            if (!cell || std::atoi(cell->getDataModel()->getID().c_str()) != kind) continue;
            nest::Rect r = cell->getNodeToWorldTransform().apply(
                nest::Rect(0, 0, DressScene::kCellWidth, DressScene::kCellHeight));
            // Aim at the part of the cell that the table's view shows.
            nest::Rect view = table->getViewRect();
            float lo = std::max(r.getMinY(), view.getMinY()), hi = std::min(r.getMaxY(), view.getMaxY());
            return Vec2(r.getMidX(), (lo + hi) / 2);
        }
        ADD_FAILURE() << "no garment of kind " << kind << " in the column";
        return Vec2();
    }
    long numberOfCells(DressScene* room) { return room->numberOfCellsInTableView(room->getItemTable()); }

    // Presses on the cell, pulls the garment out sideways and moves it to `to` in steps of a
    // frame each; `whileHeld` looks at the scene before the finger lifts.
    template <class F>
    void dragGarment(Vec2 from, Vec2 to, F&& whileHeld) {
        stage.press(0, from);
        stage.frame();
        const int steps = 20;
        for (int i = 1; i <= steps; ++i) {
            stage.move(0, from + (to - from) * (float(i) / steps));
            stage.frame();
        }
        whileHeld();
        stage.release(0, to);
        stage.frame();
    }
    void dragGarment(Vec2 from, Vec2 to) {
        dragGarment(from, to, [] {});
    }

    // Puts the garment of that kind on with a drop right on its ring.
    void dress(DressScene* room, int kind, float ringY) {
        dragGarment(cellOf(room, kind), onBaby(room->getBaby(), Vec2(DressBaby::kHeadX, ringY)));
    }
    void dressFully(DressScene* room) {
        dress(room, DressScene::kTopId, DressScene::kTopRingY);
        dress(room, DressScene::kBottomId, DressScene::kBottomRingY);
        dress(room, DressScene::kSocksId, DressScene::kSocksRingY);
    }

    GameStage stage;
};

class DressingTest : public ::testing::Test, protected Visit {};

// ---------------------------------------------------------------- the twin choice

TEST_F(DressingTest, TwinsStandSideBySideAndIgnoreTapsWhileThePromptShows) {
    enterRoom({0, true, 1, 0});
    ASSERT_EQ(stage.contentName(), "BabyChooseScene");
    auto* room = static_cast<BabyChooseScene*>(stage.content());
    DressBaby* first = room->getFirstBaby();
    DressBaby* second = room->getSecondBaby();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getPosition(), GameStage::design(352, 261));
    EXPECT_EQ(second->getPosition(), GameStage::design(672, 261));
    EXPECT_TRUE(first->getIsBoy());
    EXPECT_FALSE(second->getIsBoy());
    EXPECT_EQ(first->getBottomWear()->getPictureName(), "baby0_bottom_boy.png");
    EXPECT_EQ(second->getTopWear()->getPictureName(), "baby0_top_girl.png");
    EXPECT_FALSE(nextShown(stage));

    // The prompt fades in after 2 s and out by 5 s (1.2 s have passed in the fade).
    auto prompt = [&] {
        for (auto* s : stage.findAll<nest::Sprite>(room))
            if (s->getPictureName() == "dress_prompt.png") return s;
        return static_cast<nest::Sprite*>(nullptr);
    };
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(prompt()->getPosition(), GameStage::design(512, 384));
    EXPECT_EQ(prompt()->getOpacity(), 0);
    stage.advance(2.8); // 4.0 s into the scene: fully in
    EXPECT_EQ(prompt()->getOpacity(), 255);
    // Taps during the first 6 s do nothing, on the body or on the head.
    stage.tap(onBaby(first, Vec2(175, 150)));
    stage.tap(onBaby(second, Vec2(DressBaby::kHeadX, DressBaby::kHeadY)));
    stage.advance(1.7); // 5.7 s
    stage.tap(onBaby(first, Vec2(175, 150)));
    EXPECT_EQ(played(stage, "tap_category.mp3"), 0);
    EXPECT_EQ(room->getSelectMark(), nullptr);
    EXPECT_FALSE(nextShown(stage));
    stage.tapNext(); // hidden: nothing happens
    stage.advance(0.4); // 6.1 s: the prompt is gone and the babies listen
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(stage.contentName(), "BabyChooseScene");
    EXPECT_FALSE(nextShown(stage));
}

TEST(Dressing, TheLastTappedTwinIsDressed) {
    struct Case {
        int first, second;
        bool tapSecondLast; // else the first baby is tapped last
        bool onHead;        // the last tap lands on the head (above the body's box)
        bool dressedIsBoy;
    };
    const Case cases[] = {
        {1, 0, false, false, true},  {1, 0, true, true, false}, {0, 1, true, false, true},
        {0, 0, false, true, false},  {0, 0, true, false, false}, // same gender: the same room
        {1, 1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << c.second << " second " << c.tapSecondLast << " head " << c.onHead);
        Visit visit;
        GameStage& stage = visit.stage;
        nest::LogCapture log;
        visit.enterRoom({2, true, c.first, c.second});
        ASSERT_EQ(stage.contentName(), "BabyChooseScene");
        auto* room = static_cast<BabyChooseScene*>(stage.content());
        stage.advance(5.0); // past the 6 s of the prompt
        DressBaby* last = c.tapSecondLast ? room->getSecondBaby() : room->getFirstBaby();
        DressBaby* other = c.tapSecondLast ? room->getFirstBaby() : room->getSecondBaby();
        // The other baby first, then the one chosen: the mark moves and the last tap wins.
        stage.tap(visit.onBaby(other, Vec2(175, 150)));
        ASSERT_NE(room->getSelectMark(), nullptr);
        EXPECT_EQ(room->getSelectMark()->getParent(), other);
        EXPECT_TRUE(nextShown(stage));
        stage.tap(visit.onBaby(last, c.onHead ? Vec2(DressBaby::kHeadX, DressBaby::kHeadY + 60) : Vec2(175, 150)));
        EXPECT_EQ(played(stage, "tap_category.mp3"), 2);
        nest::Sprite* mark = room->getSelectMark();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getParent(), last);
        EXPECT_EQ(mark->getPictureName(), "dress_select.png");
        EXPECT_EQ(mark->getPosition(), Vec2(175, 544));
        EXPECT_EQ(stage.findAll<nest::Sprite>(other).size(), stage.findAll<nest::Sprite>(last).size() - 1);
        EXPECT_EQ(room->getChosenIsBoy(), c.dressedIsBoy);
        // A tap beside both babies changes nothing.
        stage.tapDesign(900, 600);
        EXPECT_EQ(room->getSelectMark()->getParent(), last);

        stage.tapNext();
        stage.settle();
        DressScene* dressing = visit.dressRoom();
        ASSERT_NE(dressing, nullptr);
        EXPECT_EQ(dressing->getIsBoy(), c.dressedIsBoy);
        EXPECT_EQ(dressing->getBaby()->getPictureName(), "baby2_body.png");
        const std::string gender = c.dressedIsBoy ? "boy" : "girl";
        EXPECT_EQ(dressing->getBaby()->getSocksWear()->getPictureName(), "baby2_sock_" + gender + ".png");
        EXPECT_TRUE(stage.failedLookups().empty());
        EXPECT_EQ(log.warnings(), std::vector<std::string>{}) << "the choice's own lines are debug lines";
    }
}

TEST(Dressing, ATapWhereTheTwinsOverlapPicksOnlyTheNearerOne) {
    // The babies' bodies overlap between their hands (design x 497 to 527).
    struct Case {
        float x;
        bool first;
    } const cases[] = {{501, true}, {511, true}, {513, false}, {525, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Visit visit;
        GameStage& stage = visit.stage;
        visit.enterRoom({0, true, 1, 0});
        ASSERT_EQ(stage.contentName(), "BabyChooseScene");
        auto* room = static_cast<BabyChooseScene*>(stage.content());
        stage.advance(5.0); // past the prompt
        stage.tapDesign(c.x, 261);
        EXPECT_EQ(played(stage, "tap_category.mp3"), 1);
        ASSERT_NE(room->getSelectMark(), nullptr);
        EXPECT_EQ(room->getSelectMark()->getParent(), c.first ? room->getFirstBaby() : room->getSecondBaby());
        EXPECT_EQ(room->getChosenIsBoy(), c.first);
    }
}

// The wardrobe is painted on the room's picture, which every shape from 4:3 to 19.5:9 shows
// unscaled around the design area: its left side is at design x 870, its top at design y 608.
TEST(Dressing, TheTwinsStandClearOfTheWardrobeOnEveryShape) {
    const float wardrobeLeft = 870;
    for (nest::Size shape : {nest::Size(1024, 768), nest::Size(1280, 720), nest::Size(1560, 720)}) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        GameStage::Setup setup;
        setup.screen = shape;
        Visit visit(setup);
        visit.enterRoom({0, true, 1, 0});
        ASSERT_EQ(visit.stage.contentName(), "BabyChooseScene");
        auto* room = static_cast<BabyChooseScene*>(visit.stage.content());
        const nest::Sprite* background = static_cast<nest::Sprite*>(room->getChildren().front());
        EXPECT_FLOAT_EQ(background->getScale(), 1.0f);
        for (DressBaby* baby : {room->getFirstBaby(), room->getSecondBaby()}) {
            ASSERT_NE(baby, nullptr);
            const nest::Rect box = screen::boxOf(baby);
            EXPECT_LT(box.getMaxX() - VisibleRect::getDesignOffset().x, wardrobeLeft);
            EXPECT_TRUE(screen::within(box, screen::visible()));
        }
    }
}

// The bunting is painted on the room's picture too: no flag of it reaches below design y 714.
TEST(Dressing, TheChosenTwinsCrownStaysUnderTheBuntingOnEveryShape) {
    const float buntingBottom = 714;
    for (nest::Size shape : {nest::Size(1024, 768), nest::Size(1280, 720), nest::Size(1560, 720)})
        for (bool second : {false, true}) {
            SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height << (second ? " second" : " first"));
            GameStage::Setup setup;
            setup.screen = shape;
            Visit visit(setup);
            visit.enterRoom({0, true, 1, 0});
            ASSERT_EQ(visit.stage.contentName(), "BabyChooseScene");
            auto* room = static_cast<BabyChooseScene*>(visit.stage.content());
            visit.stage.advance(6.5); // past the prompt
            DressBaby* baby = second ? room->getSecondBaby() : room->getFirstBaby();
            visit.stage.tap(visit.onBaby(baby, Vec2(175, 150)));
            ASSERT_NE(room->getSelectMark(), nullptr);
            EXPECT_LT(screen::boxOf(room->getSelectMark()).getMaxY(), GameStage::design(0, buntingBottom).y);
        }
}

TEST(Dressing, ASingleBabyGoesStraightToTheDressingRoomWithItsOwnGender) {
    for (int gender : {0, 1}) {
        SCOPED_TRACE(gender);
        Visit visit;
        GameStage& stage = visit.stage;
        // The second gender differs and must not matter.
        visit.enterRoom({1, false, gender, 1 - gender});
        DressScene* room = visit.dressRoom();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->getIsBoy(), gender == 1);
        EXPECT_EQ(room->getBaby()->getPosition(), GameStage::design(527, 261));
        EXPECT_EQ(room->getBaby()->getHead()->getPictureName(),
                  std::string("baby1_") + (gender ? "boy" : "girl") + "_common.png");
        EXPECT_EQ(stage.findAll<DressBaby>().size(), 1u);
    }
}

// ---------------------------------------------------------------- the dressing room

TEST_F(DressingTest, TheRoomAtRest) {
    enterRoom({0, false, 1, 0});
    DressScene* room = dressRoom();
    ASSERT_NE(room, nullptr);
    DressBaby* baby = room->getBaby();
    // The column on the left, its frame behind it, the boy's catalogue of this mother, top first.
    DragTableView* table = room->getItemTable();
    EXPECT_EQ(table->getPosition(), GameStage::design(55, 200, false, false, true, false));
    EXPECT_EQ(table->getViewSize(), nest::Size(140, 530));
    ASSERT_EQ(numberOfCells(room), 3);
    auto* cell = dynamic_cast<DragTableViewCell*>(table->cellAtIndex(0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getDataModel()->getID(), "1");
    auto* icon = dynamic_cast<nest::Sprite*>(cell->getChildByTag(DressScene::kCellIconTag));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPictureName(), "dress_boy_top.png");
    EXPECT_EQ(icon->getPosition(), Vec2(70, 90));
    nest::Rect firstCell = cell->getNodeToWorldTransform().apply(nest::Rect(0, 0, 140, 180));
    EXPECT_FLOAT_EQ(firstCell.getMaxY(), table->getViewRect().getMaxY()); // opens at the top
    bool framed = false;
    for (auto* s : stage.findAll<nest::Sprite>(room))
        if (s->getPictureName() == "leibiekuan.png")
            framed = s->getPosition() == GameStage::design(125, 450, false, false, true, false) && s->isVisible();
    EXPECT_TRUE(framed);
    // The baby in its underwear, nothing on, no ring; only Home.
    EXPECT_FALSE(baby->getTopWear()->isVisible() || baby->getBottomWear()->isVisible() ||
                 baby->getSocksWear()->isVisible());
    EXPECT_EQ(baby->getTipCircle(), nullptr);
    EXPECT_FALSE(nextShown(stage));
    // Tapping the baby does nothing here.
    stage.tap(onBaby(baby, Vec2(175, 150)));
    EXPECT_TRUE(stage.audio().playedEffects().empty());
}

TEST(Dressing, DropsGoOnWithinReachOfTheirRing) {
    struct Case {
        const char* what;
        int kind;
        float ringY;
        Vec2 offset; // of the drop from the ring, in the baby's space
        bool goesOn;
    };
    const Case cases[] = {
        {"top on its ring", DressScene::kTopId, DressScene::kTopRingY, Vec2(0, 0), true},
        {"trousers 99 points off", DressScene::kBottomId, DressScene::kBottomRingY, Vec2(99, 0), true},
        {"socks 99 points off, diagonally", DressScene::kSocksId, DressScene::kSocksRingY, Vec2(70, -70), true},
        {"top 100 points off", DressScene::kTopId, DressScene::kTopRingY, Vec2(0, 100), false},
        {"trousers on the top's ring", DressScene::kBottomId, DressScene::kBottomRingY, Vec2(0, 100.5f), false},
        {"socks on the head", DressScene::kSocksId, DressScene::kSocksRingY, Vec2(0, 390), false},
        {"top far outside the screen", DressScene::kTopId, DressScene::kTopRingY, Vec2(-5000, -5000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Visit visit;
        visit.enterRoom({1, false, 0, 0});
        DressScene* room = visit.dressRoom();
        ASSERT_NE(room, nullptr);
        DressBaby* baby = room->getBaby();
        const Vec2 ring(DressBaby::kHeadX, c.ringY);
        bool ringShown = false;
        visit.dragGarment(visit.cellOf(room, c.kind), visit.onBaby(baby, ring + c.offset), [&] {
            // While the garment is held, the point and its growing ring mark where it goes.
            nest::Sprite* circle = baby->getTipCircle();
            ringShown = circle && circle->getPictureName() == "circle.png" && circle->getPosition() == ring &&
                        baby->getTipPoint()->getPictureName() == "point.png" &&
                        baby->getTipPoint()->getPosition() == ring && baby->getTargetPoint() == ring;
        });
        EXPECT_TRUE(ringShown);
        EXPECT_EQ(baby->getTipCircle(), nullptr);
        EXPECT_EQ(baby->getTipPoint(), nullptr);
        nest::Sprite* worn = c.kind == DressScene::kTopId      ? baby->getTopWear()
                             : c.kind == DressScene::kBottomId ? baby->getBottomWear()
                                                               : baby->getSocksWear();
        EXPECT_EQ(worn->isVisible(), c.goesOn);
        EXPECT_EQ(played(visit.stage, "female_lark_great.mp3"), c.goesOn ? 1 : 0);
        EXPECT_EQ(played(visit.stage, "trash.mp3"), c.goesOn ? 0 : 1);
        // Only that kind changes, and the copy has gone from the scene.
        int wornCount = baby->getTopWear()->isVisible() + baby->getBottomWear()->isVisible() +
                        baby->getSocksWear()->isVisible();
        EXPECT_EQ(wornCount, c.goesOn ? 1 : 0);
        EXPECT_EQ(room->getItemTable()->getDraggedCopy(), nullptr);
        EXPECT_FALSE(nextShown(visit.stage));
    }
}

TEST_F(DressingTest, TheRingGrowsAgainAndAgainWhileTheGarmentIsHeld) {
    enterRoom({0, false, 0, 0});
    DressScene* room = dressRoom();
    ASSERT_NE(room, nullptr);
    DressBaby* baby = room->getBaby();
    const Vec2 from = cellOf(room, DressScene::kSocksId);
    stage.press(0, from);
    stage.frame();
    stage.move(0, from + Vec2(60, 0));
    stage.frame();
    nest::Sprite* circle = baby->getTipCircle();
    ASSERT_NE(circle, nullptr);
    EXPECT_LT(circle->getScale(), 0.01f);
    stage.advance(1.0);
    EXPECT_NEAR(circle->getScale(), 0.3f, 0.02f);
    stage.advance(0.95);
    EXPECT_NEAR(circle->getScale(), 0.6f, 0.02f);
    stage.advance(0.1); // it starts again from nothing
    EXPECT_LT(circle->getScale(), 0.05f);
    EXPECT_EQ(baby->getTipCircle(), circle);
    stage.release(0, from + Vec2(60, 0));
    stage.frame();
    EXPECT_EQ(played(stage, "trash.mp3"), 1);
}

TEST_F(DressingTest, AGarmentOfAKindAlreadyWornChangesNothing) {
    enterRoom({2, false, 1, 0});
    DressScene* room = dressRoom();
    ASSERT_NE(room, nullptr);
    dress(room, DressScene::kTopId, DressScene::kTopRingY);
    ASSERT_TRUE(room->getBaby()->getTopWear()->isVisible());
    stage.audio().clearRecords();
    bool ringShown = false;
    dragGarment(cellOf(room, DressScene::kTopId), onBaby(room->getBaby(), Vec2(DressBaby::kHeadX, 230)),
                [&] { ringShown = room->getBaby()->getTipCircle() != nullptr; });
    EXPECT_TRUE(ringShown); // the ring still shows while dragging
    EXPECT_TRUE(stage.audio().playedEffects().empty());
    EXPECT_TRUE(room->getBaby()->getTopWear()->isVisible());
    EXPECT_FALSE(room->getBaby()->getBottomWear()->isVisible());
}

TEST_F(DressingTest, SwingingBackToScrollingDropsTheGarmentWhereTheFingerIs) {
    enterRoom({0, false, 0, 0});
    DressScene* room = dressRoom();
    ASSERT_NE(room, nullptr);
    DressBaby* baby = room->getBaby();
    const Vec2 from = cellOf(room, DressScene::kTopId);
    stage.press(0, from);
    stage.frame();
    stage.move(0, from + Vec2(80, -10));
    stage.frame();
    ASSERT_NE(room->getItemTable()->getDraggedCopy(), nullptr);
    ASSERT_NE(baby->getTipCircle(), nullptr);
    // Straight below the start: the gesture turns into scrolling, far from the ring.
    stage.move(0, from + Vec2(0, -150));
    stage.frame();
    EXPECT_EQ(room->getItemTable()->getDraggedCopy(), nullptr);
    EXPECT_EQ(baby->getTipCircle(), nullptr);
    EXPECT_EQ(played(stage, "trash.mp3"), 1);
    stage.release(0, from + Vec2(0, -150));
    stage.advance(0.5);
    EXPECT_EQ(played(stage, "trash.mp3"), 1);
    EXPECT_FALSE(baby->getTopWear()->isVisible());
}


TEST_F(DressingTest, AFingerRestingOnTheColumnLetsASecondOneDragAGarment) {
    enterRoom({0, false, 1, 0});
    DressScene* room = dressRoom();
    ASSERT_NE(room, nullptr);
    DressBaby* baby = room->getBaby();
    // One finger rests on the top's cell and stays there.
    const Vec2 resting = cellOf(room, DressScene::kTopId);
    stage.press(1, resting);
    stage.frame();
    dress(room, DressScene::kBottomId, DressScene::kBottomRingY);
    EXPECT_TRUE(baby->getBottomWear()->isVisible());
    EXPECT_EQ(room->getItemTable()->getDraggedCopy(), nullptr);
    // The resting finger, which gave way, neither pulls its garment out nor scrolls when it moves.
    stage.move(1, resting + Vec2(90, 0));
    stage.frame();
    EXPECT_EQ(room->getItemTable()->getDraggedCopy(), nullptr);
    stage.release(1, resting + Vec2(90, 0));
    stage.frame();
    EXPECT_FALSE(baby->getTopWear()->isVisible());
    // The column still works for the next finger.
    dress(room, DressScene::kTopId, DressScene::kTopRingY);
    EXPECT_TRUE(baby->getTopWear()->isVisible());
}
TEST_F(DressingTest, ATouchBesideTheColumnLeavesTheRestingFingerItsGarment) {
    enterRoom({0, false, 1, 0});
    DressScene* room = dressRoom();
    ASSERT_NE(room, nullptr);
    const Vec2 from = cellOf(room, DressScene::kSocksId);
    stage.press(1, from);
    stage.frame();
    stage.press(2, GameStage::design(700, 600)); // on the wall, away from the column
    stage.frame();
    const Vec2 ring = onBaby(room->getBaby(), Vec2(DressBaby::kHeadX, DressScene::kSocksRingY));
    for (int i = 1; i <= 20; ++i) {
        stage.move(1, from + (ring - from) * (float(i) / 20));
        stage.frame();
    }
    stage.release(1, ring);
    stage.release(2, GameStage::design(700, 600));
    stage.frame();
    EXPECT_TRUE(room->getBaby()->getSocksWear()->isVisible());
}

TEST_F(DressingTest, ACancelledDragTakesTheRingAway) {
    enterRoom({1, false, 1, 1});
    DressScene* room = dressRoom();
    ASSERT_NE(room, nullptr);
    const Vec2 from = cellOf(room, DressScene::kBottomId);
    const Vec2 ring = onBaby(room->getBaby(), Vec2(DressBaby::kHeadX, DressScene::kBottomRingY));
    stage.press(0, from);
    stage.frame();
    stage.move(0, ring);
    stage.frame();
    ASSERT_NE(room->getBaby()->getTipCircle(), nullptr);
    stage.enterBackground();
    stage.cancel(0, ring);
    stage.enterForeground();
    stage.frame();
    EXPECT_EQ(room->getBaby()->getTipCircle(), nullptr);
    EXPECT_EQ(room->getItemTable()->getDraggedCopy(), nullptr);
    // The finger was on the ring: the garment goes on.
    EXPECT_TRUE(room->getBaby()->getBottomWear()->isVisible());
}

TEST_F(DressingTest, AnItemOfNoKnownKindShowsNoRingAndNeverGoesOn) {
    enterRoom({0, false, 0, 0});
    DressScene* room = dressRoom();
    ASSERT_NE(room, nullptr);
    DressBaby* baby = room->getBaby();
    for (const char* id : {"3", "-1", "", "1x"}) {
        SCOPED_TRACE(id);
        nest::RefPtr<DataModel> odd(DataModel::create());
        odd->setID(id);
        const Vec2 onTop = onBaby(baby, Vec2(DressBaby::kHeadX, DressScene::kTopRingY));
        room->TableCellTouchBeginCallback(nullptr, onTop, odd.get());
        EXPECT_EQ(baby->getTipCircle(), nullptr);
        room->TableCellDragEndCallback(nullptr, onTop, odd.get());
        EXPECT_FALSE(baby->getTopWear()->isVisible() || baby->getBottomWear()->isVisible() ||
                     baby->getSocksWear()->isVisible());
        EXPECT_EQ(played(stage, "female_lark_great.mp3"), 0);
    }
}

TEST_F(DressingTest, FullyDressedLocksTheColumnAndOffersNext) {
    enterRoom({0, false, 0, 1});
    DressScene* room = dressRoom();
    ASSERT_NE(room, nullptr);
    DressBaby* baby = room->getBaby();
    // Socks first, then the top: still not dressed, no Next.
    dress(room, DressScene::kSocksId, DressScene::kSocksRingY);
    dress(room, DressScene::kTopId, DressScene::kTopRingY);
    EXPECT_FALSE(baby->isAllDecorateVisible());
    EXPECT_FALSE(nextShown(stage));
    EXPECT_TRUE(room->getItemTable()->isEnable());
    dress(room, DressScene::kBottomId, DressScene::kBottomRingY);
    EXPECT_TRUE(baby->isAllDecorateVisible());
    EXPECT_EQ(played(stage, "female_lark_great.mp3"), 3);
    EXPECT_FALSE(room->getItemTable()->isEnable());
    EXPECT_TRUE(nextShown(stage));
    // The locked column neither lets garments out nor scrolls.
    stage.audio().clearRecords();
    const Vec2 offset = room->getItemTable()->getContentOffset();
    bool copyOut = true;
    dragGarment(cellOf(room, DressScene::kTopId), GameStage::design(527, 300),
                [&] { copyOut = room->getItemTable()->getDraggedCopy() != nullptr || baby->getTipCircle(); });
    EXPECT_FALSE(copyOut);
    stage.drag(cellOf(room, DressScene::kTopId), cellOf(room, DressScene::kTopId) + Vec2(0, 200), 0.3);
    stage.advance(0.5);
    EXPECT_EQ(room->getItemTable()->getContentOffset(), offset);
    EXPECT_TRUE(stage.audio().playedEffects().empty());
}

// ---------------------------------------------------------------- end to end

TEST(Dressing, PlayedThroughToTheRaceForEachMotherAndForTwins) {
    struct Case {
        Family family;
        bool tapSecond;
    };
    const Case cases[] = {{{0, false, 1, 0}, false}, {{1, false, 0, 1}, false}, {{2, false, 1, 1}, false},
                          {{1, true, 1, 0}, true},   {{0, true, 0, 1}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mother " << c.family.mother << (c.family.twins ? " twins" : ""));
        Visit visit;
        GameStage& stage = visit.stage;
        visit.enterRoom(c.family);
        bool boy = c.family.first != 0;
        if (c.family.twins) {
            ASSERT_EQ(stage.contentName(), "BabyChooseScene");
            auto* choice = static_cast<BabyChooseScene*>(stage.content());
            stage.advance(5.0);
            DressBaby* pick = c.tapSecond ? choice->getSecondBaby() : choice->getFirstBaby();
            stage.tap(nest::Stage::worldPosition(pick->getHead()));
            boy = (c.tapSecond ? c.family.second : c.family.first) != 0;
            stage.tapNext();
            stage.settle();
        }
        DressScene* room = visit.dressRoom();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->getIsBoy(), boy);
        // A child's first try misses; then top, trousers, socks.
        visit.dragGarment(visit.cellOf(room, DressScene::kTopId), GameStage::design(800, 600));
        visit.dressFully(room);
        ASSERT_TRUE(room->getBaby()->isAllDecorateVisible());
        EXPECT_EQ(played(stage, "trash.mp3"), 1);
        stage.advance(2.0);
        stage.tapNext();
        stage.settle();
        // On to the race.
        EXPECT_EQ(stage.contentName(), "RaceGameScene");
        EXPECT_TRUE(stage.failedLookups().empty());
    }
}

} // namespace
