// test_desktop_driving.cpp — the keyboard and gamepad on top of the on-screen controls: a
// released key lets go of its input, and a key and an on-screen control holding the same input
// do not fight (each source keeps its own value and the car gets their combination).
#include <SDL.h>
#include <gtest/gtest.h>

#include "controls/desktop_driving.h"
#include "controls/nos_button.h"
#include "controls/pedals.h"
#include "controls/steering.h"
#include "game_fixture.h"
#include "platform/input/action_map.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"

namespace redline::test {

class DesktopDrivingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine->RegisterScene("Road", [](rl::Scene&) {});
    Load("Road");
    rl::GameObject* carObj = engine->activeScene()->CreateObject("car");
    car = carObj->AddComponent<rl::VehicleController>();
    TheManager::handles.carObject = carObj;
    TheManager::handles.carController = car;
    TheManager::scene.driftMode = TheManager::scene.driftExtremeMode = false;
    // The map's on-screen controls, then the desktop inputs after them.
    Control<GasButton>("gas");
    Control<BrakeButton>("brake");
    Control<HandBrakeButton>("handbrake");
    Control<NOSButton>("nos");
    Control<ArrowsControlButton>("right")->right = true;
    Control<ArrowsControlButton>("left")->left = true;
    engine->activeScene()->CreateObject("desktopDriving")->AddComponent<DesktopDriving>();
    engine->Frame(kFrame);
  }
  template <class T>
  T* Control(const std::string& name) {
    rl::GameObject* o = engine->activeScene()->CreateObject(name);
    o->AddComponent<rl::Sprite>();
    buttons[name] = o->AddComponent<rl::Button>();
    return o->AddComponent<T>();
  }
  // A key pressed or released through the real action map, as the window feeds it.
  void Key(SDL_Scancode key, bool down) {
    actions.NewFrame();
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    actions.HandleEvent(e);
    DesktopDriving::ReadActions(actions);
    engine->Frame(kFrame);
  }
  // The car's value of the input under test.
  float Input(DriveInput i) const {
    switch (i) {
      case DriveInput::Brake: return car->brakeInput;
      case DriveInput::Handbrake: return car->handbrakeInput;
      case DriveInput::Nitro: return car->boostInput > 1 ? 1.f : 0.f;
      case DriveInput::Gas: return car->gasInput;
      default: return car->steerInput;
    }
  }
  static constexpr float kFrame = 1.f / 60;
  rl::VehicleController* car = nullptr;
  rl::ActionMap actions;
  std::map<std::string, rl::Button*> buttons;
};

struct HeldInput {
  DriveInput input;
  SDL_Scancode key;
  const char* button;
};
const HeldInput kHeldInputs[] = {
    {DriveInput::Brake, SDL_SCANCODE_S, "brake"},
    {DriveInput::Handbrake, SDL_SCANCODE_SPACE, "handbrake"},
    {DriveInput::Nitro, SDL_SCANCODE_LSHIFT, "nos"},
};

TEST_F(DesktopDrivingTest, ATappedKeyLetsGoOfItsInput) {
  for (const HeldInput& h : kHeldInputs) {
    SCOPED_TRACE(SDL_GetScancodeName(h.key));
    Key(h.key, true);
    EXPECT_EQ(Input(h.input), 1);
    Key(h.key, false);
    EXPECT_EQ(Input(h.input), 0) << "still on after the key was released";
    engine->Frames(30);
    EXPECT_EQ(Input(h.input), 0);
  }
  // With the handbrake let go the tyres are back on road grip.
  EXPECT_FALSE(TheManager::scene.driftMode);
  EXPECT_FALSE(car->driftSettingsActive());
}

TEST_F(DesktopDrivingTest, AKeyAndAnOnScreenControlHoldingTheSameInputDoNotFight) {
  for (const HeldInput& h : kHeldInputs) {
    SCOPED_TRACE(SDL_GetScancodeName(h.key));
    rl::Button* button = buttons[h.button];
    // Control first, then the key; the key goes first.
    button->Press();
    Key(h.key, true);
    Key(h.key, false);
    EXPECT_EQ(Input(h.input), 1) << "releasing the key let go of the held on-screen control";
    button->Release(true);
    engine->Frame(kFrame);
    EXPECT_EQ(Input(h.input), 0);
    // Key first, then the control; the control goes first.
    Key(h.key, true);
    button->Press();
    button->Release(true);
    EXPECT_EQ(Input(h.input), 1) << "releasing the on-screen control let go of the held key";
    engine->Frame(kFrame);
    EXPECT_EQ(Input(h.input), 1);
    Key(h.key, false);
    EXPECT_EQ(Input(h.input), 0);
  }
}

TEST_F(DesktopDrivingTest, AnAnalogBrakeTakesTheLargerOfTriggerAndPedal) {
  DesktopDriving::SetDevice(DriveInput::Brake, 0.4f);
  engine->Frame(kFrame);
  EXPECT_FLOAT_EQ(car->brakeInput, 0.4f);
  buttons["brake"]->Press();
  EXPECT_FLOAT_EQ(car->brakeInput, 1);
  buttons["brake"]->Release(true);
  EXPECT_FLOAT_EQ(car->brakeInput, 0.4f);
  DesktopDriving::SetDevice(DriveInput::Brake, 0);
  engine->Frame(kFrame);
  EXPECT_FLOAT_EQ(car->brakeInput, 0);
}

TEST_F(DesktopDrivingTest, ReleasedGasAndSteeringKeysHandBackToTheOnScreenControls) {
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_D, true);
  EXPECT_EQ(car->gasInput, 1);
  EXPECT_EQ(car->steerInput, 1);
  Key(SDL_SCANCODE_W, false);
  Key(SDL_SCANCODE_D, false);
  engine->Frames(30);
  EXPECT_EQ(car->gasInput, 0);
  EXPECT_EQ(car->steerInput, 0);
}

TEST_F(DesktopDrivingTest, AScriptHoldReplacesTheOtherSourcesUntilChanged) {
  Key(SDL_SCANCODE_S, true);
  DesktopDriving::Hold(DriveInput::Brake, 0);
  engine->Frame(kFrame);
  EXPECT_EQ(car->brakeInput, 0);
  DesktopDriving::Hold(DriveInput::Brake, 1);
  Key(SDL_SCANCODE_S, false);
  EXPECT_EQ(car->brakeInput, 1);
}

TEST_F(DesktopDrivingTest, OtherCodeMaySetAnInputBetweenChanges) {
  // Releasing every input for a cut-scene while the key is held: it stays released until the
  // key is pressed again.
  Key(SDL_SCANCODE_S, true);
  car->brakeInput = 0;
  engine->Frames(10);
  EXPECT_EQ(car->brakeInput, 0);
  Key(SDL_SCANCODE_S, false);
  Key(SDL_SCANCODE_S, true);
  EXPECT_EQ(car->brakeInput, 1);
}

}  // namespace redline::test
