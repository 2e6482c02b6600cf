// Actions that change one property of a node over their duration.
#pragma once

#include <cstdint>

#include "nest/actions/Action.h"
#include "nest/base/Geometry.h"

namespace nest {

// Splits the state of an action into parameters, fixed by the constructor, and values caught from
// the node when a run starts. The classes that take a change (By) keep it as a parameter, while
// those that take an end value (To) mostly derive from them, keep the end value apart and compute
// the change at the start. clone copies parameters only, so a copy carries nothing over from a run
// in progress. reverse gives the opposite action where the parameters alone determine it; several
// To classes return null instead, which callers have to expect.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy(float duration, const Vec2& delta) : delta_(delta) { initWithDuration(duration); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(duration_, delta_); }
    MoveBy* reverse() const override { return create(duration_, -delta_); }

protected:
    // previous_ is the last point on the action's own path, not the node's position; the two
    // differ as soon as something else moves the node.
    Vec2 delta_, start_, previous_;
};

// Reuses the additive update of MoveBy, so the node lands on end_ only if nothing else moves it
// during the run; a shift of 5 from outside leaves it 5 away.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), end_(position) {}
    void startWithTarget(Node* target) override;
    // Passes end_ and not delta_, which belongs to one run and is zero before the first start.
    MoveTo* clone() const override { return create(duration_, end_); }
    // The way back depends on where the node stood at the start, which the parameters don't hold.
    MoveTo* reverse() const override { return nullptr; }

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    ScaleTo(float duration, float sx, float sy) : endX_(sx), endY_(sy) { initWithDuration(duration); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }

protected:
    // endX_ and endY_ are final scales here, but ScaleBy stores its factors in them. The deltas
    // stay 0 until a start computes them.
    float endX_, endY_, startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float sx, float sy);
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy) {}
    // Replaces the start of ScaleTo completely, since that one would read the factors as final
    // scales; update is inherited unchanged.
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(duration_, endX_, endY_); }
    // Undoes the scaling by the reciprocal: after a factor of 2 the reverse multiplies by 0.5.
    ScaleBy* reverse() const override { return create(duration_, 1 / endX_, 1 / endY_); }
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy(float duration, float degrees) : delta_(degrees) { initWithDuration(duration); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(duration_, delta_); }
    RotateBy* reverse() const override { return create(duration_, -delta_); }

protected:
    // A fixed parameter in RotateBy, but RotateTo recomputes delta_ at each start.
    float delta_, start_ = 0;
};

// Turns the shorter way to the angle.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    // The 0 only holds the place until startWithTarget knows the node's angle.
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    void startWithTarget(Node* target) override;
    RotateTo* clone() const override { return create(duration_, end_); }
    RotateTo* reverse() const override { return nullptr; }

private:
    float end_;
};

// Fades from whatever opacity the node has at the start, rounding to the nearest byte on the way:
// 0 to 255 at t = 0.5 gives 127.5, stored as 128.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : end_(opacity) { initWithDuration(duration); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(duration_, end_); }

protected:
    // 0 is fully transparent, 255 fully opaque.
    uint8_t end_, start_ = 255;
};

// Does not set the node to 0 first, so a node that is already at 255 shows no change. To see a
// fade, the opacity has to be lowered before the action starts.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    FadeIn* clone() const override { return create(duration_); }
    // Returns the base type because the result is a FadeOut, which is a sibling of FadeIn and not
    // derived from it.
    FiniteTimeAction* reverse() const override;
};

// Changes opacity only; the node's visible flag stays as it was, even at opacity 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    FadeOut* clone() const override { return create(duration_); }
    FiniteTimeAction* reverse() const override { return FadeIn::create(duration_); }
};

// Hops `jumps` times along a straight line of `delta`, each hop `height` high.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : delta_(delta), height_(height), jumps_(jumps) { initWithDuration(duration); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }
    // Only the way is negated. The height keeps its sign, so the hops back also go upwards.
    JumpBy* reverse() const override { return create(duration_, -delta_, height_, jumps_); }

protected:
    // previous_ includes the height of the arc, so the share added per frame covers both the line
    // and the hop.
    Vec2 delta_, start_, previous_;
    float height_;
    int jumps_;
};

// Takes hops from JumpBy and replaces delta_ at the start with the way to end_. As with MoveTo,
// movement from elsewhere shifts the landing point.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo(float duration, const Vec2& position, float height, int jumps)
        : JumpBy(duration, Vec2(), height, jumps), end_(position) {}
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override { return create(duration_, end_, height_, jumps_); }
    JumpTo* reverse() const override { return nullptr; }

private:
    Vec2 end_;
};

// Toggles visibility `blinks` times over the duration; restores the original visibility at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    Blink(float duration, int blinks) : blinks_(blinks) { initWithDuration(duration); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override { return create(duration_, blinks_); }

private:
    // With 0 or less, update returns at once and the node's visibility is left alone.
    int blinks_;
    // Read at the start of a run and written back at its end or on stop, so a node that was hidden
    // beforehand ends hidden.
    bool originalVisible_ = true;
};

// Touches no property of the node and only takes up time, which is why its reverse is the same
// delay.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) { initWithDuration(duration); }
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return create(duration_); }
};

// A node with a percentage (the progress bar) that progress actions drive.
class PercentageTarget {
public:
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;

protected:
    // Protected and not virtual, so nobody can delete a node through this interface; holders such
    // as bar_ do not own it.
    ~PercentageTarget() = default;
};

// Starts from the given from_ whatever the bar shows, so the bar jumps there if it stood
// elsewhere. Knowing both ends is what makes reverse possible.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    ProgressFromTo(float duration, float from, float to) : from_(from), to_(to) { initWithDuration(duration); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override { return create(duration_, from_, to_); }
    ProgressFromTo* reverse() const override { return create(duration_, to_, from_); }

protected:
    float from_, to_;
    PercentageTarget* bar_ = nullptr; // the target, if it has a percentage
};

// Continues from the percentage the bar shows at the start, which replaces the 0 given to the base
// constructor.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percentage);
    ProgressTo(float duration, float percentage) : ProgressFromTo(duration, 0, percentage), end_(percentage) {}
    void startWithTarget(Node* target) override;
    ProgressTo* clone() const override { return create(duration_, end_); }
    ProgressTo* reverse() const override { return nullptr; }

private:
    float end_;
};

} // namespace nest
