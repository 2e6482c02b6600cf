// Scene transitions. Both scenes run during the transition: the outgoing one keeps animating,
// the incoming one is on stage from the start. No input is delivered meanwhile. At the end the
// outgoing scene leaves the stage and is released, and the incoming one takes the transition's
// place on the scene stack.
#pragma once

#include "nest/base/Color.h"
#include "nest/base/RefPtr.h"
#include "nest/scene/Scene.h"

namespace nest {

class LayerColor;

class TransitionScene : public Scene {
public:
    Scene* getIncomingScene() const { return in_.get(); }
    Scene* getOutgoingScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // Called by the director when the transition goes on stage.
    void setOutgoingScene(Scene* scene, bool cleanup);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    const char* getDescription() const override { return "TransitionScene"; }

protected:
    bool initWithDuration(float duration, Scene* incoming);
    // Progress t in [0, 1]; returns which scene to draw (true: the incoming one).
    virtual bool progress(float t) = 0;
    virtual void drawOverlay(Renderer&, const AffineTransform&) {}
    void finish();

    RefPtr<Scene> in_, out_;
    bool cleanupOut_ = true;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
    bool showIncoming_ = false;
};

// Fades the outgoing scene to a colour (black by default) over the first half, then the
// incoming one in from it over the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B::black());
    const char* getDescription() const override { return "TransitionFade"; }
    // The overlay's current opacity (0 = clear, 255 = fully the colour).
    uint8_t getOverlayOpacity() const { return overlayOpacity_; }

protected:
    bool progress(float t) override;
    void drawOverlay(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    Color3B color_;
    uint8_t overlayOpacity_ = 0;
};

} // namespace nest
