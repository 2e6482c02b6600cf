// Finding things on the running scene, the way the scripted child looks at the screen.
#pragma once

#include <string>
#include <vector>

#include "nest/base/Geometry.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Node.h"
#include "nest/scene/Scene.h"

// The running scene's content (its first child), or null during a transition.
nest::Node* runningContent();
// The content's class name, "" when there is none.
std::string runningContentName();
// Depth first under root (default: the running scene).
nest::Node* findByTag(int tag, nest::Node* root = nullptr);
// Where a node's anchor is, in canvas units.
nest::Vec2 worldPosition(const nest::Node* node);
// It and every ancestor are visible.
bool isShown(const nest::Node* node);

template <class T, class F>
void forEachNode(nest::Node* node, F&& f) {
    if (!node) return;
    if (auto* t = dynamic_cast<T*>(node)) f(t);
    for (nest::Node* child : node->getChildren()) forEachNode<T>(child, f);
}

template <class T>
std::vector<T*> findAll(nest::Node* root = nullptr) {
    std::vector<T*> out;
    forEachNode<T>(root ? root : nest::Director::getInstance().getRunningScene(), [&](T* t) { out.push_back(t); });
    return out;
}

template <class T>
T* findFirst(nest::Node* root = nullptr) {
    auto all = findAll<T>(root);
    return all.empty() ? nullptr : all.front();
}
