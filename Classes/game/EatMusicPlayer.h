// A small music player: play, pause, stop and two step buttons around a picture, and a narrow
// window in which the current song's name slides back and forth. Its songs ("MusicList.plist")
// play as the background music in place of the game tune, which comes back when the player
// stops or leaves the screen.
#pragma once

#include <cstdint>
#include <functional>

#include "nest/base/Value.h"
#include "nest/scene/Sprite.h"

namespace nest {
class Label;
class Ref;
class ScrollView;
} // namespace nest
class SpriteButton;

class EatMusicPlayer : public nest::Sprite {
public:
    static constexpr int kPlayTag = 1002;
    static constexpr int kBackwardTag = 1003; // steps on to the next song
    static constexpr int kForwardTag = 1004;  // steps back to the previous song
    static constexpr int kPauseTag = 1005;
    static constexpr int kStopTag = 1006;

    static EatMusicPlayer* create();
    bool init() override;

    void ControlBtnClicked(nest::Ref* button);
    // Like pressing stop (and ignored like a press while the controls are off).
    void StopPlayer();
    // Ends the player's song (if one plays or is paused) without bringing the game tune back:
    // the screen that comes next starts its own.
    void stopForLeaving();
    bool isPlayingSong() const { return playing; }
    void beginScrollSongName(float elapsed);
    void beginScrollSongName1(float elapsed);

    void onEnter() override;
    void onExit() override;
    const char* getDescription() const override { return "EatMusicPlayer"; }

    std::function<void()> songStartCallback; // runs whenever play starts or resumes a song
    bool controlsEnabled = true;

protected:
    EatMusicPlayer() = default;
    ~EatMusicPlayer() override;
    std::string currentSong() const;
    // Shows the current song's name and starts it sliding.
    void showSongName();

    // Children of the player.
    SpriteButton* playButton = nullptr;
    SpriteButton* backwardButton = nullptr;
    SpriteButton* forwardButton = nullptr;
    SpriteButton* pauseButton = nullptr;
    SpriteButton* stopButton = nullptr;
    nest::ScrollView* nameWindow = nullptr;
    nest::Label* nameLabel = nullptr; // in the window's container
    nest::ValueVector songs;
    int32_t songIndex = 0;
    bool paused = false;
    bool playing = false;
};
