// The monkey's event stream and its checks. Events are drawn from the monkey's own generator so
// the game's lrand48 stream stays the game's; the game itself is seeded from the same seed.
#include "monkey/Monkey.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "GameStage.h"
#include "game/GameBaseScene.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/input/NotificationCenter.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/TransitionScene.h"
#include "nest/ui/MenuItem.h"
#include "nursery/BabyOnBed.h"
#include "nursery/CareScene.h"
#include "nursery/TableWithFood.h"
#include "race/ClimbBaby.h"
#include "widgets/AlertViewLayer.h"
#include "widgets/DragSprite.h"
#include "widgets/SpriteButton.h"

#if defined(__SANITIZE_ADDRESS__)
#define MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Tested in an #if of its own, because a preprocessor without __has_feature could not parse the
// call in the #elif above.
#define MONKEY_SANITIZED 1
#endif
#endif
#ifdef MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace monkey {

uint64_t Report::totalVisits() const {
    uint64_t n = 0;
    for (const auto& [name, visits] : sceneVisits) n += visits;
    return n;
}

// One line of key=value pairs, easy to search in a soak log. Seconds are cut to whole ones, and
// with no visits nothing follows "scenes=".
std::string Report::summary() const {
    std::ostringstream out;
    out << "seed=" << seed << " simulated_s=" << long(simulatedSeconds) << " events=" << events
        << " frames=" << frames << " launches=" << launches << " visits=" << totalVisits() << " scenes=";
    bool first = true;
    for (const auto& [name, visits] : sceneVisits) {
        out << (first ? "" : ",") << name << ":" << visits;
        first = false;
    }
    out << " failures=" << failures.size();
    return out.str();
}

std::string Report::describe() const {
    std::ostringstream out;
    out << "monkey seed " << seed << (ok() ? " found nothing" : " failed") << " after " << long(simulatedSeconds)
        << " s of play (" << events << " events)\n";
    for (const auto& f : failures) out << "  FAIL: " << f << "\n";
    if (!ok()) {
        // Cutting to whole minutes and adding one makes the replay run past the failure: 125 s
        // gives 3 minutes, and so does exactly 120 s.
        long minutes = long(simulatedSeconds / 60) + 1;
        out << "replay: tests/monkey/soak --replay " << seed << " --minutes " << minutes << "\n";
    }
    out << "last events:\n";
    for (const auto& e : lastEvents) out << "  " << e << "\n";
    return out.str();
}

namespace {

using nest::Vec2;

constexpr size_t kHistory = 30;
constexpr size_t kTrackedVisits = 8; // node counts kept per scene class

// Any other scene name is taken for a room, which decides whether a child may be absorbed there,
// whether its sounds are checked on leaving and whether its node counts are kept per family. A new
// menu-like scene belongs in this list.
const std::set<std::string> kShellScenes = {"LoadingScene", "HomeScene", "RoleChooseScene", "RoomChooseScene"};

// Node classes of the engine itself; anything else in the graph is a game class (a figure, a
// tool) that may react to touches.
bool isEngineClass(const std::string& d) {
    // Matched against the whole description, so a game class derived from Sprite counts as a game
    // class as soon as it describes itself by another name.
    static const std::set<std::string> engine = {
        "Node", "Sprite", "Layer", "LayerColor", "Scene", "Menu", "Label", "ParticleSystem",
        "ParticleSystemQuad", "ClippingNode", "ProgressTimer", "ScrollView", "TableView", "DragTableView",
        "TransitionScene", "TransitionFade"};
    return engine.count(d) != 0;
}

// Case matters, and the name needs at least one character before the extension. The answer just
// adds a hint to the failure message; a missing picture fails the run as well.
bool isSoundFile(const std::string& name) {
    for (const char* ext : {".mp3", ".wav", ".ogg"})
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ext) == 0) return true;
    return false;
}

// node stays null for menu items, room spots and random points. drag() relies on that: it moves
// its grip to the middle only when there is a node.
struct Target {
    Vec2 point;
    std::string what;
    nest::Node* node = nullptr; // what is under the point, when it is a node
};

// Buttons are tapped; drag sources (tools, table cells) and figures are dragged, figures are
// also where tools are dropped. Movable is either of the last two: a room's tools are game
// classes of their own.
enum class Kind { Button, Drag, Figure, Movable };

class Player;
// Signal and sanitizer callbacks are plain functions without a context argument, so they find the
// player here. That allows one Player at a time.
Player* current = nullptr; // the running monkey, for crash reports

// Plays the game through its stage until the time is up or something fails. run() alternates
// events with a few frames; every frame passes through frame(), where scene changes are noticed
// and checked. The events draw their choices from rng_ in a fixed order, so adding, removing or
// reordering a draw changes what an old seed replays.
class Player {
public:
    explicit Player(const Config& config) : config_(config), rng_(config.seed) {
        report_.seed = config.seed;
        // mkdtemp replaces the six Xs in place, which is why it is given the string's writable
        // buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "babybloom-monkey-XXXXXX").string();
        if (const char* made = mkdtemp(pattern.data())) folder_ = made;
        else folder_ = std::filesystem::temp_directory_path().string();
        // Kept across launches: progress and the sound switch survive a restart, as on a device.
        settingsFile_ = folder_ + "/settings.plist";
        installCrashReports();
    }

