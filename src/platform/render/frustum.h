// frustum.h — the six planes of a view volume, for culling boxes that cannot be seen.
#pragma once
#include "platform/engine/math.h"
#include "platform/render/bounds.h"

namespace rl {

struct Frustum {
  Vec4 planes[6];  // ax + by + cz + d >= 0 inside

  // From a world-to-clip matrix (OpenGL clip space, -1..1 on every axis).
  static Frustum FromMatrix(const Mat4& m) {
    Frustum f;
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    return f;
  }

  // False only when the box is wholly outside one plane (so it may keep a few invisible boxes).
  bool Intersects(const Bounds& b) const {
    if (b.empty()) return false;
    for (const Vec4& p : planes) {
      const Vec3 farthest(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
      if (p.x * farthest.x + p.y * farthest.y + p.z * farthest.z + p.w < 0) return false;
    }
    return true;
  }
};

}  // namespace rl
