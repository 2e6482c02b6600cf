// Room 2, the checkup, played headless on the real game the way a child plays it: taps on the
// tool bar, the sensor and the x-ray plate dragged with a finger, Next in the middle of things.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameStage.h"
#include "checkup/HeartSensorTool.h"
#include "checkup/ScaleModel.h"
#include "checkup/SickScene.h"
#include "checkup/Test_WomenModel.h"
#include "checkup/Thermometer.h"
#include "checkup/XRayTool.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/io/Settings.h"
#include "nest/ui/ClippingNode.h"
#include "nest/ui/ProgressTimer.h"
#include "widgets/DragSprite.h"
#include "widgets/SpriteButton.h"

using nest::Vec2;

namespace {

struct Family {
    bool twins;
    int first, second;
};

// Through the home screen and the second mother to the checkup, room 2 opened beforehand;
// the family is set as if the mother choice had drawn it.
void toCheckup(GameStage& stage, Family family = {false, 1, 0}) {
    stage.enterRoom(2, 1, family.twins, family.first, family.second);
    ASSERT_EQ(stage.contentName(), "SickScene");
    stage.audio().clearRecords();
}

std::string picture(nest::Node* node) {
    auto* sprite = dynamic_cast<nest::Sprite*>(node);
    return sprite ? sprite->getPictureName() : "(none)";
}

std::string icon(GameStage& stage, int tag) { return picture(stage.findByTag(tag)); }

std::vector<std::string> icons(GameStage& stage) {
    std::vector<std::string> out;
    for (int tag = 301; tag <= 304; ++tag) out.push_back(icon(stage, tag));
    return out;
}

void tapTool(GameStage& stage, int tag) { stage.tap(nest::Stage::worldPosition(stage.findByTag(tag))); }

int played(const GameStage& stage, const std::string& file) {
    return stage.audio().timesPlayed(file);
}

std::vector<std::string> loops(const GameStage& stage) { return stage.audio().playingLoops(); }

// Presses a finger on `from` and moves it to `to` in steps of at most 10 points, a frame each.
void slide(GameStage& stage, int finger, Vec2 from, Vec2 to) {
    int steps = std::max(1, int(std::ceil(from.distance(to) / 10)));
    for (int i = 1; i <= steps; ++i) {
        stage.move(finger, from + (to - from) * (float(i) / float(steps)));
        stage.frame();
    }
}

template <class T>
T* only(GameStage& stage) {
    auto all = stage.findAll<T>();
    return all.size() == 1 ? all.front() : nullptr;
}

using Names = std::vector<std::string>;

} // namespace

TEST(Checkup, TheRoomAtRest) {
    GameStage stage;
    toCheckup(stage);
    auto* mother = only<Test_WomenModel>(stage);
    ASSERT_NE(mother, nullptr);
    EXPECT_EQ(mother->getPosition(), Vec2(457, 375));
    EXPECT_EQ(mother->getLocalZOrder(), 10);
    EXPECT_EQ(icons(stage), (Names{"icon_1.png", "icon_2.png", "icon_3.png", "icon_4.png"}));
    const float ys[4] = {679, 544, 411, 277};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stage.findByTag(301 + i)->getPosition(), Vec2(107, ys[i]));

    // She blinks with the chosen mother's pictures: eyes shut from 1.2 s to 1.5 s of each 2.7 s.
    std::vector<std::string> seen;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        stage.frame();
        if (seen.empty() || seen.back() != mother->getPictureName()) seen.push_back(mother->getPictureName());
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), "select_model_1_close_eye.png"), seen.end());
    for (const auto& name : seen) EXPECT_EQ(name.rfind("select_model_1_", 0), 0u) << name;
    EXPECT_TRUE(stage.failedLookups().empty());
}

