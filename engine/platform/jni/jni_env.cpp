/*
 * Supplies a JNIEnv for whichever thread asks, and turns pending Java exceptions into log lines. A
 * thread unknown to the VM is attached on its first request and noted in a thread-local object,
 * whose destructor detaches it at thread exit. Later requests on that thread find it already
 * attached.
 */
#include "jni_env.h"

#include <string>

#include "engine/log.h"

namespace engine::jni {

namespace {

// Detaches the thread at its end if we attached it.
struct AttachedThread {
    // Stays null on threads that were attached elsewhere, so their attachment is left alone.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};

// One per thread, because DetachCurrentThread acts only on the thread that calls it.
thread_local AttachedThread attached;

// The exception's toString(), or a fixed text when even that fails.
std::string describe(JNIEnv* env, jthrowable error) {
    // Expects no exception to be pending on entry, and clears those its own look-up or toString()
    // call raises.
    std::string text = "(no description)";
    jclass type = env->GetObjectClass(error);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString == nullptr) {
        env->ExceptionClear();
        return text;
    }
    // This runs Java code that may itself throw, so the result is used only after the exception
    // check.
    auto message = static_cast<jstring>(env->CallObjectMethod(error, toString));
    if (env->ExceptionCheck() || message == nullptr) {
        env->ExceptionClear();
        return text;
    }
    if (const char* chars = env->GetStringUTFChars(message, nullptr)) {
        text = chars;
        env->ReleaseStringUTFChars(message, chars);
    }
    return text;
}

}  // namespace

JNIEnv* envForThisThread(JavaVM* vm) {
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) {
        logError("jni", "GetEnv failed: unsupported JNI version");
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("gridz-native"), nullptr};
    // A daemon thread does not hold up the VM's shutdown.
    if (vm->AttachCurrentThreadAsDaemon(&env, &args) != JNI_OK) {
        logError("jni", "cannot attach this thread to the Java VM");
        return nullptr;
    }
    // Set only after attaching succeeded, so the destructor undoes nothing else.
    attached.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool clearException(JNIEnv* env, std::string_view context, LogLevel level) {
    jthrowable error = env->ExceptionOccurred();
    if (error == nullptr) return false;
    // Must come before describe(), which makes JNI calls that are not allowed while an exception
    // is pending. The reference in error stays valid after the clear.
    env->ExceptionClear();
    const std::string text = describe(env, error);
    env->DeleteLocalRef(error);
    log(level, "jni", std::string(context) + ": " + text);
    return true;
}

}  // namespace engine::jni
