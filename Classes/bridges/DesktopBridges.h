// The desktop build's bridges: no advertising at all (the players are small children). Every
// call is logged and recorded; a debug key (F9) shows a full-screen break card for a few
// seconds and posts the interstitial notifications, so the game's pause paths can be seen.
#pragma once

#include <string>
#include <vector>

#include "bridges/PlatformBridges.h"

class DesktopAdsBridge : public AdsBridge {
public:
    void preloadAllAds() override;
    void showBanner() override;
    void removeBanner() override;
    void requestBanner() override;
    void requestInterstitial(int request) override;
    void removeAds() override;
    void showAdLoadingScreen(AdFollowUp followUp) override;

    // Shows the break card on the running scene and posts "interstitialDidShow"; after
    // kBreakSeconds it goes and "interstitialDidDismiss" is posted.
    void showBreakCard();
    static constexpr float kBreakSeconds = 3.0f;

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    void record(const std::string& call);
    std::vector<std::string> calls_;
};

class DesktopSystemBridge : public SystemBridge {
public:
    void showNewsBlast() override;
    void showMoreGame() override;
    void endSession() override;

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    void record(const std::string& call);
    std::vector<std::string> calls_;
};

// The desktop bridges the game uses by default.
DesktopAdsBridge& desktopAds();
DesktopSystemBridge& desktopSystem();
