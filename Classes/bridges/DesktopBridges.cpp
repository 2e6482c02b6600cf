// Desktop bridges: log, record, and the F9 break card.
#include "bridges/DesktopBridges.h"

#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/base/Log.h"
#include "nest/base/Trace.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/NotificationCenter.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Layer.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"

namespace {
// Answers the game's advertising and system calls without doing any advertising: the overrides
// pass a text to record(), and recordCall() stores, logs and traces it. The two pointers here pick
// the bridge that adsBridge() and systemBridge() hand out, and null means the desktop object. Two
// methods go further: showMoreGame also runs an installed handler, and showBreakCard puts a real
// card on the running scene and posts the notifications around it.
AdsBridge* currentAds = nullptr;
SystemBridge* currentSystem = nullptr;
constexpr int kBreakCardTag = 0x0B2EA4;

// Every bridge call is kept for tests, logged, and traced.
void recordCall(std::vector<std::string>& calls, const char* bridge, const std::string& call) {
    calls.push_back(call);
    nest::logDebug("%s: %s", bridge, call.c_str());
    nest::trace("%s %s", bridge, call.c_str());
}
} // namespace

DesktopAdsBridge& desktopAds() {
    // Built on the first call and kept until the program ends, so a returned reference stays good
    // between calls.
    static DesktopAdsBridge bridge;
    return bridge;
}

DesktopSystemBridge& desktopSystem() {
    static DesktopSystemBridge bridge;
    return bridge;
}

AdsBridge& adsBridge() { return currentAds ? *currentAds : desktopAds(); }
SystemBridge& systemBridge() { return currentSystem ? *currentSystem : desktopSystem(); }

// Both choices are replaced on each call, so passing null for one puts that one back on the
// desktop bridge even when the other is set.
void setBridges(AdsBridge* ads, SystemBridge* system) {
    currentAds = ads;
    currentSystem = system;
}

void DesktopAdsBridge::record(const std::string& call) { recordCall(calls_, "ads", call); }

void DesktopAdsBridge::preloadAllAds() { record("preloadAllAds"); }
void DesktopAdsBridge::showBanner() { record("showBanner"); }
void DesktopAdsBridge::removeBanner() { record("removeBanner"); }
void DesktopAdsBridge::requestBanner() { record("requestBanner"); }
void DesktopAdsBridge::requestInterstitial(int request) { record("requestInterstitial " + std::to_string(request)); }
void DesktopAdsBridge::removeAds() { record("removeAds"); }

void DesktopAdsBridge::showAdLoadingScreen(AdFollowUp followUp) {
    record(followUp == AdFollowUp::Interstitial ? "showAdLoadingScreen interstitial"
                                                : "showAdLoadingScreen cross-promotion");
}

void DesktopAdsBridge::showBreakCard() {
    nest::Scene* scene = nest::Director::getInstance().getRunningScene();
    // The tag finds a card that is still up, so a second request during its three seconds neither
    // stacks another card nor records a call.
    if (!scene || scene->getChildByTag(kBreakCardTag)) return;
    record("breakCard");
    nest::Size size = nest::Director::getInstance().getWinSize();
    auto* card = nest::LayerColor::create(nest::Color4B(255, 246, 229, 255), size.width, size.height);
    // The card swallows every touch while it shows, as a full-screen break would.
    auto* listener = nest::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch; swallowing works only on touches the listener has claimed.
    listener->onTouchBegan = [](nest::Touch*, nest::Event*) { return true; };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, card);
    if (auto* logo = nest::Sprite::create("logo.png")) {
        logo->setPosition(size.width / 2, size.height / 2);
        card->addChild(logo);
    }
    // 1 << 20 is 1048576, far above the orders the rooms give their own children (9 to 100), so
    // the card covers them.
    scene->addChild(card, 1 << 20, kBreakCardTag);
    nest::NotificationCenter::getInstance().postNotification("interstitialDidShow");
    // The dismissal is posted before RemoveSelf, so its observers run while the card is still on
    // the scene.
    card->runAction(nest::Sequence::create(
        {nest::DelayTime::create(kBreakSeconds), nest::CallFunc::create([] {
             nest::NotificationCenter::getInstance().postNotification("interstitialDidDismiss");
         }),
         nest::RemoveSelf::create()}));
}

void DesktopSystemBridge::record(const std::string& call) { recordCall(calls_, "system", call); }

void DesktopSystemBridge::showNewsBlast() { record("showNewsBlast"); }
void DesktopSystemBridge::showMoreGame() {
    record("showMoreGame");
    // The handler may never have been installed, and calling an empty std::function throws.
    if (moreGames_) moreGames_();
}
void DesktopSystemBridge::endSession() { record("endSession"); }