    ~Player() {
        // The game is torn down while the crash reports are still installed, so a crash in its
        // destructors is reported with the seed and the last events too.
        stage_.reset();
        removeCrashReports();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    Report run() {
        // The first game uses the run's own seed. Later ones draw theirs from rng_, which still
        // makes the whole run repeatable.
        launch(long(config_.seed));
        double nextProgress = 600;
        while (simulated_ < config_.seconds && report_.ok()) {
            // The game may end itself, for instance when the quit question is answered Yes. That
            // is no failure: it is started again with the same settings file.
            if (nest::Director::getInstance().isEnded()) {
                note("the game quit: launching it again");
                // The list of failed lookups belongs to the stage that launch() is about to
                // destroy, so it has to be read first.
                checkLookups();
                if (!report_.ok()) break;
                // The remainder is 0 to 99999, so the added one keeps the seed between 1 and
                // 100000.
                launch(long(rng_() % 100000) + 1);
                continue;
            }
            oneEvent();
            checkLookups();
            // The gap of 1 to 15 frames also lets the event's effects show before the next one is
            // chosen.
            frames(uniform(1, 15));
            if (config_.progress && simulated_ >= nextProgress) {
                std::fprintf(stderr, "monkey seed %u: %.0f min, %llu events\n", config_.seed, simulated_ / 60,
                             (unsigned long long)report_.events);
                nextProgress += 600;
            }
        }
        // The frames after the last event may have looked up more files since the check in the
        // loop.
        if (report_.ok()) checkLookups();
        report_.simulatedSeconds = simulated_;
        report_.lastEvents.assign(history_.begin(), history_.end());
        return report_;
    }

    // Called when the process is about to die: what led there.
    void printDeathNote() const {
        std::fprintf(stderr, "\nmonkey seed %u died after %.0f s of play (%llu events)\n", config_.seed, simulated_,
                     (unsigned long long)report_.events);
        std::fprintf(stderr, "replay: tests/monkey/soak --replay %u --minutes %ld\nlast events:\n", config_.seed,
                     long(simulated_ / 60) + 1);
        for (const auto& e : history_) std::fprintf(stderr, "  %s\n", e.c_str());
        // Flushed here because the process may end without closing its streams.
        std::fflush(stderr);
    }

private:
    // ---------------------------------------------------------------- the game
    void launch(long gameSeed) {
        stage_.reset(); // the old game is torn down before the new one boots
        static const nest::Size screens[] = {{1024, 768}, {1920, 1080}, {1280, 800}, {2048, 1536}, {1280, 1024}};
        GameStage::Setup setup;
        // The screen is drawn from the same generator as the events, so a replay gets the same
        // one.
        setup.screen = screens[uniform(0, int(std::size(screens)) - 1)];
        setup.seed = gameSeed;
        setup.settingsFile = settingsFile_;
        stage_ = std::make_unique<GameStage>(setup);
        ++report_.launches;
        // The next three lines forget the old game's scene. With an empty settledName_ the first
        // scene of the new game counts as newly settled, and a pending sound check is not carried
        // over. Visits and node counts go on across launches.
        inTransition_ = false;
        settledName_.clear();
        pendingNextCheck_ = false;
        std::ostringstream line;
        line << "launch " << report_.launches << ": screen " << setup.screen.width << "x" << setup.screen.height
             << ", game seed " << gameSeed;
        note(line.str());
    }

    nest::Director& director() { return nest::Director::getInstance(); }

    // Gives "-" before the first scene has settled, the scene's name while it is settled, and a
    // form such as "HomeScene->RoomChooseScene" during a fade.
    std::string where() const {
        std::string scene = settledName_.empty() ? "-" : settledName_;
        if (inTransition_) scene += "->" + incomingName_;
        return scene;
    }

    void note(const std::string& event) {
        char prefix[48];
        std::snprintf(prefix, sizeof prefix, "%9.2fs ", simulated_);
        // Traced before trimming, so a trace shows the whole run while the history keeps the
        // latest 30 lines.
        history_.push_back(prefix + ("[" + where() + "] ") + event);
        if (config_.trace) std::fprintf(stderr, "%s\n", history_.back().c_str());
        if (history_.size() > kHistory) history_.pop_front();
    }

    // The first failure alone goes into the history, but all are kept for the report. A recorded
    // failure makes stopped() true, which ends the frame loops and then run().
    void fail(const std::string& what) {
        if (report_.failures.empty()) note("FAIL: " + what);
        report_.failures.push_back(what);
    }

    // ---------------------------------------------------------------- time
    bool stopped() const { return !report_.ok() || nest::Director::getInstance().isEnded(); }

    // The single place where the game is stepped. Once the run has failed or the game has ended it
    // does nothing, so callers can ask for more frames without harm.
    void frame() {
        if (stopped()) return;
        // Read before the step, because the step itself may change it. Frames that pass while the
        // director stands still are counted as frames but not as play time.
        bool animating = director().isAnimating();
        stage_->frame();
        ++report_.frames;
        if (animating) simulated_ += nest::Stage::kFrame;
        checkFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n && !stopped(); ++i) frame();
    }
    // Rounded to the nearest frame: with 60 frames a second, 0.2 s is 12 frames.
    void wait(double seconds) { frames(int(std::lround(seconds / nest::Stage::kFrame))); }

    // ---------------------------------------------------------------- checks
    void checkFrame() {
        // Two scenes on the stack are accepted; a third means that scenes are being pushed without
        // being popped.
        size_t depth = director().getSceneStackDepth();
        if (depth > 2) fail("the scene stack is " + std::to_string(depth) + " deep");
        nest::Scene* scene = stage_->runningScene();
        if (!scene) return;
        // During a fade the running scene is the transition itself. Its start is handled on the
        // first frame it is seen, and nothing counts as settled until it is gone.
        if (auto* fade = dynamic_cast<nest::TransitionScene*>(scene)) {
            if (!inTransition_) transitionStarted(fade);
            return;
        }
        std::string name = stage_->contentName();
        // The second half catches scenes that appear without a fade, such as the first one after a
        // launch.
        if (inTransition_ || name != settledName_) settled(name);
    }

