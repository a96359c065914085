// test_event_components.cpp — the small components of the events, headless: the timer's label and
// its fail, the checkpoint trigger facing the camera and taking its colours, the marker icons' texts
// (level badge, speed camera, Jump-X, free money), the icon's card on the screen, the timed destroyers.
#include <cmath>
#include <string>

#include "core/number_format.h"
#include "core/the_manager.h"
#include "game_fixture.h"
#include "gameplay/events/checkpoint_rotator.h"
#include "gameplay/events/event_icon_card.h"
#include "gameplay/events/event_icon_keeper.h"
#include "gameplay/events/event_icon_rotator.h"
#include "gameplay/events/event_icon_spawner.h"
#include "gameplay/events/timed_destroyer.h"
#include "gameplay/events/timed_destroyer_multiple.h"
#include "gameplay/events/timer_object.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/speed_camera_keeper.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline::test {

// Each field is cut down, never rounded: 65.437 s leaves 1 minute, 5 seconds and 0.437 s, which
// prints as 43. So 59.999 s stays at 00:59:99 and does not jump to a full minute. Times below zero
// print as zero. The float 0.01f is stored slightly under one hundredth, so that case also
// requires the conversion to give 01 and not 00.
TEST(FormatEventTimer, MinutesSecondsHundredthsEachCutDown) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {65.437f, "01:05:43"}, {90, "01:30:00"},      {0, "00:00:00"},  {-3, "00:00:00"},     {0.009f, "00:00:00"},
      {0.01f, "00:00:01"},   {59.999f, "00:59:99"}, {60, "01:00:00"}, {600.5f, "10:00:50"}, {3599.995f, "59:59:99"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatEventTimer(c.seconds), c.text) << c.seconds;
}

namespace {

// Stands in for the scene controller: counts the fails it is told of.
class FailCounter : public rl::Component {
 public:
  int fails = 0;
  FailCounter() {
    // The timer is given only the game object in `mc`, so this handler is reached by its exposed
    // name. Under another name the count would stay at 0.
    ExposeAll(this, {{"FailedEvent", [](FailCounter& f) { ++f.fails; }}});
  }
};

}  // namespace

class EventComponents : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The scene is empty, so the objects a test makes are the only ones its frames move.
    engine->RegisterScene("EventBench", [](rl::Scene&) {});
    Load("EventBench");
  }
  rl::Scene& scene() { return *engine->activeScene(); }
  void Step(float seconds, float dt = 1.f / 60) {
    // The small slack keeps rounding in the sum of `dt` from adding a frame: Step(0.1f) runs 6
    // frames of 1/60 s, not 7. A length of zero runs none.
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine->Frame(dt);
  }
  // A camera object at `at` looking along `forward` (made the driving camera).
  rl::GameObject* Camera(const rl::Vec3& at, const rl::Vec3& euler) {
    rl::GameObject* cam = scene().CreateObject("Cam");
    cam->AddComponent<rl::Camera>();
    cam->transform().SetPosition(at);
    cam->transform().SetRotation(rl::QuatFromEuler(euler));
    // `euler` holds degrees as pitch, yaw and roll. A second call makes another camera object and
    // moves this shared handle to it.
    TheManager::handles.mainGamePlayCam = cam;
    return cam;
  }
};

