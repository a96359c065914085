// minimap.cpp — composing the minimap and placing its cursors.
// Sections: setting · composing · cursors · the frame
#include "gameplay/map/minimap.h"

#include <cmath>

#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "gameplay/map/map_screen.h"
#include "gameplay/map/world_picture.h"
#include "gameplay/menu_keys.h"
#include "gameplay/world/event_properties.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/render/texture.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace redline {

namespace {

// Draws a round, car-centred view of the world picture into a texture and lays marker widgets over
// it. Awake makes the texture, Start publishes it under its sprite name and applies the saved
// setting, and LateUpdate drives the rest. Compose samples the picture again only past a movement
// or turning threshold, while PlaceCursors runs on each frame the window shows. ToWindow and
// Compose must keep the same radius and the same right and forward axes, or the cursors drift off
// the picture.
rl::Color KindColor(const std::string& type) {
  if (type == "TimeTrial") return {0.2f, 0.8f, 1, 1};
  if (type == "Parkour") return {0.35f, 0.95f, 0.4f, 1};
  if (type == "StreetShow") return {1, 0.35f, 0.8f, 1};
  if (type == "DriftExtreme") return {1, 0.55f, 0.1f, 1};
  if (type == "JumpX") return {1, 0.9f, 0.2f, 1};
  if (type == "SpeedCamera") return {1, 0.25f, 0.2f, 1};
  return {0.45f, 1, 0.45f, 1};  // free money
}

rl::Vec2 Flat(const rl::Vec3& v) { return {v.x, v.z}; }

}  // namespace

// ---- Setting ---------------------------------------------------------------------------------

bool MiniMap::hidden() const { return SaveData::GetInt(PlayerKey(kHiddenKey)) == 1; }

void MiniMap::ToggleMiniMap() {
  SaveData::SetInt(PlayerKey(kHiddenKey), hidden() ? 0 : 1);
  ApplySetting();
}

// Start runs this too, so window and caption match the saved setting from the beginning.
// LateUpdate skips a hidden window, so the picture may be stale on return; the far-off lastCar_
// beats the movement threshold.
void MiniMap::ApplySetting() {
  const bool hide = hidden();
  SetActive(root, !hide);
  SetText(settingLabel, hide ? "MINIMAP OFF" : "MINIMAP ON");
  lastCar_ = rl::Vec2(1e9f);  // composed again when shown
}

void MiniMap::Awake() {
  gameObject()->scene()->RegisterController(this);
  // The settings button names its method by this string, so the two must match.
  ExposeAll(this, {
                      {"ToggleMiniMap", &MiniMap::ToggleMiniMap},
                  });
  texture_ = std::make_shared<rl::Texture>(kPixels, kPixels, rl::Color::Clear());
  texture_->SetName(kSpriteName);
  texture_->wrapMode = rl::WrapMode::Clamp;
  texture_->mipmaps = false;
}

void MiniMap::Start() {
  engine().resources().Put<rl::Texture>(kSpriteName, texture_);
  if (rl::Sprite* s = picture.get()) s->SetSpriteName(kSpriteName);
  ApplySetting();
}

// ---- Composing -------------------------------------------------------------------------------

rl::Vec2 MiniMap::ToWindow(rl::Vec2 world, rl::Vec2 car, rl::Vec2 forward) const {
  // The heading turned a quarter to the right: facing (0, 1) gives (1, 0).
  const rl::Vec2 right{forward.y, -forward.x};
  const rl::Vec2 d = world - car;
  const float scale = (kSize * 0.5f) / radiusMetres;
  // Expects forward to have length 1. With the defaults the scale is 90 / 200 = 0.45, so a point
  // 100 m ahead lands at (0, -45).
  return {glm::dot(d, right) * scale, -glm::dot(d, forward) * scale};
}

