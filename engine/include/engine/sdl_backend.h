#pragma once
// The desktop backend: an SDL window that shows the stage's frames, turns mouse and touch-screen
// input into the single touch, and plays sound through SDL_mixer. SDL stays behind this header.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/render.h"
#include "engine/result.h"

namespace engine {

class Stage;
struct Framebuffer;
namespace gl {
class GpuRenderer;
}

namespace sdl {

class Window;


// A window's place on the screen in screen coordinates: the top-left corner of its frame (the
// window manager's title bar and border; the drawing area itself where there is none) and the
// size of its drawing area.
struct WindowBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowBox&) const = default;
};

struct WindowOptions {
    // Nothing asked, the GPU renderer draws where the GL driver is a GPU's; a driver that
    // rasterizes on the CPU (Mesa's llvmpipe) costs more than the software renderer, which draws
    // there instead. Asked for, the GPU renderer runs wherever a GL context can be had.
    std::optional<RendererChoice> renderer;
    // As large as fits the display; otherwise the view's frame times its zoom, shrunk to fit.
    bool fillDisplay = false;
    // Where the window was last time: used again when it lies wholly on a display's usable area.
    std::optional<WindowBox> remembered;
};

// SDL's video and event subsystems for the life of this object. Whatever it installed in the
// stage (window renderer, audio) is taken out again before SDL shuts down.
class Platform {
    struct Key {
        explicit Key() = default;
    };

public:
    explicit Platform(Key) {}
    // Fails when there is no display to open a window on. When the display goes away later,
    // `displayLost` runs (once, on whichever thread found out; it must not call SDL) and the
    // process ends at once with status 1: no destructor or exit handler runs, so nothing is
    // torn down over the dead connection. SDL's own signal handlers are left out: signals are
    // the host's to handle (requestClose is safe to call from another thread).
    static Result<std::unique_ptr<Platform>> start(std::function<void()> displayLost = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Opens a resizable window on the display (see WindowOptions) and makes it the stage's
    // renderer (see WindowOptions::renderer for which one draws). From then on the view's frame is the window's drawing area in pixels (high-DPI
    // aware), resized with it; the design size stays, shown whole with even bars.
    Result<void> openWindow(Stage& stage, const WindowOptions& options = {});
    // The window's icon: RGBA pixels, top row first.
    void setWindowIcon(const Framebuffer& icon);
    // The window's place outside full screen, to remember for the next run; nothing without one.
    std::optional<WindowBox> windowBox() const;
    // Makes SDL_mixer the stage's audio; without a sound device the stage stays silent (one log
    // line), never an error.
    void installAudio(Stage& stage);

    // Shows `text` in a message window of its own and waits until the player closes it; returns
    // at once where no window can be shown (window-less drivers).
    void showMessage(const std::string& title, const std::string& text) const;

    // Runs frames until the window is closed (Ctrl+Q closes it too), then shuts the stage down,
    // which commits the store. F11 and Alt+Enter toggle full screen; other keys and the game
    // controllers' buttons go to the stage as key presses, the mouse and fingers as touches of
    // their kind.
    void run(Stage& stage);

    // Thread-safe: asks run() to end as closing the window does.
    static void requestClose();
    // Thread-safe: wakes the loop so that work queued with Stage::runOnMainThread runs at once
    // instead of at the next idle poll.
    static void wake();

private:
    void uninstall();

    Stage* stage_ = nullptr;
    Window* window_ = nullptr;  // owned by the stage as its renderer
    bool ownsRenderer_ = false;
    bool ownsAudio_ = false;
};

// A GL context on a hidden window with a GPU renderer that draws into a framebuffer object, so
// frames of any size can be drawn and read back without a screen (tests, benchmarks). Starts and
// stops SDL's video subsystem itself; needs a display SDL can make a GL context on (Xvfb will do).
class OffscreenGpu {
public:
    struct Surface;
    explicit OffscreenGpu(std::unique_ptr<Surface> surface);
    // Fails when no GL context can be had.
    static Result<std::unique_ptr<OffscreenGpu>> open();
    ~OffscreenGpu();
    OffscreenGpu(const OffscreenGpu&) = delete;
    OffscreenGpu& operator=(const OffscreenGpu&) = delete;

    gl::GpuRenderer& renderer();

private:
    std::unique_ptr<Surface> surface_;
};

}  // namespace sdl
}  // namespace engine