TEST_F(EventComponents, TimerCountsDownWritesItsLabelAndFailsOnceAtZero) {
  rl::GameObject* mc = scene().CreateObject("MenuController");
  auto* counter = mc->AddComponent<FailCounter>();
  rl::GameObject* labelObject = scene().CreateObject("timeTrialTimerLabel");
  auto* label = labelObject->AddComponent<rl::Label>();
  rl::GameObject* timerObject = rl::Instantiate("TimerObject");
  ASSERT_NE(timerObject, nullptr);
  auto* timer = timerObject->GetComponent<TimerObject>();
  ASSERT_NE(timer, nullptr);
  timer->time = 1.5f;
  timer->mc = mc;
  timer->label = label;
  Step(0.5f);
  // Thirty frames take 0.5 s off 1.5 s; the tolerance is a little more than one frame of 1/60 s.
  EXPECT_NEAR(timer->time, 1.0f, 0.02f);
  // The hundredths are left out of the comparison because they depend on how thirty float steps
  // add up.
  EXPECT_EQ(label->text().substr(0, 6), "00:01:") << label->text();
  EXPECT_EQ(counter->fails, 0);
  // About 1 s is left and 1.2 s are run, so zero is crossed with some frames to spare. The single
  // fail shows that those later frames add none.
  Step(1.2f);
  EXPECT_EQ(label->text(), "00:00:00");
  EXPECT_EQ(counter->fails, 1);
  EXPECT_FALSE(timerObject->activeSelf()) << "the timer switches itself off";
  Step(0.5f);
  EXPECT_EQ(counter->fails, 1) << "and fails once";

  // Game time: a paused game does not run the clock down.
  timer->time = 2;
  // The timer went inactive when it reached zero, so it has to be switched on again. The time is
  // refilled first, or it would wake with nothing left and could fail again.
  timerObject->SetActive(true);
  engine->time().timeScale = 0;
  Step(1);
  EXPECT_FLOAT_EQ(timer->time, 2);
  engine->time().timeScale = 1;
}

TEST_F(EventComponents, CheckpointTriggerFacesTheCameraYawOnlyAndTakesItsColours) {
  // The camera is pitched as well as turned, so a trigger that copied the whole rotation would
  // fail the pitch check below.
  rl::GameObject* cam = Camera({0, 5, 0}, {25, 130, 0});
  rl::GameObject* cp = rl::Instantiate("Events/CheckpointCollider");
  ASSERT_NE(cp, nullptr);
  auto* cr = cp->GetComponent<CheckpointRotator>();
  ASSERT_NE(cr, nullptr);
  Step(0.1f);
  const rl::Vec3 e = cp->transform().eulerAngles();
  // DeltaAngle measures around the circle, so a yaw of -40 that reads back as 320 still counts as
  // no difference.
  EXPECT_NEAR(std::fabs(rl::DeltaAngle(e.y, 130)), 0, 0.5f);
  EXPECT_NEAR(std::fabs(rl::DeltaAngle(e.x, 0)), 0, 0.5f) << "no pitch";
  EXPECT_NEAR(std::fabs(rl::DeltaAngle(e.z, 0)), 0, 0.5f) << "no roll";
  cam->transform().SetRotation(rl::QuatFromEuler({0, -40, 0}));
  Step(0.05f);
  EXPECT_NEAR(std::fabs(rl::DeltaAngle(cp->transform().eulerAngles().y, -40)), 0, 0.5f);

  cr->SetColor({1, 0, 0, 0.1f});
  auto* mr = cr->mainSprite->GetComponent<rl::MeshRenderer>();
  ASSERT_NE(mr, nullptr);
  const rl::Color c = mr->sharedMaterial()->color();
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_FLOAT_EQ(c.a, 0.1f);
  // The alpha in the colour is not enough for this: the blend mode comes from the material's
  // shader kind, which has to be an alpha one.
  EXPECT_EQ(rl::BlendModeOf(mr->sharedMaterial()->shaderKind()), rl::BlendMode::Alpha) << "drawn see-through";
  // A second trigger keeps its own colour: the material was copied.
  rl::GameObject* other = rl::Instantiate("Events/CheckpointCollider");
  auto* otherMr = other->GetComponent<CheckpointRotator>()->mainSprite->GetComponent<rl::MeshRenderer>();
  // This relies on the template's own red being other than 1. With one material for both triggers,
  // the red set above would show up here too.
  EXPECT_NE(otherMr->sharedMaterial()->color().r, 1.f);

  // A pass pops the panel and it settles back.
  const rl::Vec3 rest = cr->panelObject->transform().localScale();
  cr->Pass();
  Step(1.f / 60);
  EXPECT_GT(cr->panelObject->transform().localScale().x, rest.x);
  // The scale must land exactly on its resting value within 0.6 s. An easing that only came near
  // it would leave the panel slightly larger after each pass.
  Step(0.6f);
  EXPECT_FLOAT_EQ(cr->panelObject->transform().localScale().x, rest.x);
}

