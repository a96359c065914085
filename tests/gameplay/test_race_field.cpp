// test_race_field.cpp — the circuit race as a step of the career: the player's car on the grid
// with its look and its performance, the league's opponents in paints of their own, and the
// prize paid once with the car's records.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <set>

#include "core/number_format.h"
#include "core/stock_car_properties.h"
#include "game_fixture.h"
#include "gameplay/race_car_tuning.h"
#include "gameplay/race_field.h"
#include "gameplay/race_prizes.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/templates.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/label.h"
#include "racingkit/ai_control.h"
#include "racingkit/car_engine.h"
#include "racingkit/race_classification.h"
#include "racingkit/route_speed_profile.h"
#include "racingkit/ui_manager.h"
#include "save/save_keys.h"

namespace redline::test {
namespace {

TheManager::PerformanceValues Values(float torque, float speed, float handling, float extraNos = 0) {
  TheManager::PerformanceValues v;
  v.engineTorqueToSet = torque;
  v.maxSpeedToSet = speed;
  v.steerHelperToSet = handling;
  v.extraNosToSet = extraNos;
  return v;
}

TEST(RaceCarTuning, KitCarScaleAndBounds) {
  struct Case {
    TheManager::PerformanceValues values;
    float torque, speed, grip;
  } cases[] = {
      {Values(410, 205, 0.36f), 1, 1, 1},               // the kit car itself
      {Values(922.5f, 246, 0.36f), 1.5f, 1.2f, 1},      // torque by its root
      {Values(410, 205, 0.36f, 0.5f), 1.15f, 1, 1},     // nitro adds to the torque
      {Values(10, 50, -2), 0.6f, 0.7f, 0.85f},          // the lower bounds
      {Values(100000, 1000, 5, 1), 1.8f, 1.3f, 1.25f},  // the upper bounds
  };
  for (const Case& c : cases) {
    const KitTuning t = KitTuningFor(c.values);
    EXPECT_NEAR(t.torqueScale, c.torque, 1e-4) << c.values.engineTorqueToSet;
    EXPECT_NEAR(t.topSpeedScale, c.speed, 1e-4) << c.values.maxSpeedToSet;
    EXPECT_NEAR(t.gripScale, c.grip, 1e-4) << c.values.steerHelperToSet;
  }
}

TEST(RaceCarTuning, UpgradesMakeEveryScaleLarger) {
  StockCarProperties stock;
  stock.stockTorque = 280;
  stock.stockTopSpeed = 170;
  stock.stockHandling = 0.28f;
  const KitTuning base = KitTuningFor(PerformanceOf(stock, {}));
  const KitTuning up = KitTuningFor(PerformanceOf(stock, {10, 10, 10, 10, 10, 10}));
  EXPECT_GT(up.torqueScale, base.torqueScale);
  EXPECT_GT(up.topSpeedScale, base.topSpeedScale);
  EXPECT_GT(up.gripScale, base.gripScale);
  // The same sums as the map's car: 280 + 900 + 400 torque, 170 + 30 + 20 + 10 km/h.
  const TheManager::PerformanceValues v = PerformanceOf(stock, {10, 10, 10, 10, 10, 10});
  EXPECT_FLOAT_EQ(v.engineTorqueToSet, 1580);
  EXPECT_FLOAT_EQ(v.maxSpeedToSet, 230);
}

TEST(RaceField, OpponentsComeFromTheLeaguesRowOfTheFleet) {
  const std::vector<std::string> fleet = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
  struct Case {
    int league;
    std::vector<std::string> cars;
    int level;
  } cases[] = {
      {0, {"a", "b", "c"}, 0},  {5, {"f", "g", "h"}, 10},  {10, {"j", "k", "l"}, 20},
      {-3, {"a", "b", "c"}, 0}, {14, {"j", "k", "l"}, 20},
  };
  for (const Case& c : cases) {
    const std::vector<RaceOpponent> o = OpponentsFor(c.league, fleet);
    ASSERT_EQ(o.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(o[k].carID, c.cars[k]) << "league " << c.league;
      EXPECT_EQ(o[k].upgradeLevel, c.level) << "league " << c.league;
    }
  }
  EXPECT_LT(OpponentsFor(0, fleet)[0].skill, OpponentsFor(10, fleet)[0].skill);
  // A fleet smaller than the field repeats its strongest car; none gives no opponents.
  const std::vector<RaceOpponent> two = OpponentsFor(3, {"a", "b"});
  ASSERT_EQ(two.size(), 3u);
  EXPECT_EQ(two[2].carID, "b");
  EXPECT_TRUE(OpponentsFor(3, {}).empty());
}

TEST(RaceField, OpponentPaintsAreTheirOwn) {
  for (const rl::Color& player :
       {rl::Color{0.82f, 0.06f, 0.05f, 1}, rl::Color{1, 1, 1, 1}, rl::Color{0.1f, 0.25f, 0.8f, 1}}) {
    const std::vector<RacePaint> paints = OpponentPaints(player);
    ASSERT_EQ(paints.size(), 3u);
    std::set<std::string> names;
    for (const RacePaint& p : paints) {
      names.insert(p.name);
      const float d = std::abs(p.color.r - player.r) + std::abs(p.color.g - player.g) + std::abs(p.color.b - player.b);
      EXPECT_GT(d, 0.5f) << p.name << " is close to the player's paint";
    }
    EXPECT_EQ(names.size(), 3u);
  }
}

class RaceCareerTest : public GameTest {
 protected:
  // The player owns car `id`, current, with its paint, LEDs and upgrade levels.
  void OwnCar(const std::string& id, int level, const rl::Color& paint) {
    SaveData::SetString(keys::kCurrentCarID, id);
    SaveData::SetInt(keys::Ownership(id), 1);
    SaveData::SetString(keys::Car(id, keys::kCurrentRimID), "050");
    SaveData::SetString(keys::Car(id, keys::kCurrentTireSizeID), "030");
    SaveData::SetString(keys::Car(id, keys::kCurrentTireType), "Standard");
    SaveData::SetColor(keys::Car(id, keys::kCurrentBodyColor), paint);
    SaveData::SetInt(keys::Car(id, keys::kCarLedEnabled), 1);
    for (auto k : {keys::kCurrentEngineLevel, keys::kCurrentTransmissionLevel, keys::kCurrentTurboLevel,
                   keys::kCurrentTireLevel, keys::kCurrentSuspensionLevel, keys::kCurrentNitroLevel})
      SaveData::SetInt(keys::Car(id, k), level);
  }
  racingkit::UiManager* Race() { return engine->activeScene()->FindComponent<racingkit::UiManager>(); }
  float PeakTorque(const racingkit::CarEngine& car) {
    float most = 0;
    for (const rl::CurveKey& k : car._engineTorqueCurve.keys()) most = std::max(most, k.value);
    return most;
  }
};

TEST_F(RaceCareerTest, ThePlayersOwnCarIsOnTheGridAndTheOpponentsAreTheLeagues) {
  OwnCar("012", 0, {0.82f, 0.06f, 0.05f, 1});
  SaveData::SetString(keys::Car("012", keys::kCurrentSpoilerID), "020");
  Load("RaceTrack");
  Frames(2);
  racingkit::UiManager* race = Race();
  ASSERT_NE(race, nullptr);
  rl::GameObject* car0 = race->car[0]->gameObject();
  rl::GameObject* body = car0->FindChild("Car0Body");
  ASSERT_NE(body, nullptr) << "the player's car wears its own body";
  // The spoiler fitted in the garage rides along.
  std::function<const rl::GameObject*(const rl::GameObject&)> fitted =
      [&](const rl::GameObject& o) -> const rl::GameObject* {
    if (o.name() == "fittedSpoiler") return &o;
    for (size_t i = 0; i < o.childCount(); ++i)
      if (const rl::GameObject* f = fitted(*o.child(i))) return f;
    return nullptr;
  };
  EXPECT_NE(fitted(*body), nullptr) << "the stored spoiler on the race car";
  // The kit's body is hidden; the car's own paint (the shared material) is on the new one.
  EXPECT_FALSE(car0->FindChild("Parts/Body")->GetComponent<rl::MeshRenderer>()->enabled());
  EXPECT_EQ(body->FindChild("Parts/Body")->GetComponent<rl::MeshRenderer>()->sharedMaterial(),
            TheManager::materials.carMainMaterial);
  EXPECT_NE(car0->FindChild("ShadowProjectorLed"), nullptr) << "LEDs fitted: the underglow";
  // The stored rims on the kit's wheels.
  EXPECT_EQ(car0->FindChild("WheelMeshFR")->childCount(), 4u) << "the kit's rim and tyre, hidden, and the car's own";
  EXPECT_FALSE(car0->FindChild("WheelMeshFR/Rim")->GetComponent<rl::MeshRenderer>()->enabled());

  // Opponents: league 0's row of the fleet, none in the player's red or in the shared paint.
  auto* results = engine->activeScene()->FindComponent<racingkit::RaceClassification>();
  std::set<const rl::Material*> paints;
  for (size_t i = 1; i < 4; ++i) {
    rl::GameObject* o = race->car[i]->gameObject()->FindChild("Car" + std::to_string(i) + "Body");
    ASSERT_NE(o, nullptr) << "car " << i;
    const rl::Material* m = o->FindChild("Parts/Body")->GetComponent<rl::MeshRenderer>()->sharedMaterial().get();
    EXPECT_NE(m, TheManager::materials.carMainMaterial.get());
    paints.insert(m);
    EXPECT_NE(results->names[i], "RED");
  }
  EXPECT_EQ(paints.size(), 3u);
  EXPECT_EQ(results->names[0], "YOU");

  // Each computer driver counts on a profile of its own.
  std::set<const racingkit::RouteSpeedProfile*> profiles;
  for (size_t i = 0; i < 4; ++i)
    profiles.insert(race->car[i]->gameObject()->GetComponent<racingkit::AiControl>()->_speedProfile.get());
  EXPECT_EQ(profiles.size(), 4u);
}

TEST_F(RaceCareerTest, AnUpgradedCarGetsTheStrongerEngineAndGrip) {
  OwnCar("012", 0, {1, 1, 1, 1});
  Load("RaceTrack");
  const racingkit::CarEngine* stock = Race()->car[0].get();
  const float stockTorque = PeakTorque(*stock), stockTop = stock->_topSpeed,
              stockGrip = stock->_sidewaysWFC.extremumValue;
  OwnCar("012", 12, {1, 1, 1, 1});
  Load("RaceTrack");
  const racingkit::CarEngine& upgraded = *Race()->car[0];
  EXPECT_GT(PeakTorque(upgraded), stockTorque * 1.5f);
  EXPECT_GT(upgraded._topSpeed, stockTop);
  EXPECT_GT(upgraded._sidewaysWFC.extremumValue, stockGrip);
}

// How a standing car wears its stance, in its own frame, from what is drawn: the body's height
// above the wheels' centres, and each wheel's (front-left, front-right, rear-left, rear-right)
// lean, top outwards (degrees), and distance from the centre line.
struct StanceSeen {
  float bodyAboveWheels = 0;
  std::array<float, 4> lean{}, track{};
};
StanceSeen Seen(const rl::GameObject& car, const rl::GameObject& body, const std::array<rl::GameObject*, 4>& wheels) {
  StanceSeen seen;
  const rl::Transform& frame = car.transform();
  float wheelHeight = 0;
  for (size_t i = 0; i < 4; ++i) {
    const rl::Vec3 centre = frame.InverseTransformPoint(wheels[i]->transform().position());
    // The axle, pointing out of the car (it keeps its direction as the wheel spins): its outer
    // end lower than its inner end is a top leaning out.
    rl::Vec3 axle = glm::inverse(frame.rotation()) * wheels[i]->transform().right();
    if ((axle.x < 0) != (centre.x < 0)) axle = -axle;
    seen.lean[i] = glm::degrees(std::atan2(-axle.y, std::abs(axle.x)));
    seen.track[i] = std::abs(centre.x);
    wheelHeight += centre.y / 4;
  }
  seen.bodyAboveWheels = frame.InverseTransformPoint(body.transform().position()).y - wheelHeight;
  return seen;
}

TEST_F(RaceCareerTest, TheStanceStoredInTheGarageIsTheMapsOnTheRaceCar) {
  Load("MainGarage");
  OwnCar("012", 0, {0.82f, 0.06f, 0.05f, 1});
  // Cambered and lowered in the garage's stance editor (the van stands 0.24 high from the factory).
  const float camber = 12, height = 0.08f;
  auto stance = [&](float c, float h) {
    SaveData::SetFloat(keys::Car("012", keys::kCurrentCamberValue), c);
    SaveData::SetFloat(keys::Car("012", keys::kCurrentSuspensionHeightValue), h);
  };
  stance(camber, height);

  // On the map, standing.
  Load("Freeroam");
  Frames(120);
  ASSERT_NE(TheManager::handles.carObject.get(), nullptr);
  std::array<rl::GameObject*, 4> mapWheels{};
  for (size_t i = 0; i < 4; ++i) mapWheels[i] = TheManager::handles.rims[i].get();
  for (rl::GameObject* w : mapWheels) ASSERT_NE(w, nullptr);
  const StanceSeen map = Seen(*TheManager::handles.carObject, *TheManager::handles.currentPartsPosition, mapWheels);

  // On the grid, standing under the red lights.
  auto race = [&] {
    Load("RaceTrack");
    Frames(120);
    rl::GameObject* car0 = Race()->car[0]->gameObject();
    std::array<rl::GameObject*, 4> wheels{};
    const char* names[] = {"WheelMeshFL", "WheelMeshFR", "WheelMeshRL", "WheelMeshRR"};
    for (size_t i = 0; i < 4; ++i) wheels[i] = car0->FindChild(names[i]);
    return Seen(*car0, *car0->FindChild("Car0Body/Parts"), wheels);
  };
  const StanceSeen raced = race();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(map.lean[i], camber, 0.3f) << "wheel " << i << " on the map";
    EXPECT_NEAR(raced.lean[i], map.lean[i], 0.3f) << "wheel " << i;
    EXPECT_NEAR(raced.track[i], map.track[i], 0.005f) << "wheel " << i;
  }
  EXPECT_NEAR(raced.bodyAboveWheels, map.bodyAboveWheels, 0.01f);

