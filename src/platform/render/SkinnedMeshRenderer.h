#pragma once
#include "platform/render/MeshRenderer.h"

namespace engine {

// A renderer of a deformable model. The game only switches these on and off, so it draws
// like a MeshRenderer; the kind lets scripts find skinned parts with Get<SkinnedMeshRenderer>.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;
};

}  // namespace engine
