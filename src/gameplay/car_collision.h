// car_collision.h — the player's car meeting the map: its ground state (on its wheels,
// airborne, hit something while airborne) and the reaction to every trigger it enters or
// leaves, by the trigger's tag, all sent to the map's MenuController.
//
// Ground state, every physics step: all four wheels touching sets `grounded` (and
// `firstTimeGrounded`, clears `touched` and the controller's restart and reset flags); no wheel
// touching records the take-off point, clears `grounded` and stops the car's spin. While some
// but not all wheels touch nothing changes.
#pragma once
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Template;
}

namespace redline {

class MenuController;

class CarCollision : public rl::Component {
 public:
  rl::Ref<MenuController> menuController;  // set by the map controller at start
  bool grounded = false;
  bool firstTimeGrounded = false;
  bool touched = false;
  rl::Ref<rl::GameObject> boosterObject;
  rl::Ref<rl::GameObject> g;  // the object made by the last box or prop reaction

  // Tags of the other collider that the car reacts to, in the order they are tested.
  static constexpr const char* kEnterTags[] = {"eventInfoTrigger",
                                               "interactiveTrigger",
                                               "destructibleProp",
                                               "pointbox",
                                               "antibox",
                                               "ShopTrigger",
                                               "event",
                                               "speedCamera",
                                               "jumpx",
                                               "checkpoint",
                                               "speedBoost",
                                               "tnt",
                                               "bigTnt",
                                               "restartZone",
                                               "cash",
                                               "item",
                                               "diamond",
                                               "detailArea",
                                               "lockedMap"};

  void OnTriggerEnter(const rl::Contact& other) override;
  void OnTriggerExit(const rl::Contact& other) override;
  void OnCollisionEnter(const rl::Contact& other) override;

 protected:
  void FixedUpdate() override;

 private:
  MenuController* Menu() const;
  void BoxBurst(rl::GameObject* box, const char* templatePath);
  void Explosion(rl::GameObject* explosive, float force);
  void RestartZoneEntered(rl::GameObject* zone);
  // +1 on enter, -1 on exit of one of the car's colliders; the count inside after the change.
  int CountContact(rl::GameObject* trigger, int change);

  struct Inside {
    rl::Ref<rl::GameObject> trigger;
    int count = 0;
  };
  std::vector<Inside> inside_;
};

}  // namespace redline
