#include <memory>

#include "engine/stage.h"

namespace engine {

namespace {

// The process's application object (the one the native entry made).
Application* currentApp = nullptr;

std::unique_ptr<Application>& adopted() {
    static std::unique_ptr<Application> app;
    return app;
}

}  // namespace

Application::Application() { currentApp = this; }

Application::~Application() {
    if (currentApp == this) currentApp = nullptr;
}

Application* Application::current() { return currentApp; }

void Application::adopt(std::unique_ptr<Application> app) {
    if (app) currentApp = app.get();
    adopted() = std::move(app);
}

}  // namespace engine
