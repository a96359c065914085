// map_screen.h — the full map screen of a map scene: the world from above (WorldPicture), the
// player's car with its heading, a cursor for every placed event (CursorProperties: the kind's
// badge, heat bars for the level, the glow on the last level), the free-money offers, the shops
// and the zones' names; panned and zoomed with the mouse, a finger, keys or a gamepad. A
// cursor's info button opens the shared popup with the event's name and cash and SET ROUTE,
// which puts the navigation arrow over the car (MenuController::InstantiateNavArrow) and goes
// back to driving.
//
// It opens from the driving HUD's MAP button, the pause menu's MAP button, the M key and the
// gamepad's Back; the map stands still behind it (it opens through the pause, and closing it
// from the HUD resumes). Operations by name: OpenMap, OpenMapFromPause, CloseMap, ToggleMap,
// MapZoomIn, MapZoomOut, MapSelectCentre, SetRoute, ClearRoute, CloseMapPopup.
//
// Sections of map_screen.cpp: opening and closing · cursors · layout, pan and zoom · the route
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace rl {
class Label;
class Sprite;
}  // namespace rl

namespace redline {

class CursorProperties;
class EventProperties;
class MenuController;
class NavArrow;
class WorldPicture;

class MapScreen : public rl::Component {
 public:
  static MapScreen* Instance;
  static constexpr float kMinZoom = 0.5f, kMaxZoom = 6;  // reference pixels a picture pixel
  static constexpr float kStartZoom = 2;

  // ---- Widgets (made by screens_map.cpp) ----
  struct Ui {
    rl::Ref<rl::GameObject> mapParent;   // the whole screen
    rl::Ref<rl::GameObject> mapContent;  // pans: the picture and everything placed on it
    rl::Ref<rl::Sprite> mapPicture;
    rl::Ref<rl::GameObject> mapCarCursor;  // turns with the car's heading
    rl::Ref<rl::GameObject> cursorsParent, zonesParent;
    rl::Ref<rl::GameObject> shopInfoParent;  // a shop's panel (ShopMapInfoButton)
    rl::Ref<rl::Label> shopInfoLabel;
    rl::Ref<rl::GameObject> routeButton;       // the popup's SET ROUTE
    rl::Ref<rl::GameObject> clearRouteButton;  // on the map while a route is set
    rl::Ref<rl::Label> mapHintLabel;
    rl::Ref<rl::Label> mapCountLabel;  // how many events and offers the map shows
  } ui;

  rl::Ref<MenuController> menu;
  float zoom = kStartZoom;
  rl::Vec2 pan{0};  // reference pixels the picture's centre sits from the screen's centre

  bool IsOpen() const;
  // Opens from the driving HUD (pausing the map) or the pause menu (which it covers).
  void OpenMap();
  void OpenMapFromPause();
  void CloseMap();
  void ToggleMap();
  // Zoom by `factor` about a point of the screen (reference pixels from its centre).
  void ZoomBy(float factor, rl::Vec2 about = rl::Vec2(0));
  void MapZoomIn() { ZoomBy(1.5f); }
  void MapZoomOut() { ZoomBy(1 / 1.5f); }
  // Moves the map by reference pixels.
  void PanBy(rl::Vec2 delta);
  // The info of the event cursor nearest the screen's centre (the pad's A and Return).
  void MapSelectCentre();
  // The popup's event becomes the route; the arrow shows over the car and the map closes.
  void SetRoute();
  void ClearRoute();
  void CloseMapPopup();

  // The cursors on the map now, one per placed event and offer.
  const std::vector<rl::Ref<CursorProperties>>& cursors() const { return cursors_; }
  // The event whose popup is open (null when none).
  EventProperties* selectedEvent() const;
  // The route's target (the marker's object), or null when no route is set.
  rl::GameObject* routeTarget() const;
  // Where a world point (x, z) sits on the content panel, reference pixels from its centre.
  rl::Vec2 ToContent(float x, float z) const;
  // The picture, once the screen has opened (or Prepare ran).
  const std::shared_ptr<WorldPicture>& picture() const { return picture_; }
  // Paints the picture now if it is not yet (map start may call it to keep opening fast).
  void Prepare();
  // Milliseconds the last OpenMap took (the picture, the cursors, the layout).
  double lastOpenMs() const { return lastOpenMs_; }

  // Makes the cursors again from the markers placed now.
  void RefreshCursors();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Open(bool fromPause);
  void Layout();
  void Select(CursorProperties* cursor);
  rl::GameObject* MakeCursor(const std::string& name, rl::Vec2 world, const std::string& badge, rl::Color color,
                             const std::string& caption);

  std::shared_ptr<WorldPicture> picture_;
  std::vector<rl::Ref<CursorProperties>> cursors_;
  std::vector<std::pair<rl::Ref<rl::GameObject>, rl::Vec2>> placed_;  // every placed widget and its world x, z
  rl::Ref<CursorProperties> selected_;
  rl::Ref<rl::GameObject> routeTarget_;
  rl::Ref<rl::GameObject> arrow_;
  bool openedFromPause_ = false;
  double lastOpenMs_ = 0;
};

}  // namespace redline
