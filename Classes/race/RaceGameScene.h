// The crawling race after the dressing room: the dressed baby races the babies of the two other
// mothers along a track two screens long. After a countdown every tap on the drum is a crawl
// step; from the middle of the screen on, taps scroll the track under the baby for one screen,
// then it crawls on to the finish line. The first baby within reach of the line decides: the
// banner and balloons, or the gentle "try again" picture. The race holds still behind the
// leave-the-game dialog and behind a full-screen break. In the gentle race (a choice in the
// parents' corner) the opponents follow the child's pace instead of their own (GentlePace).
#pragma once

#include <memory>

#include "game/GameBaseScene.h"
#include "race/GentlePace.h"

namespace nest {
class Scene;
class Sprite;
} // namespace nest
class ClimbBaby;

class RaceGameScene : public GameBaseScene {
public:
    // In the track's own space (the first screen's picture, before it is scaled to the screen).
    static constexpr float kFinishLineX = 1870;
    static constexpr float kFinishReach = 100;
    // The scroll's length in screen points at scale 1; it grows with the real design scale.
    static constexpr float kScrollLength = 1000;
    static constexpr float kStartWait = 3.0f;
    static constexpr int kLabelZ = 11;
    static constexpr int kEndZ = 20;
    // The back lane's design y, kept at its distance from the top edge: low enough that the
    // baby's head (110 above its centre) stays clear of the edge.
    static constexpr float kBackLaneY = 640;
    // Where the start and finish lines are painted on their screens of track.
    static constexpr float kStartLineX = 338;
    static constexpr float kFinishLineOnSecondX = 856;

    static nest::Scene* createScene(bool isBoy);
    static RaceGameScene* create(bool isBoy);
    virtual bool init(bool isBoy);
    void initData();

    void beginGame();
    void babyTouchedCallback();
    // The finish line, checked every frame until there is a result.
    void update(float dt) override;
    void showWelldoneAnimate();
    void _createQiqiu();
    void showFailedAnimate();

    void HomeBtnClicked(nest::Ref* sender) override;
    void ResetBtnClicked(nest::Ref* sender) override;
    void NextBtnClicked(nest::Ref* sender) override;
    void onKeyReleased(nest::KeyCode keyCode, nest::Event* event) override;
    void onKeyBackYes() override;
    void onKeyBackNo() override;
    void onInterstitialShown(nest::Ref* sender);
    void onInterstitialDismissed(nest::Ref* sender);

    void onExitTransitionDidStart() override;
    void onExit() override;

    ClimbBaby* getPlayer() const { return player; }
    ClimbBaby* getOpponentBack() const { return opponentBack; }
    ClimbBaby* getOpponentFront() const { return opponentFront; }
    // The first screen of the track; the second is its child.
    nest::Sprite* getTrack() const { return background; }
    float getScrolled() const { return scrolled; }
    // A node's x in the track's own space, where the finish line is.
    float trackX(const nest::Node* node) const;
    bool isRaceHeld() const { return holdReasons != 0; }
    bool isGentle() const { return gentle != nullptr; }

    const char* getDescription() const override { return "RaceGameScene"; }

protected:
    using GameBaseScene::init;
    RaceGameScene() = default;
    ~RaceGameScene() override;

    // What holds the race still: a dialog and a break may overlap, and the race goes on only
    // when both are over.
    enum HoldReason { kHeldByDialog = 1, kHeldByBreak = 2 };
    void holdRace(int reason);
    void releaseRace(int reason);
    void pauseRaceSet();
    void resumeRaceSet();
    void countdownGo();
    void startRacing();
    void stopOpponents();
    // Lays the fence along the top edge of the screen and the flower bed along its bottom edge
    // over one screen of track (`which`: 1 or 2), with the marks of its line.
    void addTrackEdges(nest::Sprite* screen, int which);
    void addCountdownLabel(nest::Sprite*& label, const char* picture);
    void moveGently(float dt);

    bool isBoy = false;
    ClimbBaby* player = nullptr;         // children of this scene
    ClimbBaby* opponentBack = nullptr;
    ClimbBaby* opponentFront = nullptr;
    float scrolled = 0;
    nest::Sprite* tapHint = nullptr;     // child of the player while it exists
    nest::Sprite* readyLabel = nullptr;  // children of this scene while they exist
    nest::Sprite* goLabel = nullptr;
    int holdReasons = 0;
    bool sceneHeld = false;              // the scene itself was part of the held set
    bool finished = false;
    bool racing = false;
    std::unique_ptr<GentlePace> gentle;  // only in the gentle race
    bool crawling[2] = {true, true};     // the gentle opponents' crawl animation runs
};
