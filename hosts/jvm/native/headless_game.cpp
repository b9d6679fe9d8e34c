// The native side of NativeGame: runs the game headless on the calling Java thread.
#include <jni.h>

#include <vector>

#include "engine/jni_bridge.h"
#include "engine/log.h"
#include "engine/sqlite_backend.h"
#include "engine/stage.h"
#include "host/game_resources.h"
#include "java_text.h"
#include "native_entry.h"
#include "host/game_scene.h"
#include "pavoGameScene.h"
#include "pavoTetrisLayer.h"
#include "video_probe.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

pavoGameScene* runningGameScene() { return host::findGameScene(engine::Stage::get()); }

// The JNI bridge resolves classes through the loader of the Java class that started us, so it
// finds the host activity from natively attached threads as well.
void installJniBridge(JNIEnv* env, jclass starter) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) return;
    jobject loader = engine::classLoaderOf(env, starter);
    engine::Stage::get().setHostBridge(engine::makeJniBridge(vm, loader));
    if (loader != nullptr) env->DeleteLocalRef(loader);
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_corvane_gridz_NativeGame_start(JNIEnv* env, jclass type,
                                                                   jstring resources, jstring dataDir,
                                                                   jboolean launchGame) {
    // The calling thread becomes the game's main thread; the process is as new (see stop).
    gridz_native_shutdown();
    engine::Stage& stage = engine::Stage::get();
    const std::string root = gridz_jvm::javaText(env, resources);
    if (const engine::Result<void> checked = host::checkGameResources(root, stage.textures()); !checked) {
        engine::logError("jvm", checked.error());
        return JNI_FALSE;
    }
    stage.resources().setRoot(root);
    const std::string folder = gridz_jvm::javaText(env, dataDir);
    auto store = engine::openSettingsStore(folder);
    if (!store) {
        engine::logError("jvm", engine::folderInUseMessage(folder));
        return JNI_FALSE;
    }
    stage.setSettings(std::move(store));
    installJniBridge(env, type);
    gridz_jvm::listenForVideoEvents();
    if (!launchGame) return JNI_TRUE;
    gridz_native_init(env, nullptr);
    return stage.launch() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_corvane_gridz_NativeGame_frames(JNIEnv*, jclass, jint count) {
    for (jint i = 0; i < count; ++i) engine::Stage::get().frame(kFrameSeconds);
}

// Drops the JNI bridge while the VM still runs: its global references need a live VM.
JNIEXPORT void JNICALL Java_com_corvane_gridz_NativeGame_stop(JNIEnv*, jclass) { gridz_native_shutdown(); }

JNIEXPORT jboolean JNICALL Java_com_corvane_gridz_NativeGame_gameSceneRunning(JNIEnv*, jclass) {
    return runningGameScene() != nullptr ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jintArray JNICALL Java_com_corvane_gridz_NativeGame_trayTypes(JNIEnv* env, jclass) {
    std::vector<jint> types;
    if (pavoGameScene* game = runningGameScene(); game && game->getTetrisLayer()) {
        for (const auto& piece : game->getTetrisLayer()->getTrayList())
            types.push_back(piece->getTetrisType());
    }
    jintArray out = env->NewIntArray(static_cast<jsize>(types.size()));
    if (out != nullptr) env->SetIntArrayRegion(out, 0, static_cast<jsize>(types.size()), types.data());
    return out;
}

}  // extern "C"
