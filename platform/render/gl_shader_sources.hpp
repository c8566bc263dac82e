// GLSL sources of the built-in shaders. Each body is valid GLSL 3.30 core and
// GLSL ES 3.00: the backend prepends only "#version 330 core" or
// "#version 300 es" (plus #defines for variants). No GL-only features:
// uniform blocks bound by glUniformBlockBinding, no gl_ClipDistance, no
// layout(binding), precision qualifiers given.
#pragma once

namespace engine::gl_shaders {

/// Per-camera uniform block shared by every program ("FrameBlock", binding 0).
extern const char* const kFrameBlock;
/// Uniforms and shading functions both mesh stages start with (the variants' #defines come first).
extern const char* const kMeshShading;
/// Mesh and sprite vertex stage (variants: see the source).
extern const char* const kMeshVertex;
/// Mesh and sprite fragment stage.
extern const char* const kMeshFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl_shaders
