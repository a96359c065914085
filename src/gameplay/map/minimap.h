// minimap.h — the driving HUD's minimap: a round window on the world picture around the car,
// turned with the car (its nose always up), the event cursors near by, and the route's target
// at the window's edge when it lies beyond it.
//
// The picture in the window is composed on the CPU into a small texture (kPixels square) from
// the WorldPicture, and only when the car moved or turned enough to change it. The setting
// "MiniMapHidden" (player int, 1 = hidden) hides it; ToggleMiniMap flips it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "save/save_keys.h"

namespace rl {
class Label;
class Sprite;
class Texture;
}  // namespace rl

namespace redline {

class EventProperties;
class WorldPicture;

class MiniMap : public rl::Component {
 public:
  static constexpr const char* kSpriteName = "MapTextures/MiniMap";
  static constexpr std::string_view kHiddenKey = keys::kMiniMapHidden;
  static constexpr int kPixels = 144;  // the texture's side
  static constexpr float kSize = 180;  // the window's side, reference pixels
  static constexpr int kCursorPool = 24;

  float radiusMetres = 200;  // from the centre to the window's edge
  rl::Ref<rl::Sprite> picture;
  rl::Ref<rl::GameObject> root;           // the window (hidden with the setting)
  rl::Ref<rl::GameObject> cursorsParent;  // centred on the window
  rl::Ref<rl::GameObject> routeMarker;
  rl::Ref<rl::Label> settingLabel;  // the pause settings' caption ("MINIMAP ON"/"OFF")
  std::vector<rl::Ref<rl::GameObject>> cursorPool;

  bool hidden() const;
  void ToggleMiniMap();
  // Composes the window now (the frame loop does it when the car moved or turned).
  void Compose(rl::Vec2 carXZ, rl::Vec2 forwardXZ);
  // A world point (x, z) in the window, reference pixels from its centre (y down), as the car
  // at `carXZ` facing `forwardXZ` sees it.
  rl::Vec2 ToWindow(rl::Vec2 world, rl::Vec2 carXZ, rl::Vec2 forwardXZ) const;
  const std::shared_ptr<rl::Texture>& texture() const { return texture_; }
  int composedCount() const { return composed_; }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void ApplySetting();
  void PlaceCursors(rl::Vec2 car, rl::Vec2 forward);

  std::shared_ptr<WorldPicture> world_;
  std::shared_ptr<rl::Texture> texture_;
  rl::Vec2 lastCar_{1e9f}, lastForward_{0};
  int composed_ = 0;
  double nextCursorRefresh_ = 0;
  std::vector<rl::Ref<EventProperties>> markers_;  // the placed markers' records
};

}  // namespace redline
