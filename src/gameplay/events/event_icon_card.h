// event_icon_card.h — EventIconCard: shows an event icon's labels as a small card on the screen over the
// marker. The engine draws text only on the screen, so after every frame's movement it projects the icon's
// position (`height` metres above it) with the driving camera and moves the card object (a Panel; the
// labels below it) there: full size up to `fullSizeDistance`, shrinking with distance down to `minScale`,
// fading out from `fadeDistance` to `maxDistance`, hidden beyond that, behind the camera or off screen.
// The screen turns a label with every object above it, so at its first frame the card leaves the icon's
// tree (after the icon's set-up has filled it) and stands as a root of the scene; it goes with the icon.
//   card               the object moved, by path from the icon's root (left out: the first child)
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace redline {

class EventIconCard : public rl::Component {
 public:
  float height = 6;             // m above the icon's origin
  float fullSizeDistance = 30;  // m
  float minScale = 0.45f;
  float fadeDistance = 110;                 // m
  float maxDistance = 150;                  // m
  static constexpr float kEdgeMargin = 60;  // reference pixels the card's middle keeps from the top and bottom
  rl::Ref<rl::GameObject> card;

  // Where the card should stand for a camera at `view` x `projection` on a screen of the reference
  // size `screen` (reference pixels, y down), or false when it should not show. `scale` and `alpha`
  // come with it.
  struct Placement {
    rl::Vec2 point{0};
    float scale = 1, alpha = 1, distance = 0;
  };
  bool Place(const rl::Vec3& cameraPosition, const rl::Mat4& viewProjection, const rl::Vec2& screen,
             Placement& out) const;

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Show(bool show);
};

}  // namespace redline
