/*
 * Runs the stage's frames and feeds it SDL events, all on the thread that calls run(). Each turn
 * sleeps until the pacer's next frame or an event, drains the queue, then runs a frame if one is
 * due. Mouse and finger events go through one shared touch tracker, whose steps are passed on in
 * design coordinates. Input that reaches the stage also wakes the pacer, so an idle loop returns
 * to the full rate. An ordinary quit only sets a flag; run() then ends the touch and shuts the
 * stage down.
 */
#include "event_loop.h"

#include <chrono>
#include <cmath>

#include "display_loss.h"
#include "engine/stage.h"

namespace engine::sdl {

namespace {

double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

EventLoop::EventLoop(Stage& stage, Window& window)
    : stage_(stage), window_(window), pacer_(stage.getFrameInterval()) {}

void EventLoop::run() {
    while (!quit_) {
        waitForEvents(monotonicSeconds());
        if (quit_) break;
        // Read again, since the wait may have slept. An event can also end the wait early; then no
        // frame is due and the loop goes back to sleep for the rest.
        const double now = monotonicSeconds();
        if (!pacer_.due(now)) continue;
        pacer_.setInterval(stage_.getFrameInterval());
        // Comparing the count before and after shows whether this frame drew anything; the pacer
        // goes idle after enough frames that did not.
        const auto drawnBefore = stage_.framesDrawn();
        stage_.frame(pacer_.delta(now));
        pacer_.ran(now, stage_.framesDrawn() != drawnBefore);
    }
    // Comes before the shutdown, so that the stage still hears the end of a touch in progress.
    send(touch_.cancel());
    stage_.shutdown();
}

void EventLoop::waitForEvents(double now) {
    SDL_Event event;
    const double wait = pacer_.waitSeconds(now);
    // Rounded up: with 16.2 ms left it waits 17. Rounding down would wake it before the frame is
    // due and, in the last fraction of a millisecond, make the loop spin on polls.
    const int waitMs = static_cast<int>(std::ceil(wait * 1000.0));
    const bool got = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
    if (!got) return;
    // The event that ended the wait goes first; the rest of the queue follows without waiting, up
    // to a quit.
    handle(event);
    while (!quit_ && SDL_PollEvent(&event)) handle(event);
}

void EventLoop::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: quit(); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
    case SDL_KEYDOWN: handleKey(event.key); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: controllers_.handleDevice(event.cdevice); break;
    case SDL_CONTROLLERBUTTONDOWN: handlePadButton(event.cbutton); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: handleMouse(event); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: handleFinger(event.tfinger); break;
    case SDL_USEREVENT: pacer_.wake(); break;  // Platform::wake: queued main-thread work
    default: break;
    }
}

// A display that went away (where SDL says so with a quit) ends the process as the X server's
// loss does; otherwise the loop ends and run() closes the stage.
void EventLoop::quit() {
    if (window_.displayLost()) endForLostDisplay();
    quit_ = true;
}

void EventLoop::handleWindowEvent(const SDL_WindowEvent& event) {
    if (event.windowID != window_.id()) return;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
    // The release may go to another window once focus is gone, so the touch ends here instead of
    // staying down.
    case SDL_WINDOWEVENT_FOCUS_LOST: send(touch_.cancel()); break;
    case SDL_WINDOWEVENT_MINIMIZED: enterBackground(); break;
    case SDL_WINDOWEVENT_RESTORED: enterForeground(); break;
    case SDL_WINDOWEVENT_EXPOSED: window_.represent(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: resized(); break;
    case SDL_WINDOWEVENT_MOVED: window_.noteMovedOrResized(); break;
    default: break;
    }
}

// The frame follows the window's drawing area; the design stays, fitted in with even bars. A
// touch in progress is cancelled: what lay under it has moved.
void EventLoop::resized() {
    window_.noteMovedOrResized();
    // When syncFrame answers false, a touch in progress carries on and no redraw is asked for.
    if (!stage_.getView() || !window_.syncFrame(*stage_.getView())) return;
    send(touch_.cancel());
    stage_.markDirty();
    pacer_.wake();
}

// The window's own keys first (full screen, quit); every other plain key goes to the game by the
// name SDL gives it. Escape is the game's: closing the window or Ctrl+Q quits.
void EventLoop::handleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    const bool ctrl = (event.keysym.mod & KMOD_CTRL) != 0, alt = (event.keysym.mod & KMOD_ALT) != 0;
    const bool gui = (event.keysym.mod & KMOD_GUI) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        // A held key repeats; without this test the window would keep switching modes until it is
        // let go.
        if (!event.repeat) window_.toggleFullScreen();
    } else if (ctrl && key == SDLK_q) {
        quit_ = true;
    } else if (!ctrl && !alt && !gui) {
        // Shift is not tested above, so a key pressed with Shift still reaches the game, under the
        // key's plain name.
        sendKey(KeySource::Keyboard, SDL_GetKeyName(key), event.repeat != 0);
    }
}

void EventLoop::handlePadButton(const SDL_ControllerButtonEvent& event) {
    if (const std::optional<std::string> name = controllers_.pressedButton(event))
        sendKey(KeySource::Pad, *name, false);
}

void EventLoop::sendKey(KeySource source, std::string name, bool repeat) {
    const bool known = source == KeySource::Pad ? isPadButtonName(name) : isKeyName(name);
    // Leaving before the wake means that a key the game has no name for does not bring an idle
    // loop back to full rate.
    if (!known) return;
    stage_.key({source, std::move(name), repeat});
    pacer_.wake();
}

void EventLoop::handleMouse(const SDL_Event& event) {
    // Touch screens also produce mouse events; those fingers arrive as finger events already.
    const PointerId mouse{PointerId::Kind::Mouse, 0};
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID || event.motion.windowID != window_.id()) return;
        const Vec2 at =
            window_.toFramePixel({float(event.motion.x), float(event.motion.y)}, *stage_.getView());
        send(touch_.move(mouse, at, (event.motion.state & SDL_BUTTON_LMASK) != 0));
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT ||
        button.windowID != window_.id())
        return;
    const Vec2 at = window_.toFramePixel({float(button.x), float(button.y)}, *stage_.getView());
    send(event.type == SDL_MOUSEBUTTONDOWN ? touch_.down(mouse, at) : touch_.up(mouse, at));
}

void EventLoop::handleFinger(const SDL_TouchFingerEvent& event) {
    // The kind tells a finger with id 0 from the mouse, whose id is 0 too.
    const PointerId finger{PointerId::Kind::Finger, static_cast<std::int64_t>(event.fingerId)};
    const Vec2 at = window_.fingerToFramePixel(event.x, event.y, *stage_.getView());
    if (event.type == SDL_FINGERDOWN) send(touch_.down(finger, at));
    else if (event.type == SDL_FINGERUP) send(touch_.up(finger, at));
    else send(touch_.move(finger, at));
}

void EventLoop::send(const std::optional<TouchStep>& step) {
    if (!step || !stage_.getView()) return;
    stage_.touch(step->phase, stage_.getView()->frameToDesign(step->framePixel), 0, step->kind);
    pacer_.wake();
}

void EventLoop::enterBackground() {
    // The flag keeps the stage's calls paired: a second minimize is dropped, and so is a restore
    // with no minimize before it, such as leaving the maximized state.
    if (inBackground_) return;
    inBackground_ = true;
    send(touch_.cancel());
    stage_.enterBackground();
}

void EventLoop::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    stage_.enterForeground();
    pacer_.wake();
}

}  // namespace engine::sdl
