// world_effects.h — small components of the map's objects.
//
//   DistanceDisableObject  objectToDisable is active exactly while the gameplay camera is nearer
//                          than `distance` (m), checked every frame
//   propcollision          whatever tagged "prop" hits its object gets a rigid body and falls
//   bomsphere              destroys its object 0.5 s (game time) after its first frame
//   SpeedBooster           pushes carRigidbody along its own forward axis with 50000 N every
//                          physics step, for as long as it exists
//   ShopIconSpawner        when created, puts "Misc/" + iconNameToSpawn at its own position,
//                          unturned, as its child
#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Rigidbody;
}

namespace redline {

class DistanceDisableObject : public rl::Component {
 public:
  float distance = 100;
  rl::Ref<rl::GameObject> objectToDisable;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Update() override;
};

class propcollision : public rl::Component {
 public:
  void OnCollisionEnter(const rl::Contact& other) override;
};

class bomsphere : public rl::Component {
 protected:
  void Start() override;

 private:
  rl::Sequence DestroySoon();
};

class SpeedBooster : public rl::Component {
 public:
  static constexpr float kForce = 50000;  // N
  rl::Ref<rl::Rigidbody> carRigidbody;

 protected:
  void FixedUpdate() override;
};

class ShopIconSpawner : public rl::Component {
 public:
  std::string iconNameToSpawn;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
};

}  // namespace redline
