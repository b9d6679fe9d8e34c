#include "page_start.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/web_backend.h"
#include "host/game_resources.h"
#include "page_expose.h"
#include "page_files.h"
#include "page_images.h"
#include "web_host.h"

namespace gridz::web {

namespace {

// Runs Module._gridz_start_piece(start) in a task of its own. A message channel's task comes at
// once, unlike a chained timeout, which browsers hold back by 4 ms after a few.
EM_JS(void, js_queue_piece, (void* start), {
    if (!Module.gridzPieces) {
        const channel = new MessageChannel();
        const queue = [];
        channel.port1.onmessage = () => Module._gridz_start_piece(queue.shift());
        Module.gridzPieces = (piece) => {
            queue.push(piece);
            channel.port2.postMessage(0);
        };
    }
    Module.gridzPieces(start);
});

// Queues the next piece once the page's image worker has answered for every image
// (Module.gridzImagesDecoded, a promise that never fails), so the pieces before it run meanwhile.
EM_JS(void, js_queue_piece_after_images, (void* start), {
    Promise.resolve(Module.gridzImagesDecoded).then(() => Module.gridzPieces(start));
});

// Queues the next piece in a task after the page's next animation frame, which the frame loop
// started meanwhile draws in.
EM_JS(void, js_queue_piece_after_frame, (void* start), {
    requestAnimationFrame(() => setTimeout(() => Module.gridzPieces(start)));
});

EM_JS(void, js_failed, (const char* message), {
    if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(message));
});

class PageStart {
public:
    explicit PageStart(engine::Stage& stage)
        : stage_(stage) {}

    // What comes after a piece: the next piece at once, the next once the images are decoded, or
    // nothing from here (the start failed, its last piece ran, or the loop runs and queued the
    // pieces that come after its next frame).
    enum class Next { Piece, AfterImages, Over };

    // The check is made and the page's files taken; the host, the canvas's context (made at the
    // launch's size) and its renderer come while the worker still decodes; the store is opened
    // only after every resource passed. The textures the first frame draws go to the GPU before
    // the loop starts, the overlays' after its next frame, before the drop's warm-up.
    Next runPiece() {
        if (running_) return afterFirstFrame();
        if (!check_) {
            // The decoder runs in the check's pieces, after the renderer is made.
            const auto decode = [this](const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
                return takeDecodedTexture(file, bytes, engine::web::canvasGpu(stage_.renderer()) != nullptr);
            };
            check_.emplace(host::gameResourceCheck(kResourceRoot, decode, files_));
            return Next::Piece;
        }
        if (!filesTaken_) {
            *files_ = takePageFiles();
            filesTaken_ = true;
            return Next::Piece;
        }
        if (!host_) {
            host_.emplace(stage_, files_);
            return Next::Piece;
        }
        if (!contextOpened_) {
            host_->openContext();
            contextOpened_ = true;
            return Next::Piece;
        }
        if (!rendererOpened_) {
            host_->openRenderer();
            rendererOpened_ = true;
            return Next::AfterImages;
        }
        if (!check_->done()) return checkPiece();
        if (!storeOpened_) {
            textures_ = check_->keepDecoded(stage_.textures());
            for (const std::string& name : host::overlayImages()) {
                const std::shared_ptr<const engine::Texture> overlay = stage_.textures().get(name);
                if (std::erase(textures_, overlay) > 0) later_.push_back(overlay);
            }
            host_->openStore();
            storeOpened_ = true;
            return Next::Piece;
        }
        if (!textures_.empty()) return uploadNext(textures_);
        if (!launched_) {
            if (!host_->start()) return refuse("the game did not start", "The game did not start.");
            launched_ = true;
            return Next::Piece;
        }
        if (!advanced_) {
            // What the launch scheduled for its first frame (the game scene made) runs here, so
            // the loop's first frame only draws it.
            stage_.advance(stage_.getFrameInterval());
            advanced_ = true;
            return Next::Piece;
        }
        exposeGame(*host_);
        running_ = true;
        js_queue_piece_after_frame(this);
        engine::web::run(stage_);
        return Next::Over;
    }

private:
    Next uploadNext(std::vector<std::shared_ptr<const engine::Texture>>& textures) {
        engine::web::uploadAhead(stage_.renderer(), *textures.back());
        textures.pop_back();
        return Next::Piece;
    }

    // Once the loop has drawn: the overlays' textures, then the drop's warm-up, a piece each.
    Next afterFirstFrame() {
        if (!later_.empty()) return uploadNext(later_);
        host_->warmUp();
        return Next::Over;
    }

    Next checkPiece() {
        const engine::Result<void> checked = check_->step();
        if (checked) return Next::Piece;
        const std::string line = host::cannotStart(checked.error()).message;
        return refuse(line, line);
    }

    Next refuse(const std::string& logged, const std::string& shown) {
        engine::logError("web", logged);
        js_failed(shown.c_str());
        return Next::Over;
    }

    engine::Stage& stage_;
    // Filled in the first piece; the check and the host read the files through it.
    std::shared_ptr<engine::MemoryFiles> files_ = std::make_shared<engine::MemoryFiles>();
    std::optional<engine::ResourceCheck> check_;  // made in a piece of its own
    std::optional<WebHost> host_;
    bool filesTaken_ = false;
    bool contextOpened_ = false;
    bool rendererOpened_ = false;
    bool storeOpened_ = false;
    bool launched_ = false;
    bool advanced_ = false;
    bool running_ = false;
    // Still to upload, one a piece: before the loop starts, and after its first frame.
    std::vector<std::shared_ptr<const engine::Texture>> textures_;
    std::vector<std::shared_ptr<const engine::Texture>> later_;
};

}  // namespace

// One piece of the start, queued by the one before it; the first (no start yet) makes the stage
// and the start.
extern "C" EMSCRIPTEN_KEEPALIVE void gridz_start_piece(void* data) {
    if (!data) {
        // The start, and the host it makes, live as long as the page: the frame loop keeps using them.
        return js_queue_piece(std::make_unique<PageStart>(engine::Stage::get()).release());
    }
    auto* start = static_cast<PageStart*>(data);
    switch (start->runPiece()) {
        case PageStart::Next::Piece: return js_queue_piece(start);
        case PageStart::Next::AfterImages: return js_queue_piece_after_images(start);
        case PageStart::Next::Over: return;
    }
}

void startInPieces() { js_queue_piece(nullptr); }

}  // namespace gridz::web
