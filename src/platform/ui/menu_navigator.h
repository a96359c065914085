// menu_navigator.h — using a screen's buttons, sliders and colour pickers without a pointer: the
// arrow keys, a gamepad's d-pad or stick move a highlight to the nearest control in that
// direction, Enter or the gamepad's A presses the highlighted button, and left and right move
// a highlighted slider or hue strip.
//
// Sections: choosing; one frame; what is highlighted.
//
// A control can be reached when it is drawn, interactable, and the top-most control at its
// centre: a modal panel's blocker hides what lies under it, so the highlight never leaves the
// open question. Buttons covering most of the screen (drag areas) are left out. A screen's
// main button is its largest one (the first drawn among equals). With nothing highlighted the
// first press acts from the main button: Enter presses it, a move goes from it to its
// neighbour that way (to the main button itself when none lies that way). With
// SetShowMainButton(true) (keys or a pad in use) a screen opens with its main button
// highlighted, and the highlight follows the main button while the screen settles
// (kSettleFrames) until the player moves it.
//
// A two-way drag control (the colour picker's saturation-brightness square) is taken hold of
// with Enter: then every direction moves its marker by kDragStep (kFastDragStep with the fast
// modifier) and Enter, or Release(), lets go; the frame shows kHoldColor meanwhile. A one-way
// one (the hue strip) takes left and right as a slider does.
//
// The highlight is a frame of four thin bars in the active scene, drawn above everything; it
// goes when its control can no longer be reached, or when Clear() is called.
//
// The caller decides when menus are being used (the game: in the garage, and in a map only
// while it stands still), so that the same keys can steer a car at other times.
#pragma once
#include <optional>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/object.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

namespace rl {

class Engine;
class GameObject;
class UiControl;

enum class NavMove { None, Up, Down, Left, Right };

class MenuNavigator {
 public:
  static constexpr float kSliderStep = 0.1f;      // a slider's change per left or right press
  static constexpr float kFrameWidth = 4;         // the highlight's bars, reference pixels
  static constexpr float kMaxScreenShare = 0.5f;  // larger buttons are drag areas, not choices
  static constexpr int kSettleFrames = 60;        // frames a screen's main button is looked for again
  static constexpr float kDragStep = 0.04f;       // a colour marker's move per press (share of its range)
  static constexpr float kFastDragStep = 0.16f;   // ... with the fast modifier held
  static constexpr Color kFrameColor{1.0f, 0.82f, 0.25f, 1};
  static constexpr Color kHoldColor{0.3f, 0.85f, 1.0f, 1};

  explicit MenuNavigator(Engine& engine) : engine_(engine) {}
  MenuNavigator(const MenuNavigator&) = delete;
  MenuNavigator& operator=(const MenuNavigator&) = delete;

  // --- Choosing (pure): the index of the rectangle to go to from `from` in `move`'s
  // direction, or nothing when none lies that way. Nearest along the direction wins, with
  // the sideways distance counting double, so a move keeps to its row or column.
  static std::optional<size_t> Pick(const std::vector<UiRect>& rects, size_t from, NavMove move);
  // The controls that can be reached now, in draw order, with their rectangles (reference px).
  struct Reachable {
    UiControl* control = nullptr;
    UiRect rect;
  };
  static std::vector<Reachable> ReachableControls(Engine& engine, const UiLayout& layout);

  // --- One frame: `move` a direction pressed this frame, `confirm` the press key pressed,
  // `fast` the fast modifier held. Returns whether the highlight moved or a control was used.
  bool Update(const UiLayout& layout, NavMove move, bool confirm, bool fast = false);
  // Drops the highlight (and lets go of a held control).
  void Clear();
  // Whether screens show their main button highlighted before the first press.
  void SetShowMainButton(bool show) { showMain_ = show; }
  // Lets go of a held drag control; false when none was held.
  bool Release();

  // --- What is highlighted (null: nothing), and whether it is held.
  UiControl* focused() const { return focused_.get(); }
  bool holding() const { return holding_ && focused_.get(); }

 private:
  bool StillReachable(const UiLayout& layout) const;
  void ShowFrame(const UiRect& rect, const Color& color = kFrameColor);
  void Focus(UiControl* control, const UiRect& rect, bool automatic);

  Engine& engine_;
  Ref<UiControl> focused_;
  Ref<GameObject> frame_;
  bool showMain_ = false;
  bool automatic_ = false;  // the highlight sits on the main button by itself, not moved there
  int settleFrames_ = 0;    // frames left to follow the main button (or to look for one again)
  bool holding_ = false;
};

}  // namespace rl
