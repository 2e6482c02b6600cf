// The shell played headless on the real assets: launch, home, mother choice, room choice,
// unlocking, the music switch, dialogs and the back key.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameStage.h"
#include "ScreenBoxes.h"
#include "shell/SceneDirectory.h"
#include "nest/audio/AudioEngine.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/input/NotificationCenter.h"
#include "nest/io/Settings.h"
#include "nest/runtime/TransitionScene.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/MenuItemSprite.h"
#include "nest/ui/ParticleSystem.h"
#include "shell/HomeScene.h"
#include "shell/RoleChooseScene.h"
#include "shell/RoomChooseScene.h"
#include "widgets/AlertViewLayer.h"
#include "widgets/SpriteButton.h"

using nest::Vec2;

namespace {

int countPlayed(const GameStage& stage, const std::string& file) {
    int n = 0;
    for (const auto& name : stage.audio().playedEffects()) n += name == file;
    return n;
}

SpriteButton* roomButton(GameStage& stage, int room) {
    return dynamic_cast<SpriteButton*>(stage.findByTag(RoomChooseScene::kFirstRoomTag + room - 1));
}

void tapRoom(GameStage& stage, int room) { stage.tap(nest::Stage::worldPosition(roomButton(stage, room))); }

// Home → Start → the first mother → the room choice, settled.
void toRoomChoice(GameStage& stage) {
    stage.toHome();
    stage.tapDesign(512, 384);
    stage.settle();
    stage.tapDesign(202, 377);
    stage.settle();
}

// The layer a running fade is bringing in.
nest::Node* incomingContent(GameStage& stage) {
    auto* fade = dynamic_cast<nest::TransitionScene*>(stage.runningScene());
    return fade ? fade->getIncomingScene()->getChildren().front() : nullptr;
}

std::string musicPicture(GameStage& stage) {
    // The music switch is the item at (179, 74).
    for (auto* item : stage.findAll<nest::MenuItemSprite>()) {
        if (item->getPosition().fuzzyEquals(GameStage::design(179, 74), 0.5f))
            return static_cast<nest::Sprite*>(item->getNormalImage())->getPictureName();
    }
    return "";
}

} // namespace

TEST(Shell, TheRoadFromLaunchToTheRoomChoice) {
    GameStage stage;
    EXPECT_EQ(stage.contentName(), "LoadingScene");
    stage.advance(2.9);
    EXPECT_EQ(stage.contentName(), "LoadingScene");
    stage.advance(0.2);
    EXPECT_EQ(stage.contentName(), "HomeScene"); // replaced at once, no fade
    EXPECT_EQ(nest::Director::getInstance().getSceneStackDepth(), 1u);
    EXPECT_EQ(desktopSystem().calls(), std::vector<std::string>{"showNewsBlast"});

    stage.tapDesign(512, 384);
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoleChooseScene");
    EXPECT_EQ(nest::Director::getInstance().getSceneStackDepth(), 2u);
    EXPECT_EQ(countPlayed(stage, "Start.mp3"), 1);

    stage.tapDesign(850, 377);
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoomChooseScene");
    EXPECT_EQ(nest::Director::getInstance().getSceneStackDepth(), 2u);
    EXPECT_EQ(GameController::getInstance()->modelIndex, 2);
    EXPECT_EQ(stage.audio().musicFile(), "gamebg.mp3");
    EXPECT_TRUE(stage.failedLookups().empty()) << stage.failedLookups().front();
}

