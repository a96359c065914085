// test_tween.cpp — Tween::MoveTo / RotateTo / ScaleTo: timing, loops, replacement, handles,
// time scale, delays, destroyed objects, and the per-engine tween system.
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/tween/engine_test_util.h"
#include "platform/tween/tween_system.h"

namespace rl {
namespace {

using TweenLibrary = testing::EngineTest;

// The default tolerance suits positions checked in mid-run; checks at the end of a run pass a
// tighter 1e-4, since the target should be hit almost exactly.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Tweens live as components on the object they move, so counting them shows whether a new tween
// took the place of an old one or was added beside it.
int CountTransformTweens(const GameObject& o) {
  int n = 0;
  for (auto& c : o.components())
    if (dynamic_cast<TransformTween*>(c.get())) ++n;
  return n;
}

TEST_F(TweenLibrary, MoveToReachesTheTargetInTheGivenTimeLocalAndWorld) {
  struct Case {
    Space space;
    Vec3 target;
    Vec3 localAtEnd;
  };
  // The parent sits at x = 100, so a world target of x = 110 is a local x of 10.
  const Case cases[] = {{Space::Local, {10, 4, 0}, {10, 4, 0}}, {Space::World, {110, 4, 0}, {10, 4, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.space == Space::Local ? "local" : "world");
    GameObject* parent = Make("Parent");
    parent->transform().SetLocalPosition({100, 0, 0});
    GameObject* o = Make("Mover", parent);
    // The run is one second long and Step(30) covers half of it, so both cases should be halfway
    // at local x = 5. In the world case the target 110 less the parent's 100 leaves the same 10 to
    // travel.
    TweenHandle h = Tween::MoveTo(o, c.target, 1.f, Ease::Linear, LoopType::Once, c.space);
    ASSERT_TRUE(h.IsRunning());
    Step(30);
    ExpectNear(o->transform().localPosition(), c.localAtEnd * 0.5f);
    EXPECT_TRUE(h.IsRunning());
    Step(30);
    EXPECT_FALSE(h.IsRunning());
    ExpectNear(o->transform().localPosition(), c.localAtEnd, 1e-4f);
    Step(30);  // stays at the target
    ExpectNear(o->transform().localPosition(), c.localAtEnd, 1e-4f);
  }
}

TEST_F(TweenLibrary, EasedMoveFollowsItsCurve) {
  GameObject* o = Make("Mover");
  // In-quad at half time gives 0.5 * 0.5 = 0.25, and a quarter of 8 is 2.
  Tween::MoveTo(o, {8, 0, 0}, 2.f, Ease::InQuad);
  Step(60);  // half the time: a quarter of the way
  EXPECT_NEAR(o->transform().localPosition().x, 2.f, 1e-3f);
}

TEST_F(TweenLibrary, NewMoveReplacesTheRunningOneFromWhereItIs) {
  GameObject* o = Make("Mover");
  TweenHandle first = Tween::MoveTo(o, {10, 0, 0}, 1.f);
  int firstDone = 0;
  first.OnComplete([&] { ++firstDone; });
  Step(30);  // at x = 5
  // The second move starts at (5, 0, 0), so halfway to (5, 10, 0) it is at (5, 5, 0). Had it
  // started from the origin, x would be 2.5 there. The replaced run never reaches its end, so its
  // completion callback must stay silent.
  TweenHandle second = Tween::MoveTo(o, {5, 10, 0}, 1.f);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning());
  EXPECT_EQ(CountTransformTweens(*o), 1);
  first.Stop();  // a dead handle leaves the new run alone
  EXPECT_TRUE(second.IsRunning());
  Step(30);
  ExpectNear(o->transform().localPosition(), {5, 5, 0});
  Step(30);
  ExpectNear(o->transform().localPosition(), {5, 10, 0}, 1e-4f);
  EXPECT_EQ(firstDone, 0);
}

// Replacement works per kind of tween: a rotation or scale started on the same object leaves the
// move running. Scale starts at 1, so halfway to 3 it is 2.
TEST_F(TweenLibrary, MoveRotateAndScaleRunSideBySide) {
  GameObject* o = Make("Sign");
  Tween::MoveTo(o, {0, 2, 0}, 1.f);
  Tween::RotateTo(o, {0, 90, 0}, 1.f);
  Tween::ScaleTo(o, {3, 3, 3}, 1.f);
  Step(30);
  ExpectNear(o->transform().localPosition(), {0, 1, 0});
  EXPECT_NEAR(o->transform().localEulerAngles().y, 45.f, 1e-2f);
  ExpectNear(o->transform().localScale(), {2, 2, 2});
  Step(30);
  ExpectNear(o->transform().localPosition(), {0, 2, 0});
  EXPECT_NEAR(o->transform().localEulerAngles().y, 90.f, 1e-2f);
  ExpectNear(o->transform().localScale(), {3, 3, 3});
  // All three components are still on the object after their runs have ended, so a count of
  // components is not a count of running tweens.
  EXPECT_EQ(CountTransformTweens(*o), 3);
}

TEST_F(TweenLibrary, RotateToTurnsTheShorterWayRound) {
  GameObject* o = Make("Door");
  o->transform().SetLocalEulerAngles({0, 350, 0});
  // From 350 to 10 the short way is +20 degrees, which puts the halfway point at 360, the same as
  // 0.
  Tween::RotateTo(o, {0, 10, 0}, 1.f);
  Step(30);  // through 0, not through 180
  // Near the wrap the angle may read as just above 0 or just below 360; DeltaAngle treats both as
  // close to 0, where a plain comparison would fail on the second.
  EXPECT_NEAR(DeltaAngle(o->transform().localEulerAngles().y, 0.f), 0.f, 1e-2f);
  Step(30);
  EXPECT_NEAR(o->transform().localEulerAngles().y, 10.f, 1e-2f);
}

TEST_F(TweenLibrary, LoopRestartsAndPingPongComesBack) {
  struct Case {
    LoopType loop;
    float xAfter1_25s;
    float xAfter1_75s;
  };
  // After 75 frames (1.25 s) a loop is a quarter into its second cycle, at 2.5, while ping-pong is
  // a quarter of the way back, at 7.5. Thirty frames later, at 1.75 s, the two have swapped
  // values.
  const Case cases[] = {{LoopType::Loop, 2.5f, 7.5f}, {LoopType::PingPong, 7.5f, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(LoopTypeName(c.loop)));
    GameObject* o = Make("Bob");
    TweenHandle h = Tween::MoveTo(o, {10, 0, 0}, 1.f, Ease::Linear, c.loop);
    Step(75);
    EXPECT_NEAR(o->transform().localPosition().x, c.xAfter1_25s, 1e-2f);
    Step(30);
    EXPECT_NEAR(o->transform().localPosition().x, c.xAfter1_75s, 1e-2f);
    EXPECT_TRUE(h.IsRunning());  // loops never finish
    // Stop leaves the object where it is, neither finishing the move nor going back to the start.
    h.Stop();
    const float x = o->transform().localPosition().x;
    Step(10);
    EXPECT_EQ(o->transform().localPosition().x, x);
    EXPECT_FALSE(h.IsRunning());
  }
}

TEST_F(TweenLibrary, OnCompleteRunsOnceAndStopSkipsIt) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  int aDone = 0, bDone = 0;
  // The returned handle is dropped at once, yet the run goes on and calls back: a handle refers to
  // a run and does not keep it alive.
  Tween::MoveTo(a, {1, 0, 0}, 0.5f).OnComplete([&] { ++aDone; });
  TweenHandle hb = Tween::MoveTo(b, {1, 0, 0}, 0.5f).OnComplete([&] { ++bDone; });
  Step(15);
  hb.Stop();
  const float bx = b->transform().localPosition().x;
  // Long enough to pass the 0.5 s end of both runs, so a callback from the stopped one would have
  // shown up by now.
  Step(60);
  EXPECT_EQ(aDone, 1);
  EXPECT_EQ(bDone, 0);
  EXPECT_EQ(b->transform().localPosition().x, bx);
}

TEST_F(TweenLibrary, GameTimeStopsAtTimeScaleZeroRealTimeDoesNot) {
  GameObject* game = Make("Game");
  GameObject* real = Make("Real");
  Tween::MoveTo(game, {10, 0, 0}, 1.f);
  Tween::MoveTo(real, {10, 0, 0}, 1.f).SetIgnoreTimeScale();
  engine.time().timeScale = 0;
  Step(30);
  EXPECT_EQ(game->transform().localPosition().x, 0.f);
  EXPECT_NEAR(real->transform().localPosition().x, 5.f, 1e-3f);
  // Time that passed at scale 0 is not caught up: the move goes on from 0, and 30 frames at half
  // speed bring it to 2.5.
  engine.time().timeScale = 0.5f;
  Step(30);  // a quarter of a second of game time
  EXPECT_NEAR(game->transform().localPosition().x, 2.5f, 1e-3f);
}

TEST_F(TweenLibrary, DelayHoldsTheStart) {
  GameObject* o = Make("Late");
  Tween::MoveTo(o, {10, 0, 0}, 1.f).SetDelay(0.5f);
  Step(29);  // just short of the delay: not moved at all
  EXPECT_EQ(o->transform().localPosition().x, 0.f);
  // Sixty frames in all make 1 s; less the 0.5 s delay, half of the one-second run is done.
  Step(31);
  EXPECT_NEAR(o->transform().localPosition().x, 5.f, 1e-3f);
}

TEST_F(TweenLibrary, DestroyedObjectEndsItsTweensSafely) {
  GameObject* o = Make("Doomed");
  TweenHandle h = Tween::MoveTo(o, {10, 0, 0}, 1.f, Ease::Linear, LoopType::PingPong);
  TweenSystem* system = TweenSystem::Find(engine);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->memberCount(), 1u);
  Step(5);
  engine.Destroy(o);
  // Frames are run after Destroy so that the removal has taken effect before the handle and the
  // member count are checked.
  Step(5);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(h.tween(), nullptr);
  EXPECT_EQ(system->memberCount(), 0u);
  h.Stop();  // harmless on a dead run
  h.OnComplete([] {}).SetDelay(1);

