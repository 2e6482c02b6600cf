// A node whose children show only where its stencil node draws (or only where it does not,
// when inverted). The stencil is any node, drawn into the renderer's stencil and not on screen.
#pragma once

#include "nest/base/RefPtr.h"
#include "nest/scene/Node.h"

namespace nest {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    // The stencil is placed in this node's space. It may also be added as a child, in which case
    // it is drawn as content too.
    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // Stencil pixels count only where their alpha is above the threshold; 1 keeps every pixel of
    // the stencil's quads.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    const char* getDescription() const override { return "ClippingNode"; }

protected:
    ClippingNode() = default;
    // A stencil outside the child list follows this node on and off the stage.
    bool ownsStencilStage() const { return stencil_ && stencil_->getParent() == nullptr; }

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

} // namespace nest
