// The native side of NativeGame's host checks: the game's ads bridge and raw bridge look-ups.
#include <jni.h>

#include <thread>

#include "engine/stage.h"
#include "java_text.h"
#include "native_entry.h"
#include "pavoAdLayer.h"
#include "video_probe.h"

extern "C" {

// The count since listenForVideoEvents last zeroed it, which happens during NativeGame's start.
JNIEXPORT jint JNICALL Java_com_corvane_gridz_NativeGame_videoEvents(JNIEnv*, jclass) {
    return gridz_jvm::videoProbe().events.load();
}

// The listener raises the total before this count, so a read between the two steps can miss an
// event videoEvents already shows.
JNIEXPORT jint JNICALL Java_com_corvane_gridz_NativeGame_videoEventsOffMain(JNIEnv*, jclass) {
    return gridz_jvm::videoProbe().offMain.load();
}

JNIEXPORT void JNICALL Java_com_corvane_gridz_NativeGame_showIntersAd(JNIEnv*, jclass) {
    pavoAdLayer::showIntersAd();
}

JNIEXPORT jboolean JNICALL Java_com_corvane_gridz_NativeGame_hasAwardRedeo(JNIEnv*, jclass) {
    return pavoAdLayer::hasAwardRedeo() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_corvane_gridz_NativeGame_showAwardRedeo(JNIEnv*, jclass) {
    pavoAdLayer::showAwardRedeo();
}

// The thread is unknown to the VM: the bridge attaches it, and detaches it when it ends.
JNIEXPORT jboolean JNICALL Java_com_corvane_gridz_NativeGame_hasVideoFromNativeThread(JNIEnv*, jclass) {
    engine::HostBridge& bridge = engine::Stage::get().hostBridge();
    bool answer = false;
    // The lambda holds bridge and answer by reference, so this function must not return before the
    // thread ends.
    std::thread worker([&] {
        auto method = bridge.findStaticMethod(kHostActivityClass, kHasVideoAd.name, kHasVideoAd.signature);
        // A method that isn't found gives false without a call.
        answer = method && method->callBoolean();
    });
    // The join also makes the worker's write to answer visible here, which is why a plain bool is
    // enough.
    worker.join();
    return answer ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_corvane_gridz_NativeGame_hostClass(JNIEnv* env, jclass) {
    return env->NewStringUTF(kHostActivityClass);
}

JNIEXPORT jboolean JNICALL Java_com_corvane_gridz_NativeGame_hostHas(JNIEnv* env, jclass, jstring classPath,
                                                                     jstring name, jstring signature) {
    // A null Java string turns into empty text before the look-up.
    auto method = engine::Stage::get().hostBridge().findStaticMethod(gridz_jvm::javaText(env, classPath),
                                                                     gridz_jvm::javaText(env, name),
                                                                     gridz_jvm::javaText(env, signature));
    // Reports only whether the look-up succeeded; the method itself is not called.
    return method ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
