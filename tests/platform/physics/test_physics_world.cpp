// test_physics_world.cpp — the world: falling and landing, gravity, triggers, collisions,
// ray casts, constraints, kinematic moves, teleports, compound bodies, forces.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_scene.h"

namespace rl::test {
namespace {

TEST(PhysicsWorld, OneWorldPerEngineHookedIntoItsPhysicsStep) {
  PhysicsScene s;
  // Find only looks the world up, while Of creates it on first use and then returns the same one.
  // This check must therefore come before any call to Of or world().
  EXPECT_EQ(PhysicsWorld::Find(s.engine), nullptr);
  PhysicsWorld& w = PhysicsWorld::Of(s.engine);
  EXPECT_EQ(&PhysicsWorld::Of(s.engine), &w);
  EXPECT_EQ(PhysicsWorld::Find(s.engine), &w);
  // 50 steps per second of game time, none while paused.
  s.Run(1.f);
  // Run(1) gives 60 frames, but physics advances in fixed 0.02 s steps, so about 50 fall due. The
  // tolerance of one step allows for a step landing just past the last frame.
  EXPECT_NEAR(double(w.stepCount()), 50.0, 1.0);
  s.engine.time().timeScale = 0;
  const int64_t before = w.stepCount();
  s.Run(1.f);
  EXPECT_EQ(w.stepCount(), before);
}

TEST(PhysicsWorld, BoxFallsUnderGravityAndComesToRestOnThePlane) {
  PhysicsScene s;
  s.Ground();
  GameObject* box = s.Box("Crate", {0, 5, 0}, {1, 1, 1}, 10);
  auto* rb = box->GetComponent<Rigidbody>();
  s.Run(0.5f);
  // Free fall for 0.5 s: y = 5 − ½·g·t².
  EXPECT_NEAR(box->transform().position().y, 5.f - 0.5f * 9.81f * 0.25f, 0.1f);
  // One step adds 9.81 × 0.02 ≈ 0.196 m/s, so 0.25 tolerates the speed being one step ahead or
  // behind.
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.25f);
  s.Run(3.f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
  EXPECT_NEAR(box->transform().position().x, 0.f, 0.01f);
}

TEST(PhysicsWorld, GravitySettingAndUseGravity) {
  struct Case {
    Vec3 gravity;
    bool useGravity;
    Vec3 expectedVelocityAfterOneSecond;
  } cases[] = {
      {{0, -9.81f, 0}, true, {0, -9.81f, 0}},
      {{0, -2.f, 0}, true, {0, -2.f, 0}},
      {{3.f, 0, 0}, true, {3.f, 0, 0}},
      {{0, -9.81f, 0}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Each case gets a new engine and world, so neither the gravity nor the motion of one case
    // reaches the next.
    PhysicsScene s;
    s.world().SetGravity(c.gravity);
    EXPECT_EQ(s.world().gravity(), c.gravity);
    auto* rb = s.Box("Ball", {0, 100, 0}, {1, 1, 1}, 1)->GetComponent<Rigidbody>();
    rb->useGravity = c.useGravity;
    rb->angularDrag = 0;
    // There is no ground, and starting at y = 100 the ball has nothing to hit. A single step at
    // 9.81 adds about 0.196 m/s, so the 0.1 tolerances below pass only if all 50 steps applied
    // gravity.
    s.Run(1.f);
    const Vec3 v = rb->velocity();
    EXPECT_NEAR(v.x, c.expectedVelocityAfterOneSecond.x, 0.1f);
    EXPECT_NEAR(v.y, c.expectedVelocityAfterOneSecond.y, 0.1f);
    EXPECT_NEAR(v.z, c.expectedVelocityAfterOneSecond.z, 0.1f);
  }
}

// A ball crossing a trigger zone along +x without gravity.
struct TriggerRun {
  PhysicsScene s;
  GameObject* zone;
  GameObject* ball;
  ContactLog* zoneLog;
  ContactLog* ballLog;
  // The zone spans x = −1 to 1 and the ball has radius 0.25, so at 5 m/s from x = −5 they overlap
  // while the ball's centre is between −1.25 and 1.25, that is from 0.75 s to 1.25 s. The run
  // times in the tests that use this are picked around those two moments; changing the speed,
  // start or sizes moves them.
  TriggerRun() {
    zone = s.Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    zoneLog = zone->AddComponent<ContactLog>();
    ball = s.Object("ball", {-5, 0, 0});
    ball->SetTag("ball");
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->useGravity = false;
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ballLog = ball->AddComponent<ContactLog>();
    rb->SetVelocity({5, 0, 0});
  }
};

TEST(PhysicsWorld, TriggerEnterAndExitFireOnceEachOnBothSidesWithTheOtherTag) {
  TriggerRun r;
  r.s.Run(0.4f);  // ball at about x = −3: not yet in
  EXPECT_TRUE(r.zoneLog->entries.empty());
  r.s.Run(0.8f);  // ball at about x = +1: inside
  EXPECT_EQ(r.zoneLog->Count("enter", "ball"), 1);
  EXPECT_EQ(r.ballLog->Count("enter", "zone"), 1);
  EXPECT_EQ(r.zoneLog->Count("exit"), 0);
  // Fatal, unlike the counts above, because entries[0] is read next and must exist.
  ASSERT_FALSE(r.zoneLog->entries.empty());
  EXPECT_EQ(r.zoneLog->entries[0].other, r.ball);
  EXPECT_EQ(r.ballLog->entries[0].other, r.zone);
  r.s.Run(2.f);  // well past
  EXPECT_EQ(r.zoneLog->Count("enter"), 1);
  EXPECT_EQ(r.zoneLog->Count("exit", "ball"), 1);
  EXPECT_EQ(r.ballLog->Count("exit", "zone"), 1);
  EXPECT_EQ(r.zoneLog->Count("collision"), 0);  // a trigger never collides
  // The solid ball went straight through.
  EXPECT_NEAR(r.ball->GetComponent<Rigidbody>()->velocity().x, 5.f, 0.01f);
}

TEST(PhysicsWorld, AnObjectLeavingTheWorldEndsItsTriggerContacts) {
  enum class How { Deactivate, Destroy, DisableCollider };
  for (How how : {How::Deactivate, How::Destroy, How::DisableCollider}) {
    TriggerRun r;
    // At 1.1 s the ball is at about x = 0.5, well inside the zone.
    r.s.Run(1.1f);
    ASSERT_EQ(r.zoneLog->Count("enter"), 1);
    // Stopping the ball leaves its removal as the only possible cause of an exit. Still moving at
    // 5 m/s it would be at x = 1.5 after the next 0.2 s, and would have left the zone by itself.
    r.ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    // From here on the checks read only the zone's log, because in the Destroy case the ball and
    // its own log must not be used again.
    switch (how) {
      case How::Deactivate: r.ball->SetActive(false); break;
      case How::Destroy: r.s.engine.Destroy(r.ball); break;
      case How::DisableCollider: r.ball->GetComponent<SphereCollider>()->SetEnabled(false); break;
    }
    r.s.Run(0.2f);
    EXPECT_EQ(r.zoneLog->Count("exit", "ball"), 1);
    ASSERT_EQ(r.zoneLog->entries.size(), 2u);
    // A destroyed object can no longer be named; its tag is still given.
    EXPECT_EQ(r.zoneLog->entries[1].other, how == How::Destroy ? nullptr : r.ball);
    // Further steps must add nothing: the contact ended once and may not be reported again.
    r.s.Run(0.5f);
    EXPECT_EQ(r.zoneLog->entries.size(), 2u);
  }
}

TEST(PhysicsWorld, CollisionEnterFiresOnceOnBothObjectsWithTheOtherTag) {
  PhysicsScene s;
  GameObject* ground = s.Ground(0, "ground");
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* crate = s.Box("crate", {0, 2, 0}, {1, 1, 1}, 5);
  auto* crateLog = crate->AddComponent<ContactLog>();
  // The crate's underside starts 1.5 m up and needs about 0.55 s to fall that far, so at 0.4 s it
  // is still in the air.
  s.Run(0.4f);
  EXPECT_EQ(crateLog->Count("collision"), 0);
  s.Run(2.f);  // lands, then rests on the ground
  EXPECT_EQ(crateLog->Count("collision", "ground"), 1);
  EXPECT_EQ(groundLog->Count("collision", "crate"), 1);
  EXPECT_EQ(crateLog->Count("enter"), 0);
}

// No frame is run here, so the queries have to see colliders as soon as they are added, and the
// ball stays at its starting height although it has mass.
TEST(PhysicsWorld, RaycastFindsTheClosestHitAndHonoursLayersAndTriggers) {
  PhysicsScene s;
  GameObject* ground = s.Ground();
  GameObject* block = s.Box("block", {0, 0.5f, 0}, {2, 1, 2});
  block->SetLayer(3);
  GameObject* mist = s.Box("mist", {0, 4, 0}, {2, 2, 2}, 0, true);
  GameObject* ball = s.Box("ball", {5, 1, 0}, {1, 1, 1}, 2);
  const Vec3 down(0, -1, 0);

  RaycastHit hit;
  // The ray passes through the mist at y = 5 first, yet the block's top at y = 1 is reported:
  // triggers are skipped unless the query asks for them.
  ASSERT_TRUE(s.world().Raycast({0, 10, 0}, down, 100, &hit));
  EXPECT_EQ(hit.gameObject(), block);
  EXPECT_NEAR(hit.distance, 9.f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);

  ASSERT_TRUE(s.world().Raycast({0, 10, 0}, down, 100, &hit, kAllLayers, QueryTriggers::Collide));
  EXPECT_EQ(hit.gameObject(), mist);
  EXPECT_NEAR(hit.distance, 5.f, 1e-3f);

  // Clearing the block's layer bit lets the ray pass it and reach the plane at y = 0, 10 m down.
  ASSERT_TRUE(s.world().Raycast({0, 10, 0}, down, 100, &hit, kAllLayers & ~LayerBit(3)));
  EXPECT_EQ(hit.gameObject(), ground);
  EXPECT_NEAR(hit.distance, 10.f, 1e-3f);

  ASSERT_TRUE(s.world().Raycast({5, 10, 0}, down, 100, &hit));
  EXPECT_EQ(hit.gameObject(), ball);
  EXPECT_EQ(hit.rigidbody, ball->GetComponent<Rigidbody>());

  // Misses: pointing away, too short, ignoring the only body in the way.
  EXPECT_FALSE(s.world().Raycast({0, 10, 0}, {0, 1, 0}, 100, &hit));
  // The block's top is 9 m away, half a metre beyond this ray's length.
  EXPECT_FALSE(s.world().Raycast({0, 10, 0}, down, 8.5f, &hit));
  RaycastFilter ignoreBall;
  ignoreBall.ignoreBody = ball->GetComponent<Rigidbody>();
  ASSERT_TRUE(s.world().Raycast({5, 10, 0}, down, 100, ignoreBall, &hit));
  EXPECT_EQ(hit.gameObject(), ground);
}

TEST(PhysicsWorld, ConstraintMaskFreezesTheChosenWorldAxes) {
  struct Case {
    int constraints;
    bool xMoves, yMoves, zMoves;
  } cases[] = {
      {kConstraintsNone, true, true, true},
      {kFreezePositionX | kFreezePositionZ, false, true, false},  // 10
      {kFreezePositionY, true, false, true},
  };
  ASSERT_EQ(kFreezePositionX | kFreezePositionZ, 10);
  for (const Case& c : cases) {
    PhysicsScene s;
    GameObject* o = s.Box("puck", {1, 5, 2}, {1, 1, 1}, 1);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->constraints = c.constraints;
    // On 1 kg, 20 N for a second moves a free axis roughly 10 m, and gravity moves y about 4.9 m,
    // so the 1 m threshold below clearly separates free axes from frozen ones.
    for (int i = 0; i < 60; ++i) {
      rb->AddForce({20, 0, -20});
      s.engine.Frame(1.f / 60);
    }
    const Vec3 p = o->transform().position();
    EXPECT_EQ(std::fabs(p.x - 1.f) > 1.f, c.xMoves) << "constraints " << c.constraints;
    EXPECT_EQ(std::fabs(p.y - 5.f) > 1.f, c.yMoves) << "constraints " << c.constraints;
    EXPECT_EQ(std::fabs(p.z - 2.f) > 1.f, c.zMoves) << "constraints " << c.constraints;
    // The 1 m threshold alone would let a frozen axis creep, so it is also held to 0.1 mm.
    if (!c.xMoves) {
      EXPECT_NEAR(p.x, 1.f, 1e-4f);
    }
    if (!c.zMoves) {
      EXPECT_NEAR(p.z, 2.f, 1e-4f);
    }
  }
}

TEST(PhysicsWorld, RotationConstraintsStopSpin) {
  PhysicsScene s;
  auto* rb = s.Box("spinner", {0, 5, 0}, {1, 1, 1}, 1)->GetComponent<Rigidbody>();
  rb->useGravity = false;
  rb->constraints = kFreezeRotation;
  // A uniform 1 kg unit cube has a moment of inertia of 1/6, so without the constraint this torque
  // would bring it to about 15 rad/s around each axis in half a second.
  for (int i = 0; i < 30; ++i) {
    rb->AddTorque({5, 5, 5});
    s.engine.Frame(1.f / 60);
  }
  EXPECT_LT(glm::length(rb->angularVelocity()), 1e-4f);
}

// Moves its kinematic body along +x with MovePosition each physics step.
class Pusher : public Component {
 public:
  float speed = 2;

 protected:
  // Needs a Rigidbody on the same object. Each step asks for 2 × 0.02 = 0.04 m more, so 100 steps
  // in 2 s make 4 m; scaling by the fixed step keeps the speed independent of the frame rate.
  void FixedUpdate() override {
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    rb->MovePosition(rb->position() + Vec3(speed * engine().time().fixedDeltaTime, 0, 0));
  }
};

TEST(PhysicsWorld, KinematicBodyFollowsMovePositionAndPushesDynamicBodies) {
  PhysicsScene s;
  s.Ground();
  GameObject* wall = s.Box("wall", {0, 1, 0}, {0.5f, 2, 3}, 100);
  wall->GetComponent<Rigidbody>()->isKinematic = true;
  wall->AddComponent<Pusher>();
  GameObject* crate = s.Box("crate", {1.5f, 0.5f, 0}, {1, 1, 1}, 5);
  s.Run(2.f);
  // The wall moved 4 m and took the crate with it; gravity never pulled the wall down.
  EXPECT_NEAR(wall->transform().position().x, 4.f, 0.1f);
  EXPECT_NEAR(wall->transform().position().y, 1.f, 1e-4f);
  // With the wall at x = 4 its front face is at 4.25, so a crate half a metre deep from centre to
  // face is at 4.75 or beyond; 4.5 leaves room for slight overlap.
  EXPECT_GT(crate->transform().position().x, 4.5f);
  EXPECT_NEAR(wall->GetComponent<Rigidbody>()->velocity().x, 2.f, 0.1f);
}

TEST(PhysicsWorld, MovingTheTransformTeleportsABodyAndKeepsItsVelocity) {
  PhysicsScene s;
  GameObject* o = s.Box("b", {0, 50, 0}, {1, 1, 1}, 1);
  auto* rb = o->GetComponent<Rigidbody>();
  s.Run(0.5f);
  const float vy = rb->velocity().y;
  o->transform().SetPosition({10, 80, 0});
  // Two frames are needed: one lasts 1/60 s, less than a 0.02 s step, and might run no physics at
  // all. Together they guarantee a step that takes up the new position.
  s.engine.Frame(1.f / 60);
  s.engine.Frame(1.f / 60);
  EXPECT_NEAR(o->transform().position().x, 10.f, 1e-3f);
  EXPECT_NEAR(o->transform().position().y, 80.f, 0.5f);
  EXPECT_LT(rb->velocity().y, vy);  // still falling, a little faster
}

TEST(PhysicsWorld, ChildCollidersFormTheBodysShapeAndReportToBothObjects) {
  PhysicsScene s;
  s.Ground(0, "ground");
  GameObject* root = s.Object("cart", {0, 3, 0});
  root->SetTag("cart");
  // The root has the body but no collider; its shape comes entirely from the hull child added
  // below.
  root->AddComponent<Rigidbody>()->mass = 10;
  auto* rootLog = root->AddComponent<ContactLog>();
  GameObject* hull = s.scene().CreateObject("hull", root);
  hull->SetTag("hull");
  hull->transform().SetLocalPosition({0, -1, 0});
  hull->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
  auto* hullLog = hull->AddComponent<ContactLog>();
  s.Run(3.f);
  // The child box (1 m below the root) stands on the ground: root at 1.5 m.
  EXPECT_NEAR(root->transform().position().y, 1.5f, 0.05f);
  EXPECT_EQ(hull->GetComponent<BoxCollider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
  // The contact is reported to the object holding the collider and also to the one holding the
  // body, once each.
  EXPECT_EQ(hullLog->Count("collision", "ground"), 1);
  EXPECT_EQ(rootLog->Count("collision", "ground"), 1);
}

TEST(PhysicsWorld, MovedStaticColliderIsFoundAtItsNewPlace) {
  PhysicsScene s;
  GameObject* post = s.Box("post", {0, 1, 0}, {1, 2, 1});
  RaycastHit hit;
  EXPECT_TRUE(s.world().Raycast({0, 10, 0}, {0, -1, 0}, 20, &hit));
  post->transform().SetPosition({20, 1, 0});
  // A 1/30 s frame is longer than a physics step, so at least one step runs between the move and
  // the ray casts.
  s.engine.Frame(1.f / 30);
  EXPECT_FALSE(s.world().Raycast({0, 10, 0}, {0, -1, 0}, 20, &hit));
  ASSERT_TRUE(s.world().Raycast({20, 10, 0}, {0, -1, 0}, 20, &hit));
  EXPECT_EQ(hit.gameObject(), post);
}

TEST(PhysicsWorld, MeshColliderGroundCarriesABox) {
  PhysicsScene s;
  GameObject* road = s.Object("road", {0, 1, 0});
  // The vertices lie at local y = 0 and the object lifts them to y = 1. Both triangles are wound
  // so that the normal, taken by the right-hand rule, points up towards the crate.
  road->AddComponent<MeshCollider>()->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                              {0, 2, 1, 0, 3, 2});
  EXPECT_EQ(road->GetComponent<MeshCollider>()->triangleCount(), 2u);
  GameObject* crate = s.Box("crate", {2, 4, 3}, {1, 1, 1}, 5);
  s.Run(3.f);
  EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.06f);
  RaycastHit hit;
  // With x equal to z, this ray meets the diagonal edge shared by the two triangles, where a hit
  // must still be found.
  ASSERT_TRUE(s.world().Raycast({-5, 5, -5}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(hit.gameObject(), road);
  EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
}

TEST(PhysicsWorld, ForcesPushAsExpected) {
  PhysicsScene s;
  // Without gravity, the velocities checked below come from the applied forces alone.
  s.world().SetGravity({0, 0, 0});
  // A body turned 90° to the right: its forward is world +x.
  GameObject* turned = s.Box("turned", {0, 0, 0}, {1, 1, 1}, 2);
  turned->transform().SetEulerAngles({0, 90, 0});
  auto* t = turned->GetComponent<Rigidbody>();
  // Explosion at the origin of x = 20, radius 10: a near body, a far one and one outside.
  auto* near = s.Box("near", {20, 0, 2}, {1, 1, 1}, 1)->GetComponent<Rigidbody>();
  auto* far = s.Box("far", {20, 0, 8}, {1, 1, 1}, 1)->GetComponent<Rigidbody>();
  auto* outside = s.Box("outside", {20, 0, 12}, {1, 1, 1}, 1)->GetComponent<Rigidbody>();
  s.engine.Frame(1.f / 60);                              // everything placed
  t->AddRelativeForce({0, 0, 100}, ForceMode::Impulse);  // 100 N·s on 2 kg
  for (Rigidbody* rb : {near, far, outside}) rb->AddExplosionForce(100, {20, 0, 0}, 10, 0, ForceMode::Impulse);
  // No frame has run since the impulses, so Impulse mode has to change the velocity at once: 100 /
  // 2 kg = 50 m/s.
  EXPECT_NEAR(t->velocity().x, 50.f, 0.01f);
  EXPECT_NEAR(t->velocity().z, 0.f, 0.01f);
  // The falloff uses the distance to the body's centre; measured to its nearest face, 1.5 m away,
  // the result would be 85 and fail.
  EXPECT_NEAR(near->velocity().z, 80.f, 0.5f);  // 100 × (1 − 2/10)
  EXPECT_NEAR(far->velocity().z, 20.f, 0.5f);   // 100 × (1 − 8/10)
  EXPECT_EQ(outside->velocity(), Vec3(0));
  // A force off the centre spins the body; Force mode acts over the step.
  auto* spun = s.Box("spun", {-20, 0, 0}, {1, 1, 1}, 1)->GetComponent<Rigidbody>();
  s.engine.Frame(1.f / 60);
  // The point is 0.5 m to the +x side of the centre, so the push along z also gives a torque of 25
  // N·m about the vertical axis.
  spun->AddForceAtPosition({0, 0, 50}, {-19.5f, 0, 0});
  s.engine.Frame(1.f / 50);
  EXPECT_NEAR(spun->velocity().z, 50.f * 0.02f, 0.05f);
  EXPECT_GT(std::fabs(spun->angularVelocity().y), 0.1f);
}

}  // namespace
}  // namespace rl::test
