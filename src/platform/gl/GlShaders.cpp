/*
 * Holds the GLSL text of the mesh and sprite programs and turns it into linked GL programs. Each
 * public builder hands its pair of sources to Link, which compiles both stages through Compile;
 * the first failure stops the chain and comes back as 0 with the driver's log in `error`. The
 * location numbers written in the vertex shaders must equal the slots in MeshAttribute and
 * SpriteAttribute, since the renderer sets up its vertex arrays from those enums.
 */
#include "platform/gl/GlShaders.h"

#include <GLES3/gl3.h>

namespace platform::gl {
namespace {

// Light and fog are worked out per vertex: the primitive meshes have one normal per face,
// so a face's light is the same at every corner, and the fog's linear factor is taken
// from the depth along the view, which a triangle interpolates exactly; the fragment
// only clamps it. What is left per pixel is the floor's pattern and one mix.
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
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogLine;  // fog factor = z + y * depth, and x is 1 when fog is on
out vec3 vLit;
out float vAlpha;
out vec2 vUv;
out vec2 vFloor;       // world x, z: the floor's tiles stay where they lie as the run passes
out float vFogFactor;  // 1 clear, 0 all fog; clamped per pixel
out float vTop;        // 1 on faces that look up
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec4 view = uView * world;
    gl_Position = uProjection * view;
    // Inverse transpose of a scaled rotation: divide by the squared scale per axis.
    vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-8))));
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vLit = aColor.rgb * (uAmbient + uLightColor * diffuse);
    vAlpha = aColor.a;
    vUv = aUv * aUvOffsetScale.zw + aUvOffsetScale.xy;
    vFloor = world.xz;
    vTop = step(0.5, n.y);
    vFogFactor = uFogLine.x > 0.5 ? uFogLine.z + uFogLine.y * abs(view.z) : 1.0;
}
)";

// For floor tiles, `toSeam` reaches 0.5 where a cell coordinate is a whole number: at z = 0, 4, 8
// and, through the half-cell shift, at x = -2, 2, 6. At x = 2 the cell is 1.0, so the floor
// darkens by 6%; a z seam darkens it by 16%, and max keeps crossings from adding up. fwidth widens
// the seam with distance. For stripes, v = 0.1 gives fract 0.4 and 0.7 of the brightness, while v
// = 0.2 gives 0.8 and the full colour.
const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vLit;
in float vAlpha;
in vec2 vUv;
in highp vec2 vFloor;
in float vFogFactor;
in float vTop;
uniform vec3 uFogColor;
uniform float uPattern;  // 0 plain, 1 stripes along the texture's v (they show its scroll), 2 floor tiles
out vec4 outColor;
void main() {
    vec3 c = vLit;
    if (uPattern > 1.5) {
        // Seams across the track every 4 units and a faint one along each lane's edge,
        // drawn a pixel soft whatever the distance so they neither shimmer nor vanish.
        highp vec2 cell = vFloor * vec2(0.25, 0.25) + vec2(0.5, 0.0);
        highp vec2 toSeam = abs(fract(cell) - 0.5);
        vec2 width = fwidth(cell) * 0.75 + vec2(0.012, 0.012);
        vec2 seam = smoothstep(vec2(0.5) - width * 2.0, vec2(0.5) - width, toSeam);
        c *= 1.0 - vTop * max(0.16 * seam.y, 0.06 * seam.x);
    } else if (uPattern > 0.5) {
        c *= mix(0.7, 1.0, step(0.5, fract(vUv.y * 4.0)));
    }
    c = mix(uFogColor, c, clamp(vFogFactor, 0.0, 1.0));
    outColor = vec4(c, vAlpha);
}
)";

// Serves world and screen sprites alike: positions arrive ready placed, and only the matrix
// differs between the two uses.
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

// Textures supply coverage only, and the colour comes from the vertex. A u of 2.25 reads the
// sprite pictures at 0.25, while a u up to 1 reads the font atlas; the test at 1.5 lies between
// the two ranges, clear of interpolation error at either end.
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

// Returns a shader the caller must delete, or 0 with `error` set. On success `error` is not
// touched, so an earlier message survives.
unsigned Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled so that the text is terminated even if the driver writes no log; a longer
        // log is cut to fit.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves no shader object behind on any path: a vertex shader whose partner does not compile is
// deleted before returning.
unsigned Link(const char* vertex, const char* fragment, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program goes. Doing so
    // before the status check covers both outcomes, and deleting a failed program releases its
    // shaders too.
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

// Needs a current GL context, and the caller owns the returned program. `out` and `in` variables
// pair up by name between the two sources, so a rename must be made in both.
unsigned BuildMeshProgram(std::string& error) { return Link(kMeshVertex, kMeshFragment, error); }
unsigned BuildSpriteProgram(std::string& error) { return Link(kSpriteVertex, kSpriteFragment, error); }

}  // namespace platform::gl
