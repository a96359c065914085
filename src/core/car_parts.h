// car_parts.h — small data components on car templates: where the body parts and wheels sit,
// and the five light-flare groups.
#pragma once
#include <array>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

// Anchors of a car's body: the parent of body parts, lens pivots and camera positions, the four
// wheel anchors (front-left, front-right, rear-left, rear-right) and the roof scoop's place.
class PartKeeperSimple : public rl::Component {
 public:
  rl::Ref<rl::GameObject> partsParentPosition;
  std::array<rl::Ref<rl::GameObject>, 4> wheelPositions{};
  rl::Ref<rl::GameObject> roofScoopPosition;

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

// The car's light-flare groups.
class LensFlaresArray : public rl::Component {
 public:
  rl::Ref<rl::GameObject> brakelights, headlights, reverselights, indicators, backlights;

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

// Moves its object and every child to one layer (layerNo). Without callManually it does so when
// its object is created (or, with useStart, just before its first frame).
class LayerEditor : public rl::Component {
 public:
  int layerNo = 0;
  bool callManually = false;
  bool useStart = false;
  void EditLayers();
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
  void Start() override;
};

// Sets shadow casting and receiving on every mesh renderer below it, each only when its edit
// flag is set; runs by itself like LayerEditor.
class MeshShadowEditor : public rl::Component {
 public:
  bool editCastingShadows = false, castShadows = true;
  bool editReceivingShadows = false, receiveShadows = true;
  bool useStart = false, callManually = false;
  void EditRenderers();
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace redline
