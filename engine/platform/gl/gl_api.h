#pragma once
// The GL ES 2 functions the renderer calls, as one table: looked up by name where a context
// library answers for them (SDL on the desktop), linked directly in the browser.
#include <GLES2/gl2.h>

#include "engine/gl_backend.h"

namespace engine::gl {

#define GRIDZ_GL_FUNCTIONS(X)                                                                       \
    X(ActiveTexture) X(AttachShader) X(BindAttribLocation) X(BindBuffer) X(BindFramebuffer)        \
    X(BindTexture) X(BlendFunc) X(BufferData) X(CheckFramebufferStatus) X(Clear) X(ClearColor)     \
    X(CompileShader) X(CreateProgram) X(CreateShader) X(DeleteBuffers) X(DeleteFramebuffers)       \
    X(DeleteProgram) X(DeleteShader) X(DeleteTextures) X(Disable) X(DrawElements) X(Enable)        \
    X(EnableVertexAttribArray) X(Finish) X(FramebufferTexture2D) X(GenBuffers) X(GenFramebuffers)  \
    X(GenTextures) X(GetError) X(GetIntegerv) X(GetProgramInfoLog) X(GetProgramiv)                 \
    X(GetShaderInfoLog) X(GetShaderiv) X(GetString) X(GetUniformLocation) X(LinkProgram)           \
    X(PixelStorei) X(ReadPixels) X(Scissor) X(ShaderSource) X(TexImage2D) X(TexParameteri)         \
    X(Uniform1i) X(Uniform2f) X(Uniform4f) X(UseProgram) X(VertexAttribPointer) X(Viewport)

struct Api {
#define GRIDZ_GL_POINTER(name) decltype(&gl##name) name = nullptr;
    GRIDZ_GL_FUNCTIONS(GRIDZ_GL_POINTER)
#undef GRIDZ_GL_POINTER
};

// Fills `api`; fails naming the first function the context does not have.
Result<void> loadApi(Api& api, ProcLoader load);

}  // namespace engine::gl
