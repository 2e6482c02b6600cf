// The parents' corner: plain words for a grown-up, laid out in the part of the screen that
// shows, whatever its shape.
#include "shell/ParentsCornerLayer.h"

#include <algorithm>

#include "bridges/DesktopBridges.h"
#include "game/GameController.h"
#include "game/ParentSettings.h"
#include "game/PlayTime.h"
#include "game/SoundLevels.h"
#include "nest/actions/InstantActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Create.h"
#include "nest/base/Trace.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/NotificationCenter.h"
#include "nest/input/Touch.h"
#include "nest/io/FileUtils.h"
#include "nest/io/Settings.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/ui/Label.h"
#include "nest/ui/ScrollView.h"
#include "widgets/AlertViewLayer.h"

namespace {

// Lays a panel over the running scene, with the credits scrolling on the left and the choices as
// buttons on the right. Each choice changes its setting where that is kept, and refreshLabels then
// reads the values back, so a button shows what is stored and not what was tapped. Two flags hold
// the buttons still: asking while the question about starting afresh is up, and closing once the
// corner is on its way out. A yes to the question clears the progress, closes the corner and goes
// home, in that order.
const char* kFont = "Comic Sans MS Bold.ttf";
const nest::Color3B kInk(90, 60, 50);
// The step runs from centre to centre: 88 less a height of 70 leaves 18 between two buttons.
constexpr float kButtonWidth = 290, kButtonHeight = 70, kButtonStep = 88, kMargin = 30, kGap = 20;

// What "start afresh" keeps: the grown-ups' choices and today's play time.
const char* const kKeptKeys[] = {"soundstatus", "musiclevel", "effectslevel", "gentlerace",
                                 "playlimit",   "playday",    "playseconds"};

// Part minutes are dropped: 59 seconds read "0 minutes" and 119 read "1 minute".
std::string minutes(double seconds) {
    int m = int(seconds / 60);
    return std::to_string(m) + (m == 1 ? " minute" : " minutes");
}

// The credits file is written for reading as text; its markup is dropped and the lines of a
// paragraph are joined again, so the label wraps them to its own width.
std::string plainText(const std::string& markdown) {
    std::string out;
    bool joinable = false; // the last line was running text that the next may continue
    size_t start = 0;
    // The <= allows one more round after a final newline. For "a\n" the second round starts at 2,
    // finds an empty line and sets start to 3, which ends the loop.
    while (start <= markdown.size()) {
        size_t end = markdown.find('\n', start);
        if (end == std::string::npos) end = markdown.size();
        std::string line = markdown.substr(start, end - start);
        start = end + 1;
        if (line.rfind("|---", 0) == 0) continue;
        line.erase(std::remove(line.begin(), line.end(), '`'), line.end());
        // Only the double stars go; a single one stays in the text.
        for (size_t at; (at = line.find("**")) != std::string::npos;) line.erase(at, 2);
        // This has to be noted before the next loop strips the # signs that show it. That loop
        // takes leading spaces too, so an indented list item is still known by its "- ".
        bool heading = !line.empty() && line[0] == '#';
        while (!line.empty() && (line[0] == '#' || line[0] == ' ')) line.erase(0, 1);
        bool row = !line.empty() && line[0] == '|';
        // The first bar is dropped and the others become spaces: "|a|b|" turns into "a b ".
        if (row) {
            std::string cells;
            for (char c : line.substr(1)) cells += c == '|' ? ' ' : c;
            line = cells;
        }
        // An empty line adds one newline and the text after it adds its own, which leaves a blank
        // line between paragraphs: "a", empty, "b" gives "a\n\nb".
        if (line.empty()) {
            out += "\n";
            joinable = false;
            continue;
        }
        // An item starts on a new line but may itself be continued: "- one" followed by "two"
        // becomes "- one two".
        bool item = line.rfind("- ", 0) == 0;
        if (joinable && !item && !row && !heading) out += " " + line;
        else out += (out.empty() ? "" : "\n") + line;
        joinable = !row && !heading;
    }
    return out;
}

} // namespace

