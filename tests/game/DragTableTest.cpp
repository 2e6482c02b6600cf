// The drag-out table: which gestures scroll and which pull a copy out, what the scene hears,
// and the copy's life. A column of 150 x 150 cells in a 155 x 520 view at (45, 205).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nest/io/FileUtils.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Layer.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"
#include "nest/testing/Stage.h"
#include "widgets/DataModel.h"
#include "widgets/DragTableView.h"
#include "widgets/DragTableViewCell.h"
#include "widgets/TableCellDragEndDelegate.h"

using nest::Vec2;

namespace {

struct Heard {
    enum Kind { Begin, End } kind;
    bool withCopy;
    bool copyOnStage; // the copy was still in the scene when the call came
    Vec2 copyAt;
    Vec2 location;
    std::string itemId;
};

class Table : public nest::TableViewDataSource, public TableCellDragEndDelegate {
public:
    explicit Table(int cells) {
        nest::FileUtils::getInstance().addSearchPath("Images/4eat");
        for (int i = 0; i < cells; ++i) {
            DataModel* item = DataModel::create();
            item->setID(std::to_string(i));
            item->setImageName("frame_food_" + std::to_string(i % 8 + 1) + ".png");
            items.pushBack(item);
        }
        scene = nest::Scene::create();
        layer = nest::Layer::create();
        scene->addChild(layer);
        table = DragTableView::create(this, nest::Size(155, 520));
        table->setPosition(45, 205);
        table->setTableCellDragEndDelegate(this);
        layer->addChild(table);
        nest::Director::getInstance().runWithScene(scene);
        stage.frame();
    }

    nest::Size cellSizeForTable(nest::TableView*) override { return nest::Size(150, 150); }
    nest::TableViewCell* tableCellAtIndex(nest::TableView* view, long idx) override {
        static_cast<DragTableView*>(view)->setTableViewCellType(type);
        return DragTableViewCell::create(items.at(size_t(idx)));
    }
    long numberOfCellsInTableView(nest::TableView*) override { return long(items.size()); }

    void TableCellDragEndCallback(nest::Sprite* copy, Vec2 location, DataModel* item) override {
        heard.push_back({Heard::End, copy != nullptr, copy && copy->getParent() == layer,
                         copy ? copy->getPosition() : Vec2(), location, item ? item->getID() : ""});
    }
    void TableCellTouchBeginCallback(nest::Sprite* copy, Vec2 location, DataModel* item) override {
        heard.push_back({Heard::Begin, copy != nullptr, false, Vec2(), location, item ? item->getID() : ""});
    }

    // Press at `from`, then one move to each point, one frame apart.
    void gesture(Vec2 from, const std::vector<Vec2>& moves) {
        stage.press(0, from);
        stage.frame();
        for (Vec2 p : moves) {
            stage.move(0, p);
            stage.frame();
        }
    }
    // Sprites in the layer other than the table: the dragged copy.
    std::vector<nest::Sprite*> copies() const {
        std::vector<nest::Sprite*> out;
        for (nest::Node* child : layer->getChildren())
            if (auto* s = dynamic_cast<nest::Sprite*>(child)) out.push_back(s);
        return out;
    }
    float offsetY() const { return table->getContentOffset().y; }

    nest::Stage stage{[] {
        nest::Stage::Options o;
        o.resourceRoot = NEST_RESOURCES_DIR;
        return o;
    }()};
    nest::Vector<DataModel> items;
    nest::Scene* scene = nullptr;
    nest::Layer* layer = nullptr;
    DragTableView* table = nullptr;
    DragTableView::CellType type = DragTableView::CellTypeDrag;
    std::vector<Heard> heard;
};

// The centre of the top cell (cell 0) on screen.
const Vec2 kTopCell(45 + 75, 205 + 520 - 75);

} // namespace

TEST(DragTable, SidewaysPullsACopyAtOnceThatFollowsAndIsDroppedOnLift) {
    Table t(8);
    float offset = t.offsetY();
    Vec2 a = kTopCell + Vec2(40, 0), b = kTopCell + Vec2(300, -100);
    t.gesture(kTopCell, {a});
    ASSERT_EQ(t.copies().size(), 1u);
    EXPECT_EQ(t.copies()[0]->getPictureName(), "frame_food_1.png");
    EXPECT_TRUE(t.copies()[0]->getPosition().fuzzyEquals(a, 0.01f));
    ASSERT_EQ(t.heard.size(), 1u);
    EXPECT_EQ(t.heard[0].kind, Heard::Begin);
    EXPECT_FALSE(t.heard[0].withCopy); // the start hears no copy
    EXPECT_EQ(t.heard[0].itemId, "0");

    t.stage.move(0, b);
    t.stage.frame();
    EXPECT_TRUE(t.copies()[0]->getPosition().fuzzyEquals(b, 0.01f));
    EXPECT_FLOAT_EQ(t.offsetY(), offset); // dragging never scrolls

    t.stage.release(0, b);
    t.stage.frame();
    ASSERT_EQ(t.heard.size(), 2u);
    EXPECT_EQ(t.heard[1].kind, Heard::End);
    EXPECT_TRUE(t.heard[1].withCopy);
    EXPECT_TRUE(t.heard[1].copyOnStage);
    EXPECT_TRUE(t.heard[1].copyAt.fuzzyEquals(b, 0.01f));
    EXPECT_TRUE(t.heard[1].location.fuzzyEquals(b, 0.01f));
    EXPECT_EQ(t.heard[1].itemId, "0");
    EXPECT_TRUE(t.copies().empty());
}

