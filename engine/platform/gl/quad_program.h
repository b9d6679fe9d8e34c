#pragma once
// The one shader program: premultiplied texels (or a solid colour) times the vertex colour,
// sampled bilinearly inside the quad's own texels, or at the nearest texel on snapped axes.
#include "gl_api.h"

namespace engine::gl {

// Attribute slots, bound before linking.
enum Attribute : GLuint { kPosition = 0, kTexel, kBox, kColour, kFlags, kAttributeCount };

struct QuadProgram {
    GLuint program = 0;
    GLint toClip = -1;     // vec4: pixel-to-clip scale (xy) and offset (zw)
    GLint texelToUv = -1;  // vec2: 1 / texture size
    GLint texture = -1;
};

// Fails with GL's log when the program does not compile or link.
Result<QuadProgram> buildQuadProgram(const Api& gl);

}  // namespace engine::gl
