// math.h — vectors, quaternions and the engine's angle conventions.
//
// Axes: +x right, +y up, +z forward. Euler angles are in degrees and apply
// roll (z), then pitch (x), then yaw (y), so a positive yaw turns +z towards +x
// and a positive pitch tilts +z downwards.
#pragma once
#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace rl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Rotation from Euler angles in degrees (x pitch, y yaw, z roll).
Quat QuatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 EulerFromQuat(const Quat& q);
// Signed angle difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);

inline Quat IdentityQuat() { return Quat(1, 0, 0, 0); }

}  // namespace rl
