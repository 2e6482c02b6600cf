// A progress bar: shows part of a sprite's picture, growing with the percentage (0–100).
// The progress actions drive it through PercentageTarget.
#pragma once

#include "nest/actions/IntervalActions.h"
#include "nest/base/RefPtr.h"
#include "nest/scene/Sprite.h"

namespace nest {

class ProgressTimer : public Node, public PercentageTarget {
public:
    // Only the bar kind is drawn; radial bars are not supported and draw as a bar.
    enum class Type { Radial, Bar };

    // Null if the sprite is null.
    static ProgressTimer* create(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Where the bar grows from, in the picture's unit square (0, 0 bottom left).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // How much each axis grows with the percentage: (1, 0) only in x, (0, 1) only in y, and an
    // axis with rate 0 is shown whole.
    void setBarChangeRate(const Vec2& rate) { rate_ = rate; }
    const Vec2& getBarChangeRate() const { return rate_; }
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);

    // The visible part of the picture, in its unit square (y up).
    Rect getVisibleFraction() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    const char* getDescription() const override { return "ProgressTimer"; }

protected:
    ProgressTimer();

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

} // namespace nest