// The first home screen stays at the bottom of the stack under every scene after it; hidden,
// it holds no picture of its background, and shown again it has it back.
TEST(Shell, TheCoveredHomeScreenLetsItsBackgroundGoUntilItIsShownAgain) {
    GameStage stage;
    stage.toHome();
    nest::Scene* root = stage.runningScene();
    nest::Sprite* background = nullptr;
    for (auto* sprite : stage.findAll<nest::Sprite>(root))
        if (sprite->getContentSize().width >= 1024) background = sprite;
    ASSERT_NE(background, nullptr);
    nest::RefPtr<nest::Texture> picture = background->getTexture();
    ASSERT_NE(picture.get(), nullptr);
    const nest::Size size = background->getContentSize();

    stage.tapDesign(512, 384);
    stage.advance(0.5); // still fading out: the home screen is drawn
    EXPECT_EQ(background->getTexture(), picture.get());
    stage.settle();
    ASSERT_EQ(stage.contentName(), "RoleChooseScene");
    EXPECT_EQ(background->getTexture(), nullptr);
    // Held by this test and the cache only.
    EXPECT_EQ(picture->getReferenceCount(), 2u);

    nest::Director::getInstance().popScene();
    stage.frame();
    ASSERT_EQ(stage.runningScene(), root);
    ASSERT_NE(background->getTexture(), nullptr);
    EXPECT_EQ(background->getTexture()->getPath(), picture->getPath());
    EXPECT_EQ(background->getContentSize().width, size.width);
    EXPECT_EQ(background->getContentSize().height, size.height);
}

TEST(Shell, EachMotherGivesHerIndexAndAFreshFamily) {
    const float xs[3] = {202, 533, 850};
    for (int i = 0; i < 3; ++i) {
        GameStage stage;
        stage.toHome();
        stage.tapDesign(512, 384);
        stage.settle();
        stage.advance(1.0); // all three blink by now
        stage.tapDesign(xs[i], 377);
        stage.settle();
        EXPECT_EQ(GameController::getInstance()->modelIndex, i);
        EXPECT_EQ(stage.contentName(), "RoomChooseScene");
        EXPECT_TRUE(stage.log()->contains("isTwins:————————"));
    }
}

TEST(Shell, MothersNeverCloseTheirEyesTogether) {
    GameStage stage;
    stage.toHome();
    stage.tapDesign(512, 384);
    stage.settle();
    for (int frame = 0; frame < 60 * 5; ++frame) {
        stage.frame();
        int closed = 0;
        for (int i = 0; i < 3; ++i) {
            auto* mother = static_cast<nest::Sprite*>(stage.findByTag(RoleChooseScene::kFirstMotherTag + i));
            closed += mother->getPictureName().find("close_eye") != std::string::npos;
        }
        ASSERT_LE(closed, 1) << "at frame " << frame;
    }
}

TEST(Shell, RoomsOpenOneAfterAnotherWithAStarBurst) {
    GameStage stage;
    stage.toHome();
    stage.tapDesign(512, 384);
    stage.settle();
    stage.tapDesign(202, 377);
    // The hub is on stage from the start of the fade, all rooms grey; 0.5 s later only room 1
    // opens (input waits for the end of the fade anyway).
    stage.advance(0.4);
    nest::Node* hub = incomingContent(stage);
    ASSERT_NE(hub, nullptr);
    for (int room = 1; room <= 6; ++room)
        EXPECT_FALSE(static_cast<SpriteButton*>(stage.findByTag(100 + room, hub))->isEnable());
    stage.advance(0.2);
    EXPECT_TRUE(static_cast<SpriteButton*>(stage.findByTag(101, hub))->isEnable());
    stage.settle();
    for (int room = 2; room <= 6; ++room) EXPECT_FALSE(roomButton(stage, room)->isEnable());
    EXPECT_EQ(countPlayed(stage, "star_particle.mp3"), 0); // not after Start

    for (int room = 1; room <= 5; ++room) {
        SCOPED_TRACE(room);
        // Two fingers on two open rooms at once: one room per visit.
        stage.press(0, nest::Stage::worldPosition(roomButton(stage, room)));
        stage.press(1, nest::Stage::worldPosition(roomButton(stage, 1)));
        stage.release(0, nest::Stage::worldPosition(roomButton(stage, room)));
        stage.release(1, nest::Stage::worldPosition(roomButton(stage, 1)));
        stage.settle();
        const char* rooms[] = {"EatScene", "SickScene", "CareScene", "ShowerScene", "BeautifyScene"};
        ASSERT_EQ(stage.contentName(), rooms[room - 1]);
        stage.audio().clearRecords();
        stage.tapNext();
        // The hub comes on stage with the fade; its burst shows as the fade clears.
        stage.advance(0.55);
        nest::Node* hub = incomingContent(stage);
        ASSERT_NE(hub, nullptr);
        auto* opened = static_cast<SpriteButton*>(stage.findByTag(100 + room + 1, hub));
        EXPECT_EQ(countPlayed(stage, "star_particle.mp3"), 1);
        EXPECT_FALSE(opened->isEnable());
        EXPECT_EQ(stage.findAll<nest::ParticleSystem>(opened).size(), 1u);
        stage.settle();
        ASSERT_EQ(stage.contentName(), "RoomChooseScene");
        EXPECT_TRUE(opened->isEnable());
        EXPECT_EQ(countPlayed(stage, "star_particle.mp3"), 1);
    }
    // Room 6 opens nothing and clears the flag: no burst on return.
    tapRoom(stage, 6);
    stage.settle();
    EXPECT_EQ(nest::Settings::getInstance().getIntegerForKey("UnlockLevelFlag", -1), 0);
    // The dressing room offers Next only once the baby is dressed: back to the hub directly.
    GameController::getInstance()->GoRoomChooseScene();
    stage.settle();
    stage.audio().clearRecords();
    stage.advance(1.0);
    EXPECT_EQ(countPlayed(stage, "star_particle.mp3"), 0);
    // Entering a room whose next room is already open celebrates nothing either.
    tapRoom(stage, 1);
    stage.settle();
    stage.tapNext();
    stage.settle();
    stage.audio().clearRecords();
    stage.advance(1.0);
    EXPECT_EQ(countPlayed(stage, "star_particle.mp3"), 0);
    EXPECT_TRUE(stage.failedLookups().empty());
}

