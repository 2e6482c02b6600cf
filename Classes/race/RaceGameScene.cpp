// The race's layout, countdown, drumming, scroll, finish line and pauses.
#include "race/RaceGameScene.h"

#include <string>

#include "basics/RandomDraw.h"
#include "basics/VisibleRect.h"
#include "game/GameController.h"
#include "game/ParentSettings.h"
#include "game/SceneFactory.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Trace.h"
#include "nest/input/NotificationCenter.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"
#include "race/ClimbBaby.h"
#include "widgets/Celebration.h"

namespace {

void play(const char* sound) { nest::AudioEngine::getInstance().playEffect(sound); }

// Babies by the chosen mother: the player's, the girl in the back lane, the boy in front.
struct Lanes {
    int player, back, front;
};
// Every row holds 0, 1 and 2 once, so the three babies of a race differ. Mother 1 gives the player
// baby 1, the back lane baby 0 and the front lane baby 2.
constexpr Lanes kLanes[3] = {{0, 2, 1}, {1, 0, 2}, {2, 1, 0}};

} // namespace

nest::Scene* RaceGameScene::createScene(bool isBoy) { return wrapInScene(create(isBoy)); }

RaceGameScene* RaceGameScene::create(bool isBoy) {
    auto* scene = new RaceGameScene();
    return nest::autoreleaseIfInitialised(scene, scene->init(isBoy));
}

// The observers capture this, so they must not outlive the scene. onExit removes them too, but a
// scene that was never entered gets no onExit.
RaceGameScene::~RaceGameScene() { nest::NotificationCenter::getInstance().removeAllObservers(this); }

bool RaceGameScene::init(bool boy) {
    if (!GameBaseScene::init(std::string("bg_1.jpg"))) return false;
    isBoy = boy;
    // A null gentle means the ordinary race, and the other methods test the pointer to tell the
    // two apart. The limit is in track units, less the reach that update adds when it checks the
    // finish.
    if (ParentSettings::gentleRace()) gentle = std::make_unique<GentlePace>(kFinishLineX - kFinishReach);
    setBtnShowStatus(true, true, true, false);
    auto& centre = nest::NotificationCenter::getInstance();
    centre.addObserver(this, [this](nest::Ref* s) { onInterstitialShown(s); }, "interstitialDidShow");
    centre.addObserver(this, [this](nest::Ref* s) { onInterstitialDismissed(s); }, "interstitialDidDismiss");
    initData();
    // initData returns early when a baby could not be created, before anything is placed or
    // scheduled, and this check turns that into a failed init.
    if (!player || !opponentBack || !opponentFront) return false;
    // The countdown and the crawl start as the fade ends: their pictures come with the scene's.
    // What the end shows is loaded ahead once the fade is over.
    std::vector<std::string> atOnce{"race_ready.png", "race_go.png", "drum_2.png", "drum_3.png"};
    // Only the second crawl picture is listed, since each baby's own init has already loaded the
    // first.
    for (ClimbBaby* baby : {player, opponentBack, opponentFront}) atOnce.push_back(baby->runPicture(2));
    keepReady(atOnce);
    std::vector<std::string> later{"failed.png"};
    for (const std::string& name : Celebration::pictureNames()) later.push_back(name);
    prefetchAfterTheFade(later);
    scheduleUpdate();
    return true;
}

