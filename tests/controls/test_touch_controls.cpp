/*
 * Drives the on-screen controls one at a time against a bare car in an empty scene and reads back
 * what reaches the car. A test adds its control, presses or releases the button beside it, steps
 * the engine by frames and compares the car's inputs with values worked out from the elapsed time.
 * Presses act at once, while ramps, steering and the wheel's return need frames to pass.
 * TheManager and several controls keep static state shared between tests, so tests set what they
 * depend on, and some put it back afterwards.
 */
#include "controls/nos_button.h"
#include "controls/pedals.h"
#include "controls/steering.h"
#include "game_fixture.h"
#include "platform/device/device.h"
#include "platform/render/material.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"

namespace redline::test {

class TouchControls : public GameTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the lines after it use the engine.
    GameTest::SetUp();
    engine->RegisterScene("Road", [](rl::Scene&) {});
    Load("Road");
    rl::GameObject* carObj = engine->activeScene()->CreateObject("car");
    car = carObj->AddComponent<rl::VehicleController>();
    // The car is registered before a test creates its control, so the controls and the checks work
    // on the same controller.
    TheManager::handles.carObject = carObj;
    TheManager::handles.carController = car;
  }
  // Builds a control on its own object, with the sprite and button in place before the control
  // itself is added. The button is filed under the object's name for the tests to press; using a
  // name twice would replace the earlier entry. The scene owns the objects, so the pointers are
  // only borrowed.
  template <class T>
  T* Control(const std::string& name) {
    rl::GameObject* o = engine->activeScene()->CreateObject(name);
    o->AddComponent<rl::Sprite>();
    buttons[name] = o->AddComponent<rl::Button>();
    return o->AddComponent<T>();
  }
  rl::VehicleController* car = nullptr;
  std::map<std::string, rl::Button*> buttons;
};

TEST_F(TouchControls, GasRisesInAnEighthOfASecondAndFallsInATenth) {
  auto* gas = Control<GasButton>("gas");
  engine->Frame(1.f / 60);  // Start
  buttons["gas"]->Press();
  EXPECT_TRUE(GasButton::pressed);
  // 0.05 s of a 0.125 s rise is 0.4 of full gas. Ten more frames are longer than the rest of the
  // rise, so the value has to stop at 1.
  engine->Frame(0.05f);
  EXPECT_NEAR(car->gasInput, 0.4f, 1e-5f);
  engine->Frames(10);
  EXPECT_FLOAT_EQ(car->gasInput, 1);
  buttons["gas"]->Release(true);
  // The fall takes 0.1 s, so 0.05 s leaves half and the second step of 0.05 s reaches 0.
  engine->Frame(0.05f);
  EXPECT_NEAR(gas->input, 0.5f, 1e-5f);
  engine->Frame(0.05f);
  EXPECT_FLOAT_EQ(car->gasInput, 0);
}

TEST_F(TouchControls, BrakeSetsTheInputAndTheBrakeLights) {
  SaveData::SetString("CurrentCarID", "010");
  // The materials are fetched before the press, because the checks read the brake light's
  // intensity from them.
  TheManager::GetMaterials();
  Control<BrakeButton>("brake");
  buttons["brake"]->Press();
  EXPECT_FLOAT_EQ(car->brakeInput, 1);
  EXPECT_FLOAT_EQ(TheManager::materials.brakeLightMat->GetFloat("_Intensity"), 2);
  buttons["brake"]->Release(true);
  EXPECT_FLOAT_EQ(car->brakeInput, 0);
  EXPECT_FLOAT_EQ(TheManager::materials.brakeLightMat->GetFloat("_Intensity"), 1);
}

TEST_F(TouchControls, NitroNeedsTheUpgradeFuelAndThrottleForItsFlames) {
  auto* flames = engine->activeScene()->CreateObject("flames");
  // The flames start hidden, so finding them active later can only come from a press.
  flames->SetActive(false);
  TheManager::handles.nosLightEffectParent = flames;
  TheManager::perf.extraNos = 0.25f;
  Control<NOSButton>("nos");
  struct Case {
    bool hasNitro;
    float nos, gas;
    bool boosting;
  };
  // A car without the nitro upgrade never shows flames, whatever its tank holds.
  const Case cases[] = {{true, 5, 1, false}, {true, 50, 0.4f, false}, {true, 50, 1, true}, {false, 100, 1, false}};
  // The rows fail for a nearly empty tank, for too little throttle and for the missing upgrade;
  // only the third meets all conditions. Each round ends with a release, so the next one starts
  // from a boost input of 1 with the flames off.
  for (const auto& c : cases) {
    car->useNOS = c.hasNitro;
    car->NoS = c.nos;
    car->gasInput = c.gas;
    buttons["nos"]->Press();
    EXPECT_FLOAT_EQ(car->boostInput, 1.76f) << "the boost input is set either way";
    EXPECT_EQ(TheManager::visit.boosting, c.boosting) << c.nos << " " << c.gas;
    EXPECT_EQ(flames->activeSelf(), c.boosting);
    buttons["nos"]->Release(true);
    EXPECT_FLOAT_EQ(car->boostInput, 1);
    EXPECT_FALSE(TheManager::visit.boosting);
    EXPECT_FALSE(flames->activeSelf());
  }
}

