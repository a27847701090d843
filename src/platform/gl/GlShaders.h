#pragma once
// GlShaders: the renderer's two programs, GLSL ES 3.00 (WebGL 2 reads the same text).
#include <string>

namespace platform::gl {

// Attribute slots shared by the programs and the vertex arrays.
enum MeshAttribute : unsigned {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kModel0 = 3,  // four columns: 3..6
    kColor = 7,
    kUvOffsetScale = 8,
};
enum SpriteAttribute : unsigned { kSpritePosition = 0, kSpriteUv = 1, kSpriteColor = 2 };

// Builds a program; 0 with `error` set on a compile or link failure.
[[nodiscard]] unsigned BuildMeshProgram(std::string& error);
[[nodiscard]] unsigned BuildSpriteProgram(std::string& error);

}  // namespace platform::gl