void RaceGameScene::initData() {
    int mother = GameController::getInstance()->modelIndex;
    // An index outside 0 to 2 would read past kLanes, so it falls back to the first mother.
    if (mother < 0 || mother > 2) mother = 0;
    const Lanes& lanes = kLanes[mother];
    const float scale = VisibleRect::getRealDesignScale();

    player = ClimbBaby::create(lanes.player, isBoy);
    opponentBack = ClimbBaby::create(lanes.back, false);
    opponentFront = ClimbBaby::create(lanes.front, true);
    if (!player || !opponentBack || !opponentFront) return;
    VisibleRect::setPosition(player, 138, 455);
    // A step covers the same stretch of track on every screen shape, as the scroll and the
    // opponents' crawl do.
    player->setStepLength(ClimbBaby::kStep * scale);
    // The callback does the scene's half of a tap. ClimbBaby has by then moved the player, if it
    // may move, so the callback sees the position after the step.
    player->touchedCallback = [this] { babyTouchedCallback(); };
    VisibleRect::setPosition(opponentBack, 182, kBackLaneY, true);
    VisibleRect::setPosition(opponentFront, 94, 231);
    opponentBack->disableUserControl();
    opponentFront->disableUserControl();
    // Added from the back lane to the front, so that a nearer baby is drawn over those behind it.
    addChild(opponentBack);
    addChild(player);
    addChild(opponentFront);

    addTrackEdges(background, 1);
    // The second screen is a child of the first and starts at its right edge, in the first one's
    // unscaled units. Moving or scaling background therefore carries both, and trackX can measure
    // across them in one space.
    if (nest::Sprite* second = nest::Sprite::create("bg_2.jpg")) {
        second->setAnchorPoint(nest::Vec2(0, 0));
        second->setPosition(background->getContentSize().width, 0);
        // Over the first screen's edges, which reach into it.
        background->addChild(second, 1);
        addTrackEdges(second, 2);
    }

    tapHint = nest::Sprite::create("hand.png");
    // Besides inviting a tap, tapHint marks the time before the countdown: pauseRaceSet reads it
    // to decide whether the scene itself must be held, and beginGame clears it.
    if (tapHint) {
        tapHint->setPosition(380, 80);
        tapHint->runAction(nest::RepeatForever::create(nest::Blink::create(1.0f, 1)));
        player->addChild(tapHint);
    }
    // The wait runs as an action of the scene, so pausing the scene holds it and
    // onExitTransitionDidStart can cancel it with stopAllActions.
    runAction(nest::Sequence::create({nest::DelayTime::create(kStartWait), nest::CallFunc::create([this] {
                                          beginGame();
                                      })}));
}

void RaceGameScene::addTrackEdges(nest::Sprite* screen, int which) {
    // On a wide screen the track, enlarged to the screen's width, loses its top and bottom rows,
    // where its fence and flowers are: they are laid again along the screen's edges at the size
    // they have on 4:3, and scroll with the track. On 4:3 and taller screens they cover the
    // track's own edges exactly.
    const float scale = background->getScale();
    // The pieces inherit the track's scale, and 1 / scale cancels it: on a track enlarged 1.25
    // times they get 0.8, and 1.25 * 0.8 draws them at their own size.
    const float size = VisibleRect::getCornerOffset().x > 0 ? 1 / scale : 1;
    const nest::Vec2 offset = VisibleRect::getDesignOffset(), corner = VisibleRect::getCornerOffset();
    // The screen's top and bottom edges in the track's space (the screens share their heights).
    auto trackY = [this](float y) { return background->convertToNodeSpace(convertToWorldSpace(nest::Vec2(0, y))).y; };
    const float designHeight = 2 * VisibleRect::getDesignCeneter().y;
    const float top = trackY(offset.y + designHeight + corner.y), bottom = trackY(offset.y - corner.y);
    const std::string n = std::to_string(which);
    auto place = [&](const std::string& picture, float x, float y, nest::Vec2 anchor) -> nest::Sprite* {
        nest::Sprite* piece = nest::Sprite::create(picture);
        if (!piece) return nullptr;
        piece->setAnchorPoint(anchor);
        piece->setPosition(x, y);
        piece->setScale(size);
        screen->addChild(piece);
        return piece;
    };
    const float width = screen->getContentSize().width;
    // Stays at the bottom edge if no flowers could be laid, so the finish post's foot still has a
    // height to stand on.
    float bedTop = bottom;
    // Lays fence and flowers side by side, advancing by the fence's drawn width: a 200 wide piece
    // at size 0.8 moves x by 160. The last piece may reach beyond the screen's width. A missing
    // picture ends the loop, as there would be no width to advance by.
    for (float x = 0; x < width;) {
        nest::Sprite* fence = place("race_fence_" + n + ".png", x, top, {0, 1});
        nest::Sprite* bed = place("race_flowers_" + n + ".png", x, bottom, {0, 0});
        if (!fence || !bed) break;
        bedTop = bottom + bed->getContentSize().height * size;
        x += fence->getContentSize().width * size;
    }
    // The line marks are children of their own screen, so the finish is given in the second
    // screen's coordinates here, while update compares with kFinishLineX in the first one's.
    if (which == 1) {
        place("race_start_star.png", kStartLineX, top, {0.5f, 1});
    } else {
        place("race_finish_top.png", kFinishLineOnSecondX, top, {0.5f, 1});
        place("race_finish_foot.png", kFinishLineOnSecondX, bedTop, {0.5f, 0});
    }
}

