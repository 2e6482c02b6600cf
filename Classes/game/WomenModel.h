// The chosen mother as the dining room shows her: she blinks, wishes for a food, water or a
// calcium tablet in a thought bubble, eats or drinks, and pulls an angry face at wrong food.
#pragma once

#include "nest/scene/Sprite.h"

class WomenModel : public nest::Sprite {
public:
    static WomenModel* create();
    bool init() override;

    void beginCloseEyeAction();
    // Draws a wish (0 to 9; the same may come twice) and shows it.
    void RandomWomenWant();
    // Shows the bubble for catalogue item 101 to 110; any other id gives an empty bubble.
    void DoWomenWant(int itemId);
    void DisMissWant();
    int getWomenWantId() const { return womenWantId; }
    // 2.4 s of eating (or drinking) with its sound, then blinking and a new wish (none once
    // setWantsMore(false) said that this was the last meal).
    void DoEatAnimation(bool drink);
    void setWantsMore(bool more) { wantsMore = more; }
    // One second of angry face; the wish stays.
    void DoAngryAnimation();

    nest::Sprite* getWantBubble() const { return wantBubble; }
    const char* getDescription() const override { return "WomenModel"; }

protected:
    WomenModel() = default;
    ~WomenModel() override;

    nest::Sprite* wantBubble = nullptr; // child of the figure; null once dismissed
    int womenWantId = 0;
    unsigned eatSoundId = 0;            // the looping eating or drinking sound, 0 when none
    bool wantsMore = true;              // a meal ends with a new wish
};