TEST(Shell, ProgressAndTheMusicSwitchSurviveARestart) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "babybloom-restart-test";
    std::filesystem::remove_all(folder);
    std::string file = (folder / "settings.plist").string();
    {
        GameStage::Setup setup;
        setup.settingsFile = file;
        GameStage stage(setup);
        stage.toHome();
        EXPECT_EQ(musicPicture(stage), "sound.png");
        EXPECT_EQ(stage.audio().musicFile(), "start_bg.mp3");
        EXPECT_TRUE(stage.audio().isMusicPlaying());
        stage.tapDesign(179, 74); // music off
        EXPECT_FALSE(stage.audio().isMusicPlaying());
        EXPECT_EQ(nest::AudioEngine::getInstance().getEffectsVolume(), 0.0f);
        EXPECT_EQ(musicPicture(stage), "sound off.png");
        stage.tapDesign(512, 384);
        stage.settle();
        stage.tapDesign(202, 377);
        stage.settle();
        stage.advance(0.5);
        tapRoom(stage, 1);
        stage.settle();
    }
    {
        GameStage::Setup setup;
        setup.settingsFile = file;
        GameStage stage(setup);
        // Effects are silent from the launch on; the home screen starts no music.
        EXPECT_EQ(nest::AudioEngine::getInstance().getEffectsVolume(), 0.0f);
        stage.toHome();
        EXPECT_EQ(musicPicture(stage), "sound off.png");
        EXPECT_FALSE(stage.audio().isMusicPlaying());
        stage.tapDesign(512, 384);
        stage.settle();
        stage.tapDesign(202, 377);
        stage.settle();
        stage.advance(0.5);
        EXPECT_TRUE(roomButton(stage, 2)->isEnable());
        EXPECT_FALSE(stage.audio().isMusicPlaying()); // the hub checks the switch too
    }
    std::filesystem::remove_all(folder);
}

TEST(Shell, BackgroundAndForegroundWithSoundOnAndOff) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        GameStage stage;
        stage.toHome();
        if (!soundOn) stage.tapDesign(179, 74);
        stage.enterBackground();
        EXPECT_FALSE(nest::Director::getInstance().isAnimating());
        EXPECT_EQ(stage.audio().isMusicPaused(), soundOn);
        EXPECT_TRUE(stage.audio().effectsPaused());
        stage.enterForeground();
        EXPECT_TRUE(nest::Director::getInstance().isAnimating());
        EXPECT_EQ(stage.audio().isMusicPlaying(), soundOn);
        EXPECT_FALSE(stage.audio().effectsPaused());
        EXPECT_NE(std::find(desktopAds().calls().begin(), desktopAds().calls().end(), "requestInterstitial 0"),
                  desktopAds().calls().end());
    }
}

