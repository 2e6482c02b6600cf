// The parents' corner, behind the grown-up gate: the game's credits and licences, the music and
// effects levels, the gentle race, the daily play-time limit and today's count, full screen on
// or off (where the platform has it), starting the whole game afresh (progress cleared, after
// one more question) and the version. No links out, nothing collected.
#pragma once

#include <functional>
#include <string>

#include "nest/scene/Layer.h"
#include "widgets/AlertViewDelegate.h"

namespace nest {
class Label;
}

class ParentsCornerLayer : public nest::LayerColor, public AlertViewDelegate {
public:
    static ParentsCornerLayer* create();
    // Puts the corner on the running scene (none if one is already there).
    static ParentsCornerLayer* showOnRunningScene();

    // What the buttons do, also for tests.
    void cycleMusic();
    void cycleEffects();
    void toggleGentleRace();
    void cyclePlayLimit();
    void restartToday();
    void toggleFullscreen();
    void askToStartAfresh();
    void close();
    void alertViewClickedButtonAtIndex(AlertViewLayer* alert, int index) override;

    // Clears the play-through's progress (the rooms opened); the grown-ups' choices and today's
    // play time stay.
    static void clearProgress();

    nest::Label* getMusicLabel() const { return musicLabel; }
    nest::Label* getEffectsLabel() const { return effectsLabel; }
    nest::Label* getGentleRaceLabel() const { return gentleRaceLabel; }
    nest::Label* getPlayLimitLabel() const { return playLimitLabel; }
    nest::Label* getTodayLabel() const { return todayLabel; }
    nest::Label* getFullscreenLabel() const { return fullscreenLabel; }
    nest::Label* getCredits() const { return credits; }
    const char* getDescription() const override { return "ParentsCornerLayer"; }

    static constexpr int kTag = 0x9A2E;
    static constexpr int kAfreshDialogTag = 1025;

protected:
    ParentsCornerLayer() = default;
    bool init() override;
    nest::Label* addButton(const std::string& text, const nest::Color4B& colour, const nest::Vec2& at,
                           std::function<void()> action);
    void refreshLabels();

    nest::Label* musicLabel = nullptr;      // on its button, as are the next ones
    nest::Label* effectsLabel = nullptr;
    nest::Label* gentleRaceLabel = nullptr;
    nest::Label* playLimitLabel = nullptr;
    nest::Label* todayLabel = nullptr;
    nest::Label* fullscreenLabel = nullptr; // on its button; null without a full screen
    nest::Label* credits = nullptr;         // in the scrolled credits
    bool asking = false;
    bool closing = false;
};
