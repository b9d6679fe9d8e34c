#pragma once
// The calling thread's JNIEnv, and the small RAII helpers every JNI call here needs.
#include <jni.h>

#include <string_view>

#include "engine/log.h"

namespace engine::jni {

// The calling thread's environment; a thread the VM does not know is attached (as a daemon) and
// detached again when it ends. nullptr when the VM refuses.
JNIEnv* envForThisThread(JavaVM* vm);

// Clears a pending Java exception and logs it with `context` at `level`. True when there was one.
bool clearException(JNIEnv* env, std::string_view context, LogLevel level = LogLevel::Warning);

// A local reference frame: every local reference made inside is freed on leaving the scope, so a
// native thread that never returns to Java does not fill its local reference table.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env, jint capacity = 16)
        : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {}
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

}  // namespace engine::jni
