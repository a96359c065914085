// test_graphics_levels.cpp — what the stored graphics level switches: the garage camera's
// ambient occlusion and the draw scale as the player picks a level, and the map's far clip,
// sun shadows, car shadow projector and fog at its start; the race's view distance, haze and the
// scene-wide part (sun shadows, particle budget) through the loading scene.
#include "core/car_keeper.h"
#include "core/scene_loader_manager.h"
#include "core/graphics_quality.h"
#include "game_fixture.h"
#include "gameplay/menu_controller.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "save/save_keys.h"

namespace redline::test {

class GraphicsLevels : public GameTest {
 protected:
  void TearDown() override {
    rl::RenderSettings::Reset();
    GameTest::TearDown();
  }
};

TEST_F(GraphicsLevels, GarageSunCastsNoShadowAndTheBlurWaitsForAMenu) {
  Load("MainGarage");
  rl::GameObject* sun = engine->Find("sun");
  ASSERT_NE(sun, nullptr);
  EXPECT_FALSE(sun->GetComponent<rl::Light>()->shadows);
  auto* blur = Find<rl::BlurEffect>("myCamera");
  ASSERT_NE(blur, nullptr);
  EXPECT_FALSE(blur->enabled());
  EXPECT_FLOAT_EQ(blur->blurSize, 6);
  EXPECT_FALSE(rl::RenderSettings::Current().fog);
}

TEST_F(GraphicsLevels, GarageButtonsSwitchAmbientOcclusionAndScale) {
  Load("MainGarage");  // first launch: medium
  auto* ao = Find<rl::AmbientOcclusion>("myCamera");
  ASSERT_NE(ao, nullptr);
  EXPECT_FALSE(ao->enabled());
  struct Row {
    const char* button;
    int level;
    bool occlusion;
    bool vertexLit;     // the world lit per vertex
    int shadowMapSize;  // the renderer's sun shadow map
  };
  for (const Row& row : {Row{"HighGraphics", 2, true, false, 1024}, Row{"LowGraphics", 0, false, true, 1024},
                         Row{"HighGraphics", 2, true, false, 1024}, Row{"MediumGraphics", 1, false, true, 512}}) {
    SCOPED_TRACE(row.button);
    ASSERT_TRUE(engine->Invoke(row.button));
    EXPECT_EQ(SaveData::GetInt(keys::kCurrentGraphicsLevel), row.level);
    EXPECT_EQ(ao->enabled(), row.occlusion);
    EXPECT_FLOAT_EQ(rl::RenderSettings::Current().renderScale, GraphicsQuality::ForLevel(row.level).renderScale);
    EXPECT_EQ(rl::RenderSettings::Current().vertexLighting, row.vertexLit);
    EXPECT_EQ(rl::RenderSettings::Current().shadowMapSize, row.shadowMapSize);
  }
  // A stored high level shows the effect as soon as the garage opens.
  SaveData::SetInt(keys::kCurrentGraphicsLevel, 2);
  Load("MainGarage");
  EXPECT_TRUE(Find<rl::AmbientOcclusion>("myCamera")->enabled());
}

TEST_F(GraphicsLevels, MapStartAppliesTheStoredLevel) {
  Load("MainGarage");  // first launch: the player's car
  struct Row {
    int level;
    float farClip;
    bool shadows, projector, fog;
  };
  for (const Row& row : {Row{0, 250, false, false, false}, Row{1, 350, true, false, true},
                         Row{2, 400, true, true, true}, Row{7, 400, true, true, true}}) {
    SCOPED_TRACE(row.level);
    SaveData::SetInt(keys::kCurrentGraphicsLevel, row.level);
    Load("Freeroam");
    Frames(1);
    rl::GameObject* cam = TheManager::handles.mainGamePlayCam.get();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->GetComponent<rl::Camera>()->farClipPlane, row.farClip);
    EXPECT_FLOAT_EQ(Find<MenuController>("MenuController")->defaultCameraFar, row.farClip);
    EXPECT_EQ(engine->Find("Sun")->GetComponent<rl::Light>()->shadows, row.shadows);
    ASSERT_NE(TheManager::handles.carKeeper.get(), nullptr);
    rl::GameObject* projector = TheManager::handles.carKeeper->shadowProjector.get();
    ASSERT_NE(projector, nullptr);
    EXPECT_EQ(projector->activeSelf(), row.projector);
    const rl::RenderSettings& look = rl::RenderSettings::Current();
    EXPECT_EQ(look.fog, row.fog);
    EXPECT_LT(look.fogEndDistance, row.farClip) << "the world fades out before it is clipped";
  }
}

TEST_F(GraphicsLevels, RaceThroughTheLoaderDrawsByTheStoredLevel) {
  Load("MainGarage");
  struct Row {
    int level;
    bool shadows, fog;
    float farClip;  // the race cameras'
    float particleCoverage;
  };
  for (const Row& row :
       {Row{0, false, false, 750, 1.5f}, Row{1, true, true, 1050, 2.5f}, Row{2, true, true, 1200, 3}}) {
    SCOPED_TRACE(row.level);
    // The garage last applied another level: the loader applies the stored one.
    GraphicsQuality::Apply(2 - row.level);
    SaveData::SetInt(keys::kCurrentGraphicsLevel, row.level);
    SceneLoaderManager::LoadThroughLoader("RaceTrack");
    ASSERT_TRUE(FramesUntilScene("RaceTrack"));
    const rl::RenderSettings& look = rl::RenderSettings::Current();
    EXPECT_EQ(look.sunShadows, row.shadows);
    EXPECT_EQ(look.fog, row.fog);
    EXPECT_FLOAT_EQ(look.particleCoverage, row.particleCoverage);
    EXPECT_FLOAT_EQ(look.renderScale, GraphicsQuality::ForLevel(row.level).renderScale);
    EXPECT_LT(look.fogEndDistance, row.farClip) << "the haze closes in before the far clip";
    for (const char* name : {"Chase Camera", "Grid Camera", "TV Camera"}) {
      rl::GameObject* cam = engine->Find(name);
      ASSERT_NE(cam, nullptr) << name;
      EXPECT_FLOAT_EQ(cam->GetComponent<rl::Camera>()->farClipPlane, row.farClip) << name;
    }
    Load("MainGarage");
  }
}

}  // namespace redline::test