// Fills the member passed by reference and leaves it null when the picture is missing, so callers
// must check it. The label starts at scale 0 for their ScaleTo to grow it.
void RaceGameScene::addCountdownLabel(nest::Sprite*& label, const char* picture) {
    label = nest::Sprite::create(picture);
    if (!label) return;
    nest::Vec2 centre = VisibleRect::getDesignCeneter();
    VisibleRect::setPosition(label, centre.x, centre.y);
    label->setScale(0);
    addChild(label, kLabelZ);
}

// Clearing tapHint hands holding over from the scene to the labels: from here the countdown runs
// as actions of readyLabel and then goLabel, which pauseRaceSet pauses. Without the picture the
// sound still plays and the countdown goes straight on.
void RaceGameScene::beginGame() {
    if (tapHint) {
        tapHint->stopAllActions();
        tapHint->removeFromParent();
        tapHint = nullptr;
    }
    addCountdownLabel(readyLabel, "race_ready.png");
    if (!readyLabel) {
        play("ready.mp3");
        return countdownGo();
    }
    // Grows for 0.5 s with the sound, rests for 0.5 s and fades for 0.5 s, so countdownGo follows
    // after 1.5 s. Each stage starts the next by callback, so a paused label delays everything
    // after it.
    readyLabel->runAction(nest::Sequence::create(
        {nest::Spawn::create({nest::ScaleTo::create(0.5f, 1.0f), nest::CallFunc::create([] { play("ready.mp3"); })}),
         nest::DelayTime::create(0.5f),
         nest::Spawn::create({nest::ScaleTo::create(0.5f, 1.2f), nest::FadeOut::create(0.5f)}),
         nest::CallFunc::create([this] { countdownGo(); })}));
}

void RaceGameScene::countdownGo() {
    if (readyLabel) readyLabel->removeFromParent();
    readyLabel = nullptr;
    addCountdownLabel(goLabel, "race_go.png");
    play("go.mp3");
    if (!goLabel) return startRacing();
    // 0.5 s of growing and 0.3 s of fading put the start 0.8 s after the go sound. With no picture
    // the race starts at once.
    goLabel->runAction(nest::Sequence::create(
        {nest::ScaleTo::create(0.5f, 1.0f),
         nest::Spawn::create({nest::ScaleTo::create(0.3f, 1.2f), nest::FadeOut::create(0.3f)}),
         nest::CallFunc::create([this] { startRacing(); })}));
}

void RaceGameScene::startRacing() {
    if (goLabel) goLabel->removeFromParent();
    goLabel = nullptr;
    // Until now the player has refused taps. racing likewise keeps moveGently from running during
    // the countdown, while update is already being called.
    player->setEnable(true);
    racing = true;
    nest::trace(gentle ? "race started, gentle" : "race started");
    const float distance = 2048 * VisibleRect::getRealDesignScale();
    for (ClimbBaby* opponent : {opponentBack, opponentFront}) {
        opponent->runClimbAnimation();
        if (gentle) continue; // they follow the child from the next frame on
        // Each opponent draws its own time, so their speeds can differ. 2048 track units in 40 s
        // are about 51 a second, or some 3.4 taps of 15 units; in 50 s they are about 41, or 2.7
        // taps. The move is relative because the scroll shifts the opponents as well.
        int seconds = randomBetween(40, 50);
        opponent->runAction(nest::MoveBy::create(float(seconds), nest::Vec2(distance, 0)));
    }
}

// Runs the race in three stages: the player crawls to the middle of the screen, then stays there
// while taps scroll the track to the left, and crawls again once the second screen is reached.
void RaceGameScene::babyTouchedCallback() {
    play("beat.mp3");
    const float scale = VisibleRect::getRealDesignScale();
    const nest::Vec2 centre = VisibleRect::getDesignCeneter();
    const float middle = VisibleRect::getRealPositionForDesignPosition(centre).x;
    if (player->getPositionX() >= middle && player->getIsBabyCanmove()) player->setIsBabyCanmove(false);
    // Must follow the check above: past the middle, that check stops the player again on every
    // tap, and this one lets it go on. On those later taps the background is already in place, so
    // shift is zero and the opponents are not moved. Both sides carry the scale, so the scroll
    // takes the same number of taps on every screen.
    if (scrolled >= kScrollLength * scale) {
        player->setIsBabyCanmove(true);
        // The last scroll step ends a little short of the second screen: show exactly that
        // screen, and let the opponents keep their place on the track as it moves.
        nest::Vec2 before = background->getPosition();
        VisibleRect::setPosition(background, centre.x - 1024 * scale, centre.y);
        nest::Vec2 shift = background->getPosition() - before;
        opponentBack->setPosition(opponentBack->getPosition() + shift);
        opponentFront->setPosition(opponentFront->getPosition() + shift);
    }
    if (player->getIsBabyCanmove()) return;
    // Scrolled by as much track as a step would have crawled.
    const nest::Vec2 step(-ClimbBaby::kStep * scale, 0);
    background->setPosition(background->getPosition() + step);
    // The opponents are children of the scene, not of the track, so they need the same shift to
    // keep their place on it.
    opponentBack->setPosition(opponentBack->getPosition() + step);
    opponentFront->setPosition(opponentFront->getPosition() + step);
    scrolled += ClimbBaby::kStep * scale;
}

