#pragma once
// Java strings as std::string.
#include <jni.h>

#include <string>

namespace gridz_jvm {

// The string's modified UTF-8 text; empty for null.
inline std::string javaText(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

}  // namespace gridz_jvm