ParentsCornerLayer* ParentsCornerLayer::create() {
    auto* layer = new ParentsCornerLayer();
    return nest::autoreleaseIfInitialised(layer, layer->init());
}

ParentsCornerLayer* ParentsCornerLayer::showOnRunningScene() {
    nest::Scene* scene = nest::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildByTag(kTag)) return nullptr;
    ParentsCornerLayer* corner = create();
    // The order 1 << 19, which is 524288, lays the corner over everything in the scene with a
    // lower one. The tag is what the check above finds when the corner is asked for again.
    if (corner) scene->addChild(corner, 1 << 19, kTag);
    nest::trace("parents-corner open");
    return corner;
}

bool ParentsCornerLayer::init() {
    nest::Director& director = nest::Director::getInstance();
    nest::Size canvas = director.getWinSize();
    if (!initWithColor(nest::Color4B(255, 246, 229, 255), canvas.width, canvas.height)) return false;
    // Everything stands in the part of the canvas that is on screen.
    nest::Vec2 o = director.getVisibleOrigin();
    nest::Size v = director.getVisibleSize();

    if (auto* title = nest::Label::createWithTTF("For parents", kFont, 40)) {
        title->setColor(kInk);
        title->setPosition(o.x + v.width / 2, o.y + v.height - 50);
        addChild(title);
    }

    // The credits and licences, scrolled, on the left.
    const float creditsWidth = std::max(260.0f, v.width - 2 * kButtonWidth - kGap - 3 * kMargin);
    // A visible width of 1280 leaves the credits 1280 - 580 - 20 - 90 = 590; below 950 the floor
    // of 260 takes over. The 150 off the height are 40 under the text and 110 above it for the
    // title.
    const nest::Size view(creditsWidth, v.height - 150);
    credits = nest::Label::createWithTTF(plainText(nest::FileUtils::getInstance().getStringFromFile("CREDITS.md")), kFont,
                                         17, nest::Size(creditsWidth - 20, 0));
    auto* scroll = nest::ScrollView::create(view);
    // Without the credits the corner does not open at all, whereas a title or version that cannot
    // be made is just left out.
    if (!credits || !scroll) return false;
    credits->setColor(kInk);
    credits->setAnchorPoint(nest::Vec2(0, 0));
    credits->setPosition(10, 0);
    scroll->setDirection(nest::ScrollView::Direction::Vertical);
    scroll->getContainer()->addChild(credits);
    scroll->setContentSize(nest::Size(view.width, std::max(view.height, credits->getContentSize().height)));
    // Starts at the top of the text: a view 570 high over credits of 2000 gets the offset -1430.
    // Credits shorter than the view give 0, as the content is never made lower than the view.
    scroll->setContentOffset(nest::Vec2(0, view.height - scroll->getContainerSize().height));
    scroll->setPosition(o.x + kMargin, o.y + 40);
    auto* paper = nest::LayerColor::create(nest::Color4B(255, 255, 255, 255), view.width, view.height);
    paper->setPosition(o.x + kMargin, o.y + 40);
    // The paper goes in first so that the scrolled text is drawn over it.
    addChild(paper);
    addChild(scroll);

    // The choices, in two columns on the right: how the game plays, then the rest.
    const float right = o.x + v.width - kMargin - kButtonWidth / 2;
    const float left = right - kButtonWidth - kGap;
    const float top = o.y + v.height - 150;
    const nest::Color4B sound(200, 235, 215, 255), play(225, 215, 245, 255);
    float y = top;
    musicLabel = addButton("", sound, {left, y}, [this] { cycleMusic(); });
    // Each y -= moves down a step before the place is used. With a visible height of 720 and its
    // origin at 0 the five centres are 570, 482, 394, 306 and 218.
    effectsLabel = addButton("", sound, {left, y -= kButtonStep}, [this] { cycleEffects(); });
    gentleRaceLabel = addButton("", play, {left, y -= kButtonStep}, [this] { toggleGentleRace(); });
    playLimitLabel = addButton("", play, {left, y -= kButtonStep}, [this] { cyclePlayLimit(); });
    todayLabel = addButton("", play, {left, y -= kButtonStep}, [this] { restartToday(); });
    y = top;
    // Where the platform cannot tell about full screen there is no such button, its label stays
    // null and the next button takes the top place.
    if (desktopSystem().windowControl().isFullscreen) {
        fullscreenLabel = addButton("", nest::Color4B(205, 225, 245, 255), {right, y}, [this] { toggleFullscreen(); });
        y -= kButtonStep;
    }
    addButton("Start the whole game afresh", nest::Color4B(250, 215, 205, 255), {right, y}, [this] { askToStartAfresh(); });
    addButton("Back to the game", nest::Color4B(255, 232, 170, 255), {right, y -= kButtonStep}, [this] { close(); });
    const float x = right;
    std::string version = desktopSystem().version().empty() ? "" : "Baby Bloom " + desktopSystem().version();
    if (auto* label = nest::Label::createWithTTF(version, kFont, 18)) {
        label->setColor(kInk);
        label->setPosition(x, o.y + 50);
        addChild(label);
    }
    // The buttons above were made with empty texts; this fills them before the corner is first
    // seen.
    refreshLabels();
    // Today's count goes on while the corner is open over a screen that counts.
    schedule([this](float) { refreshLabels(); }, 1.0f, "refresh-labels");

    // The corner holds every touch while it shows.
    auto* listener = nest::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](nest::Touch*, nest::Event*) { return true; };
    // The listener ranks by the corner's place in the scene, so the buttons, which lie above it,
    // are offered a touch first and this one takes what they leave.
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Gives back the label so that its text can be changed later. It may be null, and the button then
// works without words.
nest::Label* ParentsCornerLayer::addButton(const std::string& text, const nest::Color4B& colour, const nest::Vec2& at,
                                           std::function<void()> action) {
    auto* button = nest::LayerColor::create(colour, kButtonWidth, kButtonHeight);
    // The place asked for is the button's centre, but a layer is placed by its lower left corner.
    button->setPosition(at.x - kButtonWidth / 2, at.y - kButtonHeight / 2);
    addChild(button, 1);
    nest::Label* label = nest::Label::createWithTTF(text, kFont, 20, nest::Size(kButtonWidth - 16, 0),
                                                    nest::TextHAlignment::Center);
    if (label) {
        label->setColor(kInk);
        label->setPosition(kButtonWidth / 2, kButtonHeight / 2);
        button->addChild(label);
    }
    auto* listener = nest::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    auto inside = [button](nest::Touch* touch) {
        nest::Vec2 p = button->convertTouchToNodeSpace(touch);
        return p.x >= 0 && p.y >= 0 && p.x <= kButtonWidth && p.y <= kButtonHeight;
    };
    // Checked as a touch begins, so no button answers under the open question or once the corner
    // is closing.
    listener->onTouchBegan = [this, inside](nest::Touch* touch, nest::Event*) { return !asking && !closing && inside(touch); };
    listener->onTouchEnded = [inside, action](nest::Touch* touch, nest::Event*) {
        // A finger that slides off before it lifts cancels the tap.
        if (!inside(touch)) return;
        nest::AudioEngine::getInstance().playEffect("tap.mp3");
        action();
    };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, button);
    return label;
}