TEST(Checkup, ThermometerMeasuresForFiveSecondsWithTheToolsLocked) {
    GameStage stage;
    toCheckup(stage);
    tapTool(stage, 303); // the heart monitor is open and goes when the thermometer comes
    ASSERT_NE(only<HeartSensorTool>(stage), nullptr);
    tapTool(stage, 301);
    EXPECT_EQ(only<HeartSensorTool>(stage), nullptr);
    EXPECT_EQ(icons(stage), (Names{"icon_1_h.png", "icon_2.png", "icon_3.png", "icon_4.png"}));
    Thermometer* thermometer = only<Thermometer>(stage);
    ASSERT_NE(thermometer, nullptr);
    nest::RefPtr<Thermometer> kept(thermometer);
    EXPECT_EQ(thermometer->getPosition(), Vec2(702, 490));
    EXPECT_LT(thermometer->getOpacity(), 10);
    EXPECT_EQ(played(stage, "temperature.mp3"), 0);

    // Every button is ignored while it measures, pictures included.
    for (int tag : {302, 303, 304, 301}) tapTool(stage, tag);
    EXPECT_EQ(icons(stage), (Names{"icon_1_h.png", "icon_2.png", "icon_3.png", "icon_4.png"}));
    EXPECT_EQ(stage.findAll<Thermometer>().size(), 1u);
    EXPECT_EQ(stage.findAll<ScaleModel>().size(), 0u);

    stage.advance(1.0 - 9 * nest::Stage::kFrame); // 1 s after the press: faded in, measuring
    EXPECT_EQ(thermometer->getOpacity(), 255);
    EXPECT_EQ(played(stage, "temperature.mp3"), 1);
    stage.advance(1.0);
    EXPECT_NEAR(thermometer->getColumn()->getPercentage(), 37.5, 1.5);
    stage.advance(1.05); // the column stops at 75 % and the stamp comes, above the whole room
    EXPECT_EQ(thermometer->getColumn()->getPercentage(), 75);
    nest::Node* stamp = nullptr;
    for (nest::Node* child : stage.runningScene()->getChildren())
        if (picture(child) == "safe.png") stamp = child;
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->getLocalZOrder(), 100);
    EXPECT_EQ(stamp->getPosition(), Vec2(512, 454));

    stage.advance(1.85); // just before 5 s: still there, still locked
    EXPECT_EQ(thermometer->getParent(), stage.content());
    tapTool(stage, 302);
    EXPECT_EQ(icon(stage, 302), "icon_2.png");
    stage.advance(0.1);
    EXPECT_EQ(thermometer->getParent(), nullptr);
    EXPECT_EQ(icons(stage), (Names{"icon_1.png", "icon_2.png", "icon_3.png", "icon_4.png"}));

    // Pressed again: a new measurement, only its own button changes.
    tapTool(stage, 301);
    EXPECT_EQ(icons(stage), (Names{"icon_1_h.png", "icon_2.png", "icon_3.png", "icon_4.png"}));
    Thermometer* second = only<Thermometer>(stage);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, thermometer);
    EXPECT_EQ(second->getColumn()->getPercentage(), 0);
    stage.advance(2.0); // the first stamp has gone down and out
    for (nest::Node* child : stage.runningScene()->getChildren()) EXPECT_NE(picture(child), "safe.png");
    EXPECT_TRUE(stage.failedLookups().empty());
}

