// Balloons and banners.
#include "widgets/Celebration.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "basics/RandomDraw.h"
#include "basics/VisibleRect.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/scene/Sprite.h"
#include "widgets/BalloonSprite.h"

namespace {

// A fraction in [0, 1) from the game's one generator.
float randomFraction() { return float(double(lrand48()) / 2147483648.0); }

nest::Sprite* createBanner() {
    nest::AudioEngine::getInstance().playEffect("complete.mp3");
    nest::Sprite* banner = nest::Sprite::create("well_done.png");
    if (!banner) return nullptr;
    nest::Vec2 centre = VisibleRect::getDesignCeneter();
    VisibleRect::setPosition(banner, centre.x, centre.y);
    return banner;
}

constexpr float kPi = 3.14159265358979323846f;

// Half the height of the box around a picture tilted by `degrees`.
float halfHeightTilted(const nest::Size& picture, float degrees) {
    const float r = degrees * kPi / 180;
    return (picture.width * std::sin(r) + picture.height * std::cos(r)) / 2;
}

} // namespace

std::vector<std::string> Celebration::pictureNames() {
    std::vector<std::string> names{"well_done.png"};
    for (int i = 0; i < kBalloonPictures; ++i) names.push_back("qiqiu_" + std::to_string(i) + ".png");
    return names;
}

void Celebration::launchBalloons(nest::Node* parent, int z) {
    if (!parent) return;
    // The screen's bottom and top edges, where the balloons come from and go to.
    const float bottom = VisibleRect::getRealPositionForDesignPosition(nest::Vec2(0, 0), false, true).y;
    const float top = VisibleRect::getRealPositionForDesignPosition(nest::Vec2(0, 768), true).y;
    for (int i = 0; i < kBalloonCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "qiqiu_%d.png", randomBetween(0, kBalloonPictures - 1));
        nest::Sprite* balloon = BalloonSprite::create(name);
        int x = randomBetween(0, 1024);
        if (!balloon) continue;
        balloon->setRotation(kLeastTilt);
        // A balloon waits wholly out of sight below the screen, and is taken away once it has
        // risen wholly out of sight above it: by half its height tilted as far as it sways, and
        // a frame's rise more (it is last drawn a frame short of its end).
        const float reach = halfHeightTilted(balloon->getContentSize(), kLeastTilt + kSway) + kRiseSpeed / 30;
        const float from = bottom - reach, to = top + reach;
        balloon->setPositionX(VisibleRect::getRealPositionForDesignPosition(nest::Vec2(float(x), 0)).x);
        balloon->setPositionY(from);
        parent->addChild(balloon, z);

        // Balloon i waits up to 0.8 i s, so the burst trickles up over about 15 s; every
        // balloon rises at the same speed, and sways while it rises.
        float wait = randomFraction() * 0.8f * float(i) + 0.1f;
        balloon->runAction(nest::Sequence::create({nest::DelayTime::create(wait),
                                                   nest::MoveBy::create((to - from) / kRiseSpeed, nest::Vec2(0, to - from)),
                                                   nest::RemoveSelf::create()}));
        float swing = randomFraction() * 0.5f + 0.3f;
        auto* sway = nest::Sequence::create({nest::RotateBy::create(swing, kSway), nest::RotateBy::create(swing, -kSway)});
        balloon->runAction(nest::Sequence::create({nest::DelayTime::create(wait), nest::Repeat::create(sway, 20)}));
    }
}

nest::Sprite* Celebration::showFadingBanner(nest::Node* parent, int z, int tag) {
    nest::Sprite* banner = createBanner();
    if (!banner || !parent) return nullptr;
    parent->addChild(banner, z, tag);
    banner->setOpacity(0);
    banner->runAction(nest::Sequence::create({nest::FadeIn::create(0.5f), nest::DelayTime::create(2.0f),
                                              nest::FadeOut::create(0.5f), nest::RemoveSelf::create()}));
    return banner;
}

nest::Sprite* Celebration::showGrowingBanner(nest::Node* parent, int z, std::function<void()> grown) {
    nest::Sprite* banner = createBanner();
    if (!banner || !parent) return nullptr;
    parent->addChild(banner, z);
    banner->setScale(0);
    banner->runAction(nest::Sequence::create({nest::ScaleTo::create(1.0f, 1.0f), nest::CallFunc::create([grown] {
                                                  if (grown) grown();
                                              })}));
    return banner;
}
