// map_cards.h — the maps menu's cards: what a card knows of its map (MapKeeper), the press on
// a card (MapButton) and the scaling that makes the centred card the large one
// (MapParentSizeSetter).
//
// A map is a template under "MapObjects/" whose name is the map id; its MapKeeper gives the
// title, the price in cash and the scene it opens:
//   {"type": "MapKeeper", "mapTitle": "FREEROAM", "mapPrice": 0, "mapSceneName": "Freeroam",
//    "trafficMode": false}
// ("trafficMode": the map opens with the city's traffic on).
// The circuit race's card (scene "RaceTrack") shows the current car's best lap and best finish
// there instead of the best score and the total drift.
#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Label;
class Sprite;
}  // namespace rl

namespace redline {

class MainGarageManager;

// The map every player has: the Freeroam world, also what DRIVE opens.
inline constexpr const char* kFreeMapID = "010";

class MapKeeper : public rl::Component {
 public:
  std::string mapID, mapTitle;
  int mapPrice = 0;
  std::string mapSceneName;
  bool trafficMode = false;
  // The card's widgets (set when the card is made).
  rl::Ref<rl::Sprite> mapTexture;
  rl::Ref<rl::GameObject> lockedParent, unlockedParent;
  rl::Ref<rl::Label> titleLabel, bestScoreLabel, carBestLabel, totalDriftLabel, totalDriftKMLabel, costLabel;
  rl::Ref<rl::Label> bestScoreCaption, totalDriftCaption;
  bool unlocked = false;

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

// On each card: a press on the centred card asks to unlock its map; a press on another card
// does nothing.
class MapButton : public rl::Component {
 public:
  MapButton();
  MainGarageManager* mgm = nullptr;
  void OnClick();
};

// On the scroll view: every frame each card is scaled by its distance from the view's centre,
// the largest becomes the centred card, the start button follows whether that map is unlocked
// and the arrows follow where it is in the list.
class MapParentSizeSetter : public rl::Component {
 public:
  MainGarageManager* mgm = nullptr;
  // Working values of the last frame: the card looked at, the largest scale, its index.
  int i = 0;
  float p = 0;
  int n = 0;

  // The scale of a card whose centre lies `offset` map units (1.35 between cards) beside the
  // view's centre: 1 / clamp((|offset| + 1) / 1.25, 1, 1.8).
  static float ScaleAt(float offset);
  // Reference pixels between two cards' centres.
  static constexpr float kCardSpacing = 440;

 protected:
  void Update() override;
};

}  // namespace redline
