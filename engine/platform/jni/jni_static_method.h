#pragma once
// A found static Java method: holds its class globally so the handle works on any thread.
#include <jni.h>

#include <string>

#include "engine/host_bridge.h"

namespace engine::jni {

enum class ReturnKind { Void, Boolean };

class JniStaticMethod : public StaticMethod {
public:
    // `type` is a local reference of `env`; the method takes its own global reference.
    JniStaticMethod(JavaVM* vm, JNIEnv* env, jclass type, jmethodID id, ReturnKind kind, std::string label);
    ~JniStaticMethod() override;
    JniStaticMethod(const JniStaticMethod&) = delete;
    JniStaticMethod& operator=(const JniStaticMethod&) = delete;

    // Each calls the method as declared; asking the other kind calls it all the same (a void
    // method then answers false), so a mismatch never reaches JNI as a wrong-typed call.
    void callVoid() override;
    bool callBoolean() override;

private:
    bool call();

    JavaVM* vm_;
    jclass type_;
    jmethodID id_;
    ReturnKind kind_;
    std::string label_;
};

}  // namespace engine::jni
