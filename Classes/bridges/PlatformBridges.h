// The host platform's advertising service and system functions, as the game calls them.
// The game needs no answer from either; the advertising service may post
// "interstitialDidShow" and "interstitialDidDismiss".
#pragma once

#include <string>
#include <vector>

// What an ad-loading screen leads to.
enum class AdFollowUp { Interstitial, CrossPromotion };

class AdsBridge {
public:
    virtual ~AdsBridge() = default;
    virtual void preloadAllAds() = 0;
    virtual void showBanner() = 0;
    virtual void removeBanner() = 0;
    virtual void requestBanner() = 0;
    virtual void requestInterstitial(int request) = 0;
    virtual void removeAds() = 0;
    virtual void showAdLoadingScreen(AdFollowUp followUp) = 0;
};

class SystemBridge {
public:
    virtual ~SystemBridge() = default;
    virtual void showNewsBlast() = 0;
    virtual void showMoreGame() = 0;
    virtual void endSession() = 0;
};

// The bridges in use. Defaults to the desktop ones; tests may install recorders.
AdsBridge& adsBridge();
SystemBridge& systemBridge();
void setBridges(AdsBridge* ads, SystemBridge* system); // not owned; null restores the desktop ones
