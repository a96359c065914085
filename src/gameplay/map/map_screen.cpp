// map_screen.cpp — the full map screen.
// Sections: kinds · opening and closing · cursors · layout, pan and zoom · the route
#include "gameplay/map/map_screen.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/screen_builder.h"
#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "gameplay/map/challenge_map_info_button.h"
#include "gameplay/map/cursor_properties.h"
#include "gameplay/map/map_popup.h"
#include "gameplay/map/nav_arrow.h"
#include "gameplay/map/shop_map_info_button.h"
#include "gameplay/map/world_picture.h"
#include "gameplay/menu_controller.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/shop_trigger_properties.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

// Lays cursors and zone names over the freeroam picture and runs panning, zooming, selection and
// the route. Opening pauses the game, loads the picture, rebuilds the cursors, centres on the car
// and lays everything out before showing it. placed_ pairs each cursor or label with its world
// position, and Layout turns these into positions on the picture, so a change of pan or zoom has
// to end there. A selection counts only while the event popup is showing, and SetRoute reads it
// before closing the map.
MapScreen* MapScreen::Instance = nullptr;

// ---- Kinds -----------------------------------------------------------------------------------

namespace {

// type must equal EventProperties::eventType exactly. A record whose type is neither listed nor
// FreeMoney gets no cursor.
struct Kind {
  const char* type;
  const char* title;  // the cursor's name, before the event's number
  const char* badge;  // the badge's caption
  rl::Color color;
};

constexpr Kind kKinds[] = {
    {"TimeTrial", "TIME TRIAL", "TT", {0.2f, 0.8f, 1, 1}}, {"Parkour", "PARKOUR", "PK", {0.35f, 0.95f, 0.4f, 1}},
    {"StreetShow", "STREET-X", "SX", {1, 0.35f, 0.8f, 1}}, {"DriftExtreme", "DRIFT-X", "DX", {1, 0.55f, 0.1f, 1}},
    {"JumpX", "JUMP-X", "JX", {1, 0.9f, 0.2f, 1}},         {"SpeedCamera", "SPEED CAMERA", "SC", {1, 0.25f, 0.2f, 1}},
};
// RefreshCursors looks for an event in these folders only, so a new level folder needs this raised
// before it adds a heat bar.
constexpr int kLevels = 6;  // level folders 0..5 of "Events/EventStarters/"

const Kind* KindOf(const std::string& type) {
  for (const Kind& k : kKinds)
    if (type == k.type) return &k;
  return nullptr;
}

// Accepts digits only: a sign, space or letter gives 0, as does an empty string. The limit is
// tested after each digit, so n is at most 100000 before the next one and cannot overflow.
int EventNumber(const std::string& eventNo) {
  int n = 0;
  for (char ch : eventNo) {
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
    if (n > 100000) return 0;
  }
  return n;
}

// Drops the height: the result's y is world z, which ToContent takes as its second argument.
rl::Vec2 Ground(const rl::GameObject& o) {
  const rl::Vec3 p = o.transform().position();
  return {p.x, p.z};
}

}  // namespace

void MapScreen::Awake() {
  // The first screen keeps Instance; a later one leaves it alone, and OnDestroy clears it only for
  // its holder.
  if (!Instance) Instance = this;
  gameObject()->scene()->RegisterController(this);
  ExposeAll(this, {
                      {"OpenMap", &MapScreen::OpenMap},
                      {"OpenMapFromPause", &MapScreen::OpenMapFromPause},
                      {"CloseMap", &MapScreen::CloseMap},
                      {"ToggleMap", &MapScreen::ToggleMap},
                      {"MapZoomIn", &MapScreen::MapZoomIn},
                      {"MapZoomOut", &MapScreen::MapZoomOut},
                      {"MapSelectCentre", &MapScreen::MapSelectCentre},
                      {"SetRoute", &MapScreen::SetRoute},
                      {"ClearRoute", &MapScreen::ClearRoute},
                      {"CloseMapPopup", &MapScreen::CloseMapPopup},
                  });
}

