/*
 * Compiles the two embedded shaders, links them and looks up the uniforms, passing GL's log back
 * as the error when a stage fails. The vertex shader scales pixels to clip space and insets the
 * texel box by half a texel, so a box from 0 to 16 limits samples to 0.5 to 15.5. The fragment
 * shader moves snapped axes to the texel centre (3.7 becomes 3.5) before applying that limit, then
 * multiplies by the colour. buildQuadProgram() owns the GL objects throughout and deletes them on
 * its failure paths.
 */
#include "quad_program.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace engine::gl {

namespace {

// No #version line: the same text is GLSL ES 1.00 on ES and WebGL and GLSL 1.10 on desktop GL.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texel;
attribute vec4 a_box;
attribute vec4 a_colour;
attribute vec4 a_flags;
uniform vec4 u_toClip;
varying vec2 v_texel;
varying vec4 v_box;
varying vec4 v_colour;
varying vec3 v_flags;
void main() {
    gl_Position = vec4(a_position * u_toClip.xy + u_toClip.zw, 0.0, 1.0);
    v_texel = a_texel;
    v_box = a_box + vec4(0.5, 0.5, -0.5, -0.5);
    v_colour = a_colour;
    v_flags = a_flags.xyz;
}
)";

// Clamping to the quad's texel box (by texel centres) keeps neighbouring atlas frames from
// bleeding in, exactly where the software path clamps its samples.
constexpr const char* kFragmentShader = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D u_texture;
uniform vec2 u_texelToUv;
varying vec2 v_texel;
varying vec4 v_box;
varying vec4 v_colour;
varying vec3 v_flags;
void main() {
    vec2 t = mix(v_texel, floor(v_texel) + 0.5, v_flags.xy);
    t = clamp(t, v_box.xy, v_box.zw);
    vec4 texel = texture2D(u_texture, t * u_texelToUv);
    gl_FragColor = mix(texel, vec4(1.0), v_flags.z) * v_colour;
}
)";

std::string shaderLog(const Api& gl, GLuint shader) {
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero and may be 0 when there is no log. Keeping at least
    // one zeroed character makes the text a valid empty string in that case.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    gl.GetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// On success the caller owns the shader and must delete it; on failure it is already gone.
Result<GLuint> compile(const Api& gl, GLenum kind, const char* source) {
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // The log belongs to the shader object, so it is read before the shader is deleted.
    std::string why = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + shaderLog(gl, shader);
    gl.DeleteShader(shader);
    return fail(std::move(why));
}

Result<void> link(const Api& gl, GLuint program) {
    // The order must match the Attribute enum, since the array index is the slot number. Adding an
    // attribute means changing both, as well as the vertex shader.
    const char* names[kAttributeCount] = {"a_position", "a_texel", "a_box", "a_colour", "a_flags"};
    // Bindings take effect only at the next link, so they have to come before LinkProgram.
    for (GLuint slot = 0; slot < kAttributeCount; ++slot) gl.BindAttribLocation(program, slot, names[slot]);
    gl.LinkProgram(program);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return {};
    // A longer log is cut to fit, still zero-terminated. The program is left for the caller to
    // delete.
    std::vector<char> text(1024);
    gl.GetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return fail(std::string("shader program: ") + text.data());
}

}  // namespace

Result<QuadProgram> buildQuadProgram(const Api& gl) {
    const Result<GLuint> vertex = compile(gl, GL_VERTEX_SHADER, kVertexShader);
    if (!vertex) return fail(vertex.error());
    const Result<GLuint> fragment = compile(gl, GL_FRAGMENT_SHADER, kFragmentShader);
    if (!fragment) {
        // The vertex shader compiled, so it has to be released here; the failed fragment shader
        // was deleted inside compile().
        gl.DeleteShader(*vertex);
        return fail(fragment.error());
    }
    QuadProgram out;
    out.program = gl.CreateProgram();
    gl.AttachShader(out.program, *vertex);
    gl.AttachShader(out.program, *fragment);
    // The result is held rather than tested at once, so that both shaders are released whether or
    // not linking worked.
    const Result<void> linked = link(gl, out.program);
    gl.DeleteShader(*vertex);  // kept alive by the program while it is attached
    gl.DeleteShader(*fragment);
    if (!linked) {
        gl.DeleteProgram(out.program);
        return fail(linked.error());
    }
    // Locations exist only once the program has linked. A uniform GL does not find gives -1, which
    // later uniform calls silently ignore. The program is not made current here, and no uniform is
    // given a value.
    out.toClip = gl.GetUniformLocation(out.program, "u_toClip");
    out.texelToUv = gl.GetUniformLocation(out.program, "u_texelToUv");
    out.texture = gl.GetUniformLocation(out.program, "u_texture");
    return out;
}

}  // namespace engine::gl
