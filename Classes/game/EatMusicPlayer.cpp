// The music player's buttons, its song list and the sliding song name.
#include "game/EatMusicPlayer.h"

#include "game/SoundLevels.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Create.h"
#include "nest/io/FileUtils.h"
#include "nest/ui/Label.h"
#include "nest/ui/ScrollView.h"
#include "widgets/SpriteButton.h"

namespace {

// Runs a small music player whose five buttons share one handler that tells them apart by tag. The
// flags playing and paused hold its state: at most one is true, and both are false when it is
// stopped. The song list is read on entering the stage, and songIndex counts freely up or down,
// being wrapped only when a name is looked up. The song's name slides by two timed halves that
// schedule each other until onExit drops the timers.
const char* kScrollOutKey = "song-name-out";
const char* kScrollBackKey = "song-name-back";
constexpr float kScrollSeconds = 5.0f;

bool soundOn() { return SoundLevels::musicOn(); }

} // namespace

EatMusicPlayer* EatMusicPlayer::create() {
    auto* player = new EatMusicPlayer();
    return nest::autoreleaseIfInitialised(player, player->init());
}

EatMusicPlayer::~EatMusicPlayer() {
    // The window is null when init failed at the player's picture, hence the test.
    if (nameWindow && nameWindow->getContainer()) nameWindow->getContainer()->stopAllActions();
}

bool EatMusicPlayer::init() {
    if (!initWithFile("player.png")) return false;
    struct ButtonPlace {
        const char* image;
        int tag;
        nest::Vec2 at;
        // Points at the member that will hold the button, so the loop below can fill all five
        // fields.
        SpriteButton** field;
    };
    const ButtonPlace buttons[] = {
        {"eat_player_play.png", kPlayTag, {58.5f, 58}, &playButton},
        {"eat_player_backward.png", kBackwardTag, {95, 59}, &backwardButton},
        {"eat_player_forward.png", kForwardTag, {22, 59}, &forwardButton},
        {"player_pause.png", kPauseTag, {59, 22}, &pauseButton},
        {"player_stop.png", kStopTag, {59, 94}, &stopButton},
    };
    for (const ButtonPlace& place : buttons) {
        SpriteButton* button =
            SpriteButton::create(place.image, [this](nest::Ref* sender) { ControlBtnClicked(sender); }, true, true);
        // A button whose picture is missing is left out and its field stays null; the rest of the
        // player still works.
        if (!button) continue;
        button->setTag(place.tag);
        button->setPosition(place.at);
        addChild(button);
        *place.field = button;
    }

    nameWindow = nest::ScrollView::create(nest::Size(135, 20));
    nameWindow->setDirection(nest::ScrollView::Direction::Horizontal);
    nameWindow->setPosition(115, 50);
    addChild(nameWindow);
    nameLabel = nest::Label::createWithTTF("", "Marker Felt.ttf", 20, nest::Size(), nest::TextHAlignment::Left,
                                           nest::TextVAlignment::Top);
    nameLabel->setAnchorPoint(nest::Vec2(0, 0));
    nameLabel->setPosition(0, 0);
    nameWindow->getContainer()->addChild(nameLabel);
    return true;
}

void EatMusicPlayer::onEnter() {
    nest::Sprite::onEnter();
    // Read anew at each entry. Until then the list is empty, and Play does nothing.
    songs = nest::FileUtils::getInstance().getValueVectorFromFile("MusicList.plist");
}

void EatMusicPlayer::onExit() {
    nameWindow->getContainer()->stopAllActions();
    nameWindow->unscheduleAllCallbacks();
    unscheduleAllCallbacks();
    // Closed in a room that stays: the game tune comes back. Leaving with the whole room (the
    // room's node has already left the stage): the next screen has started its own tune by now,
    // which must not be replaced.
    bool roomStays = getParent() && getParent()->isRunning();
    if (roomStays) {
        nest::AudioEngine& audio = nest::AudioEngine::getInstance();
        if (soundOn()) audio.playBackgroundMusic("gamebg.mp3", true);
        else audio.stopBackgroundMusic();
    }
    nest::Sprite::onExit();
}

