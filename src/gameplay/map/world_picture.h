// world_picture.h — the top-down picture of a map that the full map screen and the minimap
// show, painted by the game from the map's own content when first needed.
//
// The map templates (JSON under content/) hold their scenery as StaticGeometry lists: flat
// quads (ground, roads, markings), boxes (buildings, walls, kerbs), wedges (ramps) and tree
// crowns. Seen from above each is a filled rectangle or an ellipse of its own colour; the
// picture paints them from the lowest top to the highest, so a roof covers the pavement
// under it. Glow pieces (lamp light) are left out. North (+z) is up in the picture: pixel rows
// run bottom to top as the world's z grows, as the Texture's rows do.
//
// Zones: the objects the world controller switches (cityParent, airportParent, portParent,
// the off-road template) name their zone; each gets a label at the middle of its ground.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace rl {
class Resources;
class Texture;
}  // namespace rl

namespace redline {

struct WorldZoneLabel {
  std::string name;    // "CITY", "AIRPORT", "PORT", "OFF-ROAD"
  rl::Vec2 centre{0};  // world x, z (metres)
};

class WorldPicture {
 public:
  // The resource path the picture's texture is put under, so sprites can show it.
  static constexpr const char* kSpriteName = "MapTextures/FreeroamWorld";
  static constexpr float kMetresPerPixel = 2;

  // Paints the scenery of the templates at `paths` (resource paths of JSON templates) at
  // `metresPerPixel`. Templates that are missing are skipped; null when none has scenery.
  static std::shared_ptr<WorldPicture> Build(rl::Resources& resources, const std::vector<std::string>& paths,
                                             float metresPerPixel = kMetresPerPixel);
  // The Freeroam world (the map and its off-road area), painted once a process and kept; put
  // into `resources` under kSpriteName each time it is asked for.
  static std::shared_ptr<WorldPicture> Freeroam(rl::Resources& resources);

  std::shared_ptr<rl::Texture> texture;
  float metresPerPixel = kMetresPerPixel;
  rl::Vec2 min{0}, max{0};  // world x, z covered (metres)
  std::vector<WorldZoneLabel> zones;
  size_t pieces = 0;   // scenery pieces painted
  double buildMs = 0;  // how long painting took

  // A world point (x, z) as picture fractions: u east 0..1, v north 0..1.
  rl::Vec2 ToUv(float x, float z) const;
  rl::Vec2 size() const { return max - min; }  // metres
};

}  // namespace redline
