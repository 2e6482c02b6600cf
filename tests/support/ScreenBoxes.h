// Where things show on screen, for layout checks: a node's box and the visible part of the
// canvas, both in canvas units.
#pragma once

#include "nest/runtime/Director.h"
#include "nest/scene/Node.h"

namespace screen {

inline nest::Rect boxOf(const nest::Node* node) {
    const nest::Node* parent = node->getParent();
    return parent ? parent->getNodeToWorldTransform().apply(node->getBoundingBox()) : node->getBoundingBox();
}

inline nest::Rect visible() {
    nest::Director& director = nest::Director::getInstance();
    return nest::Rect(director.getVisibleOrigin(), director.getVisibleSize());
}

inline bool within(const nest::Rect& inner, const nest::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

} // namespace screen