  ScopedLogCapture log;
  // A null object gives a handle that tests false and a log entry naming the call, not a crash.
  EXPECT_FALSE(Tween::MoveTo(nullptr, {1, 1, 1}, 1.f));
  EXPECT_TRUE(log.Contains("MoveTo"));
}

TEST_F(TweenLibrary, TweenOnAnInactiveObjectWaitsUntilItIsActive) {
  GameObject* o = Make("Hidden");
  o->SetActive(false);
  TweenHandle h = Tween::MoveTo(o, {10, 0, 0}, 1.f);
  Step(30);
  EXPECT_EQ(o->transform().localPosition().x, 0.f);
  // A waiting run still counts as running. Its clock stands still meanwhile, so 30 frames after
  // activation it is halfway and not already finished.
  EXPECT_TRUE(h.IsRunning());
  o->SetActive(true);
  Step(30);
  EXPECT_NEAR(o->transform().localPosition().x, 5.f, 1e-3f);
}

// The first engine dies at the end of the inner scope, before the second is built. If systems were
// looked up by engine address and not removed with their engine, Find could return a stale one for
// the second.
TEST(TweenSystemLifetime, OneSystemPerEngineGoneWithItsEngine) {
  {
    Engine first;
    TweenSystem& a = TweenSystem::Of(first);
    EXPECT_EQ(&TweenSystem::Of(first), &a);
    EXPECT_EQ(TweenSystem::Find(first), &a);
  }
  Engine second;  // may well reuse the first engine's address
  EXPECT_EQ(TweenSystem::Find(second), nullptr);
  second.RegisterScene("T", [](Scene&) {});
  second.LoadSceneNow("T");
  GameObject* o = second.activeScene()->CreateObject("Mover");
  // The second engine had no system a moment ago, so this move has to get one set up for it in
  // order to advance.
  Tween::MoveTo(o, {6, 0, 0}, 1.f);
  second.Frames(30);
  EXPECT_NEAR(o->transform().localPosition().x, 3.f, 1e-3f);
}

}  // namespace
}  // namespace rl
