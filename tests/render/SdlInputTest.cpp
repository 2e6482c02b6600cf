// SDL events pushed through SDL's own queue come out as the platform events the game expects.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "nest/platform/sdl/SdlInput.h"

namespace nest {
namespace {

using Kind = PlatformEvent::Kind;

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_PumpEvents(); // start from an empty queue: other windows of the program may have posted
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    std::vector<PlatformEvent> poll() {
        std::vector<PlatformEvent> out;
        input.pollEvents(out);
        return out;
    }
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void mouseMove(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    static void key(bool down, SDL_Keycode sym, bool repeat = false, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        push(e);
    }
    static void window(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.data1 = data1;
        e.window.data2 = data2;
        push(e);
    }
    static void expectTouch(const PlatformEvent& e, Kind kind, int finger, float x, float y) {
        EXPECT_EQ(e.kind, kind);
        EXPECT_EQ(e.finger, finger);
        EXPECT_FLOAT_EQ(e.x, x);
        EXPECT_FLOAT_EQ(e.y, y);
    }

    SdlInput input{1000, 500};
};

TEST_F(SdlInputTest, MouseIsFingerZeroOnlyWhileAButtonIsHeld) {
    mouseMove(5, 5);                                // hovering: no touch
    mouseButton(true, 10, 20);
    mouseMove(15, 25);
    mouseButton(true, 15, 25, SDL_BUTTON_RIGHT);    // a second button changes nothing
    mouseButton(false, 15, 25, SDL_BUTTON_RIGHT);
    mouseButton(false, 16, 26);
    mouseMove(30, 30);
    auto events = poll();
    ASSERT_EQ(events.size(), 3u);
    expectTouch(events[0], Kind::TouchBegan, 0, 10, 20);
    expectTouch(events[1], Kind::TouchMoved, 0, 15, 25);
    expectTouch(events[2], Kind::TouchEnded, 0, 16, 26);
}

TEST_F(SdlInputTest, FingersAreSeparateTouchesWithTheirOwnIds) {
    finger(SDL_FINGERDOWN, 100, 0.1f, 0.2f);
    finger(SDL_FINGERDOWN, 200, 0.5f, 0.5f);
    mouseButton(true, 1, 2);                        // the mouse at the same time is finger 0
    finger(SDL_FINGERMOTION, 200, 0.6f, 0.4f);
    finger(SDL_FINGERUP, 100, 0.1f, 0.3f);
    finger(SDL_FINGERDOWN, 300, 0.9f, 0.9f);        // takes the id that was freed
    finger(SDL_FINGERMOTION, 999, 0.5f, 0.5f);      // never went down: ignored
    auto events = poll();
    ASSERT_EQ(events.size(), 6u);
    expectTouch(events[0], Kind::TouchBegan, 1, 100, 100);  // normalised position × window size
    expectTouch(events[1], Kind::TouchBegan, 2, 500, 250);
    expectTouch(events[2], Kind::TouchBegan, 0, 1, 2);
    expectTouch(events[3], Kind::TouchMoved, 2, 600, 200);
    expectTouch(events[4], Kind::TouchEnded, 1, 100, 150);
    expectTouch(events[5], Kind::TouchBegan, 1, 900, 450);
}

// SDL can copy touches into mouse events and the mouse into touches; the copies are dropped,
// so one tap is one touch.
TEST_F(SdlInputTest, SyntheticCopiesOfTouchesAndMouseAreIgnored) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    mouseButton(true, 500, 250, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    mouseMove(510, 250, SDL_TOUCH_MOUSEID);
    mouseButton(false, 510, 250, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERUP, 1, 0.51f, 0.5f);
    mouseButton(true, 10, 10);
    finger(SDL_FINGERDOWN, 0, 0.01f, 0.02f, SDL_MOUSE_TOUCHID);
    finger(SDL_FINGERUP, 0, 0.01f, 0.02f, SDL_MOUSE_TOUCHID);
    mouseButton(false, 10, 10);
    auto events = poll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::TouchBegan);
    EXPECT_EQ(events[0].finger, 1);
    EXPECT_EQ(events[1].kind, Kind::TouchEnded);
    EXPECT_EQ(events[2].kind, Kind::TouchBegan);
    EXPECT_EQ(events[2].finger, 0);
    EXPECT_EQ(events[3].kind, Kind::TouchEnded);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST_F(SdlInputTest, KeysBecomeBackOrNamedKeys) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        bool repeat;
        std::vector<Kind> kinds;
    } cases[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, {Kind::KeyBack}},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, false, {Kind::KeyBack}},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, false, {Kind::KeyBack}},
        {SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK, false, {Kind::KeyBack}},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true, {}},  // held down: one back press, not many
        {SDLK_LEFT, SDL_SCANCODE_LEFT, false, {Kind::KeyDown, Kind::KeyUp}},
        {SDLK_F5, SDL_SCANCODE_F5, false, {Kind::KeyDown, Kind::KeyUp}},
        {SDLK_q, SDL_SCANCODE_Q, false, {}},
    };
    for (const Case& c : cases) {
        key(true, c.sym, c.repeat, c.scancode);
        key(false, c.sym, false, c.scancode);
        auto events = poll();
        std::vector<Kind> kinds;
        for (auto& e : events) kinds.push_back(e.kind);
        EXPECT_EQ(kinds, c.kinds) << SDL_GetKeyName(c.sym);
    }
    key(true, SDLK_F5);
    auto events = poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, PlatformKey::F5);
}