TEST(Checkup, ScaleWeighsForFiveNineSecondsAndTheVoicePraises) {
    GameStage stage;
    toCheckup(stage);
    tapTool(stage, 304);
    ASSERT_NE(only<XRayTool>(stage), nullptr);
    tapTool(stage, 302);
    EXPECT_EQ(only<XRayTool>(stage), nullptr);
    EXPECT_EQ(icon(stage, 302), "icon_2_h.png");
    EXPECT_EQ(icon(stage, 304), "icon_4.png");
    nest::Node* platform = nullptr;
    for (nest::Node* child : stage.content()->getChildren())
        if (picture(child) == "scales.png") platform = child;
    ASSERT_NE(platform, nullptr);
    nest::RefPtr<nest::Node> keptPlatform(platform);
    EXPECT_EQ(platform->getLocalZOrder(), 9);
    EXPECT_LT(platform->getPositionY(), -70); // rising from below the screen

    stage.advance(0.5);
    EXPECT_EQ(platform->getPosition(), Vec2(455, 20));
    ScaleModel* dial = only<ScaleModel>(stage);
    ASSERT_NE(dial, nullptr);
    nest::RefPtr<ScaleModel> keptDial(dial);
    EXPECT_EQ(dial->getPosition(), Vec2(720, 543));
    EXPECT_EQ(played(stage, "weight.mp3"), 0);
    stage.advance(0.4);
    EXPECT_EQ(played(stage, "weight.mp3"), 1);
    stage.advance(1.0); // slow start: well under half way after half the time
    EXPECT_LT(dial->getNeedle()->getRotation(), 10);
    EXPECT_EQ(played(stage, "female_lark_great.mp3"), 0);
    stage.advance(1.02);
    EXPECT_EQ(dial->getNeedle()->getRotation(), 90);
    EXPECT_EQ(played(stage, "female_lark_great.mp3"), 1);

    tapTool(stage, 301); // locked all along
    EXPECT_EQ(only<Thermometer>(stage), nullptr);
    stage.advance(5.85 - 2.92 - 2 * nest::Stage::kFrame);
    EXPECT_EQ(dial->getParent(), stage.content());
    EXPECT_LT(dial->getDisplayedOpacity(), 20); // fading out with its needle
    stage.advance(0.1);
    EXPECT_EQ(dial->getParent(), nullptr);
    EXPECT_EQ(platform->getParent(), nullptr);
    EXPECT_EQ(icons(stage), (Names{"icon_1.png", "icon_2.png", "icon_3.png", "icon_4.png"}));
    EXPECT_EQ(played(stage, "female_lark_great.mp3"), 1);
    EXPECT_TRUE(stage.failedLookups().empty());
}

TEST(Checkup, HeartMonitorLoopsTheBeatOnTheBabysAndTheMothersSpotOnly) {
    GameStage stage;
    toCheckup(stage);
    tapTool(stage, 303);
    EXPECT_EQ(icon(stage, 303), "icon_3_h.png");
    HeartSensorTool* monitor = only<HeartSensorTool>(stage);
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->getPosition(), Vec2(831, 562));
    const Vec2 home = nest::Stage::worldPosition(monitor->getSensor());
    EXPECT_EQ(home, Vec2(606, 327)); // beside her belly
    const Vec2 baby(410, 335), mom(465, 415), off(560, 500);

    auto heartLoops = [&] {
        const Names now = loops(stage);
        return int(std::count(now.begin(), now.end(), "heart.mp3"));
    };
    auto traceShows = [&](const char* prefix) {
        // Over a full cycle the monitor shows all four frames of that trace, and the heart beats.
        std::vector<std::string> frames, beats;
        for (int f = 0; f < 75; ++f) {
            stage.frame();
            frames.push_back(picture(monitor));
            beats.push_back(picture(monitor->getHeart()));
        }
        for (int i = 0; i < 4; ++i) {
            std::string name = prefix + std::to_string(i) + ".png";
            if (std::find(frames.begin(), frames.end(), name) == frames.end()) return false;
        }
        return std::count(beats.begin(), beats.end(), "heart_2.png") > 0 &&
               std::count(beats.begin(), beats.end(), "heart_1.png") > 0;
    };
    auto blank = [&] {
        return picture(monitor) == "null_heart_sensor.png" && picture(monitor->getHeart()) == "heart_1.png" &&
               heartLoops() == 0;
    };

    stage.press(0, home);
    slide(stage, 0, home, baby);
    EXPECT_EQ(heartLoops(), 1);
    EXPECT_TRUE(traceShows("heart_sensor_"));
    slide(stage, 0, baby, baby + Vec2(12, 12)); // moving inside the spot restarts nothing
    stage.move(0, mom);                          // straight into her spot: still the baby's trace
    stage.frame();
    EXPECT_EQ(played(stage, "heart.mp3"), 1);
    EXPECT_TRUE(traceShows("heart_sensor_"));
    slide(stage, 0, mom, off);
    EXPECT_TRUE(blank());
    slide(stage, 0, off, mom);
    EXPECT_EQ(heartLoops(), 1);
    EXPECT_TRUE(traceShows("m_heart_sensor_"));
    stage.release(0, mom);
    stage.frame();
    EXPECT_TRUE(blank());
    EXPECT_EQ(nest::Stage::worldPosition(monitor->getSensor()), home);

    // Closed from the tool bar while the beat loops: silence; the button keeps its pressed look.
    stage.press(0, home);
    slide(stage, 0, home, baby);
    ASSERT_EQ(heartLoops(), 1);
    const Vec2 button = nest::Stage::worldPosition(stage.findByTag(303));
    stage.press(1, button);
    stage.release(1, button);
    stage.frame();
    EXPECT_EQ(only<HeartSensorTool>(stage), nullptr);
    EXPECT_TRUE(loops(stage).empty());
    EXPECT_EQ(icon(stage, 303), "icon_3_h.png");
    stage.release(0, baby);
    stage.frame();
    EXPECT_EQ(played(stage, "heart.mp3"), 3); // baby, mother, baby again
    EXPECT_TRUE(stage.failedLookups().empty());
}

