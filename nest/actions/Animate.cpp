// Frame animations on sprites.
#include "nest/actions/Animate.h"

#include <cmath>

#include "nest/render/TextureCache.h"
#include "nest/scene/Sprite.h"

namespace nest {

// The new object is handed to the auto-release pool, so a caller that wants to keep it must retain
// it.
Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

void Animation::addSpriteFrameWithFile(const std::string& fileName) {
    if (Texture* t = TextureCache::getInstance().addImage(fileName)) {
        // Both lists grow together or not at all, so one index always means the same picture in
        // each.
        frames_.pushBack(t);
        names_.push_back(fileName);
    }
}

Animate* Animate::create(Animation* animation) { return makeAction<Animate>(animation); }

// The animation must not be null. The length is read once, so frames added later are shown but do
// not lengthen this action.
Animate::Animate(Animation* animation) : animation_(animation) { initWithDuration(animation->getDuration()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update of every run sets a picture.
    shown_ = -1;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        original_ = sprite->getTexture();
        originalName_ = sprite->getPictureName();
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    size_t n = animation_->frameCount();
    if (!sprite || n == 0) return;
    double total = double(n) * animation_->getLoops();
    // With 4 frames and 2 loops, t = 0.6 gives floor(4.8) = 4, and 4 % 4 = 0: the first frame of
    // the second loop. At t = 1 the remainder would also be 0, so the last frame is chosen
    // explicitly.
    long index = t >= 1 ? long(n) - 1 : long(std::floor(t * total)) % long(n);
    if (index == shown_) return;
    shown_ = index;
    // By name, so the sprite knows which picture it shows (tests and traces read it).
    sprite->setTexture(animation_->frameName(size_t(index)));
}

void Animate::stop() {
    // This has to come before the base stop, which clears target_.
    if (animation_->getRestoreOriginalFrame() && target_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) {
            if (!originalName_.empty()) sprite->setTexture(originalName_);
            else if (original_) sprite->setTexture(original_.get());
        }
    }
    ActionInterval::stop();
}

} // namespace nest