  // The factory stance in the race: upright wheels, a narrower track, the body 8 cm higher.
  stance(0, 0.24f);
  const StanceSeen stock = race();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(stock.lean[i], 0, 0.3f) << "wheel " << i;
    EXPECT_NEAR(raced.track[i] - stock.track[i], i < 2 ? 0.03f : 0.06f, 0.005f) << "wheel " << i;
  }
  EXPECT_NEAR(stock.bodyAboveWheels - raced.bodyAboveWheels, 0.08f, 0.01f);
}

TEST_F(RaceCareerTest, WithoutAnOwnedCarTheKitsFieldRacesAndNothingIsPaid) {
  Load("RaceTrack");
  Frames(2);
  EXPECT_EQ(Race()->car[0]->gameObject()->FindChild("Car0Body"), nullptr);
  EXPECT_EQ(engine->activeScene()->FindComponent<RacePrizes>(), nullptr);
}

TEST_F(RaceCareerTest, TheFinishPaysItsPrizeOnceAndCountsItUp) {
  OwnCar("012", 0, {1, 1, 1, 1});
  SaveData::SetInt(keys::kCash, 100);
  Load("RaceTrack");
  auto* prizes = engine->activeScene()->FindComponent<RacePrizes>();
  ASSERT_NE(prizes, nullptr);
  EXPECT_EQ(prizes->prizes, (std::array<int, 4>{4000, 2400, 1600, 800}));
  EXPECT_EQ(prizes->PrizeFor(0), 800) << "no position pays the last place's";
  // A race of no laps: the player's car has finished at once, first by standing.
  Race()->totalLaps = 0;
  Frames(3);
  ASSERT_TRUE(Race()->finished());
  ASSERT_TRUE(prizes->paid());
  const int paid = prizes->paidPrize();
  EXPECT_EQ(paid, prizes->PrizeFor(prizes->paidPosition()));
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 100 + paid);
  EXPECT_EQ(SaveData::GetInt(keys::Car("012", keys::kRaceBestPosition)), prizes->paidPosition());
  EXPECT_EQ(SaveData::GetFloat(keys::Car("012", keys::kRaceBestLap)), 0) << "no lap done, no lap stored";
  EXPECT_NE(prizes->prizeLabel->text(), "PRIZE  " + FormatN0(paid)) << "counting up, not there yet";
  Frames(200);
  EXPECT_EQ(SaveData::GetInt(keys::kCash), 100 + paid) << "paid once";
  EXPECT_EQ(prizes->prizeLabel->text(), "PRIZE  " + FormatN0(paid));
}

}  // namespace
}  // namespace redline::test
