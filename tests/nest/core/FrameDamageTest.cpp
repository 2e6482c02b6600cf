// Which pixels differ between two frames' lists of drawn items, and how they merge into a few
// rectangles.
#include <gtest/gtest.h>

#include <vector>

#include "nest/render/FrameDamage.h"

using namespace nest;

namespace {

DrawnItem item(uint64_t signature, int x, int y, int w = 10, int h = 10, uint32_t texture = 0) {
    return DrawnItem{signature, texture, PixelBox{x, y, x + w, y + h}};
}

// A row of distinct items, 20 pixels apart.
std::vector<DrawnItem> row(int count) {
    std::vector<DrawnItem> items;
    for (int i = 0; i < count; ++i) items.push_back(item(uint64_t(100 + i), 20 * i, 0));
    return items;
}

PixelBox bounds(const std::vector<PixelBox>& boxes) {
    PixelBox all;
    for (const PixelBox& b : boxes) all = all.united(b);
    return all;
}

} // namespace

TEST(FrameDamage, OnlyWhatChangedAddedOrWentAwayIsDamaged) {
    const std::vector<DrawnItem> before = row(30);
    EXPECT_TRUE(changedPixels(before, before, {}).empty());

    struct Case {
        const char* name;
        std::vector<DrawnItem> after;
        PixelBox damaged; // the union of what must be redrawn
    };
    std::vector<DrawnItem> moved = before, added = before, removed = before, swapped = before;
    moved[5] = item(999, 105, 3); // old at x 100, new at 105
    added.insert(added.begin() + 12, item(999, 500, 40));
    removed.erase(removed.begin() + 20);
    std::swap(swapped[7], swapped[8]);
    const Case cases[] = {
        {"moved", moved, PixelBox{100, 0, 115, 13}},
        {"added in the middle", added, PixelBox{500, 40, 510, 50}},
        {"removed from the middle", removed, PixelBox{400, 0, 410, 10}},
        // The one drawn out of turn (they do not overlap: the other keeps its pixels).
        {"two drawn in the other order", swapped, PixelBox{160, 0, 170, 10}},
    };
    for (const Case& c : cases) {
        std::vector<PixelBox> damage = changedPixels(before, c.after, {});
        EXPECT_EQ(bounds(damage), c.damaged) << c.name;
    }
    // Everything gone, and everything new.
    EXPECT_EQ(bounds(changedPixels(before, {}, {})), (PixelBox{0, 0, 590, 10}));
    EXPECT_EQ(bounds(changedPixels({}, before, {})), (PixelBox{0, 0, 590, 10}));
}

TEST(FrameDamage, ItemsOfARewrittenTextureAreDamagedEvenUnchanged) {
    std::vector<DrawnItem> frame = row(5);
    frame[1].texture = 7;
    frame[3].texture = 9;
    EXPECT_EQ(bounds(changedPixels(frame, frame, {7})), (PixelBox{20, 0, 30, 10}));
    EXPECT_EQ(bounds(changedPixels(frame, frame, {3, 9})), (PixelBox{60, 0, 70, 10}));
}

TEST(FrameDamage, ManyBoxesMergeIntoAFewThatCoverThemAll) {
    const PixelBox screen{0, 0, 1024, 768};
    std::vector<PixelBox> boxes;
    for (int i = 0; i < 200; ++i) boxes.push_back(PixelBox{(i * 97) % 1000, (i * 61) % 740, 0, 0});
    for (PixelBox& b : boxes) b.x1 = b.x0 + 8, b.y1 = b.y0 + 8;
    // Scattered over the whole screen, they cover too much of it in a few rectangles: one pass.
    EXPECT_EQ(mergeDamage(boxes, screen), std::vector<PixelBox>{screen});

    // Two clusters far apart stay two; the boxes of each become one.
    std::vector<PixelBox> clusters;
    for (int i = 0; i < 20; ++i) {
        clusters.push_back(PixelBox{10 + i * 3, 10, 20 + i * 3, 20});
        clusters.push_back(PixelBox{900, 700 - i * 2, 910, 710 - i * 2});
    }
    std::vector<PixelBox> merged = mergeDamage(clusters, screen);
    ASSERT_EQ(merged.size(), 2u);
    for (const PixelBox& b : clusters) {
        bool covered = false;
        for (const PixelBox& m : merged) covered |= m.united(b) == m;
        EXPECT_TRUE(covered);
    }
    EXPECT_LT(merged[0].area() + merged[1].area(), 2000);

    // Boxes that cross stay apart when the box around both would draw far more than the two.
    const PixelBox across{100, 100, 500, 120}, down{100, 100, 120, 500};
    EXPECT_EQ(mergeDamage({across, down}, screen), (std::vector<PixelBox>{across, down}));
    // One over most of another becomes one.
    EXPECT_EQ(mergeDamage({PixelBox{0, 0, 100, 100}, PixelBox{10, 10, 105, 100}}, screen),
              std::vector<PixelBox>{(PixelBox{0, 0, 105, 100})});

    // Never more than asked for; what lies off the screen is cut away.
    std::vector<PixelBox> spread;
    for (int i = 0; i < 10; ++i) spread.push_back(PixelBox{i * 100, (i % 2) * 700, i * 100 + 4, (i % 2) * 700 + 4});
    EXPECT_LE(mergeDamage(spread, screen, 3).size(), 3u);
    EXPECT_EQ(mergeDamage({PixelBox{1000, 760, 1100, 800}}, screen), std::vector<PixelBox>{(PixelBox{1000, 760, 1024, 768})});
    EXPECT_TRUE(mergeDamage({PixelBox{2000, 0, 2100, 10}}, screen).empty());
}