TEST(DragTable, AngleFromTheStartDecidesBetweenScrollingAndDragging) {
    struct Case {
        Vec2 move;
        bool drags;
    };
    // 0.2 rad from the vertical is about 11.5 degrees: tan(0.2) * 100 = 20.3.
    const Case cases[] = {
        {{0, 100}, false}, {{19, 100}, false}, {{-19, 100}, false}, {{22, 100}, true},
        {{-22, -100}, true}, {{100, 0}, true},  {{-60, 0}, true},   {{10, -100}, false},
    };
    for (const Case& c : cases) {
        Table t(8);
        // Start low in the view so an upward move stays over the table.
        Vec2 start(120, 300);
        float offset = t.offsetY();
        std::vector<Vec2> steps;
        for (int i = 1; i <= 5; ++i) steps.push_back(start + c.move * (float(i) / 5));
        t.gesture(start, steps);
        EXPECT_EQ(t.copies().size(), c.drags ? 1u : 0u) << c.move.x << "," << c.move.y;
        if (!c.drags) {
            EXPECT_NE(t.offsetY(), offset) << c.move.x << "," << c.move.y << " should scroll";
        }
        t.stage.release(0, steps.back());
        t.stage.frame();
        EXPECT_TRUE(t.copies().empty());
    }
}

TEST(DragTable, SwingingBackToTheVerticalDropsTheCopyAndScrolls) {
    Table t(8);
    Vec2 side = kTopCell + Vec2(60, 0);
    t.gesture(kTopCell, {side});
    ASSERT_EQ(t.copies().size(), 1u);
    float offset = t.offsetY();
    // 60 across and 400 down from the start: within 0.2 rad of the vertical.
    Vec2 back = kTopCell + Vec2(60, -400);
    t.stage.move(0, back);
    t.stage.frame();
    EXPECT_TRUE(t.copies().empty());
    ASSERT_EQ(t.heard.size(), 2u);
    EXPECT_EQ(t.heard[1].kind, Heard::End);
    EXPECT_FALSE(t.heard[1].withCopy);
    EXPECT_EQ(t.heard[1].itemId, "0");
    EXPECT_NE(t.offsetY(), offset);
    // Going sideways again does not bring a copy back, and lifting reports nothing more.
    t.stage.move(0, kTopCell + Vec2(300, -400));
    t.stage.frame();
    t.stage.release(0, kTopCell + Vec2(300, -400));
    t.stage.frame();
    EXPECT_TRUE(t.copies().empty());
    EXPECT_EQ(t.heard.size(), 2u);
}

TEST(DragTable, CancelledDragEndsLikeASwingBack) {
    Table t(8);
    t.gesture(kTopCell, {kTopCell + Vec2(80, 0)});
    ASSERT_EQ(t.copies().size(), 1u);
    t.stage.cancel(0, kTopCell + Vec2(80, 0));
    t.stage.frame();
    EXPECT_TRUE(t.copies().empty());
    ASSERT_EQ(t.heard.size(), 2u);
    EXPECT_FALSE(t.heard[1].withCopy);
    // The next gesture starts afresh.
    t.gesture(kTopCell, {kTopCell + Vec2(80, 0)});
    EXPECT_EQ(t.copies().size(), 1u);
}

TEST(DragTable, DisabledTableNeitherScrollsNorDrags) {
    Table t(8);
    t.table->setEnable(false);
    float offset = t.offsetY();
    t.gesture(kTopCell, {kTopCell + Vec2(100, 0)});
    t.stage.release(0, kTopCell + Vec2(100, 0));
    t.gesture(Vec2(120, 300), {Vec2(120, 350), Vec2(120, 400)});
    t.stage.release(0, Vec2(120, 400));
    t.stage.frame();
    EXPECT_TRUE(t.copies().empty());
    EXPECT_TRUE(t.heard.empty());
    EXPECT_FLOAT_EQ(t.offsetY(), offset);
}

TEST(DragTable, GestureOffEveryCellNeverMakesACopy) {
    Table t(2); // two cells at the top, empty view below them
    const Vec2 starts[] = {
        {45 + 152, 205 + 520 - 75}, // the strip beside the cells, inside the view
        {120, 250},                 // below the last cell
        {400, 600},                 // beside the table
    };
    for (Vec2 s : starts) {
        t.gesture(s, {s + Vec2(50, 0), s + Vec2(150, 0)});
        t.stage.release(0, s + Vec2(150, 0));
        t.stage.frame();
    }
    EXPECT_TRUE(t.copies().empty());
    EXPECT_TRUE(t.heard.empty());
}

TEST(DragTable, PlainTableOnlyScrolls) {
    Table t(8);
    t.type = DragTableView::CellTypePlain;
    t.table->reloadData();
    t.gesture(kTopCell, {kTopCell + Vec2(100, 0)});
    t.stage.release(0, kTopCell + Vec2(100, 0));
    t.stage.frame();
    EXPECT_TRUE(t.copies().empty());
    EXPECT_TRUE(t.heard.empty());
}
