/*
 * Holds one static Java method and calls it from whichever thread asks. Both public calls share
 * one private path, which picks the JNI function by the declared kind rather than by which of the
 * two was used.
 */
#include "jni_static_method.h"

#include "jni_env.h"

namespace engine::jni {

JniStaticMethod::JniStaticMethod(JavaVM* vm, JNIEnv* env, jclass type, jmethodID id, ReturnKind kind,
                                 std::string label)
    : vm_(vm),
      type_(static_cast<jclass>(env->NewGlobalRef(type))),
      id_(id),
      kind_(kind),
      label_(std::move(label)) {}

JniStaticMethod::~JniStaticMethod() {
    if (type_ == nullptr) return;
    if (JNIEnv* env = envForThisThread(vm_)) env->DeleteGlobalRef(type_);
}

void JniStaticMethod::callVoid() { call(); }

bool JniStaticMethod::callBoolean() { return call(); }

// Calls the method on the calling thread; a Java exception is cleared and logged, never passed on.
bool JniStaticMethod::call() {
    JNIEnv* env = envForThisThread(vm_);
    if (env == nullptr || type_ == nullptr) return false;
    // JNI allows very few calls while an exception is pending, so one left by earlier code is
    // cleared before the frame is pushed and the method called.
    clearException(env, "exception pending before " + label_);
    const LocalFrame frame(env);
    bool answer = false;
    if (kind_ == ReturnKind::Boolean) {
        answer = env->CallStaticBooleanMethod(type_, id_) != JNI_FALSE;
    } else {
        env->CallStaticVoidMethod(type_, id_);
    }
    if (clearException(env, label_ + " threw")) return false;
    return answer;
}

}  // namespace engine::jni
