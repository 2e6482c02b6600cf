// Shelf packing.
#include "nest/render/AtlasPage.h"

namespace nest {

std::optional<AtlasPage::Region> AtlasPage::allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // The best shelf wastes the least height.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= h && s.used + w <= width_ && (!best || s.height < best->height)) best = &s;
    // A much taller shelf would waste its height on a flat picture: open a new one if there is room.
    if (best && best->height > h * 2 && nextShelfY_ + h <= height_) best = nullptr;
    if (!best) {
        if (nextShelfY_ + h > height_) return std::nullopt;
        shelves_.push_back({nextShelfY_, h, 0});
        nextShelfY_ += h;
        best = &shelves_.back();
    }
    Region r{best->used, best->y};
    best->used += w;
    return r;
}

} // namespace nest
