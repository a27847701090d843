/*
 * Holds the GLSL text of the mesh and sprite programs and turns each pair of stages into a linked
 * program. Both Build functions go through Link, which compiles the two stages with Compile and
 * passes on 0 from whichever step fails first, with GL's log in `error`. Shader objects are
 * released on each path, so a caller owns just the program. The attribute locations written in the
 * text must match the enums in the header, since nothing else ties them together.
 */
#include "platform/gl/GlShaders.h"

#include <GLES3/gl3.h>

namespace platform::gl {
namespace {

// The text starts right after the opening bracket because #version must be on the first line. A
// normal is divided by the squared scale and then multiplied by the model: at x scale 2 its x part
// is quartered, then doubled, so it ends halved, as a stretched surface needs. vDistance is the
// straight distance to the camera, not the depth.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvOffsetScale;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vDistance;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 view = uView * (model * vec4(aPosition, 1.0));
    gl_Position = uProjection * view;
    // Inverse transpose of a scaled rotation: divide by the squared scale per axis.
    vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
    vColor = aColor;
    vUv = aUv * aUvOffsetScale.zw + aUvOffsetScale.xy;
    vDistance = length(view.xyz);
}
)";

// Fog keeps a share f of the lit colour: with range 10 to 50 and distance 20, f = (50 - 20) / 40 =
// 0.75. Texturing is computed bands, four dark and four light over v from 0 to 1: v = 0.1 gives
// fract 0.4 and is dimmed to 0.7.
const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vDistance;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFog;       // colour, and 1 when fog is on
uniform vec2 uFogRange;  // start, end
uniform float uTextured;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 c = vColor.rgb * (uAmbient + uLightColor * diffuse);
    if (uTextured > 0.5) c *= mix(0.7, 1.0, step(0.5, fract(vUv.y * 4.0)));
    if (uFog.a > 0.5) {
        float f = clamp((uFogRange.y - vDistance) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        c = mix(uFog.rgb, c, f);
    }
    outColor = vec4(c, vColor.a);
}
)";

// Passes u through unchanged, since its range tells the fragment stage which atlas to use.
const char* const kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The 1.5 threshold lies in the gap between font coordinates, up to 1, and picture coordinates,
// from 2: u = 2.25 reads the picture atlas at 0.25. vUv is highp because mediump may be too coarse
// for single texels at such values.
const char* const kSpriteFragment = R"(#version 300 es
precision mediump float;
in highp vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
out vec4 outColor;
void main() {
    // u from 2 on addresses the sprite pictures; both are sampled so neither read sits
    // in a branch.
    float glyph = texture(uAtlas, vUv).r;
    float picture = texture(uSprites, vec2(vUv.x - 2.0, vUv.y)).a;
    outColor = vec4(vColor.rgb, vColor.a * (vUv.x >= 1.5 ? picture : glyph));
}
)";

unsigned Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit, and GL ends it with a null.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned Link(const char* vertex, const char* fragment, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        // The vertex stage has already compiled, so it must be released before leaving.
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go when the program does, so this covers
    // both outcomes of the link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("program does not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

unsigned BuildMeshProgram(std::string& error) { return Link(kMeshVertex, kMeshFragment, error); }
unsigned BuildSpriteProgram(std::string& error) { return Link(kSpriteVertex, kSpriteFragment, error); }

}  // namespace platform::gl
