// test_time_of_day.cpp — the sky clock on the scene: the sun light and the scene's colours follow
// the hour, the clock advances with game time, and the night keeps a dim moon from above.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/sky/sky.h"
#include "platform/sky/time_of_day.h"
#include "../render/render_test_util.h"

namespace rl {
namespace {

class TimeOfDayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Sky::Get();
    GameObject* o = r.scene().CreateObject("Sun");
    light = o->AddComponent<Light>();
    clock = o->AddComponent<TimeOfDay>();
  }
  void TearDown() override {
    Sky::Get() = saved_;
    RenderSettings::Reset();
  }

  test::RenderEngine r;
  Light* light = nullptr;
  TimeOfDay* clock = nullptr;
  Sky saved_;
};

TEST_F(TimeOfDayTest, LightAndColoursFollowTheHour) {
  struct Row {
    float hour;
    bool night;
  };
  for (const Row row : {Row{12, false}, Row{8, false}, Row{17, false}, Row{23, true}, Row{3, true}}) {
    SCOPED_TRACE(row.hour);
    Sky::Get().SetHour(row.hour);
    clock->Apply();
    const Sky& sky = Sky::Get();
    EXPECT_LT(light->direction().y, 0.f) << "light must come from above";
    if (row.night) {
      EXPECT_NEAR(light->intensity, 0.18f, 1e-4f) << "the moon";
    } else {
      EXPECT_NEAR(light->intensity, sky.sunIntensity() * clock->dayIntensity, 1e-4f);
      EXPECT_GT(glm::dot(light->direction(), sky.sunDirection()), 0.95f) << "light travels along the sun's rays";
    }
    const RenderSettings& look = RenderSettings::Current();
    EXPECT_EQ(look.skyColor, sky.skyColor());
    EXPECT_EQ(look.horizonColor, sky.horizonColor());
    EXPECT_EQ(look.fogColor, sky.horizonColor());
  }
  // Noon is brighter than dusk, and the night's ambient is the night colour.
  Sky::Get().SetHour(12);
  clock->Apply();
  const float noonAmbient = RenderSettings::Current().ambientColor.g;
  Sky::Get().SetHour(1);
  clock->Apply();
  EXPECT_EQ(RenderSettings::Current().ambientColor, clock->nightAmbient);
  EXPECT_GT(noonAmbient, clock->nightAmbient.g);
}

TEST_F(TimeOfDayTest, ClockStartsWhereAskedAndAdvancesWithGameTime) {
  clock->startHour = 18.5f;
  clock->hoursPerSecond = 0.5f;
  r.engine.Frame(0.f);  // Start sets the clock
  EXPECT_NEAR(Sky::Get().hour(), 18.5f, 1e-3f);
  for (int i = 0; i < 60; ++i) r.engine.Frame(0.1f);  // 6 s of game time = 3 hours
  EXPECT_NEAR(Sky::Get().hour(), 21.5f, 0.06f);
  EXPECT_TRUE(Sky::Get().isNight());
  EXPECT_NEAR(light->intensity, 0.18f, 1e-4f);
}

TEST_F(TimeOfDayTest, DefaultsLeaveTheClockAsItIs) {
  Sky::Get().SetHour(9);
  Sky::Get().hoursPerSecond = 0;
  r.engine.Frame(0.f);
  r.engine.Frame(1.f);
  EXPECT_NEAR(Sky::Get().hour(), 9.f, 1e-4f);
}

}  // namespace
}  // namespace rl
