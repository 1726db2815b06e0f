#pragma once

// Internal to the renderer: the sources of its programs, in the common ground of GLSL 3.30 core
// and GLSL ES 3.00 (no implicit conversions, no desktop-only built-ins). GlProgram adds the
// version line and precisions of the context it compiles for.
namespace Engine::ShaderSources {

extern const char* const kMeshVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitFragment;
extern const char* const kGradientBarFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kBillboardVertex;

}  // namespace Engine::ShaderSources
