// screen_cam.h — the GPS map and the rear-view mirror: cameras that follow a point of the car and draw into a
// texture shown on a screen in the cabin. While enabled their screen's material is lit (the
// "on" colour); switched off it goes dark (the "off" colour) and keeps the last picture.
#pragma once
#include <memory>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace rl {
class Material;
class Sprite;
class Texture;
}  // namespace rl

namespace redline::racingkit {

// Follows its target's position and rotation every frame; lights its material while enabled.
class ScreenCam : public rl::Component {
 public:
  rl::Ref<rl::GameObject> follow;
  std::shared_ptr<rl::Material> screenMaterial;
  rl::Color onColor{0.5f, 0.5f, 0.5f, 1};
  rl::Color offColor{0, 0, 0, 1};
  // A HUD picture showing the camera's texture: full brightness while on, the off colour while
  // off (the race HUD's minimap and mirror).
  rl::Ref<rl::Sprite> screenSprite;
  std::shared_ptr<rl::Texture> screenCopy;  // the picture the HUD shows (kept while the camera lives)
  // The camera on the same object draws one frame in this many (1: every frame); a small screen
  // needs no more, and each drawing is a whole pass over the scene.
  int drawEvery = 1;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  int frame_ = 0;
};

// The map view from above the car.
class GpsCam : public ScreenCam {};
// The view behind the car.
class MirrorCam : public ScreenCam {};

}  // namespace redline::racingkit
