// gridz: the game in a desktop window.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "ad_host.h"
#include "closeVideo.h"
#include "end_signals.h"
#include "engine/log.h"
#include "engine/sdl_backend.h"
#include "engine/sqlite_backend.h"
#include "engine/stage.h"
#include "host/game_resources.h"
#include "host/resources_folder.h"
#include "host/user_folders.h"
#include "host/wall_clock.h"
#include "native_entry.h"
#include "options.h"
#include "video_screen.h"
#include "window_icon.h"
#include "window_memory.h"

namespace {

using namespace gridz::desktop;
namespace fs = std::filesystem;

constexpr int kBadUse = 2;
constexpr int kDisplayLost = 1;
constexpr auto kVideoLength = std::chrono::seconds(2);
// A refused second copy's message window goes by itself after this, if nobody answers it.
constexpr auto kRefusalShown = std::chrono::seconds(30);

// The stage is static, and its services (the window, the audio, the store) must be gone before
// SDL shuts down and before main returns, or a static destructor would reach SDL and the display
// after main: on the way out of play(), by whatever path, the game is stopped and the stage put
// back to how a new process has it, which closes the store.
struct GameScope {
    ~GameScope() { gridz_native_shutdown(); }
};

// The ad methods registered in the stage's bridge live in play()'s frame, and the stage outlives
// it: on the way out, by whatever path, the bridge is emptied again.
struct HostBridgeScope {
    engine::Stage& stage;
    ~HostBridgeScope() { stage.setHostBridge(std::make_unique<engine::RegistryBridge>()); }
};

int fail(const std::string& message, int status = kBadUse) {
    std::cerr << "gridz: " << engine::printable(message) << "\n";
    return status;
}

// The display went away (Platform::start): the store is committed and closed, nothing else is
// touched, and the process ends.
void displayLost() {
    engine::Stage::get().setSettings(engine::makeMemoryStore());
    fail("the display went away", kDisplayLost);
}

// Another copy plays on this folder: said on stderr first, then in a message window that goes
// by itself after a while; a signal ends it at once (one that came already asked it to end).
int refuseSecondCopy(const engine::sdl::Platform& platform, EndSignals& signals, const fs::path& data) {
    const std::string message = engine::folderInUseMessage(data);
    fail(message);
    signals.closeWith({});
    if (signals.closing()) return kBadUse;
    signals.endAfter(kRefusalShown, kBadUse);
    platform.showMessage("Gridz", message);
    return kBadUse;
}

// The data folder, created when missing, or why it cannot be used.
engine::Result<fs::path> prepareDataFolder(const Options& options) {
    const fs::path folder = options.dataFolder.value_or(host::defaultDataFolder(kGame.name));
    if (engine::Result<void> created = engine::createDataFolder(folder); !created) {
        return engine::fail("cannot use the data folder " + folder.string() + ": " + created.error());
    }
    return folder;
}

void setUpStage(engine::Stage& stage, const Options& options, const fs::path& resources,
                std::unique_ptr<engine::SettingsStore> store) {
    stage.resources().setRoot(resources);
    stage.setSettings(std::move(store));
    if (options.clock) host::pinWallClock(stage, *options.clock);
}

// The host's own view for --frame, at zoom 1 (the window shrinks it to fit the screen); the game
// makes its own otherwise.
void makeView(engine::Stage& stage, const host::FrameSize& frame) {
    auto view = std::make_unique<engine::View>("Gridz");
    view->setFrameSize(float(frame.width), float(frame.height));
    stage.setView(std::move(view));
}

// A video shows its screen as it starts; the screen goes in the same main-thread turn that hands
// the game its reward, just before it.
AdHost makeAdHost(const Options& options, engine::Stage& stage, VideoScreen& screen) {
    return AdHost(
        options.videoAvailable, kVideoLength,
        [&stage, &screen] {
            stage.runOnMainThread([&screen] { screen.hide(); });
            gridz_close_video();
            engine::sdl::Platform::wake();
        },
        [&screen] { screen.show(); });
}

// Without --frame the window opens where it was last time, or as large as fits the display, and
// its place is remembered at exit. A --frame run (tests, other shapes) leaves that alone.
engine::sdl::WindowOptions windowOptions(const Options& options) {
    engine::sdl::WindowOptions window;
    window.renderer = options.renderer;
    window.fillDisplay = !options.frame;
    if (!options.frame) window.remembered = readWindowBox(windowMemoryFile());
    return window;
}

int play(const Options& options) {
    EndSignals signals;  // first, so that every thread has the signals blocked
    // Display first: a run that cannot show a window leaves nothing behind.
    engine::Result<std::unique_ptr<engine::sdl::Platform>> started = engine::sdl::Platform::start(displayLost);
    if (!started) return fail(started.error());
    // From here a signal closes the game as its window's close button does, also one that comes
    // before the window is up: the loop then ends at its first turn.
    signals.closeWith(engine::sdl::Platform::requestClose);
    const std::unique_ptr<engine::sdl::Platform>& platform = *started;
    const engine::Result<fs::path> resources = host::findResources(host::resourcePlaces());
    if (!resources) return fail(resources.error());
    // Damaged resources are refused before the data folder or the store is touched.
    const engine::Result<void> checked = host::checkGameResources(*resources, engine::Stage::get().textures());
    if (!checked) return fail(checked.error());
    const engine::Result<fs::path> prepared = prepareDataFolder(options);
    if (!prepared) return fail(prepared.error());
    const fs::path& data = *prepared;
    // One window per data folder: a second one says so and leaves the folder to the first.
    auto store = engine::openSettingsStore(data);
    if (!store) return refuseSecondCopy(*platform, signals, data);

    engine::Stage& stage = engine::Stage::get();
    const GameScope gameScope;
    setUpStage(stage, options, *resources, std::move(store));
    VideoScreen videoScreen(kVideoLength);
    AdHost ads = makeAdHost(options, stage, videoScreen);
    auto bridge = std::make_unique<engine::RegistryBridge>();
    ads.registerIn(*bridge);
    stage.setHostBridge(std::move(bridge));
    const HostBridgeScope bridgeScope(stage);
    if (!options.mute) platform->installAudio(stage);

    gridz_native_init(nullptr, nullptr);
    if (options.frame) makeView(stage, *options.frame);
    if (!stage.launch()) return fail("the game did not start", 1);
    if (engine::Result<void> shown = platform->openWindow(stage, windowOptions(options)); !shown) return fail(shown.error());
    platform->setWindowIcon(makeWindowIcon(stage.atlases()));
    platform->run(stage);
    // Closing already, and SDL goes before play() returns: a first signal now waits for the
    // close to finish, a second one still ends it at once.
    signals.closeWith([] {});
    if (const auto box = platform->windowBox(); box && !options.frame) writeWindowBox(windowMemoryFile(), *box);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const engine::Result<Options> parsed = parseOptions({argv + 1, argv + argc});
    if (!parsed) return fail(parsed.error() + " (see gridz --help)");
    const Options& options = *parsed;
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    if (options.version) {
        std::cout << "gridz " << GRIDZ_VERSION << "\n";
        return 0;
    }
    if (options.verbose) engine::setLogMinimum(engine::LogLevel::Debug);
    return play(options);
}