    void transitionStarted(nest::TransitionScene* fade) {
        inTransition_ = true;
        nest::Scene* in = fade->getIncomingScene();
        // The scene's first child gives the name, as the scene around it is a plain container.
        incomingName_ = in && in->getChildrenCount() ? in->getChildren().front()->getDescription() : "(empty scene)";
        // A room left for the room choice: whatever it still plays now must be stopped by the
        // time the room choice has settled.
        if (!settledName_.empty() && !kShellScenes.count(settledName_) && incomingName_ == "RoomChooseScene") {
            // Only noted here; the check waits until the room choice has settled, which gives the
            // room the length of the fade to stop its sounds.
            pendingNextCheck_ = true;
            leftRoom_ = settledName_;
            // Effects of the event that pressed Next are not counted: the button's own click
            // plays after the room has stopped its sounds, and ends by itself.
            playingAtNext_ = playingBeforeEvent_;
        }
    }

    // Runs once per arrival. The checks come before the recorder is cleared, and a pending sound
    // check is dropped whichever scene was reached.
    void settled(const std::string& name) {
        inTransition_ = false;
        settledName_ = name;
        ++report_.sceneVisits[name];
        // Now and then a child is absorbed in a room for minutes and leaves neither by Next
        // nor by the back key, so that the long chains of the rooms are played through.
        absorbedUntil_ = !kShellScenes.count(name) && chance(0.5) ? simulated_ + real(60, 480) : 0;
        // Called before the nodes are counted, so anything the callback adds to the scene would be
        // counted as well.
        if (config_.onSettled) config_.onSettled(*stage_, name);
        checkNodeCount(name);
        if (pendingNextCheck_ && name == "RoomChooseScene") checkEffectsStopped();
        pendingNextCheck_ = false;
        // The recorder and the log keep everything; a long run needs neither's past.
        stage_->audio().clearRecords();
        if (stage_->log()) const_cast<nest::LogCapture*>(stage_->log())->clear();
    }

    // A room is counted per family (mother, twins, genders): twins bring a second baby.
    std::string countKey(const std::string& name) const {
        // Builds keys such as "R (mother 1, twins 01)" for a room R: the digits after "twins" are
        // the two babies' genders, and a single baby has one digit. Without the family in the key,
        // a visit with twins after visits with one baby could look like a leak.
        if (kShellScenes.count(name)) return name;
        const GameController* game = GameController::getInstance();
        return name + " (mother " + std::to_string(game->modelIndex) + (game->isTwins ? ", twins " : ", baby ") +
               std::to_string(game->firstBabyGender) + (game->isTwins ? std::to_string(game->secondBabyGender) : "") +
               ")";
    }

    // Each visit builds the scene anew, so its node count when it settles stays within a small
    // spread; a count that climbs visit after visit is something left over or kept alive.
    void checkNodeCount(const std::string& name) {
        size_t n = stage_->nodeCount();
        std::string key = countKey(name);
        // A key seen for the first time gets an empty list here, which then fills up to eight
        // counts.
        auto& counts = nodeCounts_[key];
        auto list = [&] {
            std::string s;
            for (size_t c : counts) s += (s.empty() ? "" : ", ") + std::to_string(c);
            return s;
        };
        if (counts.size() < kTrackedVisits) {
            counts.push_back(n);
            // Reports a steady climb over the first eight visits: none may be lower than the one
            // before, and the last must exceed the first by at least 7. So 100, 101 and on to 107
            // fails, while eight times 100 passes. The sort test has to come first: it ensures
            // that the unsigned subtraction cannot wrap.
            if (counts.size() == kTrackedVisits && std::is_sorted(counts.begin(), counts.end()) &&
                counts.back() - counts.front() >= kTrackedVisits - 1)
                fail(key + " has more nodes on every visit: " + list());
            return;
        }
        size_t most = *std::max_element(counts.begin(), counts.end());
        // Later visits are held against the first eight and never added to them, so the limit
        // cannot creep up with a slow leak. If the most was 200, the limit is 200 + 50 + 10 = 260
        // and 261 nodes fail.
        if (n > most + most / 4 + 10)
            fail(key + " settled with " + std::to_string(n) + " nodes; its first visits had " + list());
    }

    void checkEffectsStopped() {
        const auto& audio = stage_->audio();
        // Compared by play id, not by file name, so the same sound started anew by the room choice
        // is not blamed on the room.
        for (const auto& [id, file] : playingAtNext_)
            if (audio.isEffectPlaying(id))
                fail("effect " + file + " (id " + std::to_string(id) + ") still plays after " + leftRoom_ +
                     " was left with Next");
        // Loops are checked separately and whenever they began, since a loop does not end by
        // itself.
        auto loops = audio.playingLoops();
        if (!loops.empty()) {
            std::string s;
            for (const auto& l : loops) s += (s.empty() ? "" : ", ") + l;
            fail("looping effects still play on the room choice after " + leftRoom_ + " was left with Next: " + s);
        }
    }

    // Does nothing once the run has failed, so the same list is not reported again after an
    // earlier failure.
    void checkLookups() {
        if (!stage_ || !report_.ok()) return;
        const auto& failed = stage_->failedLookups();
        if (failed.empty()) return;
        std::string all, sounds;
        for (const auto& f : failed) {
            all += (all.empty() ? "" : ", ") + f;
            // The sounds are listed a second time on their own because a missing one is otherwise
            // easy to overlook in a long list.
            if (isSoundFile(f)) sounds += (sounds.empty() ? "" : ", ") + f;
        }
        std::string msg = "files not found: " + all;
        if (!sounds.empty()) msg += " (missing sounds: " + sounds + ")";
        fail(msg);
    }