TEST(Shell, ForegroundDuringLoadingResumesNoMusic) {
    GameStage stage;
    stage.enterBackground();
    stage.enterForeground();
    EXPECT_FALSE(stage.audio().isMusicPlaying());
    EXPECT_FALSE(stage.app().musicWasPlaying);
    stage.toHome();
    EXPECT_EQ(stage.contentName(), "HomeScene");
}

TEST(Shell, HomeOpensOneDialogAndNoLeavesTheSceneAsItWas) {
    GameStage stage;
    toRoomChoice(stage);
    stage.tapHome();
    stage.backKey(); // the back key adds no second dialog
    stage.tapHome(); // swallowed by the dialog
    auto dialogs = stage.findAll<AlertViewLayer>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getTag(), GameBaseScene::kHomeDialogTag);
    // Taps during the opening pop do nothing.
    Vec2 no = dialogs[0]->getChildren().front()->convertToWorldSpace(Vec2(410, 80));
    stage.press(0, no);
    stage.release(0, no);
    stage.advance(0.4);
    EXPECT_EQ(stage.findAll<AlertViewLayer>().size(), 1u);
    stage.tap(no);
    stage.advance(0.4);
    EXPECT_TRUE(stage.findAll<AlertViewLayer>().empty());
    EXPECT_EQ(stage.contentName(), "RoomChooseScene");
    // And the back key asks again afterwards.
    stage.backKey();
    ASSERT_EQ(stage.findAll<AlertViewLayer>().size(), 1u);
    EXPECT_EQ(stage.findAll<AlertViewLayer>()[0]->getTag(), GameBaseScene::kBackKeyDialogTag);
}

TEST(Shell, YesStartsOverOnANewHomeScreen) {
    for (bool viaBackKey : {false, true}) {
        SCOPED_TRACE(viaBackKey);
        GameStage stage;
        toRoomChoice(stage);
        desktopAds().clearCalls();
        if (viaBackKey) stage.backKey();
        else stage.tapHome();
        stage.advance(0.4);
        auto* dialog = stage.findAll<AlertViewLayer>().front();
        Vec2 yes = dialog->getChildren().front()->convertToWorldSpace(Vec2(165, 80));
        stage.tap(yes);
        stage.tap(yes); // a second press while it closes changes nothing
        stage.advance(0.4);
        stage.settle();
        EXPECT_EQ(stage.contentName(), "HomeScene");
        EXPECT_EQ(nest::Director::getInstance().getSceneStackDepth(), 2u);
        const auto& calls = desktopAds().calls();
        bool loadingScreen = std::find(calls.begin(), calls.end(), "showAdLoadingScreen cross-promotion") != calls.end();
        EXPECT_EQ(loadingScreen, !viaBackKey);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "requestInterstitial 1"), 1);
        EXPECT_EQ(stage.audio().musicFile(), "start_bg.mp3");
    }
}

TEST(Shell, BackKeyOnTheHomeScreenAsksToQuit) {
    GameStage stage;
    stage.toHome();
    stage.backKey();
    stage.backKey();
    ASSERT_EQ(stage.findAll<AlertViewLayer>().size(), 1u);
    stage.advance(0.4);
    auto* dialog = stage.findAll<AlertViewLayer>().front();
    stage.tap(dialog->getChildren().front()->convertToWorldSpace(Vec2(165, 80)));
    stage.advance(0.4);
    EXPECT_TRUE(nest::Director::getInstance().isEnded());
    EXPECT_EQ(desktopSystem().calls().back(), "endSession");
}

