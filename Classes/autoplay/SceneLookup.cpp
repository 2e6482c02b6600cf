// Scene lookups for the scripted child.
#include "autoplay/SceneLookup.h"

// Looks things up in the running scene's node tree afresh on each call and keeps no pointers
// between calls. With no scene or an empty one, the content lookup gives null and the name built
// on it gives an empty string, so callers can poll during a transition.
nest::Node* runningContent() {
    nest::Scene* scene = nest::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return scene->getChildren().front();
}

std::string runningContentName() {
    nest::Node* content = runningContent();
    return content ? content->getDescription() : "";
}

nest::Node* findByTag(int tag, nest::Node* root) {
    if (!root) root = nest::Director::getInstance().getRunningScene();
    if (!root) return nullptr;
    if (root->getTag() == tag) return root;
    for (nest::Node* child : root->getChildren())
        if (nest::Node* found = findByTag(tag, child)) return found;
    return nullptr;
}

nest::Vec2 worldPosition(const nest::Node* node) {
    // An anchor is a fraction of the size: (0.5, 0.5) on a 200 x 100 node gives the local point
    // (100, 50).
    nest::Vec2 anchor(node->getAnchorPoint().x * node->getContentSize().width,
                      node->getAnchorPoint().y * node->getContentSize().height);
    return node->convertToWorldSpace(anchor);
}

bool isShown(const nest::Node* node) {
    for (const nest::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
