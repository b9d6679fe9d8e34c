#include <gtest/gtest.h>

#include <string>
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
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        stage().reset();
        auto view = std::make_unique<View>("event loop test");
        view->setFrameSize(150, 267);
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
    void TearDown() override {
        stage().reset();
        window.reset();
        SDL_Quit();
    }

    static Stage& stage() { return Stage::get(); }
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
        int backgrounds, foregrounds;
    };
    const std::uint32_t otherWindow = window->id() + 1;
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
    loop.handle(mouseButton(SDL_MOUSEBUTTONDOWN));
    for (const auto& [width, height] : {std::pair{600, 300}, std::pair{200, 700}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        touches.clear();
        SDL_SetWindowSize(SDL_GetWindowFromID(window->id()), width, height);
        loop.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
        EXPECT_EQ(view.getFrameSize(), Size(float(width), float(height)));
        EXPECT_EQ(view.getDesignResolutionSize(), Size(750, 1334));
        const Vec2 centre = view.frameToDesign(window->toFramePixel({width / 2.0f, height / 2.0f}, view));
        EXPECT_NEAR(centre.x, 375, 0.5);
        EXPECT_NEAR(centre.y, 667, 0.5);
        EXPECT_EQ(window->box().width, width);
        EXPECT_TRUE(stage().isDirty());
        loop.handle(mouseButton(SDL_MOUSEBUTTONDOWN));
    }
    EXPECT_EQ(touches, (std::vector<TouchPhase>{TouchPhase::Cancelled, TouchPhase::Began}));
    touches.clear();
    loop.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));  // the same size again: nothing to do
    EXPECT_TRUE(touches.empty());
}

}  // namespace
}  // namespace engine::sdl
