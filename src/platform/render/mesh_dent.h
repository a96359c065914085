// mesh_dent.h — pushes a mesh's vertices in around a point, as a crash dents a car's panel.
//
// DentMesh moves every vertex within `radius` of `point` along `push`, by `push`'s length at
// the point and less towards the rim (a smooth falloff), then keeps every vertex within
// `maxOffset` of where it sits in `original`, so repeated hits deepen a dent up to a limit and
// never tear the body apart. Indices, uvs and colours are left alone; normals are recomputed
// for the triangles that moved. Everything is in the mesh's own space.
#pragma once
#include "platform/engine/math.h"

namespace rl {

class Mesh;

struct DentResult {
  int movedVertices = 0;  // vertices that moved this time
  float deepest = 0;      // m: the largest offset from the original after the dent
};

// `mesh` and `original` must have the same vertex count (mesh starts as a copy of original).
DentResult DentMesh(Mesh& mesh, const Mesh& original, const Vec3& point, const Vec3& push, float radius,
                    float maxOffset);

}  // namespace rl
