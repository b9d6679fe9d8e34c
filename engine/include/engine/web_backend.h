#pragma once
// The browser backend: frames drawn on a canvas by the GPU renderer through WebGL (or by the
// software rasterizer where there is no WebGL), the canvas's touches
// and mouse as the single touch, page hidden/shown as background/foreground, Web Audio effects
// and a settings store in localStorage. Emscripten stays behind this header.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/geometry.h"
#include "engine/render.h"
#include "engine/settings.h"

namespace engine {

class Resources;
class Texture;
class Stage;
namespace gl {
class GpuRenderer;
}

namespace web {

// The page's canvas, as a CSS selector.
inline constexpr const char* kCanvasSelector = "#canvas";
// Backing pixels per CSS pixel at most: every phone screen at its full sharpness (a frame that
// redraws only what changed keeps 3x affordable).
inline constexpr double kMaxPixelRatio = 3.0;

// The canvas's size in backing pixels: its CSS size times the device pixel ratio (capped).
Size canvasPixelSize();

// The frame to launch the game with: the canvas's pixel size when it is portrait, else the game's
// design size (as its native entry described it), which the landscape canvas then shows centred with even bars. The
// page loop keeps the view's frame the canvas's size from the first frame on.
Size launchFrameSize();

// The canvas's WebGL context, made ahead of the GPU renderer that draws with it, so that a page
// can make each in a task of its own (making the context takes about as long as the renderer's
// own set-up). The canvas is given the launch's frame size first, so that its backing store is
// made once. Zero when the browser gives none. Only for a canvas that is to draw with the GPU: a
// canvas keeps the first kind of context it gave.
struct CanvasContext {
    int handle = 0;
};
CanvasContext makeCanvasContext();

// Presents frames on the canvas: through WebGL when the GPU is asked for and the browser gives a
// context (`ahead`'s, when one was made; else one made now), else rasterized in memory and put on
// the canvas. Logs which renderer runs. Call once: a canvas keeps the first kind of context it gave.
std::unique_ptr<Renderer> makeCanvasRenderer(RendererChoice choice = RendererChoice::Gpu, CanvasContext ahead = {});
// The GPU renderer behind a canvas renderer, or nullptr when it draws in software.
gl::GpuRenderer* canvasGpu(Renderer* canvas);
// Uploads `texture` to the canvas's GPU ahead of the first frame that draws it (nothing when the
// canvas draws in software).
void uploadAhead(Renderer* canvas, const Texture& texture);

// Effects decoded by Web Audio from the files found through `resources`. Browsers keep audio
// suspended until the page's first touch, click or key press; that press resumes it.
class WebAudio : public AudioEngine {
public:
    explicit WebAudio(const Resources& resources) : resources_(resources) {}
    void preloadEffect(const std::string& file) override;
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    // There is no music channel in the page: nothing ever plays on it.
    void stopBackgroundMusic(bool) override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    void setBackgroundMusicVolume(float volume) override { musicVolume_ = volume; }
    void setEffectsVolume(float volume) override;
    // Runs playEffect's code once with no effect, played or recorded.
    void warmUp();

    // The effects asked to play since the last call, in order (for the page's debug state).
    std::vector<std::string> takePlayed();

private:
    // The id the page knows `file` by (its index in loaded_), decoding it on its first use.
    int load(const std::string& file);

    const Resources& resources_;
    std::vector<std::string> loaded_;
    std::vector<std::string> played_;
    float musicVolume_ = 1.0f;
};

// Typed entries kept in memory; each commit that has changes writes the whole store as one JSON
// text under `storageKey` with one setItem, so a reload always finds the state at the end of some
// frame. A text that is not a valid store is moved to "<storageKey>.corrupt-N" with a console
// warning and a fresh store starts. Without localStorage the entries live in memory only.
std::unique_ptr<SettingsStore> openLocalStorageStore(const std::string& storageKey);

// Runs the code of a touch's path through the backend and the dispatcher once, on scratch objects
// of its own (the running scene is only read), so that the browser, which compiles WebAssembly on
// a function's first call, has it compiled before the first touch. Changes nothing.
void warmUpTouchPath(const Stage& stage);

// Sets the stage running in the page and returns: a first frame at once, then one frame per
// animation frame, the canvas's touches and mouse as the single touch, page hidden/shown as
// background/foreground, a resized window as a new frame size. The stage, and whatever its scenes
// use, must live as long as the page.
void run(Stage& stage);

}  // namespace web
}  // namespace engine
