// The game's two success effects, shared by every room that celebrates: the burst of twenty
// swaying balloons and the "well done" banner with its jingle. Each celebrating class keeps
// its own _createQiqiu / showWellDone / showWelldoneAnimate and calls these with its parent
// and drawing order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace nest {
class Node;
class Sprite;
} // namespace nest

class Celebration {
public:
    Celebration() = delete;

    static constexpr int kBalloonCount = 20;
    static constexpr int kBalloonPictures = 17; // qiqiu_0.png to qiqiu_16.png
    static constexpr float kRiseSpeed = 225;    // canvas units a second
    static constexpr float kLeastTilt = 10;     // degrees; a balloon sways from there
    static constexpr float kSway = 10;          // degrees further, and back

    // Every picture the balloons and the banner may show, for a room to load them ahead.
    static std::vector<std::string> pictureNames();

    // Twenty balloons rise from out of sight below the screen into `parent` at drawing order
    // `z`, each removing itself once out of sight above it. Calls add up; none cancels another.
    static void launchBalloons(nest::Node* parent, int z);
    // The fade banner: jingle, fade in, 2 s, fade out, gone after 3 s. The caller launches its
    // balloons in the same frame.
    static nest::Sprite* showFadingBanner(nest::Node* parent, int z, int tag = -1);
    // The pop banner: jingle, grows from nothing in 1 s, then `grown` runs (the balloons); it
    // stays until the scene goes. The scene stops its timers and tidies up before calling.
    static nest::Sprite* showGrowingBanner(nest::Node* parent, int z, std::function<void()> grown);
};