    // ---------------------------------------------------------------- choosing
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // The upper end is left out here, whereas uniform() includes both of its ends.
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    // The draw lies in [0, 1), so 0 never happens and 1 always does. A draw is used up either way.
    bool chance(double p) { return real(0, 1) < p; }

    static std::string fmt(const Vec2& p) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "(%.0f,%.0f)", p.x, p.y);
        return buf;
    }

    Vec2 anywhere() {
        // The visible area need not begin at (0, 0), so its origin is added to the random offset.
        Vec2 o = director().getVisibleOrigin();
        nest::Size s = director().getVisibleSize();
        return Vec2(float(o.x + real(0, s.width)), float(o.y + real(0, s.height)));
    }

    // A point inside the node's picture, away from its edges.
    Vec2 pointOn(nest::Node* node) {
        nest::Size size = node->getContentSize();
        // A node without a real size, such as one that merely holds its parts, is aimed at within
        // 40 units of its position on each axis.
        if (size.width <= 1 || size.height <= 1)
            return nest::Stage::worldPosition(node) + Vec2(float(real(-40, 40)), float(real(-40, 40)));
        // Keeps to the middle 70 percent: on a picture 200 wide, x falls between 30 and 170. The
        // point is chosen in the node's own space and then converted, so a scaled or turned node
        // is still hit on its picture.
        return node->convertToWorldSpace(
            Vec2(float(size.width * real(0.15, 0.85)), float(size.height * real(0.15, 0.85))));
    }

    // What a child could aim at, found by walking what is on screen now.
    std::vector<Target> targets(Kind kind) {
        std::vector<Target> out;
        for (nest::Node* node : stage_->findAll<nest::Node>()) {
            // Nodes that are hidden or not running are left out, as a player could not aim at
            // them.
            if (!node->isRunning() || !nest::Stage::isShown(node)) continue;
            std::string d = node->getDescription();
            if (auto* item = dynamic_cast<nest::MenuItem*>(node)) {
                // While a child is absorbed in a room, menu items are not offered, since one of
                // them could lead out of it. The continue also keeps menu items from being taken
                // for figures further down.
                if (kind != Kind::Button || !item->isEnabled() || absorbed()) continue;
                nest::Rect r = item->rect();
                Vec2 p(float(r.getMinX() + r.size.width * real(0.2, 0.8)),
                       float(r.getMinY() + r.size.height * real(0.2, 0.8)));
                out.push_back({p, d});
                continue;
            }
            if (dynamic_cast<GameBaseScene*>(node) || d == "AlertViewLayer") continue; // whole-screen layers
            // A figure is whatever is left over: a new game class becomes one without being listed
            // anywhere.
            Kind k = Kind::Figure;
            if (dynamic_cast<SpriteButton*>(node)) k = Kind::Button;
            else if (d == "DragSprite" || d == "TableViewCell" || d == "DragTableViewCell") k = Kind::Drag;
            else if (isEngineClass(d)) continue; // pictures and containers: not aimed at
            // Movable accepts drag sources and figures; the other kinds match themselves alone.
            if (k != kind && !(kind == Kind::Movable && k != Kind::Button)) continue;
            // pointOn() draws random numbers for each match, so even the number of nodes on screen
            // affects the later events of a seed.
            out.push_back({pointOn(node), d + "#" + std::to_string(node->getTag()), node});
        }
        // Figures are where tools are dropped, so the places without a node of their own are
        // offered along with them.
        if (kind == Kind::Figure)
            for (const Target& spot : roomSpots()) out.push_back(spot);
        return out;
    }

    bool absorbed() const { return simulated_ < absorbedUntil_; }

    // Places in a room where its tools do something, though no node of their own is there: a
    // tool's middle dropped on one of them lands where the room tests it.
    std::vector<Target> roomSpots() {
        std::vector<Target> out;
        auto* care = dynamic_cast<CareScene*>(stage_->content());
        // Empty in other rooms and during fades, which callers have to allow for.
        if (!care || inTransition_) return out;
        out.push_back({nest::Stage::worldPosition(care->getHand()), "spot hand"});
        // With one baby the second pointer is null and is skipped.
        for (BabyOnBed* baby : {care->getBaby(), care->getSecondBaby()})
            if (baby) out.push_back({baby->convertToWorldSpace(Vec2(241, 239)), "spot bottom"});
        // A bottle's middle for its teat corner to be in the mouth area.
        if (nest::Node* bottle = care->getBottle()) {
            nest::Rect m = care->getMouthArea();
            nest::Size s = bottle->getContentSize();
            // The teat is the bottle's upper right corner, so the middle belongs half a width left
            // and half a height below. For a mouth at (500, 400) and a bottle of 60 by 120, that
            // is (470, 340).
            out.push_back({Vec2(m.getMidX() - s.width / 2, m.getMidY() - s.height / 2), "spot mouth"});
        }
        if (nest::Node* bottle = care->getSecondBottle()) {
            nest::Rect m = care->getSecondMouthArea();
            nest::Size s = bottle->getContentSize();
            // The second bottle is mirrored: its teat is the upper left corner, so half the width
            // is added instead.
            out.push_back({Vec2(m.getMidX() + s.width / 2, m.getMidY() - s.height / 2), "spot second mouth"});
        }
        TableWithFood* table = care->getMilkTable();
        // The table top is gone once the milk is made and the bottles leave, and with it go the
        // tin, ladle and bottle spots.
        if (!table || !table->getTableTop() || !table->getLadle()) return out;
        // The ladle's middle for its bowl to be over the tin's opening or a bottle's mouth.
        Vec2 bowl(table->getLadle()->getContentSize().width / 4, 0);
        // The bowl is a quarter of the ladle's width left of its middle, so the middle is aimed
        // that much to the right.
        out.push_back({table->getTin()->convertToWorldSpace(Vec2(82, 180)) + bowl, "spot tin"});
        for (int i = 0; i < table->bottleCount(); ++i) {
            const auto& b = table->bottle(i);
            if (b.bottleFront) out.push_back({b.bottleFront->convertToWorldSpace(Vec2(62, 225)) + bowl, "spot bottle mouth"});
            // The middle of the bottle is where the jug is brought.
            out.push_back({nest::Stage::worldPosition(b.bottleBack.get()), "spot bottle"});
        }
        return out;
    }

    // A picture that shows where a held thing goes (the dressing room's target point), if one shows.
    const nest::Node* shownHint() {
        // Takes the first picture found that is really on screen; a hidden hint tells a player
        // nothing.
        for (auto* sprite : stage_->findAll<nest::Sprite>())
            if (sprite->isRunning() && nest::Stage::isShown(sprite) && sprite->getPictureName() == "point.png")
                return sprite;
        return nullptr;
    }

    // A target of the kind if there is one, else anywhere.
    Target aim(Kind kind) {
        // The targets are collected afresh on each call, so no node pointer is kept from an
        // earlier event.
        auto all = targets(kind);
        if (all.empty()) return {anywhere(), "anywhere"};
        return all[size_t(uniform(0, int(all.size()) - 1))];
    }

    Target aimAtAnything() {
        // Of the ten values, four go to buttons, two to drag sources, two to figures and two to a
        // random point.
        int pick = uniform(0, 9);
        if (pick < 4) return aim(Kind::Button);
        if (pick < 6) return aim(Kind::Drag);
        if (pick < 8) return aim(Kind::Figure);
        return {anywhere(), "anywhere"};
    }

    AlertViewLayer* dialog() {
        for (auto* alert : stage_->findAll<AlertViewLayer>())
            if (alert->isRunning()) return alert;
        return nullptr;
    }

    // ---------------------------------------------------------------- events
    void oneEvent() {
        ++report_.events;
        // The snapshot has to be taken before the event acts. If the event turns out to leave the
        // room, this becomes the list of sounds that must have stopped. Outside a room it stays
        // empty.
        playingBeforeEvent_.clear();
        if (!inTransition_ && !kShellScenes.count(settledName_))
            for (const auto& [id, effect] : stage_->audio().playingEffects()) playingBeforeEvent_[id] = effect.file;
        // Half of the events answer an open dialog; the rest go on below, so touches beside a
        // dialog are tried as well.
        if (AlertViewLayer* alert = dialog(); alert && chance(0.5)) return answer(alert);
        // Fades take no input; mostly wait them out rather than spend the events there.
        if (inTransition_ && chance(0.7)) return wait(0.2);
        if (!inTransition_ && settledName_ == "RaceGameScene" && chance(0.5)) return drum();
        // A rare way into the race, open only if the configuration allows it, so that long runs
        // reach it without playing through to the dressing room.
        if (!inTransition_ && settledName_ == "RoomChooseScene" && config_.raceFromRoomChoice && chance(0.03))
            return toRace();
        // Weights of the event kinds, in the order of the switch below.
        static const std::vector<double> weights = {24, 10, 10, 6, 14, 6, 3, 4, 2, 2, 12};
        // The weights add up to 93, so a button tap has 24 chances in 93, about 26 percent, and a
        // pause 12, about 13 percent. A new event kind needs its weight at the same position as
        // its case.
        std::discrete_distribution<int> pick(weights.begin(), weights.end());
        switch (pick(rng_)) {
        case 0: return tap(aim(Kind::Button));
        // An absorbed child waits instead of pressing Next or the back key, which would end its
        // stay in the room.
        case 1: return absorbed() ? pause() : tapFrameButton();
        case 2: return tap({anywhere(), "anywhere"});
        case 3: return longPress();
        case 4: return drag();
        case 5: return fingers();
        case 6: return absorbed() ? pause() : backKey();
        case 7: return tilt();
        case 8: return background();
        case 9: return advertisement();
        default: return pause();
        }
    }

    void answer(AlertViewLayer* alert) {
        // The quit question on the home screen is mostly declined, so play goes on.
        bool quitQuestion = alert->getParent() && std::string(alert->getParent()->getDescription()) == "HomeScene";
        bool yes = chance(quitQuestion ? 0.08 : 0.3);
        // Looked up inside this dialog, so a node elsewhere with the same tag cannot be picked.
        nest::Node* button = stage_->findByTag(yes ? AlertViewLayer::kYesTag : AlertViewLayer::kNoTag, alert);
        if (!button) return tap({anywhere(), "anywhere"});
        Vec2 at = nest::Stage::worldPosition(button);
        note(std::string("dialog ") + std::to_string(alert->getTag()) + ": " + (yes ? "Yes" : "No") + " at " + fmt(at));
        touchAndLift(uniform(0, 4), at, at, uniform(1, 5));
    }

    // Holds for holdFrames and then lifts, possibly at another point. If the game ends or a check
    // fails during the hold, the release is left out. The last frame lets the game act on the
    // release before the next event is chosen.
    void touchAndLift(int finger, Vec2 at, Vec2 liftAt, int holdFrames) {
        stage_->press(finger, at);
        frames(holdFrames);
        if (stopped()) return;
        stage_->release(finger, liftAt);
        frame();
    }

    void tap(const Target& t) {
        int finger = uniform(0, 9);
        // The finger shifts by up to 4 units between press and lift, as a real one does.
        Vec2 lift = t.point + Vec2(float(real(-4, 4)), float(real(-4, 4)));
        note("tap " + fmt(t.point) + " " + t.what + " finger " + std::to_string(finger));
        touchAndLift(finger, t.point, lift, uniform(1, 6));
        if (chance(0.1)) touchAndLift(finger, t.point, t.point, 1); // a double tap
    }

    // Aims at the fixed places of the frame's buttons without checking that the current scene has
    // them, so it also taps where a button is absent.
    void tapFrameButton() {
        struct Place {
            const char* name;
            float x, y;
            bool top, bottom, left, right;
        };
        static const Place places[] = {{"Next", 957, 155, false, true, false, true},
                                       {"Home", 957, 700, true, false, false, true},
                                       {"Reset", 957, 578, false, false, false, true},
                                       {"Back", 60, 155, false, true, true, false}};
        // Out of ten picks on average, five go to Next, three to Home and one each to Reset and
        // Back.
        static const std::vector<double> weights = {5, 3, 1, 1};
        std::discrete_distribution<int> pick(weights.begin(), weights.end());
        const Place& p = places[pick(rng_)];
        // The flags name the screen edges a place keeps to, so one design position serves every
        // screen shape that launch() picks.
        Vec2 at = GameStage::design(p.x, p.y, p.top, p.bottom, p.left, p.right) +
                  Vec2(float(real(-20, 20)), float(real(-20, 20)));
        tap({at, std::string("frame ") + p.name});
    }

    void toRace() {
        bool boy = chance(0.5);
        note(std::string("the race for a ") + (boy ? "boy" : "girl") + ", as the dressing room opens it");
        // Calls the controller directly, so the race is entered without the dressing room's own
        // steps before it.
        GameController::getInstance()->GoRaceGameScene(boy);
        frame();
    }

    // A burst of drumming at a child's pace, with one hand or both in turn; now and then a
    // beat lands beside the drum.
    void drum() {
        int beats = uniform(3, 80), pace = uniform(5, 20), hands = uniform(1, 2);
        // Drawn from separate ranges, so the two hands can never share a finger id.
        int fingers[2] = {uniform(0, 4), uniform(5, 9)};
        note("drum " + std::to_string(beats) + " beats, one every " + std::to_string(pace) + " frames, " +
             std::to_string(hands) + (hands == 1 ? " hand" : " hands"));
        for (int i = 0; i < beats && !stopped(); ++i) {
            // The drum is searched for again before every beat, as the baby may have gone or the
            // scene changed since the last one.
            nest::Node* drum = nullptr;
            for (ClimbBaby* baby : stage_->findAll<ClimbBaby>())
                if (baby->isRunning() && baby->getDrum()->isVisible()) drum = baby->getDrum();
            // Ends the burst when there is nothing to beat or a fade has begun.
            if (!drum || director().isInTransition()) return;
            Vec2 at = nest::Stage::worldPosition(drum) + Vec2(float(real(-90, 90)), float(real(-90, 90)));
            int finger = fingers[i % hands];
            stage_->press(finger, at);
            // The hold and the gap after it together average about one pace: for a pace of 10 the
            // hold is 1 to 9 frames and the gap 1 to 10, 10.5 on average.
            frames(uniform(1, std::max(1, pace - 1)));
            if (stopped()) return;
            stage_->release(finger, at);
            frames(uniform(1, pace));
        }
    }

    void longPress() {
        Target t = aimAtAnything();
        int finger = uniform(0, 9);
        double hold = real(0.5, 3.0);
        note("long press " + fmt(t.point) + " " + t.what + " for " + std::to_string(hold).substr(0, 4) + " s");
        stage_->press(finger, t.point);
        int n = int(hold * 60);
        for (int i = 0; i < n && !stopped(); ++i) {
            // The finger trembles on every tenth frame, the first time at i = 9; a press of 2 s
            // has 120 frames and so 12 small moves.
            if (i % 10 == 9) stage_->move(finger, t.point + Vec2(float(real(-3, 3)), float(real(-3, 3))));
            frame();
        }
        if (stopped()) return;
        stage_->release(finger, t.point);
        frame();
    }

    // Picks a source and a target, then moves in a line from one to the other, and may rub or hold
    // there before letting go. Everything about the gesture is drawn before the press, so the note
    // written first describes it in full, apart from a hint followed on the way.
    void drag() {
        // Mostly a tool onto a figure, as the rooms are played; sometimes anything to anywhere.
        Target from = chance(0.6) ? aim(Kind::Movable) : aimAtAnything();
        Target to = chance(0.6) ? aim(Kind::Figure) : Target{anywhere(), "anywhere"};
        // A child absorbed in a room mostly takes a tool to where tools go.
        if (absorbed() && chance(0.5)) {
            std::vector<Target> tools = targets(Kind::Drag), spots = roomSpots();
            // The choice is replaced as a pair or not at all: a tool without a spot, or the
            // reverse, would be of no use here.
            if (!tools.empty() && !spots.empty()) {
                from = tools[size_t(uniform(0, int(tools.size()) - 1))];
                to = spots[size_t(uniform(0, int(spots.size()) - 1))];
            }
        }
        // Sometimes the tool is held by its middle, so that its middle lands on the target; always
        // on a room's spot, which is where a tool's middle does something.
        bool toSpot = to.what.rfind("spot ", 0) == 0;
        if (from.node && (toSpot || chance(0.5))) from.point = nest::Stage::worldPosition(from.node);
        bool slow = chance(0.5);
        // Slow drags take half a second to 2.5 s; the fast ones arrive within 8 frames, where a
        // game that samples positions may miss what lies between.
        int steps = slow ? uniform(30, 150) : uniform(1, 8);
        bool wiggle = chance(0.3);
        int rub = chance(0.4) ? uniform(20, 200) : 0;
        // Rubbing and holding still exclude each other.
        int hold = !rub && chance(0.25) ? uniform(60, 540) : 0; // held still in place, 1 to 9 s
        int finger = uniform(0, 9);
        int interrupt = chance(0.08) ? uniform(1, 3) : 0; // background / advertisement / cancel mid-drag
        std::ostringstream line;
        line << "drag " << fmt(from.point) << " " << from.what << " -> " << fmt(to.point) << " " << to.what << " in "
             << steps << " frames" << (wiggle ? " wiggling" : "") << (rub ? " rub " + std::to_string(rub) : "")
             << (interrupt == 1 ? " interrupted by background" : interrupt == 2 ? " interrupted by an ad"
                 : interrupt == 3                                     ? " cancelled"
                                                                      : "");
        note(line.str());
        stage_->press(finger, from.point);
        frame();
        Vec2 at = from.point;
        // The cut lies between the first and the last step, so an interrupted drag never gets as
        // far as its release. Without an interruption, -1 matches no step.
        int cut = interrupt ? uniform(1, steps) : -1;
        bool followed = false;
        for (int i = 1; i <= steps && !stopped(); ++i) {
            float f = float(i) / float(steps);
            // Computed from the start point each time and not from the last position. When a hint
            // changes the target, the finger therefore shifts to the line leading to the new one
            // and still arrives there at the last step.
            at = from.point + (to.point - from.point) * f;
            if (wiggle) at = at + Vec2(float(25 * std::sin(i * 0.4)), float(25 * std::cos(i * 0.31)));
            stage_->move(finger, at);
            frame();
            // interruptDrag() cancels the touch itself, so a release must not follow.
            if (i == cut) return interruptDrag(finger, at, interrupt);
            // A child looks where the game shows that the held thing goes, and often goes there.
            if (!followed && i <= 3 && chance(0.7)) {
                if (const nest::Node* hint = shownHint()) {
                    followed = true;
                    // The target is moved to within 50 units of the hint on each axis. The hint is
                    // looked for during the first three steps and followed at most once.
                    to = {nest::Stage::worldPosition(hint) + Vec2(float(real(-50, 50)), float(real(-50, 50))), "hint"};
                    note("  following the hint to " + fmt(to.point));
                }
            }
        }
        for (int j = 0; j < rub && !stopped(); ++j) {
            // The different speeds of the two waves make the path wander over an area of 60 by 40
            // units instead of retracing one curve.
            at = to.point + Vec2(float(30 * std::sin(j * 0.3)), float(20 * std::cos(j * 0.23)));
            stage_->move(finger, at);
            frame();
        }
        for (int j = 0; j < hold && !stopped(); ++j) {
            // Sways by 2 units around the resting point and leaves at unchanged, so the release
            // still happens exactly there.
            stage_->move(finger, at + Vec2(float(2 * std::sin(j * 0.5)), 0));
            frame();
        }
        if (stopped()) return;
        stage_->release(finger, at);
        frame();
    }

    // Ends a held touch by cancelling it, never by a release. In the first two cases the cancel
    // comes after the game has been told of the interruption, so the game sees the drag still
    // under way when it is told.
    void interruptDrag(int finger, Vec2 at, int how) {
        if (stopped()) return;
        if (how == 1) {
            stage_->enterBackground();
            stage_->cancel(finger, at); // the platform takes the touch away
            frames(uniform(1, 30));
            stage_->enterForeground();
        } else if (how == 2) {
            nest::NotificationCenter::getInstance().postNotification("interstitialDidShow");
            stage_->cancel(finger, at);
            wait(real(0.2, 3));
            nest::NotificationCenter::getInstance().postNotification("interstitialDidDismiss");
        } else {
            stage_->cancel(finger, at);
        }
        frame();
    }

    void fingers() {
        int n = uniform(2, 3);
        std::vector<int> ids;
        // Draws again on a duplicate, since each finger needs an id of its own. With ten ids and
        // at most three fingers it soon ends.
        while (int(ids.size()) < n) {
            int id = uniform(0, 9);
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
        const size_t count = size_t(n);
        std::vector<Vec2> at(count), dest(count);
        std::string line = std::to_string(n) + " fingers:";
        for (int i = 0; i < n; ++i) {
            Target t = chance(0.7) ? aimAtAnything() : Target{anywhere(), "anywhere"};
            at[size_t(i)] = t.point;
            // Half of the fingers stay where they are, a quarter go to a figure and a quarter to a
            // random point.
            dest[size_t(i)] = chance(0.5) ? t.point : (chance(0.5) ? aim(Kind::Figure).point : anywhere());
            line += " " + fmt(t.point) + " " + t.what + " ->" + fmt(dest[size_t(i)]);
        }
        note(line);
        for (int i = 0; i < n && !stopped(); ++i) {
            stage_->press(ids[size_t(i)], at[size_t(i)]);
            // Zero frames is possible, and then the next finger lands within the same frame.
            frames(uniform(0, 2));
        }
        int steps = uniform(3, 90);
        // A copy is needed because at is overwritten with the current positions as the fingers
        // move.
        std::vector<Vec2> start = at;
        for (int s = 1; s <= steps && !stopped(); ++s) {
            for (int i = 0; i < n; ++i) {
                at[size_t(i)] = start[size_t(i)] + (dest[size_t(i)] - start[size_t(i)]) * (float(s) / float(steps));
                stage_->move(ids[size_t(i)], at[size_t(i)]);
            }
            // One frame after all the fingers have moved, so the game sees them move together.
            frame();
        }
        std::vector<int> order(count);
        for (int i = 0; i < n; ++i) order[size_t(i)] = i;
        // The fingers lift in random order, which covers the case that the first one down is not
        // the first one up.
        std::shuffle(order.begin(), order.end(), rng_);
        for (int i : order) {
            if (stopped()) return;
            // One lift in ten is a cancel, so one touch may be taken away while others go on.
            if (chance(0.1)) stage_->cancel(ids[size_t(i)], at[size_t(i)]);
            else stage_->release(ids[size_t(i)], at[size_t(i)]);
            frames(uniform(0, 3));
        }
    }

    void backKey() {
        bool twice = chance(0.2);
        note(twice ? "back key twice" : "back key");
        stage_->backKey();
        if (twice) {
            // With a gap of 0 to 10 frames, the second press can come before the first has had any
            // visible effect.
            frames(uniform(0, 10));
            if (!stopped()) stage_->backKey();
        }
        frame();
    }

    void tilt() {
        double seconds = real(0.3, 4), ax = real(0.1, 1.2), ay = real(0, 0.6), freq = real(0.3, 2.5);
        int every = uniform(1, 3);
        note("tilt for " + std::to_string(seconds).substr(0, 4) + " s, swing " + std::to_string(ax).substr(0, 4));
        int n = int(seconds * 60);
        for (int i = 0; i < n && !stopped(); ++i) {
            double t = i / 60.0;
            // Sends a reading every one to three frames, as devices report at different rates. x
            // and y swing as sine and cosine of the same frequency, so they peak at different
            // moments.
            if (i % every == 0)
                stage_->tilt(ax * std::sin(2 * M_PI * freq * t), ay * std::cos(2 * M_PI * freq * t), -0.9);
            frame();
        }
    }

    void background() {
        int away = uniform(1, 120);
        note("background for " + std::to_string(away) + " frames");
        stage_->enterBackground();
        frames(away); // the director does not step while away
        if (stopped()) return;
        stage_->enterForeground();
        frame();
    }

    void advertisement() {
        double shown = real(0.2, 4);
        note("interstitial shown for " + std::to_string(shown).substr(0, 4) + " s");
        nest::NotificationCenter::getInstance().postNotification("interstitialDidShow");
        // Frames keep running while the advertisement is up; the game hears of it through the
        // notifications alone.
        wait(shown);
        if (stopped()) return;
        nest::NotificationCenter::getInstance().postNotification("interstitialDidDismiss");
        frame();
    }

    void pause() {
        int kind = uniform(0, 9);
        // Six waits in ten last up to 1 s, three last 1 to 3 s and one lasts 3 to 8 s, long enough
        // for animations that need to be left alone.
        double seconds = kind < 6 ? real(0.1, 1) : kind < 9 ? real(1, 3) : real(3, 8);
        note("wait " + std::to_string(seconds).substr(0, 4) + " s");
        wait(seconds);
    }

    // ---------------------------------------------------------------- crash reports
    static void onDeath() {
        // Null once the player's destructor has removed the reports.
        if (current) current->printDeathNote();
    }
    static void onSignal(int sig) {
        onDeath();
        // With the default action back in place, raising the signal again ends the process by that
        // same signal, so whoever started it sees the true cause. It also keeps this handler from
        // being entered twice.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    void installCrashReports() {
        // Set before any handler is installed, because the handlers read it.
        current = this;
#ifdef MONKEY_SANITIZED
        __sanitizer_set_death_callback(&Player::onDeath); // AddressSanitizer and UBSan reports
#else
        previousSegv_ = std::signal(SIGSEGV, &Player::onSignal);
#endif
        // Installed with and without the sanitizer; the segmentation fault handler is left to the
        // sanitizer when there is one, so that its own report is kept.
        previousAbort_ = std::signal(SIGABRT, &Player::onSignal); // failed asserts
    }
    // Puts back whatever handlers were there before this player, then clears the pointer they no
    // longer need.
    void removeCrashReports() {
#ifdef MONKEY_SANITIZED
        __sanitizer_set_death_callback(nullptr);
#else
        std::signal(SIGSEGV, previousSegv_);
#endif
        std::signal(SIGABRT, previousAbort_);
        current = nullptr;
    }

    Config config_;
    std::mt19937 rng_;
    Report report_;
    std::unique_ptr<GameStage> stage_;
    std::string folder_, settingsFile_;
    // Seconds of play, not of running time: it stands still while the director does.
    double simulated_ = 0;
    std::deque<std::string> history_;

    bool inTransition_ = false;
    // A moment on the simulated_ clock; 0 means that no child is absorbed.
    double absorbedUntil_ = 0;
    std::string settledName_, incomingName_;
    // Keyed by countKey() and kept across launches, so that a room collects its eight counts even
    // if the game is restarted in between.
    std::map<std::string, std::vector<size_t>> nodeCounts_;
    // Set when a fade from a room to the room choice begins, and used up by the next scene that
    // settles.
    bool pendingNextCheck_ = false;
    std::string leftRoom_;
    // Both map a play id to its file. The second is renewed with every event; the first is the
    // copy taken when a room is left.
    std::map<unsigned, std::string> playingAtNext_, playingBeforeEvent_;

    using Handler = void (*)(int);
    Handler previousSegv_ = SIG_DFL, previousAbort_ = SIG_DFL;
};

} // namespace

// The report is copied out before the player goes, so the game's teardown and the removal of the
// crash handlers are done by the time the caller has it.
Report play(const Config& config) {
    Player player(config);
    return player.run();
}

} // namespace monkey
