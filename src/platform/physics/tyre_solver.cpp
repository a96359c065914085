// tyre_solver.cpp — the joint tyre-force solve for the wheels of one body.
#include "platform/physics/tyre_solver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/physics_internal.h"

namespace rl {
namespace {

constexpr float kSlipReferenceSpeed = 1.f;  // m/s: slips are measured against at least this speed
constexpr float kStickSpeed = 0.1f;         // m/s of tread slide under which the tyre sticks
constexpr float kSlideSpeed = 0.5f;         // m/s above which the friction curve rules
constexpr float kCompliance = 0.1f;         // give of a contact, as a share of the body's
constexpr int kIterations = 8;              // most sweeps over the wheels
constexpr float kSettled = 1.f;             // N: sweeps stop once no force moves more

// The share λ (0..1) of the force `f` (N, forward and side) that the tyre can carry, when
// the whole force would take out the slip speeds `u` (forward) and `lat` (side), m/s.
float GripShare(const TyreContact& t, float fx, float fy, float u, float lat, float ref, float* kappa, float* alpha) {
  const float peakX = std::max(t.forwardCurve->Peak(), 1e-4f), peakY = std::max(t.sideCurve->Peak(), 1e-4f);
  const float load = std::max(t.load, 1e-3f);
  const float nx = fx / (peakX * load), ny = fy / (peakY * load);
  const float demand = std::sqrt(nx * nx + ny * ny);  // in friction peaks
  if (demand <= 1.f) {                                // the tread holds: all of it, no slip left
    *kappa = *alpha = 0;
    return 1.f;
  }
  const float k = u / ref, a = std::atan2(lat, ref);
  const float exF = std::max(t.forwardCurve->extremumSlip, 1e-3f);
  const float exS = std::max(t.sideCurve->extremumSlip, 1e-3f);
  const float sx = k / exF, sy = a / exS;
  const float c = std::sqrt(sx * sx + sy * sy);
  const float slideSpeed = std::sqrt(u * u + lat * lat);
  // Grip (in peaks) when a share λ of the force is on and (1 − λ) of the slip remains.
  auto grip = [&](float lambda) {
    const float rest = 1.f - lambda;
    const float slide = std::clamp((rest * slideSpeed - kStickSpeed) / (kSlideSpeed - kStickSpeed), 0.f, 1.f);
    if (slide <= 0) return 1.f;
    float curve = 1.f;
    if (c * rest > 1e-6f)
      curve = (sx * sx * t.forwardCurve->Evaluate(c * rest * exF) / peakX +
               sy * sy * t.sideCurve->Evaluate(c * rest * exS) / peakY) /
              (c * c);
    return (1.f - slide) + slide * curve;
  };
  // Past the peak at λ = 1 (where no slip is left the tyre sticks, grip 1): find where
  // λ·demand meets the grip.
  float lo = 0, hi = 1;  // grip holds at lo, fails at hi
  for (int i = 0; i < 14; ++i) {
    const float mid = 0.5f * (lo + hi);
    (mid * demand <= grip(mid) ? lo : hi) = mid;
  }
  const float lambda = lo;
  *kappa = (1.f - lambda) * k;
  *alpha = (1.f - lambda) * a;
  return lambda;
}

// Sweeps: each wheel in turn takes what it can of the slip the others leave it. Done twice,
// in opposite wheel orders, and averaged, so that no wheel (or side of the car) is
// favoured by going first.
void Sweep(std::span<TyreContact> contacts, const std::vector<float>& a, const std::vector<float>& slip,
           const std::vector<float>& ref, std::vector<float>& force, int n) {
  const int m = 2 * n;
  static thread_local std::vector<float> other;
  static thread_local std::vector<float> slips;           // kappa, alpha per contact, summed over both passes
  static thread_local std::vector<float> kappas, alphas;  // of the latest sweep
  slips.assign(static_cast<size_t>(m), 0.f);
  kappas.assign(static_cast<size_t>(n), 0.f);
  alphas.assign(static_cast<size_t>(n), 0.f);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<float>& f = pass == 0 ? force : other;
    f.assign(static_cast<size_t>(m), 0.f);
    for (int it = 0; it < kIterations; ++it) {
      float change = 0;  // largest force change in this sweep (N)
      const bool last = it == kIterations - 1;
      for (int step = 0; step < n; ++step) {
        const int i = pass == 0 ? step : n - 1 - step;
        const TyreContact& t = contacts[size_t(i)];
        const int x = i, y = n + i;
        float rx = slip[size_t(x)], ry = slip[size_t(y)];
        for (int c = 0; c < m; ++c) {
          if (c == x || c == y) continue;
          rx -= a[size_t(x * m + c)] * f[size_t(c)];
          ry -= a[size_t(y * m + c)] * f[size_t(c)];
        }
        // This wheel's own 2×2 block.
        const float axx = a[size_t(x * m + x)], axy = a[size_t(x * m + y)];
        const float ayx = a[size_t(y * m + x)], ayy = a[size_t(y * m + y)];
        const float det = axx * ayy - axy * ayx;
        if (std::fabs(det) < 1e-20f) continue;
        const float fx = (rx * ayy - axy * ry) / det;
        const float fy = (axx * ry - ayx * rx) / det;
        float kappa, alpha;
        const float lambda = GripShare(t, fx, fy, rx, -ry, ref[size_t(i)], &kappa, &alpha);
        change = std::max(change, std::fabs(lambda * fx - f[size_t(x)]) + std::fabs(lambda * fy - f[size_t(y)]));
        f[size_t(x)] = lambda * fx;
        f[size_t(y)] = lambda * fy;
        kappas[size_t(i)] = kappa;
        alphas[size_t(i)] = alpha;
      }
      if (last || (it > 0 && change < kSettled)) break;
    }
    for (int i = 0; i < n; ++i) {
      slips[size_t(i)] += 0.5f * kappas[size_t(i)];
      slips[size_t(n + i)] += 0.5f * alphas[size_t(i)];
    }
  }
  for (int r = 0; r < m; ++r) force[size_t(r)] = 0.5f * (force[size_t(r)] + other[size_t(r)]);
  for (int i = 0; i < n; ++i) {
    contacts[size_t(i)].kappa = slips[size_t(i)];
    contacts[size_t(i)].alpha = slips[size_t(n + i)];
  }
}

}  // namespace