TEST_F(EventComponents, MarkerIconsShowLevelNamePurposeAndCash) {
  Camera({0, 5, -40}, {0, 0, 0});
  // The level is stored before the marker is made, because no frame runs between Instantiate and
  // the checks: the icon's texts must already be right when icon() returns.
  SaveData::SetInt(keys::Event("TimeTrial", 0), 2);
  rl::GameObject* tt = rl::Instantiate("Events/EventStarters/2/TimeTrial/0");
  ASSERT_NE(tt, nullptr);
  // The spawner and the event's record sit on the template's first child, not on its root.
  auto* spawner = tt->child(0)->GetComponent<EventIconSpawner>();
  ASSERT_NE(spawner, nullptr);
  rl::GameObject* icon = spawner->icon();
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(EventIconSpawner::DifficultyLabel(icon), nullptr);
  EXPECT_EQ(EventIconSpawner::DifficultyLabel(icon)->text(), "3") << "stored level 2, shown as level 3";
  auto* keeper = icon->GetComponent<EventIconKeeper>();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->eventNameLabel->text(), "TIME TRIAL");
  const int reward = tt->child(0)->GetComponent<EventProperties>()->cashReward;
  EXPECT_EQ(keeper->eventCashLabel->text(), FormatN0(reward)) << "the marker's own prize";

  TheManager::units.mileMultiplier = 0.621371f;
  TheManager::units.currentSpeedUnit = "MPH";
  rl::GameObject* cam = rl::Instantiate("Events/EventStarters/0/SpeedCamera/1");
  auto* camKeeper = cam->child(0)->GetComponent<EventIconSpawner>()->icon()->GetComponent<EventIconKeeper>();
  const float speed = cam->child(0)->GetComponent<SpeedCameraKeeper>()->requiredSpeed;
  EXPECT_EQ(camKeeper->eventNameLabel->text(), "SPEED CAMERA");
  // The speed is kept in km/h and rounded up after conversion, so the sign never asks for less
  // than the camera does: 100 km/h is 62.14 mph and shows as 63 MPH.
  EXPECT_EQ(camKeeper->eventPurposeLabel->text(), std::to_string(int(std::ceil(speed * 0.621371f))) + " MPH");
  // The units are static and outlive this test's scene, so they are put back to their defaults.
  TheManager::units = {};

  rl::GameObject* jump = rl::Instantiate("Events/EventStarters/3/JumpX/0");
  auto* jumpRecord = jump->child(0)->GetComponent<EventProperties>();
  auto* jumpKeeper = jump->child(0)->GetComponent<EventIconSpawner>()->icon()->GetComponent<EventIconKeeper>();
  EXPECT_EQ(jumpKeeper->eventNameLabel->text(), "JUMP-X");
  EXPECT_EQ(jumpKeeper->eventPurposeLabel->text(), std::to_string(jumpRecord->requiredMeter) + "M");
  EXPECT_EQ(jumpKeeper->eventCashLabel->text(), FormatN0(jumpRecord->cashReward));
}

TEST_F(EventComponents, FreeMoneyIconShowsCashOrDiamond) {
  for (const char* no : {"0", "1"}) {
    SCOPED_TRACE(no);
    rl::GameObject* offer = scene().CreateObject("Offer");
    // The object stays inactive until the record and the icon name are filled in, so that the
    // spawner does not wake with empty fields.
    offer->SetActive(false);
    auto* record = offer->AddComponent<EventProperties>();
    record->eventType = "FreeMoney";
    record->eventNo = no;
    auto* spawner = offer->AddComponent<EventIconSpawner>();
    spawner->iconNameToSpawn = "FreeMoney";
    offer->SetActive(true);
    rl::GameObject* icon = spawner->icon();
    ASSERT_NE(icon, nullptr);
    const bool cash = std::string(no) == "0";
    EXPECT_EQ(EventIconSpawner::DifficultyLabel(icon)->text(), cash ? "CASH" : "DIAMOND");
    // The two pictures are found by position: child 3 belongs to cash and child 4 to the diamond.
    // Reordering the icon template's children breaks this.
    EXPECT_EQ(icon->child(3)->activeSelf(), cash);
    EXPECT_EQ(icon->child(4)->activeSelf(), !cash);
  }
}