// Undoes the track's scroll and scale, so the result compares directly with kFinishLineX. The node
// must be a direct child of this scene, since its position is read in the scene's space.
float RaceGameScene::trackX(const nest::Node* node) const {
    return background->convertToNodeSpace(convertToWorldSpace(node->getPosition())).x;
}

void RaceGameScene::update(float dt) {
    if (finished) return;
    // The check of holdReasons is needed because a hold after the countdown leaves the scene's
    // update running, and pausing the opponents does not stop positions set from here.
    if (gentle && racing && holdReasons == 0) moveGently(dt);
    // The player is tested first, so a finish in the same frame as an opponent is a win. finished
    // lets only one ending be shown.
    if (trackX(player) + kFinishReach >= kFinishLineX) {
        finished = true;
        player->setEnable(false);
        stopOpponents();
        showWelldoneAnimate();
    } else if (trackX(opponentBack) + kFinishReach > kFinishLineX ||
               trackX(opponentFront) + kFinishReach > kFinishLineX) {
        finished = true;
        player->setEnable(false);
        stopOpponents();
        showFailedAnimate();
    }
}

// Takes the opponents' places in track units, lets GentlePace move them, and applies the
// difference in the scene's units: 8 track units on a track scaled by 1.25 become 10.
void RaceGameScene::moveGently(float dt) {
    ClimbBaby* opponents[2] = {opponentBack, opponentFront};
    std::array<float, 2> xs{trackX(opponentBack), trackX(opponentFront)};
    const float playerX = trackX(player);
    gentle->step(dt, playerX, xs);
    const float toScreen = background->getScaleX();
    for (int lane = 0; lane < 2; ++lane) {
        ClimbBaby* baby = opponents[lane];
        baby->setPositionX(baby->getPositionX() + (xs[size_t(lane)] - trackX(baby)) * toScreen);
        // Standing still they stop crawling; waiting ahead of the child they look back at it.
        const bool moving = !gentle->standing(lane);
        // Acts only when an opponent starts or stops. Doing it in every frame would restart the
        // animation before its second picture could show. stopAllActions ends just the crawl here,
        // since no MoveBy runs in the gentle race.
        if (moving != crawling[lane]) {
            crawling[lane] = moving;
            baby->stopAllActions();
            if (moving) baby->runClimbAnimation();
        }
        baby->setFlippedX(!moving && gentle->waiting() && xs[size_t(lane)] > playerX);
    }
}

// Ends the crawl pictures and, in the ordinary race, the MoveBy that would carry them on past the
// finish.
void RaceGameScene::stopOpponents() {
    opponentBack->stopAllActions();
    opponentFront->stopAllActions();
}

void RaceGameScene::showWelldoneAnimate() {
    // Ends the per-frame update as well; the celebration goes on through the banner's callback,
    // which launches the balloons.
    unscheduleAllCallbacks();
    nest::trace("race won");
    Celebration::showGrowingBanner(this, kEndZ, [this] { _createQiqiu(); });
}

void RaceGameScene::_createQiqiu() { Celebration::launchBalloons(this, kEndZ); }

void RaceGameScene::showFailedAnimate() {
    unscheduleAllCallbacks();
    nest::trace("race lost");
    play("failed.mp3");
    nest::Sprite* picture = nest::Sprite::create("failed.png");
    if (!picture) return;
    nest::Vec2 centre = VisibleRect::getDesignCeneter();
    VisibleRect::setPosition(picture, centre.x, centre.y);
    addChild(picture, kEndZ);
    picture->setScale(0);
    picture->runAction(nest::ScaleTo::create(1.0f, 1.0f));
}

// ------------------------------------------------------------------ holding the race still

