// toggle.h — the kit's on/off button: a click flips it, `graphic` shows while it is on, and a
// callback hears every change. Optionally it takes presses only where its image is solid
// (alphaHitTestMinimumThreshold > 0), so a round icon is not pressed at its corners.
#pragma once
#include <functional>
#include <optional>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"

namespace redline::racingkit {

class Toggle : public rl::Button {
 public:
  bool isOn() const { return isOn_; }
  // Sets the state; with `notify` a change calls the callback.
  void SetIsOn(bool on, bool notify = true);
  void SetOnValueChanged(std::function<void(bool)> callback) { onValueChanged_ = std::move(callback); }

  rl::Ref<rl::GameObject> graphic;         // shown while on
  float alphaHitTestMinimumThreshold = 0;  // 0: the whole rectangle takes presses

  // The image's opacity at a point of its rectangle (fractions), 0..1; nothing when the image
  // cannot be read (no sprite, or a texture that does not load).
  std::optional<float> ImageAlphaAt(const rl::Vec2& fraction) const;
  bool AcceptsHit(const rl::Vec2& fractionInRect) const override;

  // Button fields, plus "isOn" and "graphic" (a path).
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;

 private:
  bool isOn_ = false;
  std::function<void(bool)> onValueChanged_;
};

}  // namespace redline::racingkit