void MiniMap::Compose(rl::Vec2 car, rl::Vec2 forward) {
  if (!world_) world_ = WorldPicture::Freeroam(engine().resources());
  if (!world_ || !world_->texture) return;
  const rl::Texture& src = *world_->texture;
  const std::vector<uint8_t>& from = src.pixels();
  std::vector<uint8_t>& to = texture_->mutablePixels();
  const int sw = src.width(), sh = src.height();
  const float metres = 2 * radiusMetres / kPixels;  // a window pixel, metres
  const float toSource = 1 / world_->metresPerPixel;
  const rl::Vec2 right{forward.y, -forward.x};
  // Source pixels per window pixel along the window's x and y, and the source point of the
  // window's bottom-left pixel centre: each row is a straight walk through the picture.
  const rl::Vec2 stepX = right * metres * toSource, stepY = forward * metres * toSource;
  const float half = kPixels * 0.5f;
  // For 144 pixels the first centre lies -71.5 steps from the car on both axes. Rows then run from
  // behind the car to ahead of it.
  const rl::Vec2 origin = (car - world_->min) * toSource + stepX * (0.5f - half) + stepY * (0.5f - half);
  // Squared radii spare a square root per pixel: the picture reaches 70.5 pixels out, the rim 72,
  // and the corners beyond stay clear.
  const float inner = (half - 1.5f) * (half - 1.5f), outer = half * half;
  for (int j = 0; j < kPixels; ++j) {
    const float dy = float(j) + 0.5f - half;
    rl::Vec2 at = origin + stepY * float(j);
    uint8_t* d = &to[size_t(j) * kPixels * 4];
    // Stepping in the loop header keeps the source point and the output pointer in line with i
    // when a branch continues.
    for (int i = 0; i < kPixels; ++i, at += stepX, d += 4) {
      const float dx = float(i) + 0.5f - half;
      const float r2 = dx * dx + dy * dy;
      if (r2 > outer) {
        d[0] = d[1] = d[2] = d[3] = 0;
        continue;
      }
      if (r2 > inner) {  // the rim
        d[0] = 20, d[1] = 22, d[2] = 28, d[3] = 235;
        continue;
      }
      const int x = int(at.x), y = int(at.y);
      // int() cuts towards zero, so -0.4 would pass as column 0; testing the point itself catches
      // that before the read below.
      if (at.x < 0 || at.y < 0 || x >= sw || y >= sh) {
        d[0] = 30, d[1] = 40, d[2] = 28, d[3] = 220;
        continue;
      }
      const uint8_t* s = &from[(size_t(y) * sw + x) * 4];
      d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 230;
    }
  }
  texture_->Apply();
  ++composed_;
}

// ---- Cursors ---------------------------------------------------------------------------------

void MiniMap::PlaceCursors(rl::Vec2 car, rl::Vec2 forward) {
  const double now = engine().time().realtimeSinceStartup;
  // The marker tree is searched only twice a second, on real time. In between, a destroyed
  // record's ref reads as null and is skipped below.
  if (now >= nextCursorRefresh_) {
    nextCursorRefresh_ = now + 0.5;
    markers_.clear();
    std::vector<EventProperties*> records;
    if (rl::GameObject* markers = TheManager::scene.currentEventParent.get()) markers->GetComponentsInChildren(records);
    for (EventProperties* e : records) markers_.emplace_back(e);
  }
  // 80 reference pixels, so a 14-pixel cursor at the limit still lies wholly inside the window.
  const float edge = kSize * 0.5f - 10;
  size_t used = 0;
  for (auto& ref : markers_) {
    EventProperties* e = ref.get();
    if (!e || used >= cursorPool.size()) continue;
    const rl::Vec2 at = ToWindow(Flat(e->gameObject()->transform().position()), car, forward);
    if (glm::length(at) > edge) {
      e->cursorForMiniMap = nullptr;
      continue;
    }
    if (rl::GameObject* c = cursorPool[used++].get()) {
      c->transform().SetLocalPosition({at.x, at.y, 0});
      if (auto* s = c->GetComponent<rl::Sprite>()) s->SetColor(KindColor(e->eventType));
      c->SetActive(true);
      e->cursorForMiniMap = c;
    }
  }
  // Pool widgets left over from a frame with more markers would otherwise stay on screen.
  for (size_t i = used; i < cursorPool.size(); ++i) SetActive(cursorPool[i], false);

  // The route's target: where it is, or on the edge in its direction.
  rl::GameObject* target = MapScreen::Instance ? MapScreen::Instance->routeTarget() : nullptr;
  if (rl::GameObject* marker = routeMarker.get()) {
    if (!target) {
      marker->SetActive(false);
    } else {
      rl::Vec2 at = ToWindow(Flat(target->transform().position()), car, forward);
      const float length = glm::length(at);
      // A target 400 m ahead maps to (0, -180) and is pulled back to (0, -80).
      if (length > edge) at *= edge / length;
      marker->transform().SetLocalPosition({at.x, at.y, 0});
      marker->SetActive(true);
    }
  }
}

// ---- The frame -------------------------------------------------------------------------------

void MiniMap::LateUpdate() {
  const rl::GameObject* window = root.get();
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!car || !window || !window->activeInHierarchy()) return;
  const rl::Vec2 at = Flat(car->transform().position());
  rl::Vec2 forward = Flat(car->transform().forward());
  const float length = glm::length(forward);
  // Dropping the height shortens a pitched car's heading, which would shrink distances in
  // ToWindow. A car pointing almost straight up or down has no usable heading and falls back to
  // +z.
  forward = length > 1e-4f ? forward / length : rl::Vec2(0, 1);
  // Composed again only when the picture would change: half a window pixel of movement, or a
  // turn that moves the rim by as much.
  const float moved = glm::length(at - lastCar_);
  const float turned = 1 - glm::dot(forward, lastForward_);
  // At 200 m that is about 1.39 m of travel, or a turn of about 0.36 degrees.
  if (moved > radiusMetres / kPixels || turned > 2e-5f) {
    Compose(at, forward);
    // Stored only after composing, so slow movement adds up over frames until it passes the
    // threshold.
    lastCar_ = at;
    lastForward_ = forward;
  }
  PlaceCursors(at, forward);
}

}  // namespace redline