TEST_F(SdlInputTest, FocusLossEndsHeldTouchesButKeepsPlaying) {
    mouseButton(true, 40, 50);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    mouseButton(false, 40, 50); // its touch was already cancelled
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    mouseButton(true, 60, 70); // the next click plays at once
    auto events = poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::TouchBegan);
    expectTouch(events[1], Kind::TouchCancelled, 0, 40, 50);
    expectTouch(events[2], Kind::TouchBegan, 0, 60, 70);
    EXPECT_FALSE(input.isInBackground());
}

TEST_F(SdlInputTest, MinimiseAndFocusLossAreOneTripToTheBackground) {
    mouseButton(true, 40, 50);
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    mouseButton(false, 40, 50);          // its touch was already cancelled
    finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    auto events = poll();
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].kind, Kind::TouchBegan);
    EXPECT_EQ(events[1].kind, Kind::TouchBegan);
    // Held touches end as cancelled before the game goes to the background.
    expectTouch(events[2], Kind::TouchCancelled, 0, 40, 50);
    expectTouch(events[3], Kind::TouchCancelled, 1, 500, 250);
    EXPECT_EQ(events[4].kind, Kind::EnteredBackground);
    EXPECT_EQ(events[5].kind, Kind::WillEnterForeground);
    EXPECT_EQ(events[6].kind, Kind::Exposed); // the restored window needs its picture again
    EXPECT_FALSE(input.isInBackground());
}

// A window uncovered, shown or restored has lost its pixels, whether or not the game went to
// the background on the way; each asks for the picture again and none is a trip to the background.
TEST_F(SdlInputTest, AnUncoveredShownOrRestoredWindowAsksForItsPictureAgain) {
    for (SDL_WindowEventID id : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}) {
        window(id);
        auto events = poll();
        ASSERT_EQ(events.size(), 1u) << int(id);
        EXPECT_EQ(events[0].kind, Kind::Exposed) << int(id);
        EXPECT_FALSE(input.isInBackground());
    }
}

TEST_F(SdlInputTest, ResizeAndQuit) {
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    auto events = poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::Resized);
    EXPECT_EQ(events[0].width, 800);
    EXPECT_EQ(events[0].height, 600);
    expectTouch(events[1], Kind::TouchBegan, 1, 400, 300); // scaled to the new size
    EXPECT_EQ(events[2].kind, Kind::Quit);
}

TEST_F(SdlInputTest, ArrowKeysAndADTiltWithoutASensor) {
    if (input.hasSensor()) GTEST_SKIP() << "this machine has an accelerometer; keyboard tilt is not used";
    struct Step {
        SDL_Keycode sym;
        bool down;
        float x, y;
    } steps[] = {
        {SDLK_RIGHT, true, 1, 0},  {SDLK_RIGHT, false, 0, 0}, {SDLK_a, true, -1, 0},
        {SDLK_d, true, 0, 0},      {SDLK_a, false, 1, 0},     {SDLK_d, false, 0, 0},
        {SDLK_UP, true, 0, 1},     {SDLK_UP, false, 0, 0},
    };
    PlatformEvent rest = input.acceleration();
    EXPECT_EQ(rest.kind, Kind::Acceleration);
    EXPECT_EQ(rest.x, 0.0f); // exactly 0: the game ignores a reading of 0
    EXPECT_FLOAT_EQ(rest.z, -1.0f);
    for (const Step& s : steps) {
        key(s.down, s.sym);
        poll();
        PlatformEvent a = input.acceleration();
        EXPECT_EQ(a.x, s.x) << SDL_GetKeyName(s.sym) << (s.down ? " down" : " up");
        EXPECT_EQ(a.y, s.y) << SDL_GetKeyName(s.sym) << (s.down ? " down" : " up");
    }
}

// A held key is a device held tilted: the reading stays until the key is let go, through the
// key repeats the system sends, so the desktop loop can sample it at the accelerometer's rate.
TEST_F(SdlInputTest, HeldArrowKeyKeepsItsTiltThroughKeyRepeats) {
    if (input.hasSensor()) GTEST_SKIP() << "this machine has an accelerometer; keyboard tilt is not used";
    key(true, SDLK_LEFT);
    EXPECT_EQ(poll().size(), 1u);
    for (int i = 0; i < 5; ++i) {
        key(true, SDLK_LEFT, true);
        EXPECT_TRUE(poll().empty()) << "a repeat is no new key press";
        EXPECT_EQ(input.acceleration().x, -1.0f);
    }
    key(false, SDLK_LEFT);
    poll();
    EXPECT_EQ(input.acceleration().x, 0.0f);
}

} // namespace
} // namespace nest
