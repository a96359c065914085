// test_ui_manager.cpp — the race frame in the race scene: start lights, the grid camera's
// hand-over, positions, the speed display, cameras and the finish; the reset onto the route for
// a car run off it.
#include <gtest/gtest.h>

#include "kit_test_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "racingkit/ai_control.h"
#include "racingkit/car_control.h"
#include "racingkit/track_manager.h"
#include "racingkit/ui_manager.h"
#include "racingkit/waypoint_manager.h"

namespace redline::racingkit::test {
namespace {

// Opens the race scene and keeps a borrowed pointer to its UiManager, which the scene owns. By
// default the grid camera is switched off, so light times count from game time 0; with it on, they
// count from the moment that camera hands over.
struct Race : KitWorld {
  UiManager* ui = nullptr;
  explicit Race(bool gridCamera = false) : KitWorld("RaceTrack") {
    ui = scene().FindComponent<UiManager>();
    // Without the grid camera the lights run from the scene's opening, as they are written.
    if (!gridCamera) scene().Find("Grid Camera")->SetActive(false);
  }
  // Steps frames until game time reaches `seconds`.
  void RunTo(double seconds) {
    while (engine.time().time < seconds) engine.Frame(1.f / 60);
  }
  // The object must exist and carry a Label, since neither lookup is checked here.
  std::string Text(const char* name) { return scene().Find(name)->GetComponent<rl::Label>()->text(); }
  bool Lit(size_t i) { return ui->startLights[i]->activeSelf(); }
  // Compares which material the start light shares, not its colour, so it holds only once the
  // renderer has been given lightTextureG itself.
  bool Green() { return ui->rendStartLight->sharedMaterial() == ui->lightTextureG; }
};

TEST(UiManager, LightsRedForElevenSecondsOneAtATimeThenGreenAndTheCarsGo) {
  Race r;
  ASSERT_NE(r.ui, nullptr);
  ASSERT_EQ(r.ui->car.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(r.ui->car[i]->_start);
    // car and carControl run in parallel: index i in both must belong to the same object, which
    // the position and finish tests rely on.
    EXPECT_EQ(r.ui->carControl[i].get(), r.ui->car[i]->gameObject()->GetComponent<TrackManager>());
  }
  EXPECT_EQ(r.Text("txtCamName"), "Change camera");
  EXPECT_FALSE(r.ui->speedometer->activeSelf());
  // The samples sit 0.1 s either side of the switches at 5, 7, 9 and 11 s, wide enough for RunTo
  // to overshoot by up to a frame. They must stay in rising order, because RunTo cannot go back
  // and returns at once for a time already past.
  struct Moment {
    double at;
    bool l1, l2, l3, green;
  } moments[] = {{4.9, false, false, false, false}, {5.1, true, false, false, false}, {6.9, true, false, false, false},
                 {7.1, false, true, false, false},  {9.1, false, false, true, false}, {10.9, false, false, true, false},
                 {11.1, false, false, false, true}};  // green: the red lamps out
  for (const Moment& m : moments) {
    r.RunTo(m.at);
    SCOPED_TRACE(m.at);
    EXPECT_EQ(r.Lit(0), m.l1);
    EXPECT_EQ(r.Lit(1), m.l2);
    EXPECT_EQ(r.Lit(2), m.l3);
    EXPECT_EQ(r.Green(), m.green);
    EXPECT_EQ(r.ui->running, m.green);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(r.ui->car[i]->_start, m.green);
    // The display's lamps: the gantry's red ones, then all three green.
    for (size_t i = 0; i < 3; ++i) {
      const rl::GameObject* lamp = r.ui->hudStartLights[i].get();
      // At 7.1 s only lamp 1 is lit, as on the gantry. At 11.1 s l1 to l3 are all false, yet all
      // three display lamps are lit, because green overrides them.
      const bool lit = m.green || (i == 0 ? m.l1 : i == 1 ? m.l2 : m.l3);
      EXPECT_EQ(lamp->activeSelf(), lit) << "display lamp " << i;
      if (lit) {
        // The lamps are told apart by the sprite's green channel: above one half after the start,
        // at or below it while the lamp is red.
        EXPECT_EQ(lamp->GetComponent<rl::Sprite>()->color().g > 0.5f, m.green) << "display lamp " << i;
      }
    }
  }
  EXPECT_TRUE(r.ui->hudLightsGo->activeSelf());
  r.RunTo(12.7);
  EXPECT_FALSE(r.ui->hudLightsPanel->activeSelf()) << "the display's lamps go once the race is under way";
  // The computer's cars drive off; the player's stays until driven.
  r.RunTo(15);
  EXPECT_GT(r.ui->car[1]->GetCurrentMPS(), 5.f);
  EXPECT_LT(r.ui->car[0]->GetCurrentMPS(), 0.5f);
}

TEST(UiManager, GridCameraHandsOverAndTheLightsStartAgain) {
  Race r(/*gridCamera=*/true);
  rl::GameObject* grid = r.scene().Find("Grid Camera");
  // Stays at -1 until the grid camera goes inactive. The 12 s bound ends the loop if that never
  // happens, and the assertion after it then fails instead of the test hanging.
  double arrived = -1;
  while (r.engine.time().time < 12 && arrived < 0) {
    r.engine.Frame(1.f / 60);
    if (!grid->activeSelf()) arrived = r.engine.time().time;
  }
  ASSERT_GT(arrived, 0) << "the grid camera never reached the grid";
  EXPECT_TRUE(r.ui->cameras[0]->activeSelf());
  EXPECT_TRUE(r.ui->speedometer->activeSelf());
  EXPECT_TRUE(r.ui->btoCams->activeSelf());
  EXPECT_FALSE(r.Lit(0));
  // The light sequence is timed from the hand-over: the first lamp is due 5 s after it and the
  // green 11 s after it, whatever time the camera took.
  r.RunTo(arrived + 5.1);
  EXPECT_TRUE(r.Lit(0));
  r.RunTo(arrived + 11.1);
  EXPECT_TRUE(r.ui->running);
}

TEST(UiManager, PositionIsOnePlusTheCarsAheadAndFourOnATie) {
  Race r;
  struct Case {
    float d0, d1, d2, d3;
    int position;
  } cases[] = {{0, 0, 0, 0, 4},  // the start: everyone at 0
               {10, 5, 4, 3, 1},    {10, 20, 4, 3, 2}, {10, 20, 30, 3, 3},
               {10, 20, 30, 40, 4}, {10, 10, 2, 3, 4},  // a tie with car 1
               {10, 5, 4, 10, 4}};
  for (const Case& c : cases) {
    const float d[4] = {c.d0, c.d1, c.d2, c.d3};
    // No frame runs between setting the progress and asking for the position, so the trackers
    // cannot alter the values. With 10, 20, 30, 3 two cars are ahead, giving 3; with 10, 10, 2, 3
    // the tie gives 4, although nobody is ahead.
    for (size_t i = 0; i < 4; ++i) r.ui->carControl[i]->_progressDistance = d[i];
    EXPECT_EQ(r.ui->Posicao(), c.position) << c.d0 << " " << c.d1 << " " << c.d2 << " " << c.d3;
  }
}

TEST(UiManager, SpeedDisplayInKilometresAndMiles) {
  Race r;
  CarEngine* car = r.ui->car[0].get();
  // The display uses the true factors, unlike GetCurrentKPH and GetCurrentMPH: 42.5 / 2.2369363 is
  // 19 m/s and shows 42, where the car's own mph reading would be about 61. The extra half keeps
  // small speed changes within the frame from altering the digits. The reversing row must follow
  // the mph row, whose unit and panel text it expects to find left over.
  struct Case {
    float metresPerSecond;
    bool mph;
    const char* speed;
    const char* unit;
    const char* panel;
  } cases[] = {{7.5f / 3.6f, false, "007", "Km/h", "007 Km/h"},
               {42.5f / 3.6f, false, "042", "Km/h", "042 Km/h"},
               {180.5f / 3.6f, false, "180", "Km/h", "180 Km/h"},  // 50.1 m/s
               {42.5f / 2.2369363f, true, "42", "mph", "42 mph"},
               {-3, false, "000", "mph", "42 mph"}};  // reversing: only the speed resets
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    car->speedTypeMPH = c.mph;
    car->body()->SetVelocity({0, 0, c.metresPerSecond});
    r.engine.Frame(1.f / 60);
    EXPECT_EQ(r.Text("txtSpeed"), c.speed);
    EXPECT_EQ(r.Text("txtKm"), c.unit);
    EXPECT_EQ(r.Text("txtSpeedPainel"), c.panel);
  }
  // Gear picture and rpm.
  EXPECT_EQ(r.scene().Find("imgGear")->GetComponent<rl::Sprite>()->spriteName(), "RaceTrack/Hud/Gear1");
  EXPECT_EQ(r.Text("txtRPMPainel"), std::to_string(int(car->GetCurrentRPM())));
}

TEST(UiManager, NextCameraCyclesAndTheDriversViewShowsTheInside) {
  Race r;
  r.ui->IniciaStartGird();
  // Four cameras and five steps: the repeated first name checks that the cycle wraps round.
  const std::vector<std::string> names = {"Driver Camera", "Aerial Camera", "TV Camera", "Chase Camera",
                                          "Driver Camera"};
  for (const std::string& name : names) {
    r.ui->NextCamera();
    int on = 0;
    for (auto& c : r.ui->cameras) on += c->activeSelf() ? 1 : 0;
    // Counting the active cameras catches one left on by the switch, which checking the current
    // camera alone would miss.
    EXPECT_EQ(on, 1);
    EXPECT_EQ(r.ui->cameras[size_t(r.ui->currentActiveCam)]->name(), name);
    EXPECT_EQ(r.Text("txtCamName"), name);
    const bool inside = name == "Driver Camera";
    EXPECT_EQ(r.ui->car[0]->interiorActive, inside ? 1 : 0);
    EXPECT_EQ(r.ui->interiorHi->activeSelf(), inside);
    EXPECT_EQ(r.ui->interiorLow->activeSelf(), !inside);
    EXPECT_EQ(r.ui->speedometer->activeSelf(), !inside);
  }
}

TEST(UiManager, FinishShowsTheResultsAndTheComputerDrivesThePlayerOn) {
  Race r;
  r.RunTo(11.5);
  TrackManager* t0 = r.ui->carControl[0].get();
  // One unit short of three laps is 5579, still lap 3; the 5581 set below is past 5580 and ends
  // the race. The other cars have raced for only about half a second, so the player comes first.
  t0->_progressDistance = 3 * TrackManager::kLapLength - 1;
  r.engine.Frame(1.f / 60);
  EXPECT_FALSE(r.ui->finished());
  EXPECT_EQ(r.Text("txtLap"), "3/3");
  t0->_progressDistance = 3 * TrackManager::kLapLength + 1;
  r.engine.Frame(1.f / 60);
  EXPECT_TRUE(r.ui->finished());
  EXPECT_TRUE(r.ui->finalMenu->activeSelf());
  EXPECT_TRUE(r.ui->finalCam->activeSelf());
  for (auto& c : r.ui->cameras) EXPECT_FALSE(c->activeSelf());
  EXPECT_FALSE(r.ui->btoCams->activeSelf());
  EXPECT_EQ(r.Text("txtFinal"), "You finished 1st.");
  EXPECT_EQ(t0->_startPosition, 1);
  rl::GameObject* player = r.ui->car[0]->gameObject();
  // The two drivers swap over: the computer's control comes on and the player's goes off.
  EXPECT_TRUE(player->GetComponent<AiControl>()->enabled());
  EXPECT_FALSE(player->GetComponent<CarControl>()->enabled());
}

TEST(UiManager, ACarRunOffAtTheFirstBendIsOfferedAResetThatPutsItBackOnTheRoute) {
  Race r;
  CarEngine* c0 = r.ui->car[0].get();
  TrackManager* t0 = r.ui->carControl[0].get();
  WaypointManager* route = t0->_waypointManager.get();
  ASSERT_TRUE(route && route->ready());
  // Before the green a reset must do nothing. The position is taken just after it, to check later
  // that the car stood still through the lights.
  r.ui->ResetCar();
  EXPECT_LT(glm::length(c0->body()->velocity()), 0.5f) << "nothing before the green";
  const rl::Vec3 grid = c0->transform().position();
  r.RunTo(11.2);
  ASSERT_TRUE(r.ui->running);
  EXPECT_NEAR(glm::distance(c0->transform().position(), grid), 0, 0.5f);
  // Full throttle, the wheel straight: the car leaves the road at the first bend and ends up
  // standing against whatever stops it.
  CarControl* control = c0->gameObject()->GetComponent<CarControl>();
  control->HoldTouch(false, 1, true);
  while (r.engine.time().time < 80 && !r.ui->resetOffered()) r.engine.Frame(1.f / 60);
  ASSERT_TRUE(r.ui->resetOffered()) << "stood off the route without an offer";
  EXPECT_TRUE(r.ui->resetOffer->activeSelf());
  EXPECT_TRUE(r.scene().Find("resetCarButton")->activeInHierarchy());
  // The pedal is let go before the reset, so the car is not driven off again while it settles.
  control->HoldTouch(false, 1, false);
  // Read before the reset, because this is the point on the route the car has to return to.
  const float progress = t0->_progressDistance;
  EXPECT_GT(progress, 20) << "it got some way down the road first";

  r.ui->ResetCar();
  const RoutePoint back = route->GetRoutePoint(progress);
  const rl::Vec3 p = c0->transform().position();
  // Only x and z are compared, as the car's height above the route point is not fixed.
  EXPECT_LT(glm::length(rl::Vec2(p.x - back.position.x, p.z - back.position.z)), 0.5f) << "at the last point passed";
  rl::Vec3 along = back.direction;
  // The slope is taken out of the route's direction so that only the heading counts; 0.99 allows
  // about 8 degrees.
  along.y = 0;
  EXPECT_GT(glm::dot(glm::normalize(along), c0->transform().forward()), 0.99f) << "facing along the route";
  EXPECT_LT(glm::length(c0->body()->velocity()), 0.01f);
  EXPECT_FALSE(r.ui->resetOffered());
  EXPECT_FALSE(r.ui->resetOffer->activeSelf());
  // It settles on its wheels on the road and drives on along the route.
  for (int i = 0; i < 60; ++i) r.engine.Frame(1.f / 60);
  control->HoldTouch(false, 1, true);
  for (int i = 0; i < 300; ++i) r.engine.Frame(1.f / 60);
  // After one second to settle, five seconds of throttle must gain more than 10 units, which shows
  // that the tracker follows the car again.
  EXPECT_GT(t0->_progressDistance, progress + 10) << "moving on along the route";
  EXPECT_FALSE(r.ui->resetOffered());
}

}  // namespace
}  // namespace redline::racingkit::test
