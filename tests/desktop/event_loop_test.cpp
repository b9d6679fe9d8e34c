/*
 * Feeds hand-made SDL events to an EventLoop and checks what comes out on the engine's side:
 * touches, key presses, loop state, store commits and view sizes. The fixture builds one stage,
 * view and window per test, and its listener logs touch phases in the order they arrive. Most
 * events go straight to handle(), which needs no queue; Ctrl+Q and the virtual controller pass
 * through SDL's own queue instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "event_loop.h"
#include "sdl_window.h"
#include "support/counting_store.h"

namespace engine::sdl {
namespace {

using testing_support::CountingStore;

// Stops and restarts the loop the way the game's delegate does, and counts the calls.
class LifecycleApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {
        // The counter shows how often the loop called in, so a repeated minimise that got through
        // would be seen even though the loop is already stopped.
        ++backgrounds;
        Stage::get().stopLoop();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        Stage::get().startLoop();
    }
    int backgrounds = 0;
    int foregrounds = 0;
};

// A window on SDL's dummy video driver, which has no window manager: the window events a real
// desktop sends on minimise, restore and focus loss are made up here and handed to the loop.
class EventLoopTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL picks its driver during SDL_Init, so the hint has to come first; override priority
        // lets it win over an SDL_VIDEODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The stage is shared by the whole process, so what an earlier test left behind is cleared
        // before this one builds on it.
        stage().reset();
        auto view = std::make_unique<View>("event loop test");
        view->setFrameSize(150, 267);
        // The frame is about a fifth of the design: 150 / 750 is 0.2 and 267 / 1334 is just over
        // 0.2, so the design nearly fills the window.
        view->setDesignResolutionSize(750, 1334, ResolutionPolicy::ShowAll);
        stage().setView(std::move(view));
        stage().setSettings(std::make_unique<CountingStore>(commits));
        stage().runWithScene(Scene::create());
        Result<std::unique_ptr<Window>> opened = Window::open(*stage().getView());
        ASSERT_TRUE(opened) << opened.error();
        window = std::move(*opened);

        TouchListener* listener = TouchListener::create();
        listener->onBegan = [this](const Touch&) {
            touches.push_back(TouchPhase::Began);
            return true;
        };
        listener->onEnded = [this](const Touch&) { touches.push_back(TouchPhase::Ended); };
        listener->onCancelled = [this](const Touch&) { touches.push_back(TouchPhase::Cancelled); };
        stage().events().addTouchListener(listener, -1);
    }
    // The order matters: the stage goes while the window still exists, and the window goes before
    // SDL_Quit. Left to the fixture's destructor, the window would be destroyed after SDL had shut
    // down.
    void TearDown() override {
        stage().reset();
        window.reset();
        SDL_Quit();
    }

    static Stage& stage() { return Stage::get(); }
    // SDL never gives a window the id 0, so 0 can stand for the fixture's own window.
    SDL_Event windowEvent(SDL_WindowEventID what, std::uint32_t windowId = 0) const {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId ? windowId : window->id();
        event.window.event = static_cast<std::uint8_t>(what);
        return event;
    }
    SDL_Event mouseButton(std::uint32_t type) const {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = window->id();
        event.button.button = SDL_BUTTON_LEFT;
        // The point lies inside the 150 by 267 window, and press and release share it, so no
        // movement comes between them.
        event.button.x = 60;
        event.button.y = 100;
        return event;
    }

    LifecycleApp app;
    int commits = 0;
    std::unique_ptr<Window> window;
    std::vector<TouchPhase> touches;
};

TEST_F(EventLoopTest, MinimiseStopsTheLoopRestoreStartsItAndFocusLossCancelsTheTouch) {
    using P = TouchPhase;
    struct Step {
        const char* what;
        SDL_Event event;
        std::vector<TouchPhase> touches;  // what the listener got from this event
        bool loopRunning;
        // Totals since the start of the test, not the change made by this step.
        int backgrounds, foregrounds;
    };
    const std::uint32_t otherWindow = window->id() + 1;
    // Each step starts from the state the one before left, so the order is part of the test. For
    // example, the release after the first focus loss yields nothing because that touch was
    // already cancelled, and the second minimise leaves the background count at 1.
    const Step steps[] = {
        {"press", mouseButton(SDL_MOUSEBUTTONDOWN), {P::Began}, true, 0, 0},
        {"focus lost mid-drag", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {P::Cancelled}, true, 0, 0},
        {"release after the cancel", mouseButton(SDL_MOUSEBUTTONUP), {}, true, 0, 0},
        {"focus lost, no touch", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {}, true, 0, 0},
        {"press again", mouseButton(SDL_MOUSEBUTTONDOWN), {P::Began}, true, 0, 0},
        {"minimise mid-drag", windowEvent(SDL_WINDOWEVENT_MINIMIZED), {P::Cancelled}, false, 1, 0},
        {"minimised again", windowEvent(SDL_WINDOWEVENT_MINIMIZED), {}, false, 1, 0},
        {"another window restored", windowEvent(SDL_WINDOWEVENT_RESTORED, otherWindow), {}, false, 1, 0},
        {"restore", windowEvent(SDL_WINDOWEVENT_RESTORED), {}, true, 1, 1},
        {"restored again", windowEvent(SDL_WINDOWEVENT_RESTORED), {}, true, 1, 1},
        {"press after the restore", mouseButton(SDL_MOUSEBUTTONDOWN), {P::Began}, true, 1, 1},
        {"release", mouseButton(SDL_MOUSEBUTTONUP), {P::Ended}, true, 1, 1},
    };
    EventLoop loop(stage(), *window);
    for (const Step& s : steps) {
        const int commitsBefore = commits, backgroundsBefore = app.backgrounds;
        touches.clear();
        loop.handle(s.event);
        EXPECT_EQ(touches, s.touches) << s.what;
        EXPECT_EQ(stage().isLoopRunning(), s.loopRunning) << s.what;
        EXPECT_EQ(app.backgrounds, s.backgrounds) << s.what;
        EXPECT_EQ(app.foregrounds, s.foregrounds) << s.what;
        // Going to the background commits the store there and then, not at some later frame.
        EXPECT_EQ(commits - commitsBefore, app.backgrounds - backgroundsBefore) << s.what;
        // A stopped loop neither advances time nor draws.
        const double time = stage().time();
        const auto drawn = stage().framesDrawn();
        // Marked dirty so that an unchanged picture cannot be the reason why a frame is not drawn;
        // only the loop's state decides.
        stage().markDirty();
        stage().frame(1.0 / 60.0);
        EXPECT_EQ(stage().time() > time, s.loopRunning) << s.what;
        EXPECT_EQ(stage().framesDrawn() > drawn, s.loopRunning) << s.what;
    }
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

// A resized window: the frame becomes the drawing area, the design stays and is letterboxed, the
// drag in progress is cancelled, and the pointer maps through the new viewport.
TEST_F(EventLoopTest, AResizeMakesTheDrawingAreaTheFrameAndCancelsTheTouch) {
    EventLoop loop(stage(), *window);
    View& view = *stage().getView();
    // Leaves a touch in progress for the first resize to cancel.
    loop.handle(mouseButton(SDL_MOUSEBUTTONDOWN));
    // One size is too wide for the design and one too tall, so the bars fall on each axis in turn.
    // At 600x300 the scale is 300 / 1334, the design is about 169 wide and each side bar about
    // 216; at 200x700 the scale is 200 / 750, the design is about 356 high and each bar about 172.
    for (const auto& [width, height] : {std::pair{600, 300}, std::pair{200, 700}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        touches.clear();
        SDL_SetWindowSize(SDL_GetWindowFromID(window->id()), width, height);
        loop.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
        EXPECT_EQ(view.getFrameSize(), Size(float(width), float(height)));
        EXPECT_EQ(view.getDesignResolutionSize(), Size(750, 1334));
        // The middle of the window must land on the middle of the design, 375 by 667, whichever
        // axis has the bars; a viewport left from the old size would shift it.
        const Vec2 centre = view.frameToDesign(window->toFramePixel({width / 2.0f, height / 2.0f}, view));
        EXPECT_NEAR(centre.x, 375, 0.5);
        EXPECT_NEAR(centre.y, 667, 0.5);
        EXPECT_EQ(window->box().width, width);
        EXPECT_TRUE(stage().isDirty());
        // Gives the next resize a touch to cancel. The point (60, 100) now lies in a bar at both
        // sizes, and the press is still expected to reach the listener.
        loop.handle(mouseButton(SDL_MOUSEBUTTONDOWN));
    }
    // The log is cleared at the top of each pass, so this is the 200x700 pass alone: its resize
    // cancels the touch begun at the end of the 600x300 pass, then the new press begins.
    EXPECT_EQ(touches, (std::vector<TouchPhase>{TouchPhase::Cancelled, TouchPhase::Began}));
    touches.clear();
    loop.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));  // the same size again: nothing to do
    // The last press is still held here, so an empty log shows that an unchanged size does not
    // cancel a touch.
    EXPECT_TRUE(touches.empty());
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

// The window id stays 0, so the tests using this also rely on the loop taking keys that name no
// window.
SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// What reaches the game as key presses, as "name" or "name (repeat)", pad buttons as "pad name".
std::vector<std::string>& listenForKeys(std::vector<std::string>& log) {
    KeyListener* keys = KeyListener::create();
    // The log is captured by reference and must outlive every key event sent while the listener is
    // registered.
    keys->onPressed = [&log](const KeyPress& p) {
        log.push_back((p.source == KeySource::Pad ? "pad " : "") + p.name + (p.repeat ? " (repeat)" : ""));
    };
    Stage::get().events().addKeyListener(keys);
    return log;
}

// Runs the loop over what is queued; a watchdog ends it (and says so) if nothing else does.
bool runEndsByItself(EventLoop& loop) {
    std::atomic<bool> ended{false}, forced{false};
    std::thread watchdog([&] {
        // 200 naps of 50 ms allow the loop about 10 seconds; the short naps let the watchdog
        // notice a normal end quickly, so the join costs little.
        for (int i = 0; i < 200 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (ended) return;
        // Set before the quit event is pushed, so it is already true when run() returns because of
        // that event.
        forced = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    loop.run();
    // Must precede the join, or the watchdog would sleep out its full time and report a forced
    // end. After the join, forced can no longer change.
    ended = true;
    watchdog.join();
    return !forced;
}

TEST_F(EventLoopTest, KeysGoToTheGameByNameAndOnlyCtrlQEndsTheLoop) {
    std::vector<std::string> log;
    listenForKeys(log);
    EventLoop loop(stage(), *window);
    // Ten events give seven log entries: M with Ctrl, P with Alt and Shift alone must leave none.
    for (const SDL_Event& event : {keyDown(SDLK_ESCAPE), keyDown(SDLK_LEFT), keyDown(SDLK_LEFT, KMOD_NONE, true),
                                   keyDown(SDLK_a), keyDown(SDLK_1), keyDown(SDLK_RETURN), keyDown(SDLK_SPACE),
                                   keyDown(SDLK_m, KMOD_LCTRL), keyDown(SDLK_p, KMOD_LALT),
                                   keyDown(SDLK_LSHIFT)})
        loop.handle(event);
    EXPECT_EQ(log, (std::vector<std::string>{"Escape", "Left", "Left (repeat)", "A", "1", "Return", "Space"}));
    SDL_Event quit = keyDown(SDLK_q, KMOD_LCTRL);
    // Queued rather than handed to handle(), because the point is that run() itself returns.
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    EXPECT_TRUE(runEndsByItself(loop)) << "Ctrl+Q ends the loop";
}

// Pumps SDL's events into the loop, as run() does.
void pump(EventLoop& loop) {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) loop.handle(event);
}

TEST_F(EventLoopTest, AVirtualGameControllerPluggedInAnyTimePressesButtonsByName) {
    // SDL keeps controller events from a window without focus; the dummy driver's never has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    std::vector<std::string> log;
    listenForKeys(log);
    EventLoop loop(stage(), *window);
    // The second pass shows that the loop copes with a controller that comes back after being
    // removed.
    for (int plug = 0; plug < 2; ++plug) {
        SCOPED_TRACE(plug == 0 ? "plugged in" : "plugged in again");
        // The device has a button for each controller button, so the controller constants below
        // serve as its button numbers. It has no hats, which is why the d-pad is pressed as a
        // button.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pump(loop);  // the loop opens it as it is added
        // SDL finds a joystick by instance id only once it has been opened. The test never opens
        // it, so a result here proves that the loop did.
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(stick, nullptr) << "the loop opened the controller";
        log.clear();
        for (const SDL_GameControllerButton button :
             {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START}) {
            SDL_JoystickSetVirtualButton(stick, button, SDL_PRESSED);
            // Setting a virtual button only changes the state SDL reads at its next update.
            // Without a pump between press and release, the press would be overwritten before SDL
            // saw it.
            pump(loop);
            SDL_JoystickSetVirtualButton(stick, button, SDL_RELEASED);
            pump(loop);
        }
        // Four presses and four releases give four entries, so releases add nothing.
        EXPECT_EQ(log, (std::vector<std::string>{"pad a", "pad dpup", "pad b", "pad start"}));
        ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
        pump(loop);  // and closes it as it goes
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Hints outlive the subsystem, so this one is cleared to keep it from reaching later tests in
    // the same process.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
}

}  // namespace
}  // namespace engine::sdl
