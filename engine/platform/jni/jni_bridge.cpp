/*
 * Looks up static Java methods by class, name and signature and wraps each one found in a callable
 * object. A look-up checks the signature first, then gets the thread's JNIEnv, clears any old
 * exception and opens a local frame before it touches classes. Classes come through the stored
 * class loader when there is one, otherwise through FindClass. Failures are reported as nullptr,
 * with Java exceptions cleared and logged on the way. classLoaderOf() obtains a loader of the kind
 * makeJniBridge() accepts.
 */
#include "engine/jni_bridge.h"

#include <algorithm>
#include <optional>
#include <string>

#include "jni_env.h"
#include "jni_static_method.h"

namespace engine {

namespace {

class JniBridge : public HostBridge {
public:
    // A global reference is made because a local one is valid only on its own thread and until its
    // native call returns. Without a loader, or without an environment for this thread, loader_
    // stays null and look-ups use FindClass.
    JniBridge(JavaVM* vm, jobject classLoader) : vm_(vm) {
        if (classLoader == nullptr) return;
        if (JNIEnv* env = jni::envForThisThread(vm_)) loader_ = env->NewGlobalRef(classLoader);
    }
    // May run on a different thread from the constructor, so the environment is asked for again;
    // that can attach the thread.
    ~JniBridge() override {
        if (loader_ == nullptr) return;
        if (JNIEnv* env = jni::envForThisThread(vm_)) env->DeleteGlobalRef(loader_);
    }
    // A copy would delete the same global reference a second time.
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    std::unique_ptr<StaticMethod> findStaticMethod(std::string_view classPath, std::string_view name,
                                                   std::string_view signature) override;

private:
    jclass findClass(JNIEnv* env, const std::string& classPath);

    // The VM is kept rather than a JNIEnv, because an environment belongs to a single thread.
    JavaVM* vm_;
    jobject loader_ = nullptr;
};

// Matches the whole signature, so "(I)V" is refused although it returns void.
std::optional<jni::ReturnKind> returnKindOf(std::string_view signature) {
    if (signature == "()V") return jni::ReturnKind::Void;
    if (signature == "()Z") return jni::ReturnKind::Boolean;
    return std::nullopt;
}

std::unique_ptr<StaticMethod> JniBridge::findStaticMethod(std::string_view classPath, std::string_view name,
                                                          std::string_view signature) {
    // Calls pass no arguments, so only argument-less methods of these two results can be offered.
    const auto kind = returnKindOf(signature);
    if (!kind) {
        logWarning("jni", "unsupported method signature " + std::string(signature));
        return nullptr;
    }
    JNIEnv* env = jni::envForThisThread(vm_);
    if (env == nullptr) return nullptr;
    // JNI calls are not allowed while an exception is pending; one left by earlier code is dropped.
    jni::clearException(env, "exception pending before a host look-up");
    // Frees the class, string and loader references made below on every return path. That includes
    // type, so the reference itself must not be used after this function returns.
    const jni::LocalFrame frame(env);
    if (!frame.ok()) return nullptr;

    const std::string path(classPath);
    jclass type = findClass(env, path);
    if (type == nullptr) return nullptr;
    // JNI needs zero-terminated strings, which a string_view does not promise, hence the copies.
    const std::string method(name), sig(signature);
    jmethodID id = env->GetStaticMethodID(type, method.c_str(), sig.c_str());
    // A failed look-up leaves a Java error pending, which has to be cleared before the thread
    // makes further JNI calls.
    if (id == nullptr) {
        jni::clearException(env, "no method " + path + "." + method + sig, LogLevel::Debug);
        return nullptr;
    }
    return std::make_unique<jni::JniStaticMethod>(vm_, env, type, id, *kind, path + "." + method);
}

// ClassLoader.loadClass with the dotted name: a local reference, or nullptr (maybe with an
// exception pending).
jclass loadThroughLoader(JNIEnv* env, jobject loader, std::string classPath) {
    // loadClass expects dots where FindClass takes slashes: "java/lang/String" becomes
    // "java.lang.String". The path is passed by value, so the caller's slashed form is still there
    // for its log message.
    std::ranges::replace(classPath, '/', '.');
    jclass loaderType = env->FindClass("java/lang/ClassLoader");
    // The early returns here leave the exception pending on purpose; findClass() clears and logs
    // it.
    if (loaderType == nullptr) return nullptr;
    jmethodID loadClass = env->GetMethodID(loaderType, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (loadClass == nullptr) return nullptr;
    jstring name = env->NewStringUTF(classPath.c_str());
    if (name == nullptr) return nullptr;
    return static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
}

// A local reference to the class, or nullptr with the exception cleared.
jclass JniBridge::findClass(JNIEnv* env, const std::string& classPath) {
    // On a thread attached from native code, FindClass searches only the system class loader,
    // which on Android does not see the application's own classes. Going through the stored loader
    // avoids that.
    jclass type = loader_ ? loadThroughLoader(env, loader_, classPath) : env->FindClass(classPath.c_str());
    // The exception is checked as well as the pointer, since a call that threw has no meaningful
    // result. A null without an exception also ends here, and then nothing is logged.
    if (env->ExceptionCheck() || type == nullptr) {
        jni::clearException(env, "no class " + classPath, LogLevel::Debug);
        return nullptr;
    }
    return type;
}

}  // namespace

// The loader may be null, but without a VM there is no bridge at all.
std::unique_ptr<HostBridge> makeJniBridge(JavaVM* vm, jobject classLoader) {
    if (vm == nullptr) return nullptr;
    return std::make_unique<JniBridge>(vm, classLoader);
}

// Returns a local reference that the caller must use or make global before its native frame ends.
// It is nullptr on failure, and also for classes of the bootstrap loader, for which Java itself
// reports null.
jobject classLoaderOf(JNIEnv* env, jclass anchor) {
    if (env == nullptr || anchor == nullptr) return nullptr;
    jclass classType = env->FindClass("java/lang/Class");
    // Each step runs only if the one before succeeded, so no look-up or call is made with a null
    // handle or a pending exception.
    jmethodID getLoader =
        classType ? env->GetMethodID(classType, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    jobject loader = getLoader ? env->CallObjectMethod(anchor, getLoader) : nullptr;
    if (env->ExceptionCheck()) {
        jni::clearException(env, "getClassLoader");
        loader = nullptr;
    }
    if (classType != nullptr) env->DeleteLocalRef(classType);
    return loader;
}

}  // namespace engine