TEST_F(TouchControls, ArrowsShareOneSteeringInput) {
  // These values are static and would carry over from an earlier test, so they are set before the
  // arrows are made.
  ArrowsControlButton::rightInput = ArrowsControlButton::leftInput = 0;
  ArrowsControlButton::sensitivity = 2;
  auto* r = Control<ArrowsControlButton>("right");
  r->right = true;
  auto* l = Control<ArrowsControlButton>("left");
  l->left = true;
  engine->Frame(1.f / 60);
  buttons["right"]->Press();
  engine->Frames(15);  // 0.25 s at 2 per second
  EXPECT_NEAR(car->steerInput, 0.5f, 0.02f);
  buttons["left"]->Press();
  // One second is ample at 2 per second: right goes from 0.5 to 1 and left from 0 to 1, and the
  // car gets their difference.
  engine->Frames(60);
  EXPECT_FLOAT_EQ(car->steerInput, 0) << "both held fully: they cancel";
  buttons["right"]->Release(true);
  buttons["left"]->Release(true);
  engine->Frames(30);
  EXPECT_FLOAT_EQ(ArrowsControlButton::rightInput, 0);
}

TEST_F(TouchControls, SteeringWheelInputAndReturn) {
  auto* wheel = Control<SteeringWheel>("wheel");
  engine->Frame(1.f / 60);
  wheel->wheelAngle = 250;
  EXPECT_FLOAT_EQ(wheel->GetInput(), 0.5f);
  // 250 degrees giving 0.5 means full lock at 500, so 251.3 would be 0.5026 before rounding.
  wheel->wheelAngle = 251.3f;
  EXPECT_FLOAT_EQ(wheel->GetInput(), 0.5f) << "to two decimals";
  EXPECT_EQ(wheel->GetAngle(), 251);
  wheel->wheelAngle = 250;
  engine->Frame(1.f / 60);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 240) << "let go, it returns 10 degrees a frame";
  // Less than one step of 10 degrees is left, so the wheel must stop at 0 and not swing on to -6.
  wheel->wheelAngle = 4;
  engine->Frame(1.f / 60);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 0);

  // Dragging a quarter turn clockwise around the centre turns the wheel right by 90 degrees.
  wheel->wheelCenter = {100, 100};
  // Screen y grows downwards here, so y 50 lies above a centre at y 100.
  wheel->SetTouch({100, 50});  // above the centre
  buttons["wheel"]->Press();
  wheel->OnDrag({150, 100});  // right of the centre
  engine->Frame(1.f / 60);
  EXPECT_NEAR(wheel->wheelAngle, 90, 1e-3f);
  // The first frame turns the wheel and the next passes it on: 90 of 500 degrees is 0.18. The
  // button is still held, so the wheel does not start returning in between.
  engine->Frame(1.f / 60);
  EXPECT_NEAR(car->steerInput, 0.18f, 1e-6f);
  buttons["wheel"]->Release(true);
  EXPECT_FALSE(wheel->isPressed());
}

TEST_F(TouchControls, TheWheelTurnsTheGraphicItWasGivenEvenWhenItWakesLater) {
  // As the HUD builds it: the wheel's layout starts hidden, and the rim is the graphic to turn.
  rl::GameObject* layout = engine->activeScene()->CreateObject("steeringLayout");
  layout->SetActive(false);
  auto* wheel = Control<SteeringWheel>("wheel");
  wheel->gameObject()->SetParent(layout);
  rl::GameObject* rim = engine->activeScene()->CreateObject("rim");
  rim->SetParent(wheel->gameObject());
  wheel->wheelRect = rim;
  layout->SetActive(true);
  engine->Frame(1.f / 60);
  ASSERT_EQ(wheel->wheelRect.get(), rim);
  wheel->wheelAngle = 90;
  // Marked as held so that the frame does not take 10 degrees off the angle before it is shown. A
  // turn of 90 degrees to the right is -90 about z, which reads back as 270.
  wheel->isHold = true;
  engine->Frame(1.f / 60);
  EXPECT_NEAR(rim->transform().localEulerAngles().z, 270, 1e-3f);
  EXPECT_NEAR(wheel->transform().localEulerAngles().z, 0, 1e-3f) << "the button itself stays put";

  // Given nothing, it turns its own object.
  auto* plain = Control<SteeringWheel>("plainWheel");
  EXPECT_EQ(plain->wheelRect.get(), plain->gameObject());
}

TEST_F(TouchControls, HandbrakeSwitchesToDriftGripUnlessADriftEventRuns) {
  Control<HandBrakeButton>("handbrake");
  buttons["handbrake"]->Press();
  EXPECT_TRUE(TheManager::scene.driftMode);
  EXPECT_FLOAT_EQ(car->handbrakeInput, 1);
  EXPECT_TRUE(car->driftSettingsActive());
  buttons["handbrake"]->Release(true);
  EXPECT_FALSE(TheManager::scene.driftMode);
  EXPECT_FLOAT_EQ(car->handbrakeInput, 0);

  // While a drift event runs, the handbrake still brakes but must leave driftMode alone. The flag
  // is shared state, so it is cleared again at the end.
  TheManager::scene.driftExtremeMode = true;
  buttons["handbrake"]->Press();
  EXPECT_FALSE(TheManager::scene.driftMode);
  EXPECT_FLOAT_EQ(car->handbrakeInput, 1);
  TheManager::scene.driftExtremeMode = false;
}

TEST_F(TouchControls, TiltSteersWithTheDeviceAcceleration) {
  AccelerometerInputSetter::sensitivity = 1.5f;
  engine->activeScene()->CreateObject("tilt")->AddComponent<AccelerometerInputSetter>();
  // A tilt of 0.4 times the sensitivity of 1.5 gives the expected 0.6. The acceleration is set on
  // the device, not on the scene, so it is put back to zero for the tests that follow.
  rl::Device::SetAcceleration({0.4f, 0, 0});
  engine->Frames(2);
  EXPECT_NEAR(car->steerInput, 0.6f, 1e-6f);
  rl::Device::SetAcceleration({0, 0, 0});
}

}  // namespace redline::test