TEST(Shell, LayoutHugsTheScreenEdgesAndBackgroundsCoverTheMargins) {
    const nest::Size screens[] = {{1024, 768}, {1920, 1080}, {1280, 800}, {1280, 1024}};
    for (const nest::Size& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        GameStage::Setup setup;
        setup.screen = screen;
        GameStage stage(setup);
        toRoomChoice(stage);
        nest::Director& d = nest::Director::getInstance();
        nest::Rect visible(d.getVisibleOrigin(), d.getVisibleSize());
        auto* scene = static_cast<GameBaseScene*>(stage.content());
        nest::Rect bg = scene->getChildren().front()->getBoundingBox();
        EXPECT_LE(bg.getMinX(), visible.getMinX() + 0.5f);
        EXPECT_LE(bg.getMinY(), visible.getMinY() + 0.5f);
        EXPECT_GE(bg.getMaxX(), visible.getMaxX() - 0.5f);
        EXPECT_GE(bg.getMaxY(), visible.getMaxY() - 0.5f);
        // Home keeps its distance from the top-right corner of the screen.
        Vec2 home = GameStage::design(957, 700, true, false, false, true);
        EXPECT_NEAR(visible.getMaxX() - home.x, 1024 - 957, 0.5f);
        EXPECT_NEAR(visible.getMaxY() - home.y, 768 - 700, 0.5f);
        // And it works: the start-over dialog opens.
        stage.tapHome();
        EXPECT_EQ(stage.findAll<AlertViewLayer>().size(), 1u);
    }
}

// Home, the mother choice and the room choice are painted wide: on 4:3, 16:9 and 19.5:9 each
// shows its whole picture from top to bottom, unscaled, and covers the screen's sides.
TEST(Shell, TheMenuScreensShowTheirWholePictureOnEveryShape) {
    for (nest::Size shape : {nest::Size(1024, 768), nest::Size(1280, 720), nest::Size(1560, 720)}) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        GameStage::Setup setup;
        setup.screen = shape;
        GameStage stage(setup);
        auto checkBackground = [&](const char* name) {
            SCOPED_TRACE(name);
            ASSERT_EQ(stage.contentName(), name);
            const nest::Rect shown = screen::visible();
            const nest::Rect bg = screen::boxOf(stage.content()->getChildren().front());
            EXPECT_NEAR(bg.getMinY(), shown.getMinY(), 0.5f);
            EXPECT_NEAR(bg.getMaxY(), shown.getMaxY(), 0.5f);
            EXPECT_LE(bg.getMinX(), shown.getMinX() + 0.5f);
            EXPECT_GE(bg.getMaxX(), shown.getMaxX() - 0.5f);
        };
        stage.toHome();
        checkBackground("HomeScene");
        stage.tapDesign(512, 384);
        stage.settle();
        checkBackground("RoleChooseScene");
        stage.tapDesign(202, 377);
        stage.settle();
        checkBackground("RoomChooseScene");
    }
}

// The room buttons ride on the room choice's picture: on every shape each stands on its
// stepping stone of the painted path (at these design points, where the 4:3 view shows them)
// at its own size, clear of Home and on screen, and a tap where it is drawn enters its room.
TEST(Shell, RoomButtonsKeepTheirPlaceOnThePathOnEveryShape) {
    const Vec2 stones[6] = {{400, 220}, {580, 220}, {670, 320}, {560, 380}, {420, 430}, {370, 520}};
    for (nest::Size shape : {nest::Size(1024, 768), nest::Size(1280, 720), nest::Size(1560, 720)}) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        GameStage::Setup setup;
        setup.screen = shape;
        GameStage stage(setup);
        toRoomChoice(stage);
        stage.advance(0.6); // the buttons take their open or closed look
        nest::Node* home = nullptr;
        for (auto* item : stage.findAll<nest::MenuItemSprite>())
            if (nest::Stage::isShown(item) && item->getPosition().fuzzyEquals(GameStage::design(957, 700, true, false, false, true), 0.5f))
                home = item;
        ASSERT_NE(home, nullptr);
        for (int room = 1; room <= 6; ++room) {
            SCOPED_TRACE(room);
            SpriteButton* button = roomButton(stage, room);
            ASSERT_NE(button, nullptr);
            const Vec2 designPlace = nest::Stage::worldPosition(button) - VisibleRect::getDesignOffset();
            EXPECT_TRUE(designPlace.fuzzyEquals(stones[room - 1], 0.5f)) << designPlace.x << "," << designPlace.y;
            const nest::Rect box = screen::boxOf(button);
            EXPECT_NEAR(box.size.width, 0.8f * button->getContentSize().width, 0.5f);
            EXPECT_TRUE(screen::within(box, screen::visible()));
            EXPECT_FALSE(box.intersectsRect(screen::boxOf(home)));
        }
        tapRoom(stage, 1);
        stage.settle();
        EXPECT_EQ(stage.contentName(), "EatScene");
    }
}

