// time_of_day.h — puts the sky clock (sky.h) on the scene: each frame the clock advances by the
// game time that passed, and the directional light on this object turns, tints and dims with
// the sun while the scene's sky, horizon, ambient and fog colours follow the hour.
//
// At night the light becomes a dim blue moon coming from above, so the world stays readable.
//
// Template fields: {"type": "TimeOfDay", "startHour": 17.5, "hoursPerSecond": 0.01,
//   "dayIntensity": 1, "dayAmbient": [r, g, b], "nightAmbient": [r, g, b]}
// hoursPerSecond is required: a map's clock says how fast it runs. startHour and
// hoursPerSecond below 0 (the defaults) leave the clock as it is.
#pragma once
#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace rl {

class TimeOfDay : public Component {
 public:
  float startHour = -1;
  float hoursPerSecond = -1;
  float dayIntensity = 1;
  Color dayAmbient{0.42f, 0.45f, 0.52f, 1};
  Color nightAmbient{0.07f, 0.08f, 0.14f, 1};

  // Sets the light and the scene's colours from the clock's hour now.
  void Apply();

  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace rl