void MapScreen::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// ---- Opening and closing ---------------------------------------------------------------------

bool MapScreen::IsOpen() const {
  const rl::GameObject* p = ui.mapParent.get();
  return p && p->activeSelf();
}

void MapScreen::OpenMap() { Open(false); }
void MapScreen::OpenMapFromPause() { Open(true); }

void MapScreen::ToggleMap() {
  if (IsOpen()) CloseMap();
  else OpenMap();
}

// Has to run before Open works out the pan, because ToContent gives zero without a picture. A
// picture that failed to load is tried again at the next opening, and the labels are built only
// while their parent is empty.
void MapScreen::Prepare() {
  if (!picture_) picture_ = WorldPicture::Freeroam(engine().resources());
  if (!picture_) return;
  if (rl::Sprite* s = ui.mapPicture.get()) s->SetSpriteName(WorldPicture::kSpriteName);
  // The zones' names, once.
  if (rl::GameObject* zones = ui.zonesParent.get(); zones && zones->childCount() == 0) {
    ScreenBuilder b(*gameObject()->scene());
    for (const WorldZoneLabel& z : picture_->zones) {
      rl::Label* l =
          b.Text("mapZone" + z.name, zones, rl::Anchor::Center, {0, 0}, {300, 40}, z.name, 30, {1, 1, 1, 0.75f});
      // The label is built at the centre; this entry lets Layout move it to its zone.
      placed_.push_back({rl::Ref<rl::GameObject>(l->gameObject()), z.centre});
    }
  }
}

