// Matching two frames' items in order, and merging the pixels that differ.
#include "nest/render/FrameDamage.h"

#include <algorithm>

namespace nest {

PixelBox PixelBox::united(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::intersected(const PixelBox& o) const {
    PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelBox{} : r;
}

std::vector<PixelBox> changedPixels(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after,
                                    const std::vector<uint32_t>& rewritten) {
    // How far ahead a run of added or removed items is looked for before two items count as
    // changed in place: a node added or removed is a handful of items.
    constexpr size_t kLookAhead = 48;
    std::vector<PixelBox> out;
    auto add = [&](const DrawnItem& item) {
        if (!item.bounds.empty()) out.push_back(item.bounds);
    };
    auto isRewritten = [&](const DrawnItem& item) {
        return item.texture && std::binary_search(rewritten.begin(), rewritten.end(), item.texture);
    };
    const size_t n = before.size(), m = after.size();
    size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (before[i].signature == after[j].signature) {
            if (isRewritten(after[j])) add(after[j]);
            ++i, ++j;
            continue;
        }
        // Added items (after[j..j+d) before a match of before[i]) or removed ones, nearest first.
        bool resynced = false;
        for (size_t d = 1; d <= kLookAhead && !resynced; ++d) {
            if (j + d < m && after[j + d].signature == before[i].signature) {
                for (size_t k = j; k < j + d; ++k) add(after[k]);
                j += d;
                resynced = true;
            } else if (i + d < n && before[i + d].signature == after[j].signature) {
                for (size_t k = i; k < i + d; ++k) add(before[k]);
                i += d;
                resynced = true;
            }
        }
        if (!resynced) {
            add(before[i++]);
            add(after[j++]);
        }
    }
    for (; i < n; ++i) add(before[i]);
    for (; j < m; ++j) add(after[j]);
    return out;
}

std::vector<PixelBox> mergeDamage(std::vector<PixelBox> boxes, const PixelBox& screen, size_t most) {
    std::vector<PixelBox> merged;
    for (const PixelBox& b : boxes)
        if (PixelBox c = b.intersected(screen); !c.empty()) merged.push_back(c);
    if (merged.empty()) return merged;
    // Hundreds of boxes (a scene's every item moving) would make the pairing below slow, and
    // they cover the screen anyway.
    if (merged.size() > 256) return {screen};
    // Two boxes merge when their union wastes little: a pass per box costs a draw of every item
    // over it, so nearby boxes are cheaper as one. Boxes that overlap may stay apart (their common
    // pixels are drawn twice, the same both times) when the box around both would draw far more:
    // two balloons passing each other, a long string across a picture.
    constexpr long kSlack = 32 * 32;
    auto waste = [](const PixelBox& a, const PixelBox& b) { return a.united(b).area() - a.area() - b.area(); };
    for (bool again = true; again;) {
        again = false;
        for (size_t a = 0; a < merged.size(); ++a)
            for (size_t b = a + 1; b < merged.size(); ++b)
                if (waste(merged[a], merged[b]) <= kSlack) {
                    merged[a] = merged[a].united(merged[b]);
                    merged.erase(merged.begin() + long(b));
                    again = true;
                    --b;
                }
    }
    while (merged.size() > most) {
        size_t bestA = 0, bestB = 1;
        long best = waste(merged[0], merged[1]);
        for (size_t a = 0; a < merged.size(); ++a)
            for (size_t b = a + 1; b < merged.size(); ++b)
                if (long w = waste(merged[a], merged[b]); w < best) best = w, bestA = a, bestB = b;
        merged[bestA] = merged[bestA].united(merged[bestB]);
        merged.erase(merged.begin() + long(bestB));
    }
    long total = 0;
    for (const PixelBox& b : merged) total += b.area();
    if (total * 3 >= screen.area() * 2) return {screen};
    return merged;
}

} // namespace nest
