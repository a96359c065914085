// progress_bar.h — shows a value 0..1 as the fill of a foreground sprite (a loading bar, a
// timer, a performance meter). Not interactive.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace rl {

class Sprite;

class ProgressBar : public Component {
 public:
  float value() const { return value_; }
  // Sets the value (clamped to 0..1) and the foreground's fill with it.
  void SetValue(float value);

  // The filled sprite: the one set, else the Sprite on the bar's own object (may be null).
  Sprite* foreground() const;
  void SetForeground(Sprite* sprite);

  // Fields: "value", "foreground" (path of an object with a Sprite), "enabled".
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void Awake() override { Apply(); }

 private:
  void Apply();

  float value_ = 0;
  Ref<Sprite> foreground_;
};

}  // namespace rl