void ParentsCornerLayer::refreshLabels() {
    auto set = [](nest::Label* label, const std::string& text) {
        // This runs every second as well as after each change, so a label is touched only when its
        // text differs.
        if (label && label->getString() != text) label->setString(text);
    };
    set(musicLabel, std::string("Music: ") + SoundLevels::name(SoundLevels::music()));
    set(effectsLabel, std::string("Sound effects: ") + SoundLevels::name(SoundLevels::effects()));
    set(gentleRaceLabel, ParentSettings::gentleRace() ? "Gentle race: on" : "Gentle race: off");
    // Zero or less means no limit, and then today's time is not even asked for.
    int limit = ParentSettings::playLimitMinutes();
    set(playLimitLabel, limit > 0 ? "Play time a day: " + std::to_string(limit) + " minutes" : "Play time a day: no limit");
    set(todayLabel, limit > 0 ? "Played today: " + minutes(PlayTime::usedToday()) + ". Tap to start again"
                              : "Played today: not counted without a limit");
    const auto& window = desktopSystem().windowControl();
    if (fullscreenLabel && window.isFullscreen)
        fullscreenLabel->setString(window.isFullscreen() ? "Full screen: on" : "Full screen: off");
}

// The screen below hears of a change of sound and starts its own tune again if it must.
void ParentsCornerLayer::cycleMusic() {
    // Steps on from the stored level, not from a count kept here.
    SoundLevels::setMusic(SoundLevels::next(SoundLevels::music()));
    refreshLabels();
}

