// action_map.h — the driving actions desktop players trigger with the keyboard or a game
// controller (throttle, brake, steering, handbrake, nitro, camera, pause, gears).
//
// Sections: actions; bindings; feeding events; reading actions.
//
// These come on top of the on-screen controls, never instead of them: the game reads both
// (InputRouter::IsHeld for its touch buttons, value() here) and takes the stronger.
//
// Values: 0..1 for every action but Steer, which runs -1 (left) .. 1 (right). Keys and buttons
// held add their binding's value (left and right together cancel out); an axis gives its
// position past its dead zone, rescaled to 0..1; the action takes whichever of the two is
// stronger. An action is active at a value of magnitude 0.5 or more; pressed() and released()
// report it becoming active or inactive since NewFrame(), so a tap shorter than a frame is
// still seen.
//
// Default bindings
//   action     keys                     game controller
//   throttle   W, Up                    right trigger
//   brake      S, Down                  left trigger
//   steer      A, Left (-1); D, Right   left stick x; d-pad left (-1), right
//   handbrake  Space                    B
//   nitro      Shift (either), N        A
//   camera     C                        d-pad up
//   pause      Escape, P                Start
//   gearUp     E                        Y, right shoulder
//   gearDown   Q                        X, left shoulder
//   back       Escape                   B             (menus: one screen back)
//   menuUp     Up                       d-pad up, left stick up      (menus: move the highlight)
//   menuDown   Down                     d-pad down, left stick down
//   menuLeft   Left                     d-pad left, left stick left
//   menuRight  Right                    d-pad right, left stick right
//   confirm    Return, keypad Enter     A             (menus: press the highlighted button)
//   reset      R                        d-pad down, left stick press
//   map        M                        Back          (the full map: open and close)
//   zoomIn     =, keypad +, Page Up     right shoulder (the full map)
//   zoomOut    -, keypad -, Page Down   left shoulder
//   menuFast   Shift (either)           right shoulder (menus, held: a colour marker moves faster)
// The mouse wheel taps zoomIn (away from the user) and zoomOut: pressed() for one frame.
//
// Scripts press keys and buttons with events made by scripted_events.h, handed to Inject():
// they are handled as the first events of the next frame, as real ones would be.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/input/event_sink.h"

namespace rl {

enum class Action {
  Throttle,
  Brake,
  Steer,
  Handbrake,
  Nitro,
  Camera,
  Pause,
  GearUp,
  GearDown,
  Back,
  MenuUp,
  MenuDown,
  MenuLeft,
  MenuRight,
  Confirm,
  Reset,
  Map,
  ZoomIn,
  ZoomOut,
  MenuFast
};
inline constexpr int kActionCount = 20;

enum class InputDevice { None, Keyboard, Gamepad, Pointer };

// The action's name as scripts and settings write it ("throttle", "gearUp").
std::string_view ActionName(Action action);
std::optional<Action> ParseAction(std::string_view name);

class ActionMap : public EventSink {
 public:
  static constexpr float kDefaultDeadZone = 0.15f;  // share of the axis's travel ignored

  // With the default bindings.
  ActionMap();
  ~ActionMap() override;
  ActionMap(const ActionMap&) = delete;
  ActionMap& operator=(const ActionMap&) = delete;

  // --- Bindings, by SDL's codes (an SDL_Scancode, SDL_GameControllerButton or
  // SDL_GameControllerAxis; out-of-range codes never match). `value` is what the key or button
  // gives while held (-1 for steering left).
  void BindKey(int scancode, Action action, float value = 1);
  void BindButton(int button, Action action, float value = 1);
  // The axis's position (-1..1, triggers 0..1) past `deadZone` times `scale`.
  void BindAxis(int axis, Action action, float scale = 1, float deadZone = kDefaultDeadZone);
  void ClearBindings();
  void SetDefaultBindings();

  // --- Feeding events.
  // Starts SDL's game-controller support and opens the controllers plugged in; controllers
  // plugged in later open when their event arrives. False, logged, when SDL refuses.
  bool OpenControllers();
  // Call once a frame before its events: pressed() and released() count from here. Events
  // injected since the last frame are handled here.
  void NewFrame();
  // Keys (repeats ignored), controller buttons and axes, controllers coming and going, and
  // the window losing focus (everything lets go). Returns true when the event was one of these.
  bool HandleEvent(const SDL_Event& event) override;
  // Every key, button and axis let go.
  void ReleaseAll();
  // An event made by a script: kept until the next NewFrame(), which hands it to
  // HandleEvent() ahead of that frame's real events.
  void Inject(const SDL_Event& event);

  // --- Reading actions.
  float value(Action action) const;
  bool active(Action action) const;
  bool pressed(Action action) const { return pressed_[size_t(action)]; }
  bool released(Action action) const { return released_[size_t(action)]; }
  // Controllers that sent anything (or were opened) and are still plugged in.
  size_t controllerCount() const;
  // The device of the last press: a key, a controller's button or stick, or a pointer (mouse
  // button or finger); None before any.
  InputDevice lastDevice() const { return lastDevice_; }

 private:
  // The bindings, the keys and controllers held and the injected events, all in SDL's types.
  struct Devices;

  // Records which actions became active or inactive with the last event.
  void Update();

  std::unique_ptr<Devices> devices_;
  std::array<bool, kActionCount> active_{};
  std::array<bool, kActionCount> pressed_{};
  std::array<bool, kActionCount> released_{};
  InputDevice lastDevice_ = InputDevice::None;
};

}  // namespace rl
