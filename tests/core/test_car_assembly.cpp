/*
 * Checks how keys saved for a car turn into the car that is built: paint, wheel positions, spring
 * travel, camera distance, the projector beneath it, flares and brakes. The tests write keys that
 * begin with the car's id, call Build in the scene "Lot" and read the result from TheManager's
 * static handles and materials. Tests that change a key for the build load the scene again first,
 * and pointers taken before such a load are not used after it. Rim scale and headlight brightness
 * are plain functions, tested without an engine.
 */
#include "core/car_keeper.h"
#include "core/car_lens_flares.h"
#include "core/stock_car_properties.h"
#include "game_fixture.h"
#include "platform/engine/templates.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "platform/render/projector.h"
#include "save/save_keys.h"

namespace redline::test {

// A map-like scene with the first car owned and its defaults written.
class CarAssembly : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("MainGarage");  // first launch: car "010" with its defaults
    // Build looks up "start" by name, so the scene has to hold an object of that name before a car
    // can be placed.
    engine->RegisterScene("Lot", [](rl::Scene& s) { s.CreateObject("start")->transform().SetPosition({0, 0.05f, 0}); });
    Load("Lot");
    TheManager::scene.menu = false;
  }
  // The start object is looked up afresh on each call, so it belongs to the scene loaded last, not
  // to one already replaced.
  bool Build() { return TheManager::CreateCarForGamePlay(engine->Find("start")); }
};

TEST(CarAssemblyRims, RimScaleByTyreSize) {
  // An id outside the table, such as "999", falls back to 1, the same scale as "040".
  const std::pair<const char*, float> cases[] = {{"010", 1.21f}, {"020", 1.17f}, {"030", 1.09f},
                                                 {"040", 1.0f},  {"050", 0.9f},  {"060", 0.8f},
                                                 {"070", 0.75f}, {"999", 1.0f},  {"", 1.0f}};
  for (auto [id, scale] : cases) EXPECT_FLOAT_EQ(TheManager::CurrentRimSize(id), scale) << id;
}

TEST_F(CarAssembly, PaintComesFromTheCarsKeys) {
  SaveData::SetFloat("010CurrentBodySoftness", 0.97f);
  SaveData::SetFloat("010CurrentRimSoftness", 0.97f);
  // SetPartColors writes into the materials fetched here and reads the keys of the car chosen on
  // the next line, so both calls come before it.
  TheManager::GetMaterials();
  TheManager::GetCurrentCarValues(true);
  TheManager::materials.carLedMat->SetColor({0.1f, 0.2f, 0.3f, 1});
  TheManager::SetPartColors();
  // Body gloss is the stored softness times 0.92: 0.97 * 0.92 = 0.8924. The reflection gloss takes
  // the 0.97 unchanged.
  EXPECT_NEAR(TheManager::materials.carMainMaterial->GetFloat("_Glossiness"), 0.8924f, 1e-5f);
  EXPECT_NEAR(TheManager::materials.carMainMaterial->GetFloat("_ReflectionGlossiness"), 0.97f, 1e-6f);
  EXPECT_NEAR(TheManager::materials.rimMat->GetFloat("_Glossiness"), 0.97f, 1e-6f) << "rims are not scaled";
  EXPECT_EQ(TheManager::materials.carMainMaterial->color(), SaveData::GetColor("010CurrentBodyColor"));
  EXPECT_EQ(TheManager::materials.carLedMat->color(), (rl::Color{0.1f, 0.2f, 0.3f, 1}))
      << "no LEDs: its colour is kept";
  // SetPartColors reads the store on each call, so a key written after GetCurrentCarValues still
  // takes effect.
  SaveData::SetInt("010CarLedEnabled", 1);
  SaveData::SetColor("010CurrentCarLedColor", {0, 1, 0, 1});
  TheManager::SetPartColors();
  EXPECT_EQ(TheManager::materials.carLedMat->color(), (rl::Color{0, 1, 0, 1}));

  // A car whose keys were never written paints as transparent black with no gloss or metal.
  TheManager::currentCar.currentCarID = "050";
  // Changing the id is enough to switch keys, and the paint of car 010 must be overwritten here,
  // not left on the shared material.
  TheManager::SetPartColors();
  EXPECT_EQ(TheManager::materials.carMainMaterial->color(), rl::Color::Clear());
  EXPECT_FLOAT_EQ(TheManager::materials.carMainMaterial->GetFloat("_Glossiness"), 0);
  EXPECT_FLOAT_EQ(TheManager::materials.carMainMaterial->GetFloat("_Metallic"), 0);
}

