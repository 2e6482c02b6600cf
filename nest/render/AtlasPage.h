// Space on one atlas page, handed out in shelves: a region goes on the first shelf that is tall
// enough and has room left, else on a new shelf below. Regions are never moved; the page is
// freed as a whole when none of its pictures is used any more.
#pragma once

#include <optional>
#include <vector>

namespace nest {

class AtlasPage {
public:
    struct Region {
        int x = 0, y = 0;
    };
    AtlasPage(int width, int height) : width_(width), height_(height) {}

    // A free w x h region, or nothing if the page is too full.
    std::optional<Region> allocate(int w, int h);
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_;
    int nextShelfY_ = 0;
    std::vector<Shelf> shelves_;
};

} // namespace nest