void SolveTyres(const btRigidBody& body, std::span<TyreContact> contacts, float dt) {
  const int n = int(contacts.size());
  if (n == 0 || dt <= 0) return;
  const Vec3 com = ToGlm(body.getCenterOfMassPosition());
  const Vec3 linFactor = ToGlm(body.getLinearFactor());
  const Vec3 angFactor = ToGlm(body.getAngularFactor());
  const float invMass = float(body.getInvMass());
  const btMatrix3x3& invI = body.getInvInertiaTensorWorld();
  auto turn = [&](const Vec3& torque) { return angFactor * ToGlm(invI * ToBt(torque)); };

  // Where the body is heading by the end of the step without tyre forces.
  const Vec3 v = ToGlm(body.getLinearVelocity()) +
                 dt * linFactor * (ToGlm(body.getTotalForce()) * invMass + ToGlm(body.getGravity()));
  const Vec3 w = ToGlm(body.getAngularVelocity()) + dt * turn(ToGlm(body.getTotalTorque()));

  // Rows: the forward row of every contact, then the side row of every contact.
  // a[r][c]: change of the slip speed of row r from a unit force of row c over the step.
  const int m = 2 * n;
  static thread_local std::vector<float> a, slip, force, ref;
  static thread_local std::vector<Vec3> dir, arm;
  a.assign(size_t(m * m), 0.f);
  slip.assign(size_t(m), 0.f);
  force.assign(size_t(m), 0.f);
  dir.resize(size_t(m));
  arm.resize(size_t(m));
  for (int i = 0; i < n; ++i) {
    dir[size_t(i)] = contacts[size_t(i)].forward;
    dir[size_t(n + i)] = contacts[size_t(i)].side;
    arm[size_t(i)] = arm[size_t(n + i)] = contacts[size_t(i)].point - com;
  }
  for (int c = 0; c < m; ++c) {
    const Vec3 dv = linFactor * dir[size_t(c)] * invMass;
    const Vec3 dw = turn(glm::cross(arm[size_t(c)], dir[size_t(c)]));
    for (int r = 0; r < m; ++r)
      a[size_t(r * m + c)] = dt * glm::dot(dir[size_t(r)], dv + glm::cross(dw, arm[size_t(r)]));
  }
  // A little give per contact, less for the more loaded wheels: four wheels over-determine a
  // rigid body (the two front contacts slide sideways together), and the give shares the
  // force between such wheels by load.
  float bodyGive = 0, meanLoad = 0;
  for (int r = 0; r < m; ++r) bodyGive += a[size_t(r * m + r)];
  for (const TyreContact& t : contacts) meanLoad += t.load;
  bodyGive /= float(m);
  meanLoad = std::max(meanLoad / float(n), 1.f);
  ref.assign(static_cast<size_t>(n), 0.f);
  for (int i = 0; i < n; ++i) {
    const TyreContact& t = contacts[size_t(i)];
    const float give = kCompliance * bodyGive * meanLoad / std::max(t.load, 1e-3f * meanLoad);
    a[size_t(i * m + i)] += give;
    a[size_t((n + i) * m + n + i)] += give;
    const Vec3 vp = v + glm::cross(w, arm[size_t(i)]) - t.groundVelocity;
    const float vLong = glm::dot(vp, t.forward);
    slip[size_t(i)] = (t.locked ? 0.f : t.omegaTarget * t.radius) - vLong;  // tread ahead of the road
    slip[size_t(n + i)] = -glm::dot(vp, t.side);                            // wheel sliding to the left
    ref[size_t(i)] = std::max(std::fabs(vLong), kSlipReferenceSpeed);
  }

  // A held wheel that the road would turn harder than its brake holds is let go, and the
  // forces are found again.
  static thread_local std::vector<float> base;
  base = a;
  for (int round = 0; round < 3; ++round) {
    a = base;
    // The tread's speed falls as the road pushes back on the wheel, unless the brake holds it.
    for (int i = 0; i < n; ++i)
      if (!contacts[size_t(i)].locked)
        a[size_t(i * m + i)] +=
            dt * contacts[size_t(i)].radius * contacts[size_t(i)].radius / std::max(contacts[size_t(i)].inertia, 1e-3f);
    Sweep(contacts, a, slip, ref, force, n);
    bool freed = false;
    for (int i = 0; i < n; ++i) {
      TyreContact& t = contacts[size_t(i)];
      if (t.locked && std::fabs(force[size_t(i)]) * t.radius > t.holdTorque) {
        t.locked = false;
        freed = true;
      }
    }
    if (!freed) break;
  }
  for (int i = 0; i < n; ++i) {
    contacts[size_t(i)].fx = force[size_t(i)];
    contacts[size_t(i)].fy = force[size_t(n + i)];
  }
}

}  // namespace rl