TEST(Shell, AFlagLeftFromAnEarlierRunCelebratesNothingAfterStart) {
    GameStage stage;
    nest::Settings::getInstance().setIntegerForKey("UnlockLevelFlag", 3);
    nest::Settings::getInstance().setBoolForKey("level2status", true);
    nest::Settings::getInstance().setBoolForKey("level3status", true);
    toRoomChoice(stage);
    stage.advance(1.0);
    EXPECT_EQ(countPlayed(stage, "star_particle.mp3"), 0);
    EXPECT_TRUE(roomButton(stage, 3)->isEnable());
    EXPECT_TRUE(stage.findAll<nest::ParticleSystem>().empty());
}

TEST(Bridges, BreakCardCoversTheSceneAndPostsBothNotifications) {
    GameStage stage;
    toRoomChoice(stage);
    std::vector<std::string> heard;
    int observer = 0;
    for (const char* name : {"interstitialDidShow", "interstitialDidDismiss"})
        nest::NotificationCenter::getInstance().addObserver(
            &observer, [&heard, name](nest::Ref*) { heard.push_back(name); }, name);
    desktopAds().showBreakCard();
    EXPECT_EQ(heard, std::vector<std::string>{"interstitialDidShow"});
    stage.tapHome(); // the card swallows every touch
    EXPECT_TRUE(stage.findAll<AlertViewLayer>().empty());
    stage.advance(DesktopAdsBridge::kBreakSeconds + 0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitialDidShow", "interstitialDidDismiss"}));
    stage.tapHome();
    EXPECT_EQ(stage.findAll<AlertViewLayer>().size(), 1u);
    nest::NotificationCenter::getInstance().removeAllObservers(&observer);
}

// Every screen of the table that scripts and the screenshots use can be reached by name.
TEST(SceneDirectory, EveryNameOpensItsScreen) {
    EXPECT_FALSE(SceneDirectory::go("no-such-screen"));
    for (const std::string& name : SceneDirectory::names()) {
        SCOPED_TRACE(name);
        GameStage stage;
        stage.toHome();
        ASSERT_TRUE(SceneDirectory::go(name));
        stage.settle();
        EXPECT_FALSE(stage.contentName().empty());
        if (name != "home") {
            EXPECT_NE(stage.contentName(), "HomeScene");
        }
    }
}

// A room whose files are not in yet is not made: the wait shows until they are, then the room
// opens; the other rooms and the screens before them are not held. With no check set (the
// desktop), every room is in.
TEST(SceneDirectory, ARoomWaitsForItsFiles) {
    EXPECT_TRUE(SceneDirectory::roomFilesIn("dining"));
    bool diningIn = false;
    SceneDirectory::setRoomFilesCheck([&](const std::string& room) { return room != "dining" || diningIn; });
    GameStage stage;
    stage.toHome();
    ASSERT_TRUE(SceneDirectory::go("dining"));
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoomWaitScene");
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoomWaitScene");
    diningIn = true;
    stage.settle();
    EXPECT_EQ(stage.contentName(), "EatScene");

    ASSERT_TRUE(SceneDirectory::go("checkup"));
    stage.settle();
    EXPECT_EQ(stage.contentName(), "SickScene");
    SceneDirectory::setRoomFilesCheck(nullptr);
}

// Files that never come (a lost network) must not hold the child in the wait: the back key
// leads back to the room choice, and the room does not open behind it later.
TEST(SceneDirectory, TheBackKeyLeavesARoomsWait) {
    bool diningIn = false;
    SceneDirectory::setRoomFilesCheck([&](const std::string& room) { return room != "dining" || diningIn; });
    GameStage stage;
    stage.toHome();
    ASSERT_TRUE(SceneDirectory::go("dining"));
    stage.settle();
    ASSERT_EQ(stage.contentName(), "RoomWaitScene");
    stage.backKey();
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoomChooseScene");
    diningIn = true;
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoomChooseScene");
    SceneDirectory::setRoomFilesCheck(nullptr);
}
