// test_vehicle_damage.cpp — what a hit does to the test car: the impact reading and the
// contact it comes from, dents in the body meshes by strength (bounded, only the body, the
// shared mesh kept), the car still driving, the repair, and the camera jolt's bound.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_scene.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"

namespace rl::test {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The test car with a body (a finely cut box over the collider) and a disc under the front
// left wheel, both drawn from meshes shared with any other car of the "template".
struct DentCar {
  PhysicsScene s;
  TestCar car;
  VehicleController* vc;
  MeshRenderer* body;
  MeshRenderer* disc;
  std::shared_ptr<Mesh> bodyMesh, discMesh;

  DentCar() {
    s.Ground();
    car = BuildTestCar(s, {0, 0.6f, 0});
    vc = car.controller;
    bodyMesh = MakePlane({1.8f, 4.2f}, 24);  // the car's roof-to-bumper skin, flattened
    bodyMesh->Transform(glm::translate(Mat4(1), Vec3(0, 0.7f, 0)));
    // Bend its front edge down to the bumper, so a wall at the front reaches it.
    for (Vec3& p : bodyMesh->positions)
      if (p.z > 1.9f) p.y = 0.35f;
    bodyMesh->RecalculateNormals();
    bodyMesh->MarkChanged();
    GameObject* parts = s.scene().CreateObject("Parts", car.root);
    body = s.scene().CreateObject("Body", parts)->AddComponent<MeshRenderer>();
    body->mesh = bodyMesh;
    discMesh = MakeCylinder(0.3f, 0.05f, 12, Axis::X);
    disc = s.scene().CreateObject("BrakeDisc", car.wheels[0]->gameObject())->AddComponent<MeshRenderer>();
    disc->mesh = discMesh;
    s.Run(0.5f);
  }
  // Sent at `kmh` into a wall 2 m ahead of the bumper; runs until the hit on it is resolved.
  void HitWallAt(float kmh) {
    GameObject* wall = s.Box("wall", {0, 1, 4.6f}, {10, 2, 1});
    car.body->SetVelocity(car.root->transform().forward() * (kmh / 3.6f));
    for (int i = 0; i < 600 && vc->lastImpact().other.get() != wall; ++i) s.engine.Frame(kFrame);
  }
  float Deepest() const {
    float d = 0;
    for (size_t i = 0; i < body->mesh->positions.size(); ++i)
      d = std::max(d, glm::length(body->mesh->positions[i] - bodyMesh->positions[i]));
    return d;
  }
};

TEST(VehicleDamage, AWallAt80DentsTheFrontOfTheBodyOnlyAndTheCarStillDrives) {
  DentCar d;
  const std::vector<Vec3> sharedBefore = d.bodyMesh->positions;
  d.HitWallAt(80);
  const VehicleController::Impact& hit = d.vc->lastImpact();
  ASSERT_GE(hit.serial, 1);
  EXPECT_GT(hit.strengthKmh, 60.f);
  EXPECT_LT(hit.strengthKmh, 110.f);
  EXPECT_NEAR(hit.normal.z, -1.f, 0.05f) << "from the wall back into the car";
  EXPECT_NEAR(hit.point.z, 4.1f, 0.2f) << "on the wall's face";
  EXPECT_EQ(hit.other.get()->name(), "wall");
  EXPECT_GT(d.vc->damage(), 30.f);

  // A private copy is dented; the shared mesh (every other car of the template) is not.
  ASSERT_TRUE(d.vc->bodyDented());
  EXPECT_NE(d.body->mesh, d.bodyMesh);
  EXPECT_EQ(d.bodyMesh->positions, sharedBefore);
  EXPECT_EQ(d.disc->mesh, d.discMesh) << "nothing under a wheel is dented";
  EXPECT_GT(d.Deepest(), 0.05f);
  EXPECT_LE(d.Deepest(), d.vc->maxDent + 1e-4f);
  EXPECT_NEAR(d.vc->deepestDent(), d.Deepest(), 1e-3f);
  // Pushed back (towards -z) at the front, untouched at the back.
  for (size_t i = 0; i < d.bodyMesh->positions.size(); ++i) {
    const Vec3 o = d.bodyMesh->positions[i], p = d.body->mesh->positions[i];
    if (o.z < 0) {
      EXPECT_EQ(p, o);
    }
    EXPECT_LE(p.z, o.z + 1e-5f);
  }

  // Put back 30 m from the wall and driven again: four wheels on the ground, full drive.
  d.car.root->transform().SetPosition({0, 0.6f, -30});
  d.car.body->SetVelocity(Vec3(0));
  d.car.body->SetAngularVelocity(Vec3(0));
  d.s.Run(0.5f);
  EXPECT_EQ(d.vc->groundedWheelCount(), 4);
  d.vc->gasInput = 1;
  d.s.Run(3.f);
  EXPECT_GT(d.vc->speed(), 50.f);
  EXPECT_TRUE(d.vc->bodyDented());
  d.vc->gasInput = 0;
  d.car.body->SetVelocity(Vec3(0));
  d.s.Run(0.5f);

  // The repair hands the shared mesh back on the next step.
  d.vc->repairNow = true;
  d.s.Run(0.05f);
  EXPECT_FALSE(d.vc->repairNow);
  EXPECT_FALSE(d.vc->bodyDented());
  EXPECT_EQ(d.body->mesh, d.bodyMesh);
  EXPECT_EQ(d.vc->damage(), 0.f);
  EXPECT_EQ(d.vc->deepestDent(), 0.f);
}

TEST(VehicleDamage, TheDentGrowsWithTheImpactAndASoftTouchLeavesNone) {
  float last = 0;
  for (float kmh : {6.f, 25.f, 45.f, 90.f}) {
    DentCar d;
    d.HitWallAt(kmh);
    ASSERT_GE(d.vc->lastImpact().serial, 1) << kmh;
    const float dent = d.vc->deepestDent();
    if (d.vc->lastImpact().strengthKmh < d.vc->dentMinKmh) {
      EXPECT_EQ(dent, 0.f) << kmh;
      EXPECT_FALSE(d.vc->bodyDented());
    } else {
      EXPECT_GT(dent, last) << kmh;
    }
    EXPECT_LE(dent, d.vc->maxDent + 1e-4f);
    last = dent;
  }
  EXPECT_GT(last, 0.05f);
}

TEST(VehicleDamage, DentsAreTheSameOnEveryCarOfATemplateAndEachKeepsItsOwn) {
  DentCar a;
  a.HitWallAt(60);
  // A second car drawn from the very same mesh stays whole.
  GameObject* other = a.s.Object("Other", {20, 0.6f, 0});
  auto* r = other->AddComponent<MeshRenderer>();
  r->mesh = a.bodyMesh;
  a.s.Run(0.1f);
  EXPECT_EQ(r->mesh, a.bodyMesh);
  EXPECT_TRUE(a.vc->bodyDented());
  // DentBody on its own, at the back: a second dent on the same private copy.
  const auto copy = a.body->mesh;
  a.vc->DentBody(a.car.root->transform().TransformPoint({0, 0.5f, -2.1f}), a.car.root->transform().forward(), 60);
  EXPECT_EQ(a.body->mesh, copy);
  bool back = false;
  for (size_t i = 0; i < a.bodyMesh->positions.size(); ++i)
    back |= a.bodyMesh->positions[i].z < -1.5f && a.body->mesh->positions[i] != a.bodyMesh->positions[i];
  EXPECT_TRUE(back);
}

TEST(VehicleDamage, ACollisionTellsThePointAndTheNormalIntoEachSide) {
  PhysicsScene s;
  s.Ground();
  GameObject* box = s.Box("box", {0, 0.6f, 0}, {1, 1, 1}, 10);
  auto* log = box->AddComponent<ContactLog>();
  struct Seen : Component {
    Vec3 point{0}, normal{0};
    void OnCollisionEnter(const Contact& c) override {
      point = c.point;
      normal = c.normal;
    }
  };
  auto* seen = box->AddComponent<Seen>();
  s.Run(1.f);
  ASSERT_EQ(log->Count("collision", "ground"), 1);
  EXPECT_NEAR(seen->normal.y, 1.f, 1e-3f) << "from the ground up into the box";
  EXPECT_NEAR(seen->point.y, 0.f, 0.05f);
}

TEST(VehicleDamage, TheCameraJoltIsBoundedAndDiesAway) {
  PhysicsScene s;
  s.Ground();
  TestCar car = BuildTestCar(s, {0, 0.6f, 0});
  auto* rig = s.Object("CarCamera", {0, 0, 0})->AddComponent<CarCameraRig>();
  rig->SetTarget(car.root);
  s.Run(0.5f);
  const Vec3 still = rig->cameraPosition();
  rig->Jolt(5);
  EXPECT_FLOAT_EQ(rig->joltLeft(), rig->maxJolt);
  rig->Jolt(5);
  EXPECT_FLOAT_EQ(rig->joltLeft(), rig->maxJolt) << "jolts add up to the bound, no more";
  float largest = 0;
  for (int i = 0; i < 10; ++i) {
    s.engine.Frame(kFrame);
    largest = std::max(largest, glm::length(rig->cameraPosition() - still));
  }
  EXPECT_GT(largest, 0.02f);
  EXPECT_LE(largest, rig->maxJolt * 1.42f + 0.01f);
  s.Run(rig->joltDuration + 0.1f);
  EXPECT_EQ(rig->joltLeft(), 0.f);
  EXPECT_EQ(glm::length(rig->shakeOffset()), 0.f) << "a standing car has no speed shake either";
  rig->maxJolt = 0;
  rig->Jolt(1);
  EXPECT_EQ(rig->joltLeft(), 0.f);

  // The player's share scales a jolt and its bound; lowered mid-shake, it holds at once.
  rig->maxJolt = 0.25f;
  rig->joltShare = 0.5f;
  rig->Jolt(0.1f);
  EXPECT_FLOAT_EQ(rig->joltLeft(), 0.05f);
  rig->Jolt(5);
  EXPECT_FLOAT_EQ(rig->joltLeft(), 0.125f);
  rig->joltShare = 0.2f;
  s.engine.Frame(kFrame);
  EXPECT_LE(rig->joltLeft(), 0.05f);
  rig->joltShare = 0;
  s.engine.Frame(kFrame);
  EXPECT_EQ(rig->joltLeft(), 0.f);
  EXPECT_EQ(glm::length(rig->shakeOffset()), 0.f);
}

}  // namespace
}  // namespace rl::test
