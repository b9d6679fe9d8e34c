#include "gl_api.h"

namespace engine::gl {

#ifdef __EMSCRIPTEN__
// The browser's WebGL calls are linked into the program; there is nothing to look up.
bool loadApi(Api& api, ProcLoader, std::string&) {
#define GRIDZ_GL_LINK(name) api.name = &gl##name;
    GRIDZ_GL_FUNCTIONS(GRIDZ_GL_LINK)
#undef GRIDZ_GL_LINK
    return true;
}
#else
bool loadApi(Api& api, ProcLoader load, std::string& error) {
    if (!load) {
        error = "no way to look up GL functions";
        return false;
    }
#define GRIDZ_GL_LOAD(name)                                                      \
    api.name = reinterpret_cast<decltype(api.name)>(load("gl" #name));           \
    if (!api.name) {                                                             \
        error = "the GL context has no gl" #name;                                \
        return false;                                                            \
    }
    GRIDZ_GL_FUNCTIONS(GRIDZ_GL_LOAD)
#undef GRIDZ_GL_LOAD
    return true;
}
#endif

}  // namespace engine::gl
