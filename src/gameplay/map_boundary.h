// map_boundary.h — the edge of a map: walls nobody sees around the ground the car can drive
// on, so that no car leaves the map onto nothing.
//
// The playable area is the ground's extent: the world bounds of the renderers of the map's
// "Ground" object, or of the whole map where it has none. The boundary is four static boxes
// standing just outside that area, kHeight tall and kThickness thick, under one object
// "MapBoundary".
#pragma once
#include <optional>

#include "platform/render/bounds.h"

namespace rl {
class GameObject;
class Scene;
}  // namespace rl

namespace redline {

struct MapBoundary {
  static constexpr float kHeight = 30;    // m above the lowest ground: no ramp jump clears it
  static constexpr float kThickness = 4;  // m

  // The area the map's ground covers (world space), or nothing for a map with no renderers.
  static std::optional<rl::Bounds> PlayableArea(const rl::GameObject& map);
  // The four walls around `area`, as children of a new "MapBoundary" object in `scene`.
  static rl::GameObject* Build(rl::Scene& scene, const rl::Bounds& area);
};

}  // namespace redline
