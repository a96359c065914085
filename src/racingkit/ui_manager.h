// ui_manager.h — the race frame: three start lights, the speed, gear and rev display, laps,
// positions and the finish, and switching between the race's cameras.
//
// The race has exactly four cars (car 0 is the player's), each with a progress tracker.
// When the scene is made the cars' engines are held (`_start` false) and the light sequence
// begins: after 5 s light 1, then every `waitTime` seconds the next light alone, and after the
// third the red lamps go out, the housing turns from red to green (the display's three lamps
// turn green under "GO!"), `running` becomes true and every engine starts — 11 s after the
// scene opened with the defaults. The starting-grid camera restarts the sequence when it
// reaches the grid (IniciaStartGird).
//
// The player's car can always be put back on the route (ResetCar: the R key, the pad's d-pad
// down, the display's RESET button): at the last route point it passed, facing along the route,
// at rest. A car that stands off the tarmac for `stuckTime` seconds is offered it (the
// `resetOffer` prompt shows until the car moves on or is put back).
//
// Every frame the display shows car 0's speed (in its unit), gear picture, rpm, lap and, while
// the race runs and car 0 is still racing, its position; once car 0's lap passes `totalLaps`
// the finish shows (the final menu and camera) and the player's car is driven on by the
// computer, if it has a driver.
//
// Operations (by name): IniciaStartGird, NextCamera, SceneLoad, Quit, AiDrivesPlayerCar, ResetCar.
// Sections of the implementation: ui_manager.cpp (start, lights, cameras, operations),
// ui_manager_display.cpp (the display every frame, positions, the finish).
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace rl {
class Label;
class Material;
class MeshRenderer;
class Slider;
class Sprite;
}  // namespace rl

namespace redline::racingkit {

class CarEngine;
class TrackManager;

class UiManager : public rl::Component {
 public:
  static constexpr size_t kCars = 4;

  std::vector<rl::Ref<CarEngine>> car;            // the four cars; car 0 the player's
  std::vector<rl::Ref<TrackManager>> carControl;  // their trackers (filled when the scene is made)
  std::vector<rl::Ref<rl::GameObject>> cameras;   // the selectable cameras
  rl::Ref<rl::GameObject> finalCam, finalMenu;
  std::array<rl::Ref<rl::GameObject>, 3> startLights;
  rl::Ref<rl::MeshRenderer> rendStartLight;  // the light housing
  std::shared_ptr<rl::Material> lightTextureR, lightTextureG;
  float waitTime = 2;  // s between lights
  bool running = false;
  rl::Ref<rl::GameObject> speedometer, interiorLow, interiorHi, btoCams;
  rl::Ref<rl::Label> txtCamName, txtSpeed, txtKm, txtSpeedPainel, txtRPMPainel;
  rl::Ref<rl::Sprite> imgGear;
  std::vector<std::string> sptGear;  // one picture per gear
  rl::Ref<rl::Slider> rpmSlider;
  float rpmSliderMax = 6000;  // rpm at a full slider
  rl::Ref<rl::Label> pos1, txtLap, txtFinal;
  int lap = 1;
  int totalLaps = 3;
  int currentActiveCam = 0;
  std::string menuTemplate;  // the pause menu's template path
  rl::Ref<rl::GameObject> instMenuUi;
  // The lights drawn on the race display as well (the gantry may be out of view).
  std::array<rl::Ref<rl::GameObject>, 3> hudStartLights;
  rl::Ref<rl::GameObject> hudLightsGo;     // shown for a moment at the green
  rl::Ref<rl::GameObject> hudLightsPanel;  // the display's lamps, hidden after the green
  rl::Ref<rl::GameObject> resetOffer;      // "stuck?" prompt beside the reset button
  // Driving controls hidden at the finish, so the results board's buttons are all that keys
  // and a gamepad reach (the touch pedals, the reset button).
  std::vector<rl::Ref<rl::GameObject>> drivingControls;
  float stuckTime = 3;         // s standing off the route before the offer
  float offRouteDistance = 8;  // m from the route's centre line that is off it
  float stuckSpeed = 1.5f;     // m/s under which the car counts as standing

  // Camera 0 on, the lights again, the outside display: what the grid camera calls on arrival.
  void IniciaStartGird();
  // The next selectable camera is the only one on.
  void NextCamera();
  // The race again (the scene reloaded through the loading scene).
  void SceneLoad();
  void Quit();
  // The player's car is driven by the computer from now on (headless races, the finish).
  void AiDrivesPlayerCar();
  // The player's car back on the route at the last point it passed, facing along it, at rest.
  // Nothing before the green or after the finish.
  void ResetCar();
  // Whether the player's car has stood off the route long enough to be offered a reset.
  bool resetOffered() const { return resetOffered_; }
  // Car 0's position among the four by progress (1..4): 4 while any other car has exactly
  // its progress (as at the start).
  int Posicao() const;
  // Whether car 0 has finished (its lap past totalLaps).
  bool finished() const { return finished_; }
  // Game time at which the race started (-1 before the green).
  double startTime() const { return startTime_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  rl::Sequence LightSequence();
  void SetLight(size_t index, bool on);
  void ShowHousing(bool green);
  void UpdateDisplay();
  void WatchForStuck();
  void ShowFinish();

  rl::SequenceHandle lights_;
  bool finished_ = false;
  double startTime_ = -1;
  float stuckFor_ = 0;
  bool resetOffered_ = false;
};

}  // namespace redline::racingkit
