// Frame animation: a sprite shows a list of pictures in turn, a delay per frame, a number of
// loops, and keeps the last picture showing at the end.
#pragma once

#include <string>
#include <vector>

#include "nest/actions/Action.h"
#include "nest/base/RefPtr.h"
#include "nest/base/Vector.h"
#include "nest/render/Texture.h"

namespace nest {

class Animation : public Ref {
public:
    static Animation* create();
    // Loads the picture now; a picture that cannot be loaded is left out (and logged).
    void addSpriteFrameWithFile(const std::string& fileName);
    void setDelayPerUnit(float delay) { delay_ = delay; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Show the sprite's own picture again at the end, instead of the last frame.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    size_t frameCount() const { return frames_.size(); }
    Texture* frameTexture(size_t i) const { return frames_.at(i); }
    const std::string& frameName(size_t i) const { return names_.at(i); }
    float getDuration() const { return delay_ * float(frames_.size()) * float(loops_); }

private:
    Vector<Texture> frames_;
    std::vector<std::string> names_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override { return create(animation_.get()); }
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    RefPtr<Texture> original_;
    std::string originalName_;
    long shown_ = -1;
};

} // namespace nest