void RaceGameScene::pauseRaceSet() {
    // The scene's own work (the pending start, the finish check) is held only before the
    // countdown, together with the blinking hand.
    sceneHeld = tapHint != nullptr;
    // After the countdown has begun only the labels and the opponents are paused below, as by then
    // they carry the timed actions.
    if (sceneHeld) {
        pause();
        tapHint->pause();
    }
    for (nest::Node* node : {static_cast<nest::Node*>(readyLabel), static_cast<nest::Node*>(goLabel),
                             static_cast<nest::Node*>(opponentBack), static_cast<nest::Node*>(opponentFront)})
        if (node) node->pause();
}

void RaceGameScene::resumeRaceSet() {
    // Relies on what pauseRaceSet recorded instead of looking at tapHint again, so exactly what
    // was paused is resumed.
    if (sceneHeld) {
        resume();
        if (tapHint) tapHint->resume();
    }
    sceneHeld = false;
    for (nest::Node* node : {static_cast<nest::Node*>(readyLabel), static_cast<nest::Node*>(goLabel),
                             static_cast<nest::Node*>(opponentBack), static_cast<nest::Node*>(opponentFront)})
        if (node) node->resume();
}

// holdReasons is a set of bits, and the pause happens only for the first. It has to be tested
// before the new bit is added, or the set would never look empty.
void RaceGameScene::holdRace(int reason) {
    if (holdReasons == 0) pauseRaceSet();
    holdReasons |= reason;
}

// A reason that is not held is ignored, so a stray release cannot resume anything. If the dialog
// and the break both hold the race, releasing one clears its bit and the race goes on only after
// the other.
void RaceGameScene::releaseRace(int reason) {
    if (!(holdReasons & reason)) return;
    holdReasons &= ~reason;
    if (holdReasons == 0) resumeRaceSet();
}

void RaceGameScene::HomeBtnClicked(nest::Ref* sender) {
    holdRace(kHeldByDialog);
    GameBaseScene::HomeBtnClicked(sender);
}

void RaceGameScene::onKeyReleased(nest::KeyCode keyCode, nest::Event* event) {
    // With an alert already up the key takes no new hold. The flag is read before the base class
    // handles the key, which may change it.
    if (keyCode == nest::KeyCode::KEY_BACK && !alertShowing) holdRace(kHeldByDialog);
    GameBaseScene::onKeyReleased(keyCode, event);
}

void RaceGameScene::onKeyBackNo() {
    GameBaseScene::onKeyBackNo();
    releaseRace(kHeldByDialog);
}

// Released on yes as well as on no, so the dialog's hold does not outlast its answer.
void RaceGameScene::onKeyBackYes() {
    GameBaseScene::onKeyBackYes();
    releaseRace(kHeldByDialog);
}

// The break has its own bit, so if it ends while the dialog is open the race stays held until the
// dialog is answered.
void RaceGameScene::onInterstitialShown(nest::Ref*) { holdRace(kHeldByBreak); }

void RaceGameScene::onInterstitialDismissed(nest::Ref*) { releaseRace(kHeldByBreak); }

// ------------------------------------------------------------------ leaving

void RaceGameScene::ResetBtnClicked(nest::Ref*) { nest::Director::getInstance().replaceScene(createScene(isBoy)); }

void RaceGameScene::NextBtnClicked(nest::Ref* sender) {
    nest::AudioEngine::getInstance().stopAllEffects();
    GameBaseScene::NextBtnClicked(sender);
    GameController::getInstance()->GoRoomChooseScene();
}

void RaceGameScene::onExitTransitionDidStart() {
    // A race being left must not count down, finish or sound while it fades out.
    stopAllActions();
    unscheduleAllCallbacks();
    // countdownGo and startRacing wait in the labels' own actions, which the scene's
    // stopAllActions does not reach.
    for (nest::Node* node : {static_cast<nest::Node*>(readyLabel), static_cast<nest::Node*>(goLabel),
                             static_cast<nest::Node*>(opponentBack), static_cast<nest::Node*>(opponentFront)})
        if (node) node->stopAllActions();
    // Otherwise a tap during the fade would still play the beat and move the track.
    if (player) player->setEnable(false);
    GameBaseScene::onExitTransitionDidStart();
}

void RaceGameScene::onExit() {
    // Done here and not left to the destructor, because the scene may live on for a while after it
    // has left the screen.
    nest::NotificationCenter::getInstance().removeAllObservers(this);
    GameBaseScene::onExit();
}
