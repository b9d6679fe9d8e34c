/*
 * Keeps functions in a map under class path and method name and hands them out as StaticMethod
 * handles. The signature stored with each entry decides whether a look-up matches, so callers must
 * ask with the same one.
 */
#include "engine/host_bridge.h"

namespace engine {

namespace {

// JNI notation: no arguments, returning void (V) or boolean (Z).
constexpr std::string_view kVoidSignature = "()V";
constexpr std::string_view kBooleanSignature = "()Z";

// Holds its own copy of the function, so a handle stays valid after the entry is removed.
class RegisteredMethod : public StaticMethod {
public:
    RegisteredMethod(std::function<void()> voidFunction, std::function<bool()> boolFunction)
        : voidFunction_(std::move(voidFunction)), boolFunction_(std::move(boolFunction)) {}
    void callVoid() override {
        if (voidFunction_) voidFunction_();
    }
    // A handle made from a void entry has no boolean function and answers false; callVoid() on a
    // boolean entry does nothing.
    bool callBoolean() override { return boolFunction_ ? boolFunction_() : false; }

private:
    std::function<void()> voidFunction_;
    std::function<bool()> boolFunction_;
};

}  // namespace

void RegistryBridge::addVoid(std::string classPath, std::string name, std::function<void()> function) {
    // Replaces any entry under the same class and name, also a boolean one, since the signature is
    // not part of the key.
    methods_[{std::move(classPath), std::move(name)}] =
        Entry{std::string(kVoidSignature), std::move(function), {}};
}

void RegistryBridge::addBoolean(std::string classPath, std::string name,
                                std::function<bool()> function) {
    methods_[{std::move(classPath), std::move(name)}] =
        Entry{std::string(kBooleanSignature), {}, std::move(function)};
}

void RegistryBridge::remove(const std::string& classPath, const std::string& name) {
    methods_.erase({classPath, name});
}

std::unique_ptr<StaticMethod> RegistryBridge::findStaticMethod(std::string_view classPath,
                                                               std::string_view name,
                                                               std::string_view signature) {
    const auto it = methods_.find(std::pair{std::string(classPath), std::string(name)});
    // A wrong signature gives the same null as an unknown method.
    if (it == methods_.end() || it->second.signature != signature) return nullptr;
    return std::make_unique<RegisteredMethod>(it->second.voidFunction, it->second.boolFunction);
}

}  // namespace engine