void MapScreen::Open(bool fromPause) {
  MenuController* m = menu.get();
  if (!m || IsOpen()) return;
  // During an event its markers are hidden and the course is what matters: no map then.
  if (m->run.phase != MenuController::EventPhase::None && m->run.phase != MenuController::EventPhase::Offered) return;
  const auto started = std::chrono::steady_clock::now();
  // Read before PauseGame, which sets paused; read later, every opening would seem to come from
  // the pause menu and CloseMap would not resume the game.
  openedFromPause_ = fromPause || m->paused;
  if (!m->paused) {
    m->PauseGame();
    // If the game did not pause, the map stays closed and the pause menu is left as it was.
    if (!m->paused) return;
  }
  SetActive(m->pauseUi.pauseParent, false);
  Prepare();
  zoom = kStartZoom;
  RefreshCursors();
  if (rl::GameObject* car = TheManager::handles.carObject.get()) {
    const rl::Vec2 at = Ground(*car);
    // Needs the zoom set above, since ToContent scales by it. A car at (300, -120) on the picture
    // gives a pan of (-300, 120), which brings it to the middle. Without a car the last pan is
    // kept.
    pan = -ToContent(at.x, at.y);
  }
  CloseMapPopup();
  SetActive(ui.clearRouteButton, routeTarget() != nullptr);
  // Runs before the map is shown, so the cursors appear already in place.
  Layout();
  SetActive(ui.mapParent, true);
  lastOpenMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Undoes what Open did: the pause menu comes back if the map was opened from it, otherwise the
// game resumes.
void MapScreen::CloseMap() {
  if (!IsOpen()) return;
  CloseMapPopup();
  SetActive(ui.mapParent, false);
  MenuController* m = menu.get();
  if (!m) return;
  if (openedFromPause_) {
    if (rl::GameObject* p = m->pauseUi.pauseParent.get()) {
      TheManager::AlphaTweener(p);
      p->SetActive(true);
    }
  } else {
    m->PlayGame();
  }
}

// Clearing selected_ also makes selectedEvent return null and stops Layout from moving the event
// popup.
void MapScreen::CloseMapPopup() {
  SetActive(TheManager::mapInfo.mapChallengeInfoParent, false);
  SetActive(ui.shopInfoParent, false);
  selected_ = nullptr;
}

// ---- Cursors ---------------------------------------------------------------------------------

rl::GameObject* MapScreen::MakeCursor(const std::string& name, rl::Vec2 world, const std::string& badge,
                                      rl::Color color, const std::string& caption) {
  ScreenBuilder b(*gameObject()->scene());
  rl::GameObject* root =
      b.Box(name, ui.cursorsParent.get(), rl::Anchor::Center, {0, 0}, {56, 56}, {0, 0, 0, 0})->gameObject();
  // RefreshCursors and Select find this child by the "Info" suffix; under another name the cursor
  // would get no click handler.
  rl::Button* info = b.Button(name + "Info", root, rl::Anchor::Center, {0, 0}, {44, 44}, "", nullptr, "", color);
  if (auto* face = info->gameObject()->GetComponent<rl::Sprite>()) face->SetSpriteName("circle");
  b.Box(name + "Ring", root, rl::Anchor::Center, {0, 0}, {50, 50}, {0.03f, 0.04f, 0.06f, 0.9f}, "ring");
  // These four badges are drawn as sprites; other text, such as "TT", is written as letters.
  if (badge == "cash" || badge == "diamond" || badge == "gear" || badge == "star")
    b.Box(name + "Icon", info->gameObject(), rl::Anchor::Center, {0, 0}, {28, 28}, {0.05f, 0.06f, 0.08f, 1}, badge);
  else
    b.Text(name + "Icon", info->gameObject(), rl::Anchor::Center, {0, 0}, {44, 30}, badge, 20,
           {0.05f, 0.06f, 0.08f, 1});
  if (!caption.empty())
    b.Text(name + "Caption", root, rl::Anchor::Center, {0, 40}, {160, 24}, caption, 16, Theme::kText);
  placed_.push_back({rl::Ref<rl::GameObject>(root), world});
  return root;
}

void MapScreen::RefreshCursors() {
  // The old cursors go; the zones' labels stay.
  if (rl::GameObject* parent = ui.cursorsParent.get())
    for (size_t i = 0; i < parent->childCount(); ++i) engine().Destroy(parent->child(i));
  // Keeps only entries whose object still exists under zonesParent. Otherwise the entries of
  // destroyed cursors would pile up with each opening.
  std::erase_if(placed_, [this](const auto& p) {
    const rl::GameObject* o = p.first.get();
    return !o || !ui.zonesParent.get() || !o->IsDescendantOf(ui.zonesParent.get());
  });
  cursors_.clear();
  selected_ = nullptr;
  if (!ui.cursorsParent.get()) return;
  rl::Resources& r = engine().resources();
  ScreenBuilder b(*gameObject()->scene());

  // One cursor per placed marker: every event record under the markers' container.
  std::vector<EventProperties*> records;
  if (rl::GameObject* markers = TheManager::scene.currentEventParent.get()) markers->GetComponentsInChildren(records);
  for (EventProperties* e : records) {
    const rl::Vec2 at = Ground(*e->gameObject());
    const std::string id = e->eventType + e->eventNo;
    rl::GameObject* o = nullptr;
    CursorProperties* c = nullptr;
    if (e->eventType == "FreeMoney") {
      // Only eventNo "1" is the diamond offer; other numbers are cash.
      const bool diamond = e->eventNo == "1";
      // The cursor count in the name tells apart offers with the same eventNo: "1" after three
      // cursors becomes "mapCursorFreeMoney13".
      o = MakeCursor("mapCursor" + id + std::to_string(cursors_.size()), at, diamond ? "diamond" : "cash",
                     diamond ? rl::Color{0.55f, 0.85f, 1, 1} : rl::Color{0.45f, 1, 0.45f, 1}, "");
      c = o->AddComponent<CursorProperties>();
      c->cursorEventName = diamond ? "FREE DIAMOND" : "FREE CASH";
    } else if (const Kind* k = KindOf(e->eventType)) {
      o = MakeCursor("mapCursor" + id, at, k->badge, k->color, "");
      c = o->AddComponent<CursorProperties>();
      // Event numbers start at 0 in the data and at 1 on screen, so eventNo "2" of TimeTrial reads
      // "TIME TRIAL 3".
      c->cursorEventName = std::string(k->title) + " " + std::to_string(EventNumber(e->eventNo) + 1);
      // The level as heat bars: one per level the event has, lit up to the level on offer.
      int levels = 0;
      // Counts the folders that hold the event, so one found in folders 0, 1 and 2 has three
      // levels.
      for (int p = 0; p < kLevels; ++p)
        if (r.Exists("Events/EventStarters/" + std::to_string(p) + "/" + e->eventType + "/" + e->eventNo)) ++levels;
      const int level = SaveData::GetInt(keys::Event(e->eventType, e->eventNo));
      rl::GameObject* glow =
          b.Box(o->name() + "Glow", o, rl::Anchor::Center, {0, 0}, {64, 64}, {1, 0.55f, 0.1f, 0.55f}, "ring")
              ->gameObject();
      c->fullHeatGlow = glow;
      // Centres the row under the cursor: three bars take 3 * 8 + 2 * 2 = 28, so their centres
      // fall at -10, 0 and 10.
      const float width = 8, gap = 2, total = levels * width + std::max(0, levels - 1) * gap;
      for (int i = 0; i < levels; ++i) {
        rl::Sprite* bar = b.Box(o->name() + "Heat" + std::to_string(i), o, rl::Anchor::Center,
                                {-total / 2 + width / 2 + i * (width + gap), 34}, {width, 8}, {1, 1, 1, 1}, "rounded");
        c->heatBars.emplace_back(bar);
      }
      // The saved level counts from 0. With three levels, a saved 1 lights two bars; a saved 2 or
      // more lights all three and the glow.
      c->ShowHeat(std::min(levels, level + 1));
    } else {
      continue;
    }
    c->eventProperties = e;
    if (rl::GameObject* infoObject = o->FindChild(o->name() + "Info")) {
      c->cursorIcon = infoObject->GetComponent<rl::Sprite>();
      auto* info = infoObject->AddComponent<ChallengeMapInfoButton>();
      info->cursor = c;
      // The callback carries a Ref instead of the raw pointer, and Select returns at once when it
      // yields null.
      rl::Ref<CursorProperties> ref(c);
      if (auto* button = infoObject->GetComponent<rl::Button>())
        button->SetOnClickCallback([this, ref] { Select(ref.get()); });
    }
    e->cursorForMap = o;
    // Shops are not added here, so the count label and MapSelectCentre deal with events and offers
    // only.
    cursors_.emplace_back(c);
  }

  // Offers are counted apart from events: 12 cursors with 3 offers read "9 EVENTS  3 OFFERS".
  const size_t offers = size_t(std::count_if(cursors_.begin(), cursors_.end(), [](const rl::Ref<CursorProperties>& c) {
    return c.get() && c->eventProperties.get() && c->eventProperties->eventType == "FreeMoney";
  }));
  SetText(ui.mapCountLabel,
          std::to_string(cursors_.size() - offers) + " EVENTS  " + std::to_string(offers) + " OFFERS");

  // The shops: their own panel, with the shop's name.
  for (rl::Component* comp : gameObject()->scene()->components()) {
    auto* shop = dynamic_cast<ShopTriggerProperties*>(comp);
    if (!shop || shop->destroyed()) continue;
    const std::string& name = shop->gameObject()->name();
    // Only the exact object name "CarShop" gives the car shop; a shop under another name is shown
    // as the tuning shop.
    const bool cars = name == "CarShop";
    rl::GameObject* o = MakeCursor("mapShop" + name, Ground(*shop->gameObject()), cars ? "star" : "gear",
                                   {0.95f, 0.95f, 1, 1}, cars ? "CAR SHOP" : "TUNING SHOP");
    if (rl::GameObject* infoObject = o->FindChild(o->name() + "Info")) {
      auto* info = infoObject->AddComponent<ShopMapInfoButton>();
      info->infoParent = ui.shopInfoParent;
      rl::Ref<rl::GameObject> at(o);
      const std::string text = cars ? "CAR SHOP: NEW CARS FOR CASH OR DIAMONDS" : "TUNING SHOP: UPGRADES AND PAINT";
      if (auto* button = infoObject->GetComponent<rl::Button>())
        button->SetOnClickCallback([this, info, at, text] {
          // Hides the event popup and drops its selection first, so no route can be set to an
          // event while a shop's panel is open.
          CloseMapPopup();
          SetText(ui.shopInfoLabel, text);
          if (rl::GameObject* panel = ui.shopInfoParent.get(); panel && at.get())
            panel->transform().SetLocalPosition(at->transform().localPosition());
          info->OnClick();
        });
    }
  }
}

// CloseMapPopup clears selected_, so it has to come before the assignment. The info button then
// opens the popup, which selectedEvent also requires.
void MapScreen::Select(CursorProperties* cursor) {
  if (!cursor) return;
  CloseMapPopup();
  selected_ = cursor;
  if (rl::GameObject* o = cursor->gameObject())
    if (rl::GameObject* infoObject = o->FindChild(o->name() + "Info"))
      if (auto* info = infoObject->GetComponent<ChallengeMapInfoButton>()) info->OnClick();
  SetActive(ui.routeButton, true);
}

void MapScreen::MapSelectCentre() {
  if (!IsOpen()) return;
  CursorProperties* best = nullptr;
  // Doubles as the search radius: a cursor 80 or more away is not picked.
  float bestDistance = 80;  // reference pixels from the screen's centre
  for (auto& ref : cursors_)
    if (CursorProperties* c = ref.get()) {
      const rl::Vec3 p = c->gameObject()->transform().localPosition();
      // Cursor positions are relative to the content, which itself sits at pan, so the sum is the
      // offset from the middle. With a pan of (-300, 120), a cursor at (330, -80) is at (30, 40),
      // a distance of 50.
      const float d = glm::length(rl::Vec2(p.x, p.y) + pan);
      if (d < bestDistance) {
        bestDistance = d;
        best = c;
      }
    }
  if (best) Select(best);
}

EventProperties* MapScreen::selectedEvent() const {
  const CursorProperties* c = selected_.get();
  const rl::GameObject* popup = TheManager::mapInfo.mapChallengeInfoParent.get();
  return c && popup && popup->activeSelf() ? c->eventProperties.get() : nullptr;
}

// ---- Layout, pan and zoom --------------------------------------------------------------------

rl::Vec2 MapScreen::ToContent(float x, float z) const {
  if (!picture_ || !picture_->texture) return rl::Vec2(0);
  const rl::Vec2 uv = picture_->ToUv(x, z);
  const rl::Vec2 px(float(picture_->texture->width()), float(picture_->texture->height()));
  // The content's origin is the picture's middle. uv.y runs against the content's y, so its
  // subtraction is turned round. On a picture 2000 wide at zoom 0.5, uv.x 0.75 gives 0.25 * 2000 *
  // 0.5 = 250.
  return {(uv.x - 0.5f) * px.x * zoom, (0.5f - uv.y) * px.y * zoom};
}

void MapScreen::ZoomBy(float factor, rl::Vec2 about) {
  // Written as a negated test so that NaN is refused along with zero and negative factors.
  if (!(factor > 0)) return;
  const float next = std::clamp(zoom * factor, kMinZoom, kMaxZoom);
  // The ratio after clamping, not factor itself: at a zoom limit it is 1 and the pan stays put.
  // With about.x 100, pan.x 20 and a ratio of 2, pan.x becomes 100 - 80 * 2 = -60; the point that
  // was 80 into the content is now at 160, still on 100.
  const float applied = next / zoom;
  // The point under `about` stays where it is.
  pan = about + (pan - about) * applied;
  zoom = next;
  Layout();
}

void MapScreen::PanBy(rl::Vec2 delta) {
  pan += delta;
  Layout();
}

void MapScreen::Layout() {
  if (!picture_ || !picture_->texture) return;
  const rl::Vec2 size = rl::Vec2(float(picture_->texture->width()), float(picture_->texture->height())) * zoom;
  // The picture's edge may come no further in than the screen's middle.
  pan = glm::clamp(pan, -size * 0.5f, size * 0.5f);
  if (rl::GameObject* content = ui.mapContent.get()) content->transform().SetLocalPosition({pan.x, pan.y, 0});
  if (rl::Sprite* s = ui.mapPicture.get()) s->SetSize(size);
  for (auto& [ref, world] : placed_)
    if (rl::GameObject* o = ref.get()) {
      // Only the positions scale with the zoom; cursors and labels keep their size.
      const rl::Vec2 at = ToContent(world.x, world.y);
      o->transform().SetLocalPosition({at.x, at.y, 0});
    }
  // The popups follow the cursor they belong to.
  if (CursorProperties* c = selected_.get())
    if (rl::GameObject* popup = TheManager::mapInfo.mapChallengeInfoParent.get())
      popup->transform().SetLocalPosition(c->gameObject()->transform().localPosition());
  // The car's cursor is not in placed_, so it is brought in line with the new zoom here.
  Update();
}

void MapScreen::Update() {
  if (!IsOpen()) return;
  // The car with its heading.
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (rl::GameObject* cursor = ui.mapCarCursor.get(); cursor && car) {
    const rl::Vec2 at = Ground(*car);
    const rl::Vec2 p = ToContent(at.x, at.y);
    cursor->transform().SetLocalPosition({p.x, p.y, 0});
    const rl::Vec3 f = car->transform().forward();
    // Facing +z gives 0 and facing +x gives -90 degrees.
    cursor->transform().SetLocalEulerAngles({0, 0, -glm::degrees(std::atan2(f.x, f.z))});
  }
}

// ---- The route -------------------------------------------------------------------------------

rl::GameObject* MapScreen::routeTarget() const { return arrow_.get() ? routeTarget_.get() : nullptr; }

void MapScreen::SetRoute() {
  EventProperties* e = selectedEvent();
  MenuController* m = menu.get();
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!e || !m || !car) return;
  // Removes the previous arrow, so this screen holds one route at a time.
  ClearRoute();
  routeTarget_ = e->gameObject();
  // If no arrow is made, arrow_ stays empty and routeTarget() returns null although routeTarget_
  // is set; the map closes either way.
  if (NavArrow* arrow = m->InstantiateNavArrow(e->gameObject(), car)) {
    arrow_ = arrow->gameObject();
    // The arrow can outlast this screen, so its callback checks a Ref before touching any member.
    rl::Ref<rl::Component> self(this);
    arrow->onArrived = [self] {
      if (auto* screen = static_cast<MapScreen*>(self.get())) {
        screen->routeTarget_ = nullptr;
        SetActive(screen->ui.clearRouteButton, false);
      }
    };
  }
  CloseMap();
}

void MapScreen::ClearRoute() {
  if (rl::GameObject* a = arrow_.get()) {
    // Dropped before Destroy, so the old arrow cannot clear the target or hide the button of a
    // route set straight afterwards.
    if (auto* arrow = a->GetComponent<NavArrow>()) arrow->onArrived = nullptr;
    engine().Destroy(a);
  }
  arrow_ = nullptr;
  routeTarget_ = nullptr;
  SetActive(ui.clearRouteButton, false);
}

}  // namespace redline
