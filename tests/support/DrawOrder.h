// The order in which a scene's sprites are drawn: siblings by drawing order, then by the
// order they were added; children below zero before their parent, the others after it.
#pragma once

#include <string>
#include <vector>

#include "nest/scene/Node.h"
#include "nest/scene/Sprite.h"

namespace drawing {

inline void collect(nest::Node* node, std::vector<nest::Node*>& out) {
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) collect(children.at(i), out);
    out.push_back(node);
    for (; i < children.size(); ++i) collect(children.at(i), out);
}

// True when `front` is drawn after `back`, both under `root`.
inline bool drawnInFrontOf(nest::Node* root, const nest::Node* front, const nest::Node* back) {
    std::vector<nest::Node*> order;
    collect(root, order);
    long f = -1, b = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == front) f = long(i);
        if (order[i] == back) b = long(i);
    }
    return f >= 0 && b >= 0 && f > b;
}

// True when every balloon under `root` is drawn after every well-done banner there, and
// there is at least one of each.
inline bool balloonsInFrontOfTheBanner(nest::Node* root) {
    std::vector<nest::Node*> order;
    collect(root, order);
    long lastBanner = -1, firstBalloon = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        auto* sprite = dynamic_cast<nest::Sprite*>(order[i]);
        if (!sprite) continue;
        if (sprite->getPictureName() == "well_done.png") lastBanner = long(i);
        else if (sprite->getPictureName().rfind("qiqiu_", 0) == 0 && firstBalloon < 0) firstBalloon = long(i);
    }
    return lastBanner >= 0 && firstBalloon > lastBanner;
}

} // namespace drawing
