/*
 * Loads the anchors, flare groups and editor settings of car templates, and applies the two
 * editors to the objects below them. An editor runs by itself in Awake or in Start, as useStart
 * chooses, or waits for a direct call when callManually is set. The car build uses such direct
 * calls, because wheels and shadows are attached after the template is created.
 */
#include "core/car_parts.h"

#include "platform/engine/field_reader.h"
#include "platform/render/mesh_renderer.h"

namespace redline {

namespace {
void SetLayerRecursive(rl::GameObject* o, int layer) {
  o->SetLayer(layer);
  // Reaches every depth below the object, but just the children that exist at the time of the
  // call.
  for (auto& c : o->children()) SetLayerRecursive(c.get(), layer);
}
}  // namespace

void PartKeeperSimple::Load(const nlohmann::json& d, rl::TemplateContext& ctx) {
  rl::FieldReader r(d, ctx, *gameObject());
  partsParentPosition = r.Object("partsParentPosition");
  roofScoopPosition = r.Object("roofScoopPosition");
  std::vector<rl::GameObject*> wheels;  // FL, FR, RL, RR
  // Four anchors are asked for, and the array is filled only if the read succeeds; otherwise the
  // entries stay empty and InstantiateWheels reports the first one.
  if (r.Objects("wheelPositions", wheels, 4))
    for (size_t i = 0; i < 4; ++i) wheelPositions[i] = wheels[i];
}

void LensFlaresArray::Load(const nlohmann::json& d, rl::TemplateContext& ctx) {
  rl::FieldReader r(d, ctx, *gameObject());
  brakelights = r.Object("brakelights");
  headlights = r.Object("headlights");
  reverselights = r.Object("reverselights");
  indicators = r.Object("indicators");
  backlights = r.Object("backlights");
}

void LayerEditor::EditLayers() { SetLayerRecursive(gameObject(), layerNo); }
void LayerEditor::Awake() {
  if (!callManually && !useStart) EditLayers();
}
void LayerEditor::Start() {
  if (!callManually && useStart) EditLayers();
}
void LayerEditor::Load(const nlohmann::json& d, rl::TemplateContext& ctx) {
  rl::FieldReader r(d, ctx, *gameObject());
  r.Int("layerNo", layerNo, 0, 31);
  r.Bool("callManually", callManually);
  r.Bool("useStart", useStart);
}

void MeshShadowEditor::EditRenderers() {
  std::vector<rl::MeshRenderer*> renderers;
  gameObject()->GetComponentsInChildren(renderers, /*includeInactive=*/true);
  for (auto* r : renderers) {
    // Without its edit flag, a renderer keeps the setting from its own template.
    if (editCastingShadows) r->castShadows = castShadows;
    if (editReceivingShadows) r->receiveShadows = receiveShadows;
  }
}
void MeshShadowEditor::Awake() {
  if (!callManually && !useStart) EditRenderers();
}
void MeshShadowEditor::Start() {
  if (!callManually && useStart) EditRenderers();
}
void MeshShadowEditor::Load(const nlohmann::json& d, rl::TemplateContext& ctx) {
  rl::FieldReader r(d, ctx, *gameObject());
  r.Bool("editCastingShadows", editCastingShadows);
  r.Bool("castShadows", castShadows);
  r.Bool("editReceivingShadows", editReceivingShadows);
  r.Bool("receiveShadows", receiveShadows);
  r.Bool("useStart", useStart);
  r.Bool("callManually", callManually);
}

}  // namespace redline
