#include "gl_api.h"

namespace engine::gl {

#ifdef __EMSCRIPTEN__
// The browser's WebGL calls are linked into the program; there is nothing to look up.
Result<void> loadApi(Api& api, ProcLoader) {
#define GRIDZ_GL_LINK(name) api.name = &gl##name;
    GRIDZ_GL_FUNCTIONS(GRIDZ_GL_LINK)
#undef GRIDZ_GL_LINK
    return {};
}
#else
Result<void> loadApi(Api& api, ProcLoader load) {
    if (!load) return fail("no way to look up GL functions");
#define GRIDZ_GL_LOAD(name)                                                      \
    api.name = reinterpret_cast<decltype(api.name)>(load("gl" #name));           \
    if (!api.name) return fail("the GL context has no gl" #name);
    GRIDZ_GL_FUNCTIONS(GRIDZ_GL_LOAD)
#undef GRIDZ_GL_LOAD
    return {};
}
#endif

}  // namespace engine::gl
