// static_batcher.h — merges the static world's mesh renderers into a few large meshes.
//
// A map or a room is built from many small objects (walls, kerbs, road marks), each its own
// draw. Batch() hands every drawable, opaque mesh renderer's triangles under a root to the
// StaticMeshMerger (static_mesh_merger.h), which merges them by material, shadow flags, layer
// and grid cell of the ground (x, z) into one mesh per group, owned by new child objects of the
// root ("StaticBatch ..."); the originals are disabled (their colliders and other components
// stay). Each batch has its own bounds, so the renderer culls the world cell by cell.
//
// Triangles longer than `maxEdge` are split into a regular grid of smaller ones first. Per-vertex
// lighting needs small triangles to show pools of light (a spot on a 40 m floor of two
// triangles would vanish), and a huge ground plane must be cut up to be culled by cells.
//
// Vertices are kept in the root's space: the batches move with the root, not with the objects
// they came from, so only objects that stay put belong under it.
#pragma once
#include <functional>

namespace rl {

class GameObject;
class MeshRenderer;

struct StaticBatchOptions {
  float cellSize = 0;  // metres a side of the ground grid; 0 keeps each group whole
  float maxEdge = 0;   // metres; 0 leaves triangles as they are
  // Renderers to leave alone (things that move, change material or get hidden by game code).
  std::function<bool(const MeshRenderer&)> exclude = nullptr;
};

struct StaticBatchResult {
  int renderersMerged = 0;
  int batches = 0;
  int triangles = 0;  // in the batches, after splitting
};

class StaticBatcher {
 public:
  static StaticBatchResult Batch(GameObject& root, const StaticBatchOptions& options = {});
};

}  // namespace rl
