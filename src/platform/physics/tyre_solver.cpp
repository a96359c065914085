// tyre_solver.cpp — the joint tyre-force solve for the wheels of one body.
#include "platform/physics/tyre_solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/physics/physics_internal.h"

namespace rl {
namespace {

constexpr float kSlipReferenceSpeed = 1.f;  // m/s: slips are measured against at least this speed
constexpr float kStickSpeed = 0.1f;         // m/s of tread slide under which the tyre sticks
constexpr float kSlideSpeed = 0.5f;         // m/s above which the friction curve rules
constexpr float kRelax = 0.9f;              // share of the slip taken out in one step
constexpr float kCompliance = 0.5f;         // give of a contact, as a share of the body's

// Solves a·x = b in place (n×n, row-major), partial pivoting; singular rows give 0.
void Solve(std::vector<float>& a, std::vector<float>& b, int n) {
  for (int c = 0; c < n; ++c) {
    int pivot = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(a[size_t(r * n + c)]) > std::fabs(a[size_t(pivot * n + c)])) pivot = r;
    if (pivot != c) {
      for (int k = 0; k < n; ++k) std::swap(a[size_t(c * n + k)], a[size_t(pivot * n + k)]);
      std::swap(b[size_t(c)], b[size_t(pivot)]);
    }
    const float d = a[size_t(c * n + c)];
    if (std::fabs(d) < 1e-12f) continue;
    for (int r = c + 1; r < n; ++r) {
      const float m = a[size_t(r * n + c)] / d;
      if (m == 0) continue;
      for (int k = c; k < n; ++k) a[size_t(r * n + k)] -= m * a[size_t(c * n + k)];
      b[size_t(r)] -= m * b[size_t(c)];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    float s = b[size_t(r)];
    for (int k = r + 1; k < n; ++k) s -= a[size_t(r * n + k)] * b[size_t(k)];
    const float d = a[size_t(r * n + r)];
    b[size_t(r)] = std::fabs(d) < 1e-12f ? 0.f : s / d;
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

  // Unknowns: fx of every contact, then fy of every contact.
  const int m = 2 * n;
  std::vector<float> a(size_t(m * m), 0.f), rhs(size_t(m), 0.f);
  std::vector<Vec3> dir(static_cast<size_t>(m)), arm(static_cast<size_t>(m));
  for (int i = 0; i < n; ++i) {
    dir[size_t(i)] = contacts[size_t(i)].forward;
    dir[size_t(n + i)] = contacts[size_t(i)].side;
    arm[size_t(i)] = arm[size_t(n + i)] = contacts[size_t(i)].point - com;
  }
  // a[r][c]: velocity along dir r at contact r from a unit force along dir c over the step.
  for (int c = 0; c < m; ++c) {
    const Vec3 dv = linFactor * dir[size_t(c)] * invMass;
    const Vec3 dw = turn(glm::cross(arm[size_t(c)], dir[size_t(c)]));
    for (int r = 0; r < m; ++r)
      a[size_t(r * m + c)] = dt * glm::dot(dir[size_t(r)], dv + glm::cross(dw, arm[size_t(r)]));
  }
  // Four wheels over-determine a rigid body (the two front contacts slide sideways
  // together), so each contact gets a little give, less for the more loaded wheels: the
  // solve then shares the force between them by load.
  float bodyGive = 0, meanLoad = 0;
  for (int r = 0; r < m; ++r) bodyGive += a[size_t(r * m + r)];
  for (const TyreContact& t : contacts) meanLoad += t.load;
  bodyGive /= float(m);
  meanLoad = std::max(meanLoad / float(n), 1.f);
  for (int i = 0; i < n; ++i) {
    const float give = kCompliance * bodyGive * meanLoad / std::max(contacts[size_t(i)].load, 1e-3f * meanLoad);
    a[size_t(i * m + i)] += give;
    a[size_t((n + i) * m + n + i)] += give;
  }
  for (int i = 0; i < n; ++i) {
    const TyreContact& t = contacts[size_t(i)];
    const Vec3 vp = v + glm::cross(w, arm[size_t(i)]) - t.groundVelocity;
    // Forward: the car's contact speed should meet the tread speed, which the road's
    // reaction slows (unless the brake holds the wheel).
    const float tread = t.locked ? 0.f : t.omegaTarget * t.radius;
    rhs[size_t(i)] = tread - glm::dot(vp, t.forward);
    if (!t.locked) a[size_t(i * m + i)] += dt * t.radius * t.radius / std::max(t.inertia, 1e-3f);
    // Sideways: no sliding.
    rhs[size_t(n + i)] = -glm::dot(vp, t.side);
  }
  Solve(a, rhs, m);

  // Limit each wheel to its tyre. The solved force would leave no slip by the end of the
  // step; a share λ of it leaves (1 − λ) of the slip the step would otherwise end with. The
  // tyre gives the largest share whose force its grip at that remaining slip can carry.
  for (int i = 0; i < n; ++i) {
    TyreContact& t = contacts[size_t(i)];
    const Vec3 vp = v + glm::cross(w, arm[size_t(i)]) - t.groundVelocity;
    const float vLong = glm::dot(vp, t.forward);
    const float vLat = glm::dot(vp, t.side);
    const float u = (t.locked ? 0.f : t.omegaTarget * t.radius) - vLong;
    const float ref = std::max(std::fabs(vLong), kSlipReferenceSpeed);
    const float kappa = u / ref;
    const float alpha = std::atan2(vLat, ref);
    const float slideSpeed = std::sqrt(u * u + vLat * vLat);
    const float fx = kRelax * rhs[size_t(i)], fy = kRelax * rhs[size_t(n + i)];
    const float peakX = std::max(t.forwardCurve->Peak(), 1e-4f), peakY = std::max(t.sideCurve->Peak(), 1e-4f);
    const float load = std::max(t.load, 1e-3f);
    const float demand = std::sqrt((fx / (peakX * load)) * (fx / (peakX * load)) + (fy / (peakY * load)) * (fy / (peakY * load)));
    const float exF = std::max(t.forwardCurve->extremumSlip, 1e-3f);
    const float exS = std::max(t.sideCurve->extremumSlip, 1e-3f);
    const float sx = kappa / exF, sy = alpha / exS;
    const float c = std::sqrt(sx * sx + sy * sy);
    // Grip (in peaks) with a share λ of the force on.
    auto grip = [&](float lambda) {
      const float rest = 1.f - lambda;
      const float slide = std::clamp((rest * slideSpeed - kStickSpeed) / (kSlideSpeed - kStickSpeed), 0.f, 1.f);
      float curve = 1.f;
      if (c * rest > 1e-6f) {
        const float cr = c * rest;
        curve = (sx * sx * t.forwardCurve->Evaluate(cr * exF) / peakX + sy * sy * t.sideCurve->Evaluate(cr * exS) / peakY) /
                (c * c);
      }
      return (1.f - slide) + slide * curve;
    };
    float lambda = 1;
    if (demand > grip(1.f)) {
      float lo = 0, hi = 1;  // grip holds at lo, fails at hi
      for (int k = 0; k < 18; ++k) {
        const float mid = 0.5f * (lo + hi);
        (mid * demand <= grip(mid) ? lo : hi) = mid;
      }
      lambda = lo;
    }
    if (getenv("TYREDBG")) fprintf(stderr, "w%d u=%.3f vLat=%.3f kappa=%.3f alpha=%.3f solve=(%.0f %.0f) demand=%.2f lambda=%.3f load=%.0f grip1=%.2f\n", i, u, vLat, kappa, alpha, fx, fy, demand, lambda, t.load, grip(1.f));
    t.fx = lambda * fx;
    t.fy = lambda * fy;
    t.kappa = (1.f - lambda) * kappa;
    t.alpha = (1.f - lambda) * alpha;
  }
}

}  // namespace rl
