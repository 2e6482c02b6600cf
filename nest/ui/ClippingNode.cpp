// Clipping: stencil first, then the clipped children, then the end of the clip.
#include "nest/ui/ClippingNode.h"

#include "nest/render/Renderer.h"

namespace nest {

// Masks its children with another node by drawing that node between beginStencil and
// beginClippedContent, and the children between that and endClip. A stencil without a parent gets
// no lifecycle calls from a child list, so this node passes them on, checking isRunning to keep
// enter and exit paired.
ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) return;
    // The old stencil must leave the stage before the assignment, which may drop the last
    // reference to it.
    if (ownsStencilStage() && stencil_->isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (running_ && ownsStencilStage() && !stencil_->isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (ownsStencilStage() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (ownsStencilStage() && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (ownsStencilStage()) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    if (!stencil_) {
        // Nothing to clip with: the children show as they are.
        Node::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    // Node::visit applies this node's transform itself, but the stencil is visited directly and
    // needs it worked out here. The true below makes it follow even when only this node moved.
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    renderer.beginStencil(alphaThreshold_, inverted_);
    stencil_->visit(renderer, toWorld, true);
    renderer.beginClippedContent();
    Node::visit(renderer, parentToWorld, parentDirty);
    renderer.endClip();
}

} // namespace nest
