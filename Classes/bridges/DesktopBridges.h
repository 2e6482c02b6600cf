// The desktop build's bridges: no advertising at all (the players are small children). Every
// call is logged and recorded; a debug key (F9) shows a full-screen break card for a few
// seconds and posts the interstitial notifications, so the game's pause paths can be seen.
#pragma once

#include <functional>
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

// "More games" has no page of other games to show on the desktop (and none would be right for
// a child): it opens the parents' corner instead, through the handler the game installs. The
// program tells the corner how to switch full screen and which version it is.
class DesktopSystemBridge : public SystemBridge {
public:
    void showNewsBlast() override;
    void showMoreGame() override;
    void endSession() override;

    void setMoreGamesHandler(std::function<void()> handler) { moreGames_ = std::move(handler); }
    struct WindowControl {
        std::function<bool()> isFullscreen;        // empty: the platform has no full screen
        std::function<void(bool)> setFullscreen;
    };
    void setWindowControl(WindowControl control) { window_ = std::move(control); }
    const WindowControl& windowControl() const { return window_; }
    void setVersion(const std::string& version) { version_ = version; }
    const std::string& version() const { return version_; }

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    void record(const std::string& call);
    std::vector<std::string> calls_;
    std::function<void()> moreGames_;
    WindowControl window_;
    std::string version_;
};

// The desktop bridges the game uses by default.
DesktopAdsBridge& desktopAds();
DesktopSystemBridge& desktopSystem();