TEST(Checkup, XRayRevealsTheFamilyOncePerToolWithVoiceWordsAndBalloons) {
    struct Case {
        Family family;
        const char* babies;
        const char* word;
    };
    const Case cases[] = {
        {{false, 1, 0}, "test_model_single.png", "word_boy.png"},
        {{false, 0, 1}, "test_model_single.png", "word_girl.png"},
        {{true, 1, 1}, "test_model_twins.png", "word_twins_boy.png"},
        {{true, 0, 0}, "test_model_twins.png", "word_twins_girl.png"},
        {{true, 1, 0}, "test_model_twins.png", "word_boy_and_girl.png"},
        {{true, 0, 1}, "test_model_twins.png", "word_boy_and_girl.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        GameStage stage;
        toCheckup(stage, c.family);
        tapTool(stage, 304);
        XRayTool* xray = only<XRayTool>(stage);
        ASSERT_NE(xray, nullptr);
        EXPECT_EQ(xray->getPosition(), Vec2(842, 356));
        ASSERT_EQ(xray->getWindow()->getChildrenCount(), 1u);
        EXPECT_EQ(picture(xray->getWindow()->getChildren().front()), c.babies);
        auto words = [&] {
            std::vector<nest::Node*> out;
            for (nest::Node* child : stage.content()->getChildren())
                if (picture(child).rfind("word_", 0) == 0) out.push_back(child);
            return out;
        };
        auto balloons = [&] {
            int n = 0;
            for (nest::Node* child : stage.content()->getChildren())
                n += picture(child).rfind("qiqiu_", 0) == 0 && child->getLocalZOrder() == 12;
            return n;
        };

        // The backing hops every 2 s until the plate is first touched.
        const Vec2 home = nest::Stage::worldPosition(xray->getPlate());
        EXPECT_EQ(home, Vec2(765, 240));
        float highest = 0;
        for (int f = 0; f < 60 * 3; ++f) {
            stage.frame();
            highest = std::max(highest, xray->getBacking()->getPositionY() - XRayTool::kPlateY);
        }
        EXPECT_GT(highest, 5);

        const Vec2 near(440, 345), belly(400, 345), beyond(330, 380); // the spot is 385..415, 330..360
        stage.press(0, home);
        stage.frame();
        EXPECT_EQ(loops(stage), Names{"x-ray.mp3"});
        slide(stage, 0, home, near);
        EXPECT_TRUE(words().empty());
        slide(stage, 0, near, belly);
        // The window has travelled with the plate and the babies show through it.
        const Vec2 moved = xray->getPlate()->getPosition() - Vec2(XRayTool::kPlateX, XRayTool::kPlateY);
        EXPECT_TRUE(xray->getMask()->getPosition().fuzzyEquals(Vec2(XRayTool::kMaskX, XRayTool::kMaskY) + moved, 0.01f));
        EXPECT_EQ(xray->getBacking()->getPosition(), xray->getPlate()->getPosition());
        ASSERT_EQ(words().size(), 1u);
        const double revealedAt = stage.time();
        nest::RefPtr<nest::Node> word(words().front());
        EXPECT_EQ(picture(word.get()), c.word);
        EXPECT_EQ(word->getLocalZOrder(), 100);
        EXPECT_EQ(word->getPosition(), Vec2(512, 384));
        EXPECT_EQ(word->getOpacity(), 0);
        EXPECT_EQ(played(stage, "female_lark_wonderful.mp3"), 1);
        EXPECT_EQ(balloons(), 20);

        // Back and forth over the spot: said once only.
        slide(stage, 0, belly, beyond);
        slide(stage, 0, beyond, belly);
        slide(stage, 0, belly, beyond);
        EXPECT_EQ(played(stage, "female_lark_wonderful.mp3"), 1);
        EXPECT_EQ(words().size(), 1u);
        EXPECT_EQ(balloons(), 20);
        stage.release(0, beyond);
        stage.frame();
        EXPECT_TRUE(loops(stage).empty());
        EXPECT_EQ(nest::Stage::worldPosition(xray->getPlate()), home);
        EXPECT_EQ(xray->getBacking()->getPosition(), Vec2(XRayTool::kPlateX, XRayTool::kPlateY));
        EXPECT_EQ(xray->getMask()->getPosition(), Vec2(XRayTool::kMaskX, XRayTool::kMaskY));

        // The backing hops no more; the words show after 1 s and are gone after 4.5 s.
        const float rest = xray->getBacking()->getPositionY();
        stage.advance(revealedAt + 0.95 - stage.time());
        EXPECT_EQ(word->getOpacity(), 0);
        stage.advance(0.6);
        EXPECT_EQ(word->getOpacity(), 255);
        EXPECT_EQ(xray->getBacking()->getPositionY(), rest);
        stage.advance(revealedAt + 4.45 - stage.time());
        EXPECT_EQ(word->getParent(), stage.content());
        stage.advance(0.1);
        EXPECT_EQ(word->getParent(), nullptr);

        if (&c == &cases[0]) { // a new tool announces again, with the same words
            tapTool(stage, 304);
            EXPECT_EQ(only<XRayTool>(stage), nullptr);
            tapTool(stage, 304);
            xray = only<XRayTool>(stage);
            ASSERT_NE(xray, nullptr);
            stage.press(0, home);
            slide(stage, 0, home, belly);
            ASSERT_EQ(words().size(), 1u);
            EXPECT_EQ(picture(words().front()), c.word);
            EXPECT_EQ(played(stage, "female_lark_wonderful.mp3"), 2);
            stage.release(0, belly);
            stage.frame();
            // The heart monitor takes the x-ray's place.
            tapTool(stage, 303);
            EXPECT_EQ(only<XRayTool>(stage), nullptr);
            EXPECT_NE(only<HeartSensorTool>(stage), nullptr);
        }
        EXPECT_TRUE(stage.failedLookups().empty());
    }
}

TEST(Checkup, NextDuringAMeasurementLeavesAtOnceInSilence) {
    struct Case {
        int tool;
        double after; // seconds after the press
    };
    // During the fade-in, in the middle of the column, before the dial exists, mid-needle.
    const Case cases[] = {{301, 0.5}, {301, 2.0}, {302, 0.3}, {302, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tool) + " after " + std::to_string(c.after));
        GameStage stage;
        toCheckup(stage);
        tapTool(stage, c.tool);
        stage.advance(c.after);
        stage.tapNext();
        EXPECT_EQ(stage.audio().playingEffects().size(), 1u); // only the button's own click
        EXPECT_EQ(played(stage, "next.mp3"), 1);
        stage.audio().clearRecords();
        stage.settle();
        EXPECT_EQ(stage.contentName(), "RoomChooseScene");
        // Nothing of the room is heard after leaving (the hub may burst its stars).
        for (const auto& name : stage.audio().playedEffects()) EXPECT_EQ(name, "star_particle.mp3");
        EXPECT_TRUE(stage.failedLookups().empty());
    }
}

