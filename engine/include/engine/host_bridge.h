#pragma once
// Calling static methods of the host application by class path, method name and type signature.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {

class StaticMethod {
public:
    virtual ~StaticMethod() = default;
    virtual void callVoid() = 0;     // for "()V"
    virtual bool callBoolean() = 0;  // for "()Z"
};

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // A missing class or method is an answer (nullptr), never a crash.
    virtual std::unique_ptr<StaticMethod> findStaticMethod(std::string_view classPath,
                                                           std::string_view name,
                                                           std::string_view signature) = 0;
};

// Native hosts (desktop, simulator, browser) fill this with functions.
class RegistryBridge : public HostBridge {
public:
    void addVoid(std::string classPath, std::string name, std::function<void()> function);
    void addBoolean(std::string classPath, std::string name, std::function<bool()> function);
    void remove(const std::string& classPath, const std::string& name);
    std::unique_ptr<StaticMethod> findStaticMethod(std::string_view classPath, std::string_view name,
                                                   std::string_view signature) override;

private:
    struct Entry {
        std::string signature;
        std::function<void()> voidFunction;
        std::function<bool()> boolFunction;
    };
    std::map<std::pair<std::string, std::string>, Entry, std::less<>> methods_;
};

}  // namespace engine
