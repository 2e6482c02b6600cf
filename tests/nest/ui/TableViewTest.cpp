// Table views: top-down layout, reuse, the touched cell, drag scrolling with bounce and inertia.
#include <gtest/gtest.h>

#include <cmath>

#include "nest/ui/TableView.h"
#include "tests/nest/ui/UiStage.h"

using namespace nest;
using nest::uitest::UiStage;

namespace {

// 20 cells of 100 × 50 in a 100 × 200 view at (100, 100): four cells in view.
struct TableFixture : ::testing::Test, TableViewDataSource, TableViewDelegate {
    UiStage stage;
    TableView* table = nullptr;
    // Read through the data source, so a change shows only after reloadData.
    long cells = 20;
    // Cells newly created against cells taken back from the table; together they count the times
    // the table asked for a cell.
    int made = 0, reused = 0;
    std::vector<long> touched;

    Size tableCellSizeForIndex(TableView*, long) override { return Size(100, 50); }
    long numberOfCellsInTableView(TableView*) override { return cells; }
    TableViewCell* tableCellAtIndex(TableView* t, long) override {
        // Asks for a spare cell first and creates one only when there is none; without this,
        // scrolling would never reuse a cell. The index is not set here: the table gives the cell
        // its index.
        if (TableViewCell* c = t->dequeueCell()) {
            ++reused;
            return c;
        }
        ++made;
        return TableViewCell::create();
    }
    // Keeps the index and not the cell, since a cell may stand for another index once it is
    // reused.
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    void SetUp() override {
        table = TableView::create(this, Size(100, 200));
        table->setDelegate(this);
        table->setPosition(Vec2(100, 100));
        table->reloadData();
        stage.scene->addChild(table);
    }
    // World y of the top of a cell.
    float cellTop(long idx) const { return table->cellAtIndex(idx)->convertToWorldSpace(Vec2(0, 50)).y; }
};

} // namespace

TEST_F(TableFixture, LaysCellsOutFromTheTopAndMakesOnlyThoseInView) {
    EXPECT_EQ(table->getContainerSize(), Size(100, 1000));
    // 200 high over 50 a cell gives exactly four; cell 4, which only touches the lower edge, must
    // not be made.
    EXPECT_EQ(made, 4);
    for (long i = 0; i < 4; ++i) {
        ASSERT_NE(table->cellAtIndex(i), nullptr);
        // The view spans y 100 to 300, so the tops lie at 300, 250, 200 and 150.
        EXPECT_FLOAT_EQ(cellTop(i), 300 - 50 * float(i));
    }
    EXPECT_EQ(table->cellAtIndex(4), nullptr);
    EXPECT_EQ(table->indexAtPoint(Vec2(150, 290)), 0);
    // 190 below the top of the view: 190 / 50 falls in cell 3.
    EXPECT_EQ(table->indexAtPoint(Vec2(150, 110)), 3);
    // Right of the view, which ends at x 200.
    EXPECT_EQ(table->indexAtPoint(Vec2(250, 290)), -1);
}

TEST_F(TableFixture, ScrolledOutCellsAreReused) {
    // From -800 to -700: the content moves up and cells 2 to 5 come into view.
    table->setContentOffset(Vec2(0, table->getContentOffset().y + 100)); // two cells up
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    ASSERT_NE(table->cellAtIndex(5), nullptr);
    EXPECT_FLOAT_EQ(cellTop(2), 300);
    EXPECT_EQ(made, 4);
    // Cells 0 and 1 left the view and were handed out again for 4 and 5, so nothing new was made.
    EXPECT_EQ(reused, 2);
    // Fewer cells than fit: they sit at the top, the rest is empty.
    cells = 2;
    table->reloadData();
    EXPECT_FLOAT_EQ(cellTop(0), 300);
    // The two cells fill y 200 to 300, so this point is inside the view but on no cell.
    EXPECT_EQ(table->indexAtPoint(Vec2(150, 150)), -1);
    EXPECT_EQ(made, 4);
}

TEST_F(TableFixture, TapTellsTheTouchedCellButAScrollDoesNot) {
    stage.press(0, Vec2(150, 240)); // cell 1
    ASSERT_NE(table->getTouchedCell(), nullptr);
    EXPECT_EQ(table->getTouchedCell()->getIdx(), 1);
    stage.release(0, Vec2(150, 240));
    EXPECT_EQ(touched, std::vector<long>{1});
    stage.drag(Vec2(150, 240), Vec2(150, 300), 0.2);
    // Still only the entry from the tap: the drag started on cell 1 as well but added nothing.
    EXPECT_EQ(touched, std::vector<long>{1});
    EXPECT_EQ(table->getTouchedCell(), nullptr);
    // A touch outside the view is not the table's.
    stage.press(1, Vec2(50, 240));
    EXPECT_FALSE(table->isDragging());
    stage.release(1, Vec2(50, 240));
}

