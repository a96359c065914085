#include "core/car_parts.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates.h"
#include "platform/render/mesh_renderer.h"

namespace redline {

namespace {
void ReadObject(const nlohmann::json& d, rl::TemplateContext& ctx, const rl::GameObject& owner, const char* key,
                rl::Ref<rl::GameObject>& out) {
  if (auto it = d.find(key); it != d.end()) out = ctx.ObjectAt(*it, owner, key);
}
void SetLayerRecursive(rl::GameObject* o, int layer) {
  o->SetLayer(layer);
  for (auto& c : o->children()) SetLayerRecursive(c.get(), layer);
}
}  // namespace

void PartKeeperSimple::Load(const nlohmann::json& d, rl::TemplateContext& ctx) {
  ReadObject(d, ctx, *gameObject(), "partsParentPosition", partsParentPosition);
  ReadObject(d, ctx, *gameObject(), "roofScoopPosition", roofScoopPosition);
  if (auto it = d.find("wheelPositions"); it != d.end()) {
    if (!it->is_array() || it->size() != 4) {
      ctx.Error(*gameObject(), "wheelPositions", "expected four wheel anchors: FL, FR, RL, RR");
    } else {
      for (size_t i = 0; i < 4; ++i) wheelPositions[i] = ctx.ObjectAt((*it)[i], *gameObject(), "wheelPositions");
    }
  }
}

void LensFlaresArray::Load(const nlohmann::json& d, rl::TemplateContext& ctx) {
  ReadObject(d, ctx, *gameObject(), "brakelights", brakelights);
  ReadObject(d, ctx, *gameObject(), "headlights", headlights);
  ReadObject(d, ctx, *gameObject(), "reverselights", reverselights);
  ReadObject(d, ctx, *gameObject(), "indicators", indicators);
  ReadObject(d, ctx, *gameObject(), "backlights", backlights);
}

void LayerEditor::EditLayers() { SetLayerRecursive(gameObject(), layerNo); }
void LayerEditor::Awake() {
  if (!callManually && !useStart) EditLayers();
}
void LayerEditor::Start() {
  if (!callManually && useStart) EditLayers();
}
void LayerEditor::Load(const nlohmann::json& d, rl::TemplateContext&) {
  layerNo = d.value("layerNo", layerNo);
  callManually = d.value("callManually", callManually);
  useStart = d.value("useStart", useStart);
}

void MeshShadowEditor::EditRenderers() {
  std::vector<rl::MeshRenderer*> renderers;
  gameObject()->GetComponentsInChildren(renderers, /*includeInactive=*/true);
  for (auto* r : renderers) {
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
void MeshShadowEditor::Load(const nlohmann::json& d, rl::TemplateContext&) {
  editCastingShadows = d.value("editCastingShadows", editCastingShadows);
  castShadows = d.value("castShadows", castShadows);
  editReceivingShadows = d.value("editReceivingShadows", editReceivingShadows);
  receiveShadows = d.value("receiveShadows", receiveShadows);
  useStart = d.value("useStart", useStart);
  callManually = d.value("callManually", callManually);
}

}  // namespace redline
