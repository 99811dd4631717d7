#pragma once

namespace engine::shaders {

// Lit, shadowed surfaces. Per-instance (or constant) model matrix at 2..5, colour at 6.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Lit surfaces with the shadows off: no shadow map lookup at all.
extern const char* const kUnshadowedFragment;
// Depth only, from the light.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The outline: the mesh grown about its origin, in a flat colour.
extern const char* const kOutlineVertex;
extern const char* const kFlatFragment;
// Ribbons: world-space positions with a colour each.
extern const char* const kRibbonVertex;

}  // namespace engine::shaders