void EatMusicPlayer::stopForLeaving() {
    // When no song plays or is paused, the background music isn't the player's, so it is left
    // alone.
    if (playing || paused) nest::AudioEngine::getInstance().stopBackgroundMusic();
    nameLabel->setString("");
    songIndex = 0;
    paused = playing = false;
}

std::string EatMusicPlayer::currentSong() const {
    if (songs.empty()) return "";
    // The non-negative remainder: index -1 names the last song.
    int32_t n = int32_t(songs.size());
    // In C++ the remainder of a negative number is negative, so n is added and the remainder taken
    // again. With 5 songs, index -1 gives -1, then 4, the last song; index 7 gives 2, then 7, then
    // 2 again.
    int32_t i = ((songIndex % n) + n) % n;
    return songs[size_t(i)].asString();
}

void EatMusicPlayer::showSongName() {
    nameLabel->setString(currentSong());
    // The label's width is known only once the new text is set, and the slide reads its end points
    // from the window, so text, width and slide go in this order.
    nameWindow->setContentSize(nest::Size(nameLabel->getContentSize().width, 20));
    beginScrollSongName(0);
}

void EatMusicPlayer::ControlBtnClicked(nest::Ref* button) {
    // Since StopPlayer comes through here too, it obeys controlsEnabled; stopForLeaving does not.
    if (!controlsEnabled || !button) return;
    nest::AudioEngine& audio = nest::AudioEngine::getInstance();
    switch (static_cast<nest::Node*>(button)->getTag()) {
    case kPlayTag:
        if (playing) return;
        // A paused song goes on from where it was; from the stopped state the current song starts
        // from its beginning.
        if (paused) {
            if (soundOn()) audio.resumeBackgroundMusic();
            paused = false;
        } else {
            std::string song = currentSong();
            // Leaves before playing is set, so an empty list keeps the player stopped and the
            // callback silent.
            if (song.empty()) return; // nothing to play
            audio.playBackgroundMusic(song, true);
        }
        playing = true;
        if (songStartCallback) songStartCallback();
        showSongName();
        break;
    case kBackwardTag:
    case kForwardTag:
        // Taking a step moves the index without limits, and currentSong wraps it: from song 0 the
        // forward button gives -1, the last song.
        songIndex += static_cast<nest::Node*>(button)->getTag() == kBackwardTag ? 1 : -1;
        if (playing) {
            audio.playBackgroundMusic(currentSong(), true);
        } else if (paused) {
            // The new song is loaded and halted at once, so that a later Play resumes this one and
            // not the song that was paused before. In the stopped state only the index and the
            // shown name change.
            audio.playBackgroundMusic(currentSong(), true);
            audio.pauseBackgroundMusic();
        }
        showSongName();
        break;
    case kPauseTag:
        if (!playing) return;
        audio.pauseBackgroundMusic();
        paused = true;
        playing = false;
        break;
    case kStopTag:
        audio.stopBackgroundMusic();
        if (soundOn()) audio.playBackgroundMusic("gamebg.mp3", true);
        nameLabel->setString("");
        songIndex = 0;
        paused = playing = false;
        break;
    default: break;
    }
}

void EatMusicPlayer::StopPlayer() {
    // The button is null when its picture could not be loaded.
    if (stopButton) ControlBtnClicked(stopButton);
}

void EatMusicPlayer::beginScrollSongName(float) {
    // One half of the slide pending at a time, timed afresh from now.
    unschedule(kScrollOutKey);
    unschedule(kScrollBackKey);
    nameWindow->setContentOffsetInDuration(nest::Vec2(nameWindow->maxContainerOffset().x, 0), kScrollSeconds);
    scheduleOnce([this](float dt) { beginScrollSongName1(dt); }, kScrollSeconds, kScrollOutKey);
}

void EatMusicPlayer::beginScrollSongName1(float) {
    unschedule(kScrollOutKey);
    unschedule(kScrollBackKey);
    nameWindow->setContentOffsetInDuration(nest::Vec2(nameWindow->minContainerOffset().x, 0), kScrollSeconds);
    // Hands back to the first half, so one full trip there and back takes 10 seconds.
    scheduleOnce([this](float dt) { beginScrollSongName(dt); }, kScrollSeconds, kScrollBackKey);
}