TEST_F(EventComponents, IconCardStandsOverTheMarkerShrinksWithDistanceAndHides) {
  rl::GameObject* cam = Camera({0, 2, -20}, {0, 0, 0});  // looking north at the marker
  rl::GameObject* marker = rl::Instantiate("Events/EventStarters/0/Parkour/0", nullptr, {0, 0, 0}, rl::IdentityQuat());
  ASSERT_NE(marker, nullptr);
  rl::GameObject* icon = marker->child(0)->GetComponent<EventIconSpawner>()->icon();
  auto* card = icon->GetComponent<EventIconCard>();
  ASSERT_NE(card, nullptr);
  rl::GameObject* cardObject = card->card.get();
  ASSERT_NE(cardObject, nullptr);
  Step(0.1f);
  ASSERT_TRUE(cardObject->activeSelf()) << "in view and near";
  EXPECT_EQ(cardObject->parent(), nullptr) << "the card stands on the screen, not under the marker";
  const rl::Vec3 p = cardObject->transform().localPosition();
  EXPECT_NEAR(p.x, 0, 2) << "centred over the marker ahead";
  // Screen y grows downwards from the middle, so a negative value lies above it.
  EXPECT_LT(p.y, 0) << "above the middle of the screen: the icon floats over the marker";
  const float nearScale = cardObject->transform().localScale().x;

  // At 100 units the card must still show, and at 200 it must not, so its range ends somewhere
  // between the two.
  cam->transform().SetPosition({0, 2, -100});
  Step(0.05f);
  ASSERT_TRUE(cardObject->activeSelf());
  EXPECT_LT(cardObject->transform().localScale().x, nearScale) << "smaller further away";
  EXPECT_GE(cardObject->transform().localScale().x, card->minScale);

  cam->transform().SetPosition({0, 2, -200});
  Step(0.05f);
  EXPECT_FALSE(cardObject->activeSelf()) << "beyond its range";

  // The distance is 20 again, as at the start where the card was shown, so only the viewing
  // direction can keep it hidden.
  cam->transform().SetPosition({0, 2, 20});  // past the marker, looking away from it
  Step(0.05f);
  EXPECT_FALSE(cardObject->activeSelf()) << "behind the camera";

  // The card has no parent, so destroying the marker does not take it along through the hierarchy;
  // the icon has to remove it. The Ref turns null when its object goes, where a raw pointer would
  // dangle.
  const rl::Ref<rl::GameObject> cardRef = cardObject;
  engine->Destroy(marker);
  Step(0.05f);
  EXPECT_EQ(cardRef.get(), nullptr) << "the card goes with its icon";
}

TEST_F(EventComponents, TimedDestroyersGoOnTime) {
  rl::GameObject* one = scene().CreateObject("Puff");
  one->AddComponent<TimedDestroyer>()->time = 0.5f;
  rl::GameObject* many = scene().CreateObject("Sparks");
  for (int i = 0; i < 3; ++i) many->CreateChild("Spark" + std::to_string(i));
  auto* multiple = many->AddComponent<TimedDestroyerMultiple>();
  multiple->time = 0.3f;
  Step(0.4f);
  EXPECT_NE(scene().Find("Puff"), nullptr);
  // The pieces go one at a time, 0.3 s apart: after 0.4 s one is gone and two are left.
  EXPECT_EQ(multiple->i, 1);
  EXPECT_EQ(many->childCount(), 2u);
  Step(0.2f);
  EXPECT_EQ(scene().Find("Puff"), nullptr);
  Step(0.7f);
  // By now 1.3 s have run and the third piece was due at about 0.9 s. The lookup is by name
  // because `many` may no longer point to a live object.
  EXPECT_EQ(scene().Find("Sparks"), nullptr) << "all pieces gone, then itself";
}

}  // namespace redline::test
