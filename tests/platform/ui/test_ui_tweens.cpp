// test_ui_tweens.cpp — tween components: values through each curve, what each tween drives,
// once / loop / ping-pong, onFinished, ResetToBeginning, PlayForward / PlayReverse, enabling,
// delay and time scale.
#include <gtest/gtest.h>

#include "platform/tween/engine_test_util.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_color.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/tween_scale.h"

namespace rl {
namespace {

using UiTweens = testing::EngineTest;
using testing::OperationCounter;

// Step counts frames of 1/60 s here, so a tween of duration 1 is half done after 30 steps and
// finished after 60. Each case gets a new object, so no state carries over.
TEST_F(UiTweens, ValueFollowsTheCurveAtStartMiddleAndEnd) {
  struct Case {
    const char* name;
    Ease ease;
    float middle;  // eased progress at half time, from the curve's formula
  };
  // The overshoot constant of the back easing. At half time it gives 1 - (2.70158 / 8 - 1.70158 /
  // 4), about 1.088, so x should be near 117.5, beyond the end value of 100.
  const float s = 1.70158f;
  const Case cases[] = {
      {"Linear", Ease::Linear, 0.5f},
      {"InQuad", Ease::InQuad, 0.25f},
      {"OutCubic", Ease::OutCubic, 0.875f},
      {"InOutSine", Ease::InOutSine, 0.5f},
      {"OutBack", Ease::OutBack, 1 - ((s + 1) / 8 - s / 4)},  // overshoots: above 1
      {"OutBounce", Ease::OutBounce, 0.765625f},
      {"Custom", Ease::Custom, 0.8f},  // keys (0, 0), (0.5, 0.8), (1, 1)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = Make("Slide");
    auto* t = o->AddComponent<TweenPosition>();
    t->from = {-100, 20, 0};
    t->to = {100, 20, 0};
    t->duration = 1;
    t->ease = c.ease;
    // Set in every case, but the built-in eases must ignore it: Linear still expects 0.5. With
    // Custom the middle key gives x = -100 + 200 * 0.8 = 60.
    t->curve = Curve({{0, 0, {}, {}}, {0.5f, 0.8f, {}, {}}, {1, 1, {}, {}}});
    t->ResetToBeginning();
    // The reset writes the start value at once, with no frame in between.
    EXPECT_EQ(o->transform().localPosition(), Vec3(-100, 20, 0));
    Step(30);
    EXPECT_NEAR(o->transform().localPosition().x, -100 + 200 * c.middle, 1e-2f);
    Step(30);
    // Compared exactly, unlike the middle: a finished tween must land on the end value itself,
    // with no rounding left from the curve, and then disable its component.
    EXPECT_EQ(o->transform().localPosition(), Vec3(100, 20, 0));
    EXPECT_FALSE(t->enabled());
  }
}

TEST_F(UiTweens, EachTweenDrivesItsOwnObject) {
  GameObject* o = Make("Badge");
  auto* sprite = o->AddComponent<Sprite>();
  GameObject* other = Make("Other");
  auto* otherSprite = other->AddComponent<Sprite>();

  // The end values are set after the components were added and without a reset, so the tweens have
  // to read them when they run, not when they are created.
  auto* alpha = o->AddComponent<TweenAlpha>();
  alpha->from = 0.2f;
  alpha->to = 0.6f;
  auto* color = o->AddComponent<TweenColor>();
  color->from = {1, 0, 0, 1};
  color->to = {0, 0, 1, 0};
  auto* scale = o->AddComponent<TweenScale>();
  scale->from = {1, 1, 1};
  scale->to = {3, 2, 1};
  auto* rotation = o->AddComponent<TweenRotation>();
  rotation->from = {0, 0, 0};
  rotation->to = {0, 0, 90};
  Step(30);
  // Opacity and the colour's alpha are separate fields. Half-way the alpha tween gives 0.2 + 0.4 /
  // 2 = 0.4 while the colour tween takes a from 1 to 0.5, and neither may overwrite the other.
  EXPECT_NEAR(sprite->alpha(), 0.4f, 1e-4f);
  EXPECT_NEAR(sprite->color().r, 0.5f, 1e-4f);
  EXPECT_NEAR(sprite->color().b, 0.5f, 1e-4f);
  EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4f);
  EXPECT_NEAR(o->transform().localScale().x, 2.f, 1e-4f);
  EXPECT_NEAR(o->transform().localScale().y, 1.5f, 1e-4f);
  EXPECT_NEAR(o->transform().localEulerAngles().z, 45.f, 1e-2f);
  // Nothing reached the other object.
  EXPECT_EQ(otherSprite->alpha(), 1.f);
  EXPECT_EQ(otherSprite->color(), Color::White());
  EXPECT_EQ(other->transform().localScale(), Vec3(1));
}

TEST_F(UiTweens, AlphaTweenOnAPanelFadesItsChildren) {
  GameObject* screen = Make("ShopScreen");
  auto* panel = screen->AddComponent<Panel>();
  auto* label = Make("Title", screen)->AddComponent<Sprite>();
  auto* fade = screen->AddComponent<TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->duration = 0.5f;
  Step(15);
  // The label has no tween. Its own alpha of 1 is multiplied by the panel's, which is 0.5 after 15
  // of the 30 frames.
  EXPECT_NEAR(label->DrawnAlpha(), 0.5f, 1e-4f);
  Step(15);
  EXPECT_EQ(panel->alpha(), 0.f);
  EXPECT_FALSE(label->IsVisible());
}

TEST_F(UiTweens, OnceStopsAndFiresOnFinishedExactlyOnce) {
  GameObject* target = Make("Menu");
  auto* ops = target->AddComponent<OperationCounter>(std::initializer_list<const char*>{"ShowNext"});
  GameObject* o = Make("Panel");
  o->AddComponent<Panel>();
  auto* t = o->AddComponent<TweenAlpha>();
  t->AddOnFinished(target, "ShowNext");
  int callbacks = 0;
  t->onFinishedCallback = [&] { ++callbacks; };
  // One frame short of the default duration of one second, so a finish that comes a frame early is
  // caught here.
  Step(59);
  EXPECT_EQ(ops->Count("ShowNext"), 0);
  EXPECT_TRUE(t->isPlaying());
  Step(1);
  EXPECT_EQ(ops->Count("ShowNext"), 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(t->isPlaying());
  // A finished tween also leaves the system's list, so it is no longer stepped.
  EXPECT_FALSE(TweenSystem::Find(engine)->Contains(t));
  // Two more full durations, in which a tween that was still running would fire again.
  Step(120);
  EXPECT_EQ(ops->Count("ShowNext"), 1);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(UiTweens, PingPongTurnsRoundAtEachEndAndLoopStartsOver) {
  struct Case {
    LoopType style;
    float at1_5s, at1_75s;
    int directionAt1_5s;
  };
  // At 1.5 s both styles show 0.5: ping-pong has come back to 2 - 1.5, loop has restarted and
  // reached 1.5 - 1. The direction and the sample at 1.75 s (0.25 against 0.75) tell them apart.
  const Case cases[] = {{LoopType::PingPong, 0.5f, 0.25f, -1}, {LoopType::Loop, 0.5f, 0.75f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(LoopTypeName(c.style)));
    GameObject* o = Make("Blink");
    auto* sprite = o->AddComponent<Sprite>();
    auto* t = o->AddComponent<TweenAlpha>();
    t->style = c.style;
    int finished = 0;
    t->onFinishedCallback = [&] { ++finished; };
    Step(90);
    EXPECT_NEAR(sprite->alpha(), c.at1_5s, 1e-3f);
    EXPECT_EQ(t->direction(), c.directionAt1_5s);
    Step(15);
    EXPECT_NEAR(sprite->alpha(), c.at1_75s, 1e-3f);
    // Ten more seconds cross many ends, and turning round or starting over must not count as
    // finishing.
    Step(600);
    EXPECT_TRUE(t->isPlaying());
    EXPECT_EQ(finished, 0);
  }
}

TEST_F(UiTweens, ResetToBeginningPutsTheStartBackAndReplays) {
  GameObject* o = Make("Toast");
  o->AddComponent<Sprite>();
  auto* t = o->AddComponent<TweenPosition>();
  t->from = {0, -50, 0};
  t->to = {0, 50, 0};
  t->duration = 0.5f;
  t->delay = 0.25f;
  int finished = 0;
  t->onFinishedCallback = [&] { ++finished; };
  // Delay and run take 15 + 30 = 45 frames, so the tween is over well before the 60th.
  Step(60);
  ASSERT_EQ(finished, 1);
  EXPECT_EQ(o->transform().localPosition().y, 50.f);

  t->ResetToBeginning();
  EXPECT_EQ(o->transform().localPosition().y, -50.f);
  EXPECT_EQ(t->tweenFactor(), 0.f);
  EXPECT_FALSE(t->isPlaying());  // resetting does not play
  Step(30);
  EXPECT_EQ(o->transform().localPosition().y, -50.f);

  t->PlayForward();
  Step(14);  // the delay is waited again
  EXPECT_EQ(o->transform().localPosition().y, -50.f);
  // One frame completes the 15-frame delay and 15 more cover half of the 30-frame run, which puts
  // y midway between -50 and 50.
  Step(16);  // then half of the run
  EXPECT_NEAR(o->transform().localPosition().y, 0.f, 1e-2f);
  Step(15);
  EXPECT_EQ(o->transform().localPosition().y, 50.f);
  EXPECT_EQ(finished, 2);
}

TEST_F(UiTweens, PlayReverseRunsBackToTheStart) {
  GameObject* o = Make("Drawer");
  auto* t = o->AddComponent<TweenPosition>();
  t->from = {0, 0, 0};
  t->to = {200, 0, 0};
  std::vector<float> endsAt;
  // Records x at the moment of the call, which shows that the final position is written before the
  // handler runs.
  t->onFinishedCallback = [&] { endsAt.push_back(o->transform().localPosition().x); };
  Step(30);
  // Reversing keeps the progress made: from x = 100, 15 frames lead back to 50 and 30 frames to 0.
  // Arriving at the start counts as a finish too.
  t->PlayReverse();  // turns round half-way
  Step(15);
  EXPECT_NEAR(o->transform().localPosition().x, 50.f, 1e-2f);
  Step(15);
  EXPECT_EQ(endsAt, std::vector<float>{0.f});
  t->PlayForward();
  Step(60);
  EXPECT_EQ(endsAt, (std::vector<float>{0.f, 200.f}));
}

TEST_F(UiTweens, EnablingTheComponentPlaysIt) {
  GameObject* o = Make("Popup");
  auto* sprite = o->AddComponent<Sprite>();
  auto* t = o->AddComponent<TweenAlpha>();
  t->SetEnabled(false);
  t->from = 0;
  t->to = 1;
  // A disabled tween can still be reset: alpha drops to 0 here, and the next 30 frames leave it
  // there.
  t->ResetToBeginning();
  Step(30);
  EXPECT_EQ(sprite->alpha(), 0.f);
  t->SetEnabled(true);
  Step(30);
  EXPECT_NEAR(sprite->alpha(), 0.5f, 1e-3f);
  o->SetActive(false);  // paused with its object
  Step(30);
  o->SetActive(true);
  EXPECT_NEAR(sprite->alpha(), 0.5f, 1e-3f);
  // The 30 inactive frames did not count and reactivating did not restart the run, so the
  // remaining half second ends exactly at 1.
  Step(30);
  EXPECT_EQ(sprite->alpha(), 1.f);
}

TEST_F(UiTweens, FinishedHandlerCanChainTheTweenBack) {
  GameObject* o = Make("Pulse");
  auto* sprite = o->AddComponent<Sprite>();
  auto* t = o->AddComponent<TweenAlpha>();
  t->from = 0;
  t->to = 1;
  int ends = 0;
  t->onFinishedCallback = [&] {
    // Restarts the tween from inside its own finish call, so the stop has to come before the
    // handler or it would undo the replay. The count keeps the second finish, at the start value,
    // from chaining again.
    if (++ends == 1) t->PlayReverse();
  };
  // 60 frames forward and 30 back.
  Step(90);
  EXPECT_TRUE(t->isPlaying());
  EXPECT_NEAR(sprite->alpha(), 0.5f, 1e-3f);
  Step(30);
  EXPECT_EQ(sprite->alpha(), 0.f);
  EXPECT_EQ(ends, 2);
}

TEST_F(UiTweens, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
  GameObject* a = Make("GameTime");
  auto* aSprite = a->AddComponent<Sprite>();
  auto* aTween = a->AddComponent<TweenAlpha>();
  GameObject* b = Make("RealTime");
  auto* bSprite = b->AddComponent<Sprite>();
  b->AddComponent<TweenAlpha>()->ignoreTimeScale = true;
  // Puts alpha at 0 before time stops. A sprite starts at 1, so without this the frozen value
  // would not be known to come from the tween.
  aTween->ResetToBeginning();
  engine.time().timeScale = 0;
  Step(30);
  EXPECT_EQ(aSprite->alpha(), 0.f);
  EXPECT_NEAR(bSprite->alpha(), 0.5f, 1e-3f);
  engine.time().timeScale = 2;
  // The same 15 frames are a quarter second of real time, which takes the other tween from 0.5 to
  // 0.75.
  Step(15);  // half a second of game time
  EXPECT_NEAR(aSprite->alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(bSprite->alpha(), 0.75f, 1e-3f);
}

TEST_F(UiTweens, TweenOnADestroyedObjectStopsQuietly) {
  GameObject* o = Make("Gone");
  o->AddComponent<Sprite>();
  auto* t = o->AddComponent<TweenAlpha>();
  // This style does not end by itself, so the member count can fall to 0 only because the object
  // was destroyed.
  t->style = LoopType::PingPong;
  Step(5);
  TweenSystem* system = TweenSystem::Find(engine);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->memberCount(), 1u);
  engine.Destroy(o);
  Step(5);
  EXPECT_EQ(system->memberCount(), 0u);
  EXPECT_EQ(scene().Find("Gone"), nullptr);
}

}  // namespace
}  // namespace rl