TEST_F(CarAssembly, CamberWidensTheTrackTwiceAsMuchAtTheRear) {
  ASSERT_TRUE(Build());
  rl::VehicleController* vc = TheManager::handles.carController.get();
  const float F = TheManager::currentCar.stockFrontPositionX, R = TheManager::currentCar.stockRearPositionX;
  // Wheels 0 and 1 are the front pair, 2 and 3 the rear; the even ones sit at negative x, so
  // moving outwards means a lower x for them.
  auto x = [&](int i) { return vc->wheel(i)->gameObject()->transform().localPosition().x; };
  TheManager::SetSuspension(20, 0.2f);
  EXPECT_NEAR(x(0), -F - 0.05f, 1e-5f);
  EXPECT_NEAR(x(1), F + 0.05f, 1e-5f);
  EXPECT_NEAR(x(2), -R - 0.1f, 1e-5f);
  EXPECT_NEAR(x(3), R + 0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(vc->wheel(2)->camber, 20);
  EXPECT_FLOAT_EQ(vc->wheel(2)->suspensionDistance, 0.2f);
  // The offset is taken from the stock position, not added to the current one: after the 0.05
  // above, camber 0 gives F again.
  TheManager::SetSuspension(0, 0.2f);
  EXPECT_FLOAT_EQ(x(1), F) << "camber 0 restores the stock track";
  EXPECT_FLOAT_EQ(x(2), -R);
}

TEST_F(CarAssembly, RideHeightIsClampedForDriving) {
  // Spring travel is held between 0.06 and 0.5: a stored 0.02 is raised, 0.7 is lowered and 0.2
  // passes through.
  const std::pair<float, float> cases[] = {{0.02f, 0.06f}, {0.7f, 0.5f}, {0.2f, 0.2f}};
  for (auto [stored, driven] : cases) {
    SaveData::SetFloat("010CurrentSuspensionHeightValue", stored);
    Load("Lot");
    ASSERT_TRUE(Build());
    EXPECT_FLOAT_EQ(TheManager::handles.carController->wheel(0)->suspensionDistance, driven) << stored;
  }
}

TEST_F(CarAssembly, ChaseCameraDistanceFollowsTheViewDistanceSetting) {
  const float view = 5.4f;  // car 010's stock view distance
  // The factor grows by 1.5 for each unit of the multiplier above 0.87: a setting of 1.0 gives 1 +
  // 0.13 * 1.5 = 1.195, a distance of 5.4 * 1.195 = 6.453.
  const std::pair<float, float> cases[] = {{0.87f, 1.0f}, {1.37f, 1.75f}, {1.0f, 1.195f}};
  for (auto [m, factor] : cases) {
    SaveData::SetFloat("CarViewDistanceMultiplier", m);
    Load("Lot");
    ASSERT_TRUE(Build());
    EXPECT_NEAR(TheManager::handles.carCamera->distance, view * factor, 1e-4f) << m;
  }
}

TEST_F(CarAssembly, InstalledLedsReplaceTheShadowWithALargerLowerGlow) {
  Load("Lot");
  ASSERT_TRUE(Build());
  rl::GameObject* shadow = TheManager::handles.carKeeper->shadowProjector.get();
  ASSERT_NE(shadow, nullptr);
  // Size and height are copied as numbers because the second load replaces the scene this shadow
  // belongs to.
  const float size = shadow->GetComponent<rl::Projector>()->orthographicSize;
  const float y = shadow->transform().localPosition().y;

  SaveData::SetInt("010CarLedEnabled", 1);
  Load("Lot");
  ASSERT_TRUE(Build());
  Frames(1);
  CarKeeper* ck = TheManager::handles.carKeeper.get();
  EXPECT_FALSE(ck->shadowProjector) << "the shadow projector is gone";
  rl::GameObject* glow = ck->ledProjector.get();
  ASSERT_NE(glow, nullptr);
  auto* p = glow->GetComponent<rl::Projector>();
  EXPECT_NEAR(p->orthographicSize, size * 1.15f, 1e-5f);
  EXPECT_NEAR(glow->transform().localPosition().y, y - 0.1f, 1e-5f);
  // The glow holds the very material SetPartColors tints, so a new LED colour reaches it without
  // another build.
  EXPECT_EQ(p->material, TheManager::materials.carLedMat);
}

TEST_F(CarAssembly, DrivingBuildHasWheelsFlaresAndMirroredCalipers) {
  SaveData::SetString("010CurrentTireSizeID", "010");
  Load("Lot");
  ASSERT_TRUE(Build());
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(TheManager::handles.rims[size_t(i)]) << i;
    EXPECT_FLOAT_EQ(TheManager::handles.rims[size_t(i)]->transform().localScale().y, 1.21f);
    EXPECT_TRUE(TheManager::handles.tires[size_t(i)]) << i;
  }
  ASSERT_GE(TheManager::handles.calipers.size(), 4u);
  // A negative x scale mirrors the caliper for the other side of the car.
  EXPECT_FLOAT_EQ(TheManager::handles.calipers[1]->transform().localScale().x, -1);
  EXPECT_FLOAT_EQ(TheManager::handles.calipers[0]->transform().localScale().x, 1);
  EXPECT_TRUE(TheManager::handles.backLensFlares->activeSelf());
  EXPECT_FALSE(TheManager::handles.brakeLensFlares->activeSelf());
  EXPECT_FALSE(TheManager::handles.nosLightEffectParent->activeSelf());
  EXPECT_EQ(TheManager::handles.nosLights.size(), TheManager::handles.brakeLensFlares->childCount());
  EXPECT_TRUE(TheManager::handles.headLightsParent);
  EXPECT_TRUE(TheManager::handles.carInstantiated);
  EXPECT_FLOAT_EQ(TheManager::handles.carController->wheel(3)->suspensionSpring.damper, 3000);
}

TEST(CarLensFlares, HeadlightBrightnessFallsWithDistance) {
  // Brightness falls with the square of the distance and reaches 0 at the square root of 140: 2 *
  // (1 - 100 / 140) = 0.5714. Further out, as at 20, the formula would go negative and the result
  // is held at 0.
  EXPECT_NEAR(FrontLens::BrightnessAt(2, 10, 1), 0.5714f, 1e-4f);
  EXPECT_NEAR(FrontLens::BrightnessAt(2, 10, 0.5f), 0.2857f, 1e-4f);
  EXPECT_FLOAT_EQ(FrontLens::BrightnessAt(2, std::sqrt(140.f), 1), 0);
  EXPECT_FLOAT_EQ(FrontLens::BrightnessAt(2, 20, 1), 0);
  EXPECT_FLOAT_EQ(FrontLens::BrightnessAt(2, 0, 1), 2);
}

}  // namespace redline::test
