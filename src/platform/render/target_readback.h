// target_readback.h — render targets whose pictures the UI shows (a race HUD's minimap and
// mirror). The UI draws plain textures, and a render target's picture lives with the scene
// renderer, so after each frame's 3D pass Run() reads every registered target back
// (IRenderer::ReadPixels) and copies its pixels into its plain texture, which the UI then
// uploads like any changed image. Meant for small targets: each costs a read-back a frame.
#pragma once
#include <memory>

namespace rl {

class IRenderer;
class RenderTexture;
class Texture;

class TargetReadback {
 public:
  // From now on `target`'s picture is copied into `copy` after every frame, until either is
  // gone (the pair holds neither).
  static void Add(const std::shared_ptr<RenderTexture>& target, const std::shared_ptr<Texture>& copy);
  static void Clear();
  // Copies every live pair; forgets the pairs that are gone. Returns how many were copied.
  static int Run(IRenderer& renderer);
  static size_t count();
};

}  // namespace rl
