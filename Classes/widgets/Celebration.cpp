// Balloons and banners.
#include "widgets/Celebration.h"

#include <cstdio>
#include <cstdlib>

#include "basics/RandomDraw.h"
#include "basics/VisibleRect.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/scene/Sprite.h"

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

} // namespace

std::vector<std::string> Celebration::pictureNames() {
    std::vector<std::string> names{"well_done.png"};
    for (int i = 0; i < kBalloonPictures; ++i) names.push_back("qiqiu_" + std::to_string(i) + ".png");
    return names;
}

void Celebration::launchBalloons(nest::Node* parent, int z) {
    if (!parent) return;
    for (int i = 0; i < kBalloonCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "qiqiu_%d.png", randomBetween(0, kBalloonPictures - 1));
        nest::Sprite* balloon = nest::Sprite::create(name);
        int x = randomBetween(0, 1024);
        if (!balloon) continue;
        balloon->setRotation(10);
        VisibleRect::setPosition(balloon, float(x), -100);
        parent->addChild(balloon, z);

        // Balloon i waits up to 0.8 i s, so the burst trickles up over about 15 s.
        float wait = randomFraction() * 0.8f * float(i) + 0.1f;
        balloon->runAction(nest::Sequence::create({nest::DelayTime::create(wait),
                                                   nest::MoveBy::create(4.0f, nest::Vec2(0, 900)),
                                                   nest::RemoveSelf::create()}));
        float swing = randomFraction() * 0.5f + 0.3f;
        auto* sway = nest::Sequence::create({nest::RotateBy::create(swing, 10), nest::RotateBy::create(swing, -10)});
        balloon->runAction(nest::Sequence::create({nest::DelayTime::create(0.1f), nest::Repeat::create(sway, 20)}));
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