TEST(Checkup, ClosingTheXRayWhileThePlateIsHeldSilencesIt) {
    GameStage stage;
    toCheckup(stage);
    tapTool(stage, 304);
    const Vec2 home = nest::Stage::worldPosition(only<XRayTool>(stage)->getPlate());
    stage.press(0, home);
    stage.press(1, home + Vec2(20, 0)); // a second finger on the held plate
    stage.frame();
    EXPECT_EQ(loops(stage), Names{"x-ray.mp3"});
    const Vec2 heartButton = nest::Stage::worldPosition(stage.findByTag(303));
    stage.press(2, heartButton); // a third finger on the tool bar
    stage.release(2, heartButton);
    stage.frame();
    EXPECT_EQ(only<XRayTool>(stage), nullptr);
    EXPECT_TRUE(loops(stage).empty());
    stage.release(0, home);
    stage.release(1, home);
    stage.frame();
    EXPECT_TRUE(loops(stage).empty());
}

// A held tool sent home by the background or a break card: its loop stops, its picture goes home
// with it, and nothing starts again on coming back.
TEST(Checkup, AHeldToolSentHomeByTheBackgroundOrABreakStopsItsLoop) {
    for (bool breakCard : {false, true}) {
        for (int tool : {303, 304}) {
            SCOPED_TRACE(testing::Message() << (breakCard ? "break card, " : "background, ") << "tool " << tool);
            GameStage stage;
            toCheckup(stage);
            tapTool(stage, tool);
            nest::Node* held = tool == 303 ? static_cast<nest::Node*>(only<HeartSensorTool>(stage)->getSensor())
                                           : only<XRayTool>(stage)->getPlate();
            const Vec2 home = nest::Stage::worldPosition(held);
            const Vec2 baby(410, 335);
            stage.press(0, home);
            stage.frame();
            slide(stage, 0, home, baby);
            ASSERT_EQ(loops(stage), Names{tool == 303 ? "heart.mp3" : "x-ray.mp3"});

            if (breakCard) {
                desktopAds().showBreakCard();
            } else {
                stage.enterBackground();
            }
            EXPECT_TRUE(loops(stage).empty());
            EXPECT_EQ(nest::Stage::worldPosition(held), home);
            if (XRayTool* xray = only<XRayTool>(stage)) {
                EXPECT_EQ(xray->getBacking()->getPosition(), xray->getPlate()->getPosition());
                EXPECT_EQ(xray->getMask()->getPosition(), Vec2(XRayTool::kMaskX, XRayTool::kMaskY));
            } else {
                HeartSensorTool* monitor = only<HeartSensorTool>(stage);
                ASSERT_NE(monitor, nullptr);
                EXPECT_EQ(picture(monitor), "null_heart_sensor.png");
            }
            if (!breakCard) stage.enterForeground();
            stage.advance(DesktopAdsBridge::kBreakSeconds + 0.5);
            EXPECT_TRUE(loops(stage).empty());
            stage.release(0, baby);
            stage.frame();
            EXPECT_TRUE(loops(stage).empty());
        }
    }
}