TEST_F(TableFixture, DragPastTheTopBouncesBackIntoRange) {
    // The view's height less the content's: 200 - 1000 = -800.
    const float top = table->minContainerOffset().y; // -800: cell 0 at the top
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top);
    stage.press(0, Vec2(150, 150));
    // Pulls down by 100 in ten steps, ending at y 50, below the view's lower edge at 100, so the
    // drag has to go on outside the view.
    for (int i = 1; i <= 10; ++i) stage.move(0, Vec2(150, 150 - 10.0f * float(i)));
    // Following the finger all the way would give -900; the check at -880 leaves 20 of slack.
    EXPECT_LT(table->getContentOffset().y, top - 80) << "dragging may go past the end";
    stage.release(0, Vec2(150, 50));
    stage.advance(1.0);
    // Compared as equal floats, so the bounce has to land on the limit and not just come near it.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top);
    EXPECT_FALSE(table->isDecelerating());
    EXPECT_NE(table->cellAtIndex(0), nullptr);
}

TEST_F(TableFixture, FlickGlidesOnAndComesToRest) {
    const float top = table->minContainerOffset().y;
    stage.press(0, Vec2(150, 110));
    for (int i = 1; i <= 5; ++i) {
        stage.move(0, Vec2(150, 110 + 15.0f * float(i)));
        // A frame after each move lets time pass between them, so the drag has a speed: 15 units a
        // frame.
        stage.frame();
    }
    float atRelease = table->getContentOffset().y;
    // The same point as the last move, 110 + 75, so lifting the finger adds no movement of its
    // own.
    stage.release(0, Vec2(150, 185));
    stage.frame();
    EXPECT_TRUE(table->isDecelerating());
    stage.advance(3.0);
    EXPECT_FALSE(table->isDecelerating());
    float rest = table->getContentOffset().y;
    EXPECT_GT(rest, atRelease + 100) << "inertia carried it on";
    // An offset of 0 shows the last cell at the bottom, so the glide has to end between -800 and
    // 0.
    EXPECT_LE(rest, 0);
    EXPECT_GE(rest, top);
    stage.advance(0.5);
    // Once at rest the content must not creep on.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, rest);
}

TEST_F(TableFixture, AFingerThatRestsBeforeLiftingThrowsNothing) {
    stage.press(0, Vec2(150, 110));
    for (int i = 1; i <= 5; ++i) {
        stage.move(0, Vec2(150, 110 + 15.0f * float(i)));
        stage.frame();
    }
    // The moves are those of the flick test, so only this pause differs: the speed they built up
    // must no longer count at release.
    stage.advance(0.3); // held still
    float atRelease = table->getContentOffset().y;
    stage.release(0, Vec2(150, 185));
    stage.advance(1.0);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, atRelease);
}

TEST_F(TableFixture, AnimatedOffsetMovesTheContainerAndTellsTheDelegate) {
    struct Counter : ScrollViewDelegate {
        int calls = 0;
        void scrollViewDidScroll(ScrollView*) override { ++calls; }
    } counter;
    auto* view = ScrollView::create(Size(135, 20));
    view->setDirection(ScrollView::Direction::Horizontal);
    view->setContentSize(Size(300, 20));
    view->setDelegate(&counter);
    stage.scene->addChild(view);
    // 135 - 300 = -165, the offset that shows the right end of the content.
    EXPECT_FLOAT_EQ(view->minContainerOffset().x, -165);
    view->setContentOffsetInDuration(Vec2(view->minContainerOffset().x, 0), 1.0f);
    stage.advance(0.5);
    // Half of the way after half of the time; the slack of 3 is about one frame's movement, 165 /
    // 60 = 2.75.
    EXPECT_NEAR(view->getContentOffset().x, -82.5, 3);
    stage.advance(0.6);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -165);
    // One second is about 60 frames, and the delegate should be told on nearly every one of them.
    EXPECT_GE(counter.calls, 50);
    // The counter ends with this test body, while the fixture's stage and the view in it live on,
    // so the view must let go of it first.
    view->setDelegate(nullptr);
}
