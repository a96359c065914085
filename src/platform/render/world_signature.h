// world_signature.h — one number for everything the 3D picture of a frame is made from, so that a
// renderer can tell a frame that would come out exactly as the last one and show that instead.
//
// It covers what the renderers read: every live camera (pose, projection, viewport, clear,
// target, image effects), mesh renderer (pose, mesh and its version, materials and their
// versions, their textures and theirs, shadow flags, layer), light, projector, lens flare and
// particle (position, age), the scene-wide render settings and the target's size. Equal
// numbers: the same picture (a 64-bit hash; a change anywhere changes it but for a 2^-64 chance).
// Poses go in rounded to a tenth of a millimetre, far below a pixel: a body at rest whose physics
// writes a pose a few nanometres off every step leaves the picture as it was.
#pragma once
#include <cstdint>
#include <vector>

namespace rl {

class Camera;
class RenderRegistry;

// The signature of the frame `cameras` would draw on a `width` x `height` screen; `extra` folds
// in the renderer's own settings that change the picture.
uint64_t WorldSignature(const RenderRegistry& registry, const std::vector<Camera*>& cameras, int width, int height,
                        uint64_t extra);

}  // namespace rl