// The lens is clipped to the viewer's film, and the film holds the whole lens when the plate
// rests on the belly (the picture, the film and the window's place agree).
TEST(Checkup, TheXRayFilmHoldsTheLensOnTheBelly) {
    GameStage stage;
    toCheckup(stage);
    tapTool(stage, 304);
    XRayTool* xray = only<XRayTool>(stage);
    ASSERT_NE(xray, nullptr);
    ASSERT_EQ(xray->getWindow()->getParent(), xray->getFilm());
    const Vec2 home = nest::Stage::worldPosition(xray->getPlate());
    stage.press(0, home);
    stage.frame();
    slide(stage, 0, home, Vec2(400, 345)); // the plate's centre on the middle of the belly spot
    nest::Rect film = xray->getNodeToWorldTransform().apply(XRayTool::kFilm);
    nest::Sprite* lens = xray->getMask();
    nest::Rect box = xray->getWindow()->getNodeToWorldTransform().apply(lens->getBoundingBox()); // the stencil lies in the window's space
    EXPECT_GE(box.getMinX(), film.getMinX() - 3);
    EXPECT_LE(box.getMaxX(), film.getMaxX() + 3);
    EXPECT_GE(box.getMinY(), film.getMinY() - 3);
    EXPECT_LE(box.getMaxY(), film.getMaxY() + 3);
    stage.release(0, Vec2(400, 335));
}
