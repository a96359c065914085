// checkpoint_rotator.h — CheckpointRotator: on the moving checkpoint trigger. Turns the trigger to the
// driving camera's yaw every frame (pitch and roll 0), colours its see-through gate and pops its panel
// when the car passes.
//   ct          the camera object to face; unset: the driving camera
//   mainSprite  the object whose mesh colour (alpha included) marks the checkpoint
//   panelObject the object that pops (a quick scale pulse) on every pass
#pragma once
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class CheckpointRotator : public rl::Component {
 public:
  static constexpr float kPopSeconds = 0.35f;  // length of the pass pulse
  static constexpr float kPopScale = 1.35f;    // the panel's scale at the start of the pulse

  rl::Ref<rl::GameObject> ct;
  rl::Ref<rl::GameObject> mainSprite;
  rl::Ref<rl::GameObject> panelObject;

  // Colours every mesh renderer of mainSprite (its own copy of the material), alpha included.
  void SetColor(const rl::Color& color);
  // The colour last set (white before any).
  const rl::Color& color() const { return color_; }
  // Replays the panel's pass pulse.
  void Pass();

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  rl::Color color_ = rl::Color::White();
  float popLeft_ = 0;  // s of the pulse still to play
  rl::Vec3 panelScale_{1};
};

}  // namespace redline
