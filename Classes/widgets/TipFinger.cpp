// The hint finger's place and blink.
#include "widgets/TipFinger.h"

#include "nest/actions/CompositeActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/base/Create.h"

TipFinger* TipFinger::create() {
    auto* finger = new TipFinger();
    return nest::autoreleaseIfInitialised(finger, finger->init());
}

bool TipFinger::init() { return initWithFile("hand.png"); }

void TipFinger::onEnter() {
    Sprite::onEnter();
    // Content sizes only, not scales: the hand's left edge on the parent's vertical centre
    // line, its top 20 points above the parent's centre, reaching in from the lower right.
    nest::Size parentSize = getParent() ? getParent()->getContentSize() : nest::Size();
    nest::Size own = getContentSize();
    setPosition(parentSize.width / 2 + own.width / 2, parentSize.height / 2 - own.height / 2 + 20);
    runAction(nest::RepeatForever::create(nest::Blink::create(1.0f, 1)));
}

void TipFinger::endTipAnimation() {
    stopAllActions();
    removeFromParent();
}
