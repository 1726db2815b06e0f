#pragma once

// Internal to the renderer: GLSL 3.30 core sources of its programs.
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
