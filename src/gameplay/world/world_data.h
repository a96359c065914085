// world_data.h — the data components that world objects carry for the car's trigger handler:
// what a trigger of each tag hands on when the car drives into it. None of them acts by itself.
//
//   InteractiveTrigger     (tag "interactiveTrigger")  operations to run by name on enter and exit
//   RestartCarPositions    (tag "restartZone")         where the zone may put the car back
//   DestructibleProp       (tag "destructibleProp")    the broken version it bursts into
//   LockedMapKeeper        (tag "lockedMap")           the name shown at a closed part of the world
//   SpeedCameraKeeper      (tag "speedCamera")         the speed a camera asks for (km/h)
//   ShopTriggerProperties  (tag "ShopTrigger")         marks a shop entrance; the object's name is the shop's scene
//   ShopEnterKeeper        the references of a shop entrance panel
// ItemProperties and DiamondProperties (pick-ups that remember being collected) and
// EventProperties (the event record) have files of their own.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Template;
class Label;
class Button;
}  // namespace rl

namespace redline {

class InteractiveTrigger : public rl::Component {
 public:
  std::string voidEnterName, voidExitName;

  // Runs the enter or exit operation by name on the scene's controllers (MenuController,
  // GamePlayManager). An empty name does nothing; an unknown one does nothing and is logged.
  // Returns whether an operation ran.
  bool Fire(bool entering);

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

class RestartCarPositions : public rl::Component {
 public:
  std::vector<rl::Ref<rl::GameObject>> restartPositions;

  // The position nearest to `point`; on equal distances the first listed. Null when empty.
  rl::GameObject* Nearest(const rl::Vec3& point) const;

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

class DestructibleProp : public rl::Component {
 public:
  std::shared_ptr<rl::Template> objectToInstantiate;
  int bountyPower = 0;  // carried by the content; has no effect

  // Puts the broken version where the prop stands (its pose and local scale) and destroys the
  // prop. Returns the broken object (null when the template is missing).
  rl::GameObject* Burst();

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

class LockedMapKeeper : public rl::Component {
 public:
  std::string mapName;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

class SpeedCameraKeeper : public rl::Component {
 public:
  float requiredSpeed = 0;  // km/h
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

class ShopTriggerProperties : public rl::Component {};

class ShopEnterKeeper : public rl::Component {
 public:
  rl::Ref<rl::GameObject> button, title, shopIcon, descriptionLabel;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