void ParentsCornerLayer::cycleEffects() {
    SoundLevels::setEffects(SoundLevels::next(SoundLevels::effects()));
    refreshLabels();
}

void ParentsCornerLayer::toggleGentleRace() {
    ParentSettings::setGentleRace(!ParentSettings::gentleRace());
    refreshLabels();
}

void ParentsCornerLayer::cyclePlayLimit() {
    ParentSettings::setPlayLimitMinutes(ParentSettings::nextPlayLimit(ParentSettings::playLimitMinutes()));
    refreshLabels();
}

void ParentsCornerLayer::restartToday() {
    PlayTime::resetToday();
    refreshLabels();
}

void ParentsCornerLayer::toggleFullscreen() {
    const auto& window = desktopSystem().windowControl();
    // Both calls are needed, since the new state is the opposite of the one just read.
    if (!window.isFullscreen || !window.setFullscreen) return;
    window.setFullscreen(!window.isFullscreen());
    refreshLabels();
}

void ParentsCornerLayer::askToStartAfresh() {
    if (asking) return;
    AlertViewLayer* alert =
        AlertViewLayer::createWithDelegateAndTitle(this, "Start the whole game afresh? Every room closes again.");
    if (!alert) return;
    // Set only once the question exists; set earlier, a failed creation would leave all the
    // buttons dead.
    asking = true;
    alert->setTag(kAfreshDialogTag);
    addChild(alert, 10);
}

void ParentsCornerLayer::alertViewClickedButtonAtIndex(AlertViewLayer*, int index) {
    // Either answer frees the buttons again; only index 0 goes on to clear anything.
    asking = false;
    if (index != 0) return;
    clearProgress();
    nest::trace("progress cleared");
    // Closing only hides the corner and queues its removal, so this object is still there for the
    // rest of the call.
    close();
    GameController::getInstance()->GoHomeScene();
}

void ParentsCornerLayer::clearProgress() {
    nest::Settings& settings = nest::Settings::getInstance();
    // Whatever is not on the kept list goes, so a new choice for grown-ups must be added there or
    // starting afresh will wipe it.
    for (const std::string& key : settings.keys())
        if (std::find(std::begin(kKeptKeys), std::end(kKeptKeys), key) == std::end(kKeptKeys)) settings.removeKey(key);
    settings.flush();
    // This flag lives in memory and not in the settings, so it is cleared on its own.
    GameController::getInstance()->hasEnteredRoom = false;
}

// Goes at the next frame, so that no call-back of the corner outlives it.
void ParentsCornerLayer::close() {
    // A second call would queue a second removal.
    if (closing) return;
    closing = true;
    unschedule("refresh-labels");
    setVisible(false);
    runAction(nest::RemoveSelf::create());
}
