// Launch, background and foreground, in the order the game has always done them.
#include "shell/GameApplication.h"

#include "basics/VisibleRect.h"
#include "bridges/DesktopBridges.h"
#include "bridges/PlatformBridges.h"
#include "game/GameController.h"
#include "game/PlayTime.h"
#include "game/SoundLevels.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Trace.h"
#include "nest/input/NotificationCenter.h"
#include "nest/io/FileUtils.h"
#include "nest/io/Settings.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/View.h"
#include "shell/LoadingScene.h"
#include "shell/ParentsCornerLayer.h"
#include "shell/SceneDirectory.h"
#include "widgets/GrownUpGate.h"

namespace {
// The asset folders, searched in this order for a bare file name.
const char* const kSearchPaths[] = {
    "AppIcon", "Audio", "Audio/MP3", "Audio/studio basic", "fonts", "Images", "Images/10race",
    "Images/10race/1", "Images/10race/2", "Images/10race/3", "Images/1play", "Images/2select",
    "Images/3choose", "Images/4eat", "Images/5test", "Images/6care", "Images/6care/care_model",
    "Images/6care/care_model/baby1", "Images/6care/care_model/baby2", "Images/6care/care_model/baby3",
    "Images/7dress", "Images/8ShowerScene", "Images/8ShowerScene/BabyModel",
    "Images/8ShowerScene/shower_common", "Images/8ShowerScene/shower_common/1",
    "Images/8ShowerScene/shower_common/2", "Images/8ShowerScene/shower_common/3", "Images/9carebaby",
    "Images/AlertView", "Images/ballon", "Images/qiuqiu", "Images/UI", "Images/UI/dress",
    "Images/UI/public", "Images.xcassets", "Images.xcassets/AppIcon.appiconset",
    "Images.xcassets/LaunchImage.launchimage", "Plist",
};
} // namespace

// The order matters: the view must exist before its frame size is read, and the screen measures,
// sound levels and search paths are ready before the first scene is built.
bool GameApplication::applicationDidFinishLaunching() {
    GameController::getInstance()->setNavigation(&SceneDirectory::navigation());
    nest::Director& director = nest::Director::getInstance();
    // A view that is already set is kept; one is created only when there is none.
    if (!director.getOpenGLView()) director.setOpenGLView(nest::View::create("My Game"));
    VisibleRect::setupVisibleRect(director.getOpenGLView()->getFrameSize(), nest::Size(1024, 768));
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    SoundLevels::apply();
    // Must come before the loading screen is created, since scenes ask for their files by bare
    // name.
    addSearchPath();
    director.runWithScene(LoadingScene::createScene());
    // The keeper's observer captures the keeper itself, which is a member here and takes the
    // observer away in its destructor.
    bedtime.start();
    // "More games" on the desktop: the parents' corner, behind the grown-up gate.
    desktopSystem().setMoreGamesHandler([] { GrownUpGate::showOnRunningScene([] { ParentsCornerLayer::showOnRunningScene(); }); });
    adsBridge().preloadAllAds();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    nest::Director::getInstance().stopAnimation();
    // Saved now because the system may end a game in the background without further notice.
    PlayTime::save();
    nest::NotificationCenter::getInstance().postNotification("applicationDidEnterBackground");
    nest::AudioEngine& audio = nest::AudioEngine::getInstance();
    if (audio.isBackgroundMusicPlaying()) musicWasPlaying = true;
    if (SoundLevels::musicOn()) audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
    nest::Director& director = nest::Director::getInstance();
    adsBridge().showAdLoadingScreen(AdFollowUp::Interstitial);
    director.startAnimation();
    nest::NotificationCenter::getInstance().postNotification("applicationWillEnterForeground");
    director.startAnimation();
    adsBridge().requestInterstitial(0);
    nest::AudioEngine& audio = nest::AudioEngine::getInstance();
    // Music needs both the setting and the remembered flag to go on, while effects are resumed
    // without a check.
    if (SoundLevels::musicOn() && musicWasPlaying) audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
}

// Only the shared screen measures change here; no node of the running scene is moved.
void GameApplication::applicationScreenSizeChanged(const nest::Size& frame) {
    VisibleRect::screenSizeChanged(frame);
    nest::trace("screen %.0fx%.0f", frame.width, frame.height);
}

// Paths are added in table order. Where two folders hold a file of the same name, moving an entry
// can change which one is found.
void GameApplication::addSearchPath() {
    for (const char* path : kSearchPaths) nest::FileUtils::getInstance().addSearchPath(path);
}

void GameApplication::settingsArrivedLate() {
    // The levels go first and the message second. A listener such as the bedtime screen then sets
    // its own quieter volume on top; the other way round, the lullaby would be left at the
    // ordinary level.
    SoundLevels::apply();
    nest::NotificationCenter::getInstance().postNotification("soundStatusChanged");
}
