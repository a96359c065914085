/*
 * Merges the world bounds of a map's renderers into one box and rings such a box with four
 * colliders. PlayableArea yields nothing when it finds no extent, so its result needs checking
 * before Build, which uses the box as given.
 */
#include "gameplay/map_boundary.h"

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace redline {

std::optional<rl::Bounds> MapBoundary::PlayableArea(const rl::GameObject& map) {
  const rl::GameObject* ground = map.FindChild("Ground");
  std::vector<rl::MeshRenderer*> renderers;
  (ground ? *ground : map).GetComponentsInChildren(renderers);
  rl::Bounds area;
  for (const rl::MeshRenderer* r : renderers) area.Encapsulate(r->worldBounds());
  if (area.empty()) return std::nullopt;
  return area;
}

rl::GameObject* MapBoundary::Build(rl::Scene& scene, const rl::Bounds& area) {
  rl::GameObject* root = scene.CreateObject("MapBoundary");
  const rl::Vec3 c = area.center(), size = area.size();
  // Half the height above the lowest point puts each wall's foot exactly there: with min.y = -2
  // the centre is 13 and the wall spans -2 to 28. Ground that rises inside the area leaves less
  // wall above it.
  const float y = area.min.y + kHeight / 2;
  const float t = kThickness;
  struct Wall {
    const char* name;
    rl::Vec3 centre, size;
  };
  // Inner faces on the area's edges; the long walls run past the corners to close them.
  const Wall walls[] = {
      {"North", {c.x, y, area.max.z + t / 2}, {size.x + 2 * t, kHeight, t}},
      {"South", {c.x, y, area.min.z - t / 2}, {size.x + 2 * t, kHeight, t}},
      {"East", {area.max.x + t / 2, y, c.z}, {t, kHeight, size.z}},
      {"West", {area.min.x - t / 2, y, c.z}, {t, kHeight, size.z}},
  };
  for (const Wall& w : walls) {
    rl::GameObject* o = scene.CreateObject(std::string("MapBoundary") + w.name, root);
    o->transform().SetPosition(w.centre);
    o->AddComponent<rl::BoxCollider>()->SetSize(w.size);
  }
  return root;
}

}  // namespace redline
