// The layout rule: k = the ratio of the two screen/design ratios, the canvas is k times the
// design area, and the engine crops the canvas to the screen (fill-and-crop).
#include "basics/VisibleRect.h"

#include <algorithm>

#include "nest/runtime/Director.h"
#include "nest/scene/Node.h"

using nest::Size;
using nest::Vec2;

Size VisibleRect::frameSize_;
Size VisibleRect::pendingFrameSize_;
Size VisibleRect::designSize_{1024, 768};
float VisibleRect::realDesignScale_ = 1.0f;
Size VisibleRect::realDesignSize_{1024, 768};
Vec2 VisibleRect::designOffset_;
Vec2 VisibleRect::cornerOffset_;

void VisibleRect::screenSizeChanged(const Size& frameSize) { pendingFrameSize_ = frameSize; }

void VisibleRect::applyNewScreen() {
    if (pendingFrameSize_.width <= 0 || pendingFrameSize_.height <= 0) return;
    Size frame = pendingFrameSize_;
    pendingFrameSize_ = Size();
    setupVisibleRect(frame, designSize_);
}

void VisibleRect::setupVisibleRect(const Size& frameSize, const Size& designSize) {
    pendingFrameSize_ = Size();
    frameSize_ = frameSize;
    designSize_ = designSize;
    float sx = frameSize.width / designSize.width;
    float sy = frameSize.height / designSize.height;
    realDesignScale_ = sx > sy ? sx / sy : sy / sx;
    realDesignSize_ = Size(designSize.width * realDesignScale_, designSize.height * realDesignScale_);
    designOffset_ = Vec2((realDesignSize_.width - designSize.width) / 2,
                         (realDesignSize_.height - designSize.height) / 2);
    nest::Director& director = nest::Director::getInstance();
    director.setDesignResolutionSize(realDesignSize_.width, realDesignSize_.height,
                                     nest::ResolutionPolicy::FillAndCrop);
    // The visible origin of the scenes laid out from now on (the running scene keeps its own
    // until it is replaced, when the screen changes shape under it).
    cornerOffset_ = designOffset_ - director.getLayoutVisibleRect().origin;
}

Vec2 VisibleRect::getRealPositionForDesignPosition(const Vec2& point, bool top, bool bottom, bool left,
                                                   bool right) {
    float x = point.x + designOffset_.x, y = point.y + designOffset_.y;
    if (top) y += cornerOffset_.y;
    else if (bottom) y -= cornerOffset_.y;
    if (left) x -= cornerOffset_.x;
    else if (right) x += cornerOffset_.x;
    return Vec2(x, y);
}

void VisibleRect::setPosition(nest::Node* node, float x, float y, bool top, bool bottom, bool left, bool right) {
    node->setPosition(getRealPositionForDesignPosition(Vec2(x, y), top, bottom, left, right));
}

Vec2 VisibleRect::getDesignCeneter() { return Vec2(designSize_.width * 0.5f, designSize_.height * 0.5f); }
float VisibleRect::getRealDesignScale() { return realDesignScale_; }
Size VisibleRect::getRealDesignSize() { return realDesignSize_; }
Vec2 VisibleRect::getDesignOffset() { return designOffset_; }
Vec2 VisibleRect::getCornerOffset() { return cornerOffset_; }

float VisibleRect::getCoverScale(const Size& picture) {
    if (picture.width <= 0 || picture.height <= 0) return realDesignScale_;
    // The visible part of the canvas as laid out now: the design area and its margins.
    const Size shown(designSize_.width + 2 * cornerOffset_.x, designSize_.height + 2 * cornerOffset_.y);
    return std::max(shown.width / picture.width, shown.height / picture.height);
}
