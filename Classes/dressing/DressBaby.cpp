// The dressing room's baby: its pictures, blink, tap test, target ring and garments.
#include "dressing/DressBaby.h"

#include <cmath>
#include <string>

#include "basics/RandomDraw.h"
#include "game/GameController.h"
#include "nest/actions/Animate.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/base/Create.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/Touch.h"
#include "nest/runtime/Director.h"

namespace {

// "baby<mother>_<what>_<boy|girl>.png", the worn garments' pattern.
std::string garmentPicture(const char* what, bool isBoy) {
    // With modelIndex 2, "top" and a boy this gives baby2_top_boy.png.
    return "baby" + std::to_string(GameController::getInstance()->modelIndex) + "_" + what + "_" +
           (isBoy ? "boy" : "girl") + ".png";
}

// "baby<mother>_<boy|girl>_<face>.png", the head's pattern.
std::string facePicture(const char* face, bool isBoy) {
    // Here the gender comes before the face, as in baby2_girl_common.png, the reverse of the
    // garment names.
    return "baby" + std::to_string(GameController::getInstance()->modelIndex) + "_" + (isBoy ? "boy" : "girl") + "_" +
           face + ".png";
}

// Null means the picture could not be made; callers test for it before adding the garment.
nest::Sprite* hiddenGarment(const std::string& picture, float x, float y) {
    nest::Sprite* wear = nest::Sprite::create(picture);
    if (!wear) return nullptr;
    wear->setPosition(x, y);
    wear->setVisible(false);
    return wear;
}

} // namespace

DressBaby* DressBaby::create(bool isBoy) {
    auto* baby = new DressBaby();
    return nest::autoreleaseIfInitialised(baby, baby->init(isBoy));
}

// The body picture is the one piece a baby cannot do without: if it fails, so does init. isBoy has
// to be set before the head and the garments, whose file names depend on it.
bool DressBaby::init(bool boy) {
    const std::string body = "baby" + std::to_string(GameController::getInstance()->modelIndex) + "_body.png";
    if (!initWithFile(body)) return false;
    isBoy = boy;

    head = nest::Sprite::create(facePicture("common", isBoy));
    if (head) {
        head->setPosition(kHeadX, kHeadY);
        addChild(head);
    }
    bottomWear = hiddenGarment(garmentPicture("bottom", isBoy), kBottomX, kBottomY);
    socksWear = hiddenGarment(garmentPicture("sock", isBoy), kSocksX, kSocksY);
    topWear = hiddenGarment(garmentPicture("top", isBoy), kTopX, kTopY);
    for (nest::Sprite* wear : {bottomWear, socksWear, topWear})
        if (wear) addChild(wear);

    listener = nest::EventListenerTouchOneByOne::create();
    // A touch taken by one baby still travels on to other listeners. Twins may therefore both
    // receive it, and babyTouchedCallback has to settle whose it is.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](nest::Touch* t, nest::Event* e) { return babyTouchedCallback(t, e); };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener.get(), this);

    // The babies of one screen do not blink in step.
    float delay = float(randomBetween(0, 5)) / 10.0f;
    // The draw is divided by ten, so a 3 starts the blinking after 0.3 seconds.
    scheduleOnce([this](float dt) { beginCloseEyeAction(dt); }, delay, "beginCloseEyeAction");
    return true;
}

void DressBaby::beginCloseEyeAction(float) {
    if (!head) return;
    auto* animation = nest::Animation::create();
    animation->addSpriteFrameWithFile(facePicture("close_eye", isBoy));
    const std::string open = facePicture("common", isBoy);
    for (int i = 0; i < 5; ++i) animation->addSpriteFrameWithFile(open);
    animation->setDelayPerUnit(0.33f);
    animation->setLoops(nest::Repeat::FOREVER_COUNT);
    head->runAction(nest::Animate::create(animation));
}

