// decal_triangles.h — the triangles of a decal's receiver that its projector can reach.
//
// A projector's decal is drawn by drawing its receiver's mesh again with the decal program,
// clipped on screen to the projector's rectangle. A receiver is often a large merged mesh (a
// stretch of road, a whole circuit's piece), and a software rasteriser transforms and sets up
// every triangle of it even where the scissor then drops all its pixels; a blob shadow under a
// car reaches a few dozen of them. DecalTriangles keeps each receiver's triangle bounds (in the
// mesh's own space, made again when the mesh changes) and picks the triangles whose bounds meet
// the projector's volume.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"

namespace rl {

class Mesh;

class DecalTriangles {
 public:
  // Fills `out` with the indices (three a triangle, in the mesh's order) of the triangles of
  // `mesh` whose bounds meet the box round the projector's volume; `clipToMesh` takes the
  // projector's clip space (the -1..1 cube) into the mesh's own space. False when `out` is not
  // to be used: every triangle is reached, or the volume is not a finite box (draw them all).
  bool Select(const std::shared_ptr<Mesh>& mesh, const Mat4& clipToMesh, std::vector<uint32_t>& out);
  // Forgets the meshes that are gone.
  void Prune();
  size_t meshCount() const { return meshes_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> owner;
    uint64_t version = 0;
    std::vector<Vec3> lo, hi;  // a triangle's bounds, by triangle
  };
  std::unordered_map<uint64_t, Entry> meshes_;  // by the mesh's id
};

}  // namespace rl
