// screens_map.cpp — the full map screen and the minimap's widgets.
// Sections: helpers · the map screen · its popups · the HUD's minimap and MAP buttons
#include "gameplay/map/screens_map.h"

#include "core/screen_builder.h"
#include "core/the_manager.h"
#include "gameplay/map/map_drag_area.h"
#include "gameplay/map/map_screen.h"
#include "gameplay/map/minimap.h"
#include "gameplay/menu_controller.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_scale.h"

namespace redline {

namespace {
using rl::Anchor;

constexpr rl::Color kCard{0.05f, 0.06f, 0.09f, 1};  // opaque: the cursors under a popup do not show through
constexpr rl::Color kDark{0.05f, 0.06f, 0.09f, 0.72f};
constexpr rl::Color kClear{0, 0, 0, 0};
constexpr rl::Color kCash{0.45f, 1, 0.45f, 1};

// ---- Helpers ----

// The popup's body: grows from 0.1 and fades in on real time (the map stands still behind it).
rl::GameObject* PopupBody(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, rl::Vec2 size) {
  rl::GameObject* body =
      b.Box(name, parent, Anchor::Center, {0, -size.y * 0.5f - 34}, size, kCard, "rounded")->gameObject();
  auto* fade = body->AddComponent<rl::TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 0.15f;
  fade->ignoreTimeScale = true;
  fade->SetEnabled(false);
  auto* grow = body->AddComponent<rl::TweenScale>();
  grow->from = rl::Vec3(0.1f);
  grow->to = rl::Vec3(1);
  grow->duration = 0.22f;
  grow->ease = rl::Ease::OutBack;
  grow->ignoreTimeScale = true;
  grow->SetEnabled(false);
  return body;
}

// ---- The map screen ----

void BuildScreen(ScreenBuilder& b, rl::GameObject* holder, rl::GameObject* overlay, MapScreen& map) {
  rl::GameObject* parent = b.Panel("mapParent", overlay, /*active=*/false);
  map.ui.mapParent = parent;
  b.Box("mapBackground", parent, Anchor::Center, {0, 0}, {1280, 720}, {0.1f, 0.13f, 0.1f, 1})->SetStretch(true);
  rl::Sprite* drag = b.Box("mapDragArea", parent, Anchor::Center, {0, 0}, {1280, 720}, {0, 0, 0, 0.01f});
  auto* area = drag->gameObject()->AddComponent<MapDragArea>();
  rl::Ref<rl::Component> mapRef(&map);
  area->onPan = [mapRef](rl::Vec2 delta) {
    if (auto* m = static_cast<MapScreen*>(mapRef.get())) m->PanBy(delta);
  };

  rl::GameObject* content = b.Box("mapContent", parent, Anchor::Center, {0, 0}, {1, 1}, kClear)->gameObject();
  map.ui.mapContent = content;
  map.ui.mapPicture = b.Box("mapPicture", content, Anchor::Center, {0, 0}, {1100, 1300}, {1, 1, 1, 1});
  map.ui.zonesParent = b.Box("mapZonesParent", content, Anchor::Center, {0, 0}, {1, 1}, kClear)->gameObject();
  map.ui.cursorsParent = b.Box("mapCursorsParent", content, Anchor::Center, {0, 0}, {1, 1}, kClear)->gameObject();
  // The car: an arrow on a dark disc, turned with the car's heading.
  rl::GameObject* car =
      b.Box("mapCarCursor", content, Anchor::Center, {0, 0}, {40, 40}, {0.03f, 0.04f, 0.06f, 0.9f}, "circle")
          ->gameObject();
  b.Box("mapCarArrow", car, Anchor::Center, {0, 0}, {30, 30}, Theme::kAccent, "arrow_up");
  map.ui.mapCarCursor = car;

  // The shared event popup (TheManager.mapChallengeInfoParent): name, cash, SET ROUTE.
  rl::GameObject* popup =
      b.Box("mapChallengeInfoParent", content, Anchor::Center, {0, 0}, {1, 1}, kClear)->gameObject();
  popup->SetActive(false);
  rl::GameObject* body = PopupBody(b, "mapChallengeInfoBody", popup, {340, 190});
  TheManager::mapInfo.mapChallengeInfoParent = popup;
  TheManager::mapInfo.mapChallengeNameLabel =
      b.Text("mapChallengeNameLabel", body, Anchor::Top, {0, 16}, {320, 36}, "", 28, Theme::kAccent);
  b.Box("mapChallengeCashIcon", body, Anchor::Top, {-70, 66}, {30, 30}, kCash, "cash");
  TheManager::mapInfo.mapChallengeBetLabel =
      b.Text("mapChallengeBetLabel", body, Anchor::Top, {20, 60}, {180, 40}, "0", 30, kCash);
  map.ui.routeButton = b.Button("mapSetRouteButton", body, Anchor::Bottom, {-50, -16}, {200, 56}, "SET ROUTE", holder,
                                "SetRoute", Theme::kAccent)
                           ->gameObject();
  b.Button("mapPopupCloseButton", body, Anchor::Bottom, {110, -16}, {90, 56}, "X", holder, "CloseMapPopup");

  // A shop's panel.
  rl::GameObject* shop = b.Box("mapShopInfoParent", content, Anchor::Center, {0, 0}, {1, 1}, kClear)->gameObject();
  shop->SetActive(false);
  rl::GameObject* shopBody = PopupBody(b, "mapShopInfoBody", shop, {360, 120});
  map.ui.shopInfoParent = shop;
  map.ui.shopInfoLabel = b.Text("mapShopInfoLabel", shopBody, Anchor::Top, {0, 14}, {340, 56}, "", 22);
  b.Button("mapShopCloseButton", shopBody, Anchor::Bottom, {0, -12}, {90, 40}, "X", holder, "CloseMapPopup");
  // Popups over the cursors.
  popup->GetComponent<rl::Sprite>()->SetDepth(10);
  shop->GetComponent<rl::Sprite>()->SetDepth(10);

  // The frame: title, zoom, the route, closing, and how to use it.
  b.Box("mapTitlePlate", parent, Anchor::TopLeft, {20, 18}, {200, 60}, kDark, "rounded");
  b.Text("mapTitle", parent, Anchor::TopLeft, {20, 22}, {200, 50}, "MAP", 38, Theme::kAccent);
  b.Box("mapCountPlate", parent, Anchor::TopLeft, {232, 18}, {300, 60}, kDark, "rounded");
  map.ui.mapCountLabel = b.Text("mapCountLabel", parent, Anchor::TopLeft, {232, 30}, {300, 36}, "", 22);
  b.Button("mapZoomOutButton", parent, Anchor::BottomRight, {-120, -24}, {80, 64}, "-", holder, "MapZoomOut");
  b.Button("mapZoomInButton", parent, Anchor::BottomRight, {-24, -24}, {80, 64}, "+", holder, "MapZoomIn");
  map.ui.clearRouteButton = b.Button("mapClearRouteButton", parent, Anchor::BottomLeft, {24, -24}, {240, 64},
                                     "CLEAR ROUTE", holder, "ClearRoute")
                                ->gameObject();
  map.ui.clearRouteButton->SetActive(false);
  b.Button("mapCloseButton", parent, Anchor::TopRight, {-24, 18}, {180, 64}, "CLOSE", holder, "CloseMap",
           Theme::kAccent);
  b.Box("mapHintPlate", parent, Anchor::Bottom, {0, -28}, {640, 40}, kDark, "rounded");
  map.ui.mapHintLabel = b.Text("mapHintLabel", parent, Anchor::Bottom, {0, -32}, {620, 32},
                               "DRAG TO MOVE  -  WHEEL, + AND - TO ZOOM  -  PRESS A CURSOR", 18, Theme::kMuted);
}

// ---- The HUD's minimap and MAP buttons ----

void BuildMiniMap(ScreenBuilder& b, rl::GameObject* hudGroup, MiniMap& mini) {
  const float size = MiniMap::kSize;
  // A picture, not a button: the MAP button beside it opens the map (a button this large
  // would also take the keyboard's first highlight from the panels' own buttons).
  rl::GameObject* o = b.Box("miniMapParent", hudGroup, Anchor::TopRight, {-20, 20}, {size, size}, kClear)->gameObject();
  mini.root = o;
  mini.picture = b.Box("miniMapPicture", o, Anchor::Center, {0, 0}, {size, size}, {1, 1, 1, 1});
  rl::GameObject* cursors = b.Box("miniMapCursors", o, Anchor::Center, {0, 0}, {1, 1}, kClear)->gameObject();
  mini.cursorsParent = cursors;
  for (int i = 0; i < MiniMap::kCursorPool; ++i) {
    rl::GameObject* c =
        b.Box("miniMapCursor" + std::to_string(i), cursors, Anchor::Center, {0, 0}, {14, 14}, {1, 1, 1, 1}, "circle")
            ->gameObject();
    c->SetActive(false);
    mini.cursorPool.emplace_back(c);
  }
  rl::GameObject* route =
      b.Box("miniMapRouteMarker", cursors, Anchor::Center, {0, 0}, {22, 22}, Theme::kAccent, "star")->gameObject();
  route->SetActive(false);
  mini.routeMarker = route;
  b.Box("miniMapCar", o, Anchor::Center, {0, 0}, {20, 20}, Theme::kAccent, "arrow_up");
}

}  // namespace

void BuildMapScreen(ScreenBuilder& b, rl::GameObject* holder, rl::GameObject* overlay, MenuController& menu) {
  auto* map = holder->AddComponent<MapScreen>();
  map->menu = &menu;
  BuildScreen(b, holder, overlay, *map);

  // The HUD, free roam only: the minimap in the top-right corner and the MAP button beside it.
  rl::GameObject* hud = menu.eventUi.freeroamParent.get();
  if (!hud) hud = menu.hud.gamePlayParent.get();
  auto* mini = holder->AddComponent<MiniMap>();
  BuildMiniMap(b, hud, *mini);
  rl::Button* open = b.Button("mapButton", hud, Anchor::TopRight, {-212, 20}, {72, 72}, "", holder, "OpenMap", kDark);
  if (auto* face = open->gameObject()->GetComponent<rl::Sprite>()) face->SetSpriteName("circle");
  b.Text("mapButtonCaption", open->gameObject(), Anchor::Center, {0, 0}, {72, 28}, "MAP", 18);

  // The pause menu: MAP in free roam, and the minimap's setting.
  if (rl::GameObject* page = menu.eventUi.pauseFreeroamParent.get())
    b.Button("pauseMapButton", page, Anchor::TopLeft, {40, 480}, {320, 44}, "MAP", holder, "OpenMapFromPause");
  if (rl::GameObject* settings = menu.pauseUi.pauseSettingsParent.get()) {
    rl::Button* toggle = b.Button("miniMapSettingButton", settings, Anchor::TopLeft, {520, 200}, {180, 46}, "", holder,
                                  "ToggleMiniMap", {0.16f, 0.18f, 0.24f, 1});
    mini->settingLabel =
        b.Text("miniMapSettingLabel", toggle->gameObject(), Anchor::Center, {0, 0}, {170, 40}, "MINIMAP ON", 18);
  }
}

}  // namespace redline