// The two tests use different spaces: the body's box is measured in the parent's, the head's box
// in the baby's own. The head is tested separately because it can reach beyond the body picture. A
// disabled baby is never touched, so it cannot compete with its sibling either.
bool DressBaby::isTouchedAt(const nest::Vec2& location) const {
    if (!isEnabled) return false;
    if (getParent() && getBoundingBox().containsPoint(getParent()->convertToNodeSpace(location))) return true;
    return head && head->getBoundingBox().containsPoint(convertToNodeSpace(location));
}

bool DressBaby::babyTouchedCallback(nest::Touch* touch, nest::Event*) {
    const nest::Vec2 at = touch->getLocation();
    if (!isTouchedAt(at)) return false;
    // Babies side by side overlap between their hands: a touch there belongs to the one whose
    // middle is nearer (on a tie, the one on the left).
    if (nest::Node* parent = getParent()) {
        // With middles at 352 and 672, a touch at 500 is 148 from the first and 172 from the
        // second, so the first takes it. At 512 both are 160 away and the left one wins.
        const float x = parent->convertToNodeSpace(at).x;
        const float mine = std::fabs(getBoundingBox().getMidX() - x);
        for (nest::Node* sibling : parent->getChildren()) {
            auto* other = dynamic_cast<DressBaby*>(sibling);
            if (!other || other == this || !other->isTouchedAt(at)) continue;
            const float theirs = std::fabs(other->getBoundingBox().getMidX() - x);
            if (theirs < mine || (theirs == mine && other->getPositionX() < getPositionX())) return false;
        }
    }
    if (babyChoosedCallback) {
        // The owner may rebuild the screen from the callback; keep this baby alive through it.
        nest::RefPtr<DressBaby> self(this);
        // Called through a copy, so a callback that replaces babyChoosedCallback does not destroy
        // the function still running.
        auto callback = babyChoosedCallback;
        callback(this, isBoy);
    }
    return true;
}

// Just the height of the given point is used; the ring is placed at the head's x, or at kHeadX
// when there is no head.
void DressBaby::beginTipAnimation(nest::Vec2 where) {
    // One ring at a time: a ring left behind would pulse on for the rest of the visit.
    endTipAnimation();
    tipPoint = nest::Sprite::create("point.png");
    tipCircle = nest::Sprite::create("circle.png");
    // Both pictures or neither: endTipAnimation looks at tipCircle alone to tell whether a tip is
    // showing.
    if (!tipPoint || !tipCircle) {
        tipPoint = tipCircle = nullptr;
        return;
    }
    const float x = head ? head->getPositionX() : kHeadX;
    tipPoint->setPosition(x, where.y);
    tipCircle->setPosition(x, where.y);
    tipCircle->setScale(0);
    addChild(tipPoint);
    addChild(tipCircle);
    targetPoint = tipPoint->getPosition();
    nest::Sprite* ring = tipCircle;
    // The ring grows to 0.6 over two seconds, snaps back to 0 and starts again.
    ring->runAction(nest::RepeatForever::create(nest::Sequence::create(
        {nest::ScaleTo::create(2.0f, 0.6f), nest::CallFunc::create([ring] { ring->setScale(0); })})));
}

void DressBaby::endTipAnimation() {
    if (!tipCircle) return;
    tipCircle->stopAllActions();
    tipCircle->removeFromParent();
    if (tipPoint) tipPoint->removeFromParent();
    tipCircle = tipPoint = nullptr;
}

void DressBaby::showHat() {
    if (bottomWear) bottomWear->setVisible(true);
}

void DressBaby::showCloth() {
    if (topWear) topWear->setVisible(true);
}

void DressBaby::showSocks() {
    if (socksWear) socksWear->setVisible(true);
}

// Becomes true once showHat, showCloth and showSocks have all been called. If a garment's picture
// could not be loaded, it stays false for that baby.
bool DressBaby::isAllDecorateVisible() const {
    return bottomWear && topWear && socksWear && bottomWear->isVisible() && topWear->isVisible() &&
           socksWear->isVisible();
}
