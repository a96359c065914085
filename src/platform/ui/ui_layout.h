// ui_layout.h — maps the UI's 1280x720 reference space to a window, and answers where each
// widget is, in what order widgets draw, and which control the pointer is over.
//
// Sections: scale and coordinates; rectangles; draw order; hit testing.
//
// Scale: the window shows the reference space scaled by scale() (window pixels per reference
// pixel). MatchHeight: the window's height is always 720 reference pixels (wider windows show
// more width). Fit: the whole 1280x720 fits inside the window. Either way the root rectangle
// covers the whole window, rootSize() reference pixels, so widgets anchored to an edge stay on
// that edge. All coordinates are x right, y down from the top-left.
//
// Rectangles: each object has a frame (a rectangle and a scale). A root's parent frame is the
// root rectangle at scale 1. An object with a non-stretching widget is placed at its anchor
// point of the parent's rectangle plus its offset (local x, y times the parent's scale), with
// its size times its scale, its pivot on that point. Any other object (a stretching widget,
// such as a Panel, or a plain object without a widget) covers its parent's rectangle, scaled
// by its local scale about its pivot (the centre for plain objects) and shifted by its offset.
// The scale of an object is its parent's times its local scale (x, y). One widget per object:
// the first one is the object's widget.
//
// Draw order: children draw above their parent; siblings (and roots) in order of depth,
// lowest first, equal depths in child order; a sibling's whole subtree draws above the
// lower-depth siblings' subtrees. Inactive objects, disabled widgets, objects being destroyed
// and widgets with a drawn alpha of 0 are left out.
//
// Hit testing: the top-most drawn widget under the point whose object carries an interactable
// control (Button, Slider, ScrollView) wins; widgets without a control let the point through.
#pragma once
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/ui_rect.h"

namespace rl {

class Engine;
class GameObject;
class Scene;
class UiControl;
class Widget;

enum class UiScaleMode { MatchHeight, Fit };

struct UiDrawItem {
  Widget* widget = nullptr;
  UiRect rect;      // reference pixels
  float alpha = 0;  // drawn alpha, 0..1
};

class UiLayout {
 public:
  static constexpr float kReferenceWidth = 1280;  // reference pixels
  static constexpr float kReferenceHeight = 720;  // reference pixels

  // `windowPixels`: the window's size in pixels.
  explicit UiLayout(const Vec2& windowPixels = {kReferenceWidth, kReferenceHeight},
                    UiScaleMode mode = UiScaleMode::MatchHeight);

  const Vec2& windowSize() const { return window_; }
  UiScaleMode mode() const { return mode_; }
  // Window pixels per reference pixel.
  float scale() const { return scale_; }
  // The window's size in reference pixels.
  Vec2 rootSize() const { return window_ / scale_; }
  Vec2 ToScreen(const Vec2& reference) const { return reference * scale_; }
  Vec2 ToReference(const Vec2& screen) const { return screen / scale_; }

  // The object's rectangle in reference pixels / in window pixels.
  UiRect ReferenceRect(const GameObject& object) const;
  UiRect ScreenRect(const GameObject& object) const { return ReferenceRect(object).Scaled(scale_); }
  // The factor applied to the object's size and to its children's offsets (x, y).
  Vec2 ScaleOf(const GameObject& object) const;
  // Where a window point lies in the object's rectangle, as fractions (0, 0 top-left; 1, 1
  // bottom-right; outside the rectangle below 0 or above 1).
  Vec2 FractionInRect(const GameObject& object, const Vec2& screenPoint) const;

  // The drawn widgets of the scenes, back to front (later scenes' roots join the earlier ones'
  // and are ordered with them by depth).
  std::vector<UiDrawItem> DrawOrder(const std::vector<const Scene*>& scenes) const;
  // The active scene, then the scene of objects kept across loads.
  std::vector<UiDrawItem> DrawOrder(Engine& engine) const;

  // The interactable control under a window point, or null.
  UiControl* HitTest(const std::vector<const Scene*>& scenes, const Vec2& screenPoint) const;
  UiControl* HitTest(Engine& engine, const Vec2& screenPoint) const;

 private:
  struct Frame {
    UiRect rect;
    Vec2 scale{1, 1};
  };
  Frame RootFrame() const { return {{Vec2(0), rootSize()}, Vec2(1)}; }
  static Frame ChildFrame(const Frame& parent, const GameObject& object);
  Frame FrameOf(const GameObject& object) const;
  static void Walk(const GameObject& object, const Frame& parent, float panelAlpha, std::vector<UiDrawItem>& out);

  Vec2 window_;
  UiScaleMode mode_;
  float scale_ = 1;
};

}  // namespace rl
