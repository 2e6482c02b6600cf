// Which pixels a frame must redraw. Everything a frame draws is listed as items (a signature of
// what was drawn and how, and the pixels it may touch); comparing a frame's items with the last
// frame's, in drawing order, gives the pixels where the two frames can differ, merged into a
// few rectangles.
//
// A pixel shows the result of the items that touch it, in order. Items matched between the two
// frames keep their order and their signature, so wherever only matched items touch, nothing
// changed; every item without an equal partner (moved, recoloured, added, removed, reordered)
// adds its old and new pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nest {

// Framebuffer pixels [x0, x1) x [y0, y1), origin bottom left.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
    bool intersects(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelBox united(const PixelBox& o) const;
    PixelBox intersected(const PixelBox& o) const;
    bool operator==(const PixelBox&) const = default;
};

struct DrawnItem {
    uint64_t signature; // what is drawn and how, including the clip it is drawn in
    uint32_t texture;   // the texture it samples (0: none), whose pixels may change under it
    PixelBox bounds;    // every pixel it may touch
};

// The pixels where `after` may differ from `before`, before merging. Items sampling a texture in
// `rewritten` (sorted) count as changed whatever their signature.
std::vector<PixelBox> changedPixels(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after,
                                    const std::vector<uint32_t>& rewritten);

// At most `most` rectangles covering every given box, inside `screen`: boxes that overlap or lie
// close merge, and when what is left covers most of the screen it becomes the whole screen
// (one pass over everything is cheaper than several that add up to nearly as much).
std::vector<PixelBox> mergeDamage(std::vector<PixelBox> boxes, const PixelBox& screen, size_t most = 6);

// A 64-bit running hash for signatures.
inline uint64_t hashBytes(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}
inline uint64_t hashMix(uint64_t h, uint64_t value) { return hashBytes(h, &value, sizeof value); }
constexpr uint64_t kHashSeed = 0xcbf29ce484222325ull;

} // namespace nest
