// action_map.cpp — default bindings, SDL keyboard and controller events, action values.
#include "platform/input/action_map.h"
#include "platform/input/input_axes.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace rl {
namespace {

// Indexed by the Action's number, so the order must match the enum in the header. A missing entry
// would be a null pointer, which ParseAction() cannot compare with.
constexpr const char* kNames[kActionCount] = {
    "throttle", "brake",    "steer",    "handbrake", "nitro",   "camera", "pause", "gearUp", "gearDown", "back",
    "menuUp",   "menuDown", "menuLeft", "menuRight", "confirm", "reset",  "map",   "zoomIn", "zoomOut",  "menuFast"};

// Shared by active() and by HandleEvent(), where a stick must pass it before the gamepad counts as
// the device in use.
constexpr float kActiveAt = 0.5f;

// A raw SDL axis reading as -1..1.
float AxisUnit(Sint16 raw) { return std::clamp(float(raw) / 32767.f, -1.f, 1.f); }

}  // namespace

// Defined here so that the header needs no SDL include. The bindings are plain lists: one key may
// stand in several entries, and value() goes through them all.
struct ActionMap::Devices {
  struct KeyBinding {
    SDL_Scancode key;
    Action action;
    float value;  // what the key gives while held (-1 for steering left)
  };
  struct ButtonBinding {
    SDL_GameControllerButton button;
    Action action;
    float value;
  };
  // The axis's position (-1..1, triggers 0..1) past `deadZone` times `scale`.
  struct AxisBinding {
    SDL_GameControllerAxis axis;
    Action action;
    float scale;
    float deadZone;
  };
  // What the last events said about one controller. A non-null handle is owned here and closed by
  // Close() or by ~ActionMap().
  struct Controller {
    SDL_GameController* handle = nullptr;  // null for controllers only heard of by events
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};  // -1..1
  };

  void BindKey(SDL_Scancode key, Action action, float value = 1) { keys.push_back({key, action, value}); }
  void BindButton(SDL_GameControllerButton button, Action action, float value = 1) {
    buttons.push_back({button, action, value});
  }
  void BindAxis(SDL_GameControllerAxis axis, Action action, float scale = 1, float deadZone = kDefaultDeadZone) {
    // The upper limit keeps 1 - deadZone above zero, because value() divides by it.
    axes.push_back({axis, action, scale, std::clamp(deadZone, 0.f, 0.95f)});
  }
  // Erasing the entry also drops its held buttons and axes, so after the next Update() nothing
  // stays held by a controller that is gone. An unknown id is ignored.
  void Close(SDL_JoystickID id) {
    auto it = controllers.find(id);
    if (it == controllers.end()) return;
    if (it->second.handle) SDL_GameControllerClose(it->second.handle);
    controllers.erase(it);
  }

  std::vector<KeyBinding> keys;
  std::vector<ButtonBinding> buttons;
  std::vector<AxisBinding> axes;
  std::array<bool, SDL_NUM_SCANCODES> keyDown{};
  // Keyed by SDL's instance id, which stays with a controller while it is plugged in; device
  // indexes shift as others come and go.
  std::map<SDL_JoystickID, Controller> controllers;
  std::vector<SDL_Event> injected;
};

std::string_view ActionName(Action action) { return kNames[size_t(action)]; }

std::optional<Action> ParseAction(std::string_view name) {
  // The match is exact, including case: "gearUp" is found, "gearup" gives nullopt.
  for (int i = 0; i < kActionCount; ++i)
    if (name == kNames[i]) return Action(i);
  return std::nullopt;
}

ActionMap::ActionMap() : devices_(std::make_unique<Devices>()) {
  SetDefaultBindings();
  // The map made last becomes the source, replacing an earlier one.
  InputAxes::SetSource(this);
}

ActionMap::~ActionMap() {
  // Only clears its own registration, so destroying an older map leaves a newer one in place.
  if (InputAxes::source() == this) InputAxes::SetSource(nullptr);
  for (auto& [id, c] : devices_->controllers)
    if (c.handle) SDL_GameControllerClose(c.handle);
}

size_t ActionMap::controllerCount() const { return devices_->controllers.size(); }

// ---------------------------------------------------------------------------------------------
// Bindings

void ActionMap::BindKey(int scancode, Action action, float value) {
  // value() indexes keyDown by the bound key without a check, so bad scancodes must stop here.
  // Buttons and axes are stored as given, and value() skips those out of range.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return;
  devices_->BindKey(SDL_Scancode(scancode), action, value);
}

void ActionMap::BindButton(int button, Action action, float value) {
  devices_->BindButton(SDL_GameControllerButton(button), action, value);
}

void ActionMap::BindAxis(int axis, Action action, float scale, float deadZone) {
  devices_->BindAxis(SDL_GameControllerAxis(axis), action, scale, deadZone);
}

void ActionMap::ClearBindings() {
  devices_->keys.clear();
  devices_->buttons.clear();
  devices_->axes.clear();
  // An action held through a binding just removed becomes inactive here and is reported as
  // released.
  Update();
}

void ActionMap::SetDefaultBindings() {
  // Without this, a second call would enter each binding twice and double what a key adds in
  // value().
  ClearBindings();
  Devices& d = *devices_;
  d.BindKey(SDL_SCANCODE_W, Action::Throttle);
  d.BindKey(SDL_SCANCODE_UP, Action::Throttle);
  d.BindKey(SDL_SCANCODE_S, Action::Brake);
  d.BindKey(SDL_SCANCODE_DOWN, Action::Brake);
  // Opposite signs make A and D held together sum to 0.
  d.BindKey(SDL_SCANCODE_A, Action::Steer, -1);
  d.BindKey(SDL_SCANCODE_LEFT, Action::Steer, -1);
  d.BindKey(SDL_SCANCODE_D, Action::Steer, 1);
  d.BindKey(SDL_SCANCODE_RIGHT, Action::Steer, 1);
  d.BindKey(SDL_SCANCODE_SPACE, Action::Handbrake);
  d.BindKey(SDL_SCANCODE_LSHIFT, Action::Nitro);
  d.BindKey(SDL_SCANCODE_RSHIFT, Action::Nitro);
  d.BindKey(SDL_SCANCODE_N, Action::Nitro);
  d.BindKey(SDL_SCANCODE_C, Action::Camera);
  d.BindKey(SDL_SCANCODE_ESCAPE, Action::Pause);
  d.BindKey(SDL_SCANCODE_P, Action::Pause);
  d.BindKey(SDL_SCANCODE_E, Action::GearUp);
  d.BindKey(SDL_SCANCODE_Q, Action::GearDown);
  d.BindKey(SDL_SCANCODE_R, Action::Reset);
  d.BindKey(SDL_SCANCODE_M, Action::Map);
  d.BindKey(SDL_SCANCODE_EQUALS, Action::ZoomIn);
  d.BindKey(SDL_SCANCODE_KP_PLUS, Action::ZoomIn);
  d.BindKey(SDL_SCANCODE_PAGEUP, Action::ZoomIn);
  d.BindKey(SDL_SCANCODE_MINUS, Action::ZoomOut);
  d.BindKey(SDL_SCANCODE_KP_MINUS, Action::ZoomOut);
  d.BindKey(SDL_SCANCODE_PAGEDOWN, Action::ZoomOut);

  d.BindAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Action::Throttle);
  d.BindAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, Action::Brake);
  d.BindAxis(SDL_CONTROLLER_AXIS_LEFTX, Action::Steer);
  d.BindButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::Steer, -1);
  d.BindButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::Steer, 1);
  d.BindButton(SDL_CONTROLLER_BUTTON_B, Action::Handbrake);
  d.BindButton(SDL_CONTROLLER_BUTTON_A, Action::Nitro);
  d.BindButton(SDL_CONTROLLER_BUTTON_BACK, Action::Map);
  d.BindButton(SDL_CONTROLLER_BUTTON_DPAD_UP, Action::Camera);
  d.BindButton(SDL_CONTROLLER_BUTTON_START, Action::Pause);
  d.BindButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Action::Reset);
  d.BindButton(SDL_CONTROLLER_BUTTON_LEFTSTICK, Action::Reset);
  // One key can drive several actions. Escape sets both Pause and Back, so the code reading them
  // decides which applies.
  d.BindKey(SDL_SCANCODE_ESCAPE, Action::Back);
  d.BindButton(SDL_CONTROLLER_BUTTON_B, Action::Back);
  d.BindKey(SDL_SCANCODE_UP, Action::MenuUp);
  d.BindKey(SDL_SCANCODE_DOWN, Action::MenuDown);
  d.BindKey(SDL_SCANCODE_LEFT, Action::MenuLeft);
  d.BindKey(SDL_SCANCODE_RIGHT, Action::MenuRight);
  d.BindKey(SDL_SCANCODE_RETURN, Action::Confirm);
  d.BindKey(SDL_SCANCODE_KP_ENTER, Action::Confirm);
  d.BindButton(SDL_CONTROLLER_BUTTON_DPAD_UP, Action::MenuUp);
  d.BindButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Action::MenuDown);
  d.BindButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::MenuLeft);
  d.BindButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::MenuRight);
  // SDL's stick y grows downwards, hence -1 for up. With the stick fully up, y = -1 gives MenuUp 1
  // and MenuDown -1, which value() clamps to 0.
  d.BindAxis(SDL_CONTROLLER_AXIS_LEFTY, Action::MenuUp, -1);
  d.BindAxis(SDL_CONTROLLER_AXIS_LEFTY, Action::MenuDown, 1);
  d.BindAxis(SDL_CONTROLLER_AXIS_LEFTX, Action::MenuLeft, -1);
  d.BindAxis(SDL_CONTROLLER_AXIS_LEFTX, Action::MenuRight, 1);
  d.BindButton(SDL_CONTROLLER_BUTTON_A, Action::Confirm);
  d.BindKey(SDL_SCANCODE_LSHIFT, Action::MenuFast);
  d.BindKey(SDL_SCANCODE_RSHIFT, Action::MenuFast);
  d.BindButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Action::MenuFast);
  d.BindButton(SDL_CONTROLLER_BUTTON_Y, Action::GearUp);
  d.BindButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Action::GearUp);
  d.BindButton(SDL_CONTROLLER_BUTTON_X, Action::GearDown);
  d.BindButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Action::GearDown);
  d.BindButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Action::ZoomIn);
  d.BindButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Action::ZoomOut);
}

// ---------------------------------------------------------------------------------------------
// Events

bool ActionMap::OpenControllers() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    LogWarning(std::string("game controllers are not available: ") + SDL_GetError());
    return false;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    auto& controllers = devices_->controllers;
    // The controller may already have been opened by its added event. SDL counts opens, and
    // Close() closes only once, so a second open would leave it open. count() comes first because
    // operator[] would create an entry.
    if (controllers.count(id) && controllers[id].handle) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers[id].handle = c;
  }
  return true;
}

void ActionMap::NewFrame() {
  // Cleared before the injected events run, so that the presses they cause last through this
  // frame.
  pressed_.fill(false);
  released_.fill(false);
  std::vector<SDL_Event> injected;
  // Swapped into a local list, so an event injected while these are handled waits for the next
  // frame and does not change the list being walked.
  injected.swap(devices_->injected);
  for (const SDL_Event& e : injected) HandleEvent(e);
}

void ActionMap::Inject(const SDL_Event& event) { devices_->injected.push_back(event); }

bool ActionMap::HandleEvent(const SDL_Event& e) {
  auto& controllers = devices_->controllers;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A repeat changes no state. It still counts as used, but does not touch lastDevice_.
      if (e.key.repeat) return true;
      if (e.key.keysym.scancode >= 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES)
        devices_->keyDown[size_t(e.key.keysym.scancode)] = e.type == SDL_KEYDOWN;
      if (e.type == SDL_KEYDOWN) lastDevice_ = InputDevice::Keyboard;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        controllers[e.cbutton.which].buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (e.type == SDL_CONTROLLERBUTTONDOWN) lastDevice_ = InputDevice::Gamepad;
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
        controllers[e.caxis.which].axes[e.caxis.axis] = AxisUnit(e.caxis.value);
      // Compares the raw position, before any dead zone, so slight stick drift does not take over
      // from the keyboard.
      if (std::fabs(AxisUnit(e.caxis.value)) > kActiveAt) lastDevice_ = InputDevice::Gamepad;
      break;
    case SDL_FINGERDOWN:
    case SDL_MOUSEBUTTONDOWN:
      // Not an action; only noted as the device in use (the pointer router takes the press).
      lastDevice_ = InputDevice::Pointer;
      return false;
    case SDL_MOUSEWHEEL:
      // A turn of the wheel taps the zoom actions (pressed for one frame, never held).
      if (e.wheel.y != 0) {
        // A flipped wheel reports its sign reversed, so it is negated back: y = -1 flipped becomes
        // 1 and zooms in.
        const Action zoom = (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) > 0
                                ? Action::ZoomIn
                                : Action::ZoomOut;
        // Sets only pressed_ and returns without Update(). active_ stays false, so no released()
        // follows, and NewFrame() clears the tap.
        pressed_[size_t(zoom)] = true;
        lastDevice_ = InputDevice::Pointer;
      }
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is the device index here; later events carry the instance id.
      if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
        auto it = controllers.find(id);
        if (it == controllers.end() || !it->second.handle)
          if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers[id].handle = c;
      }
      return true;
    // Here `which` is the instance id, the key of the map. The break leads to Update(), which
    // reports what the controller was holding as released.
    case SDL_CONTROLLERDEVICEREMOVED: devices_->Close(e.cdevice.which); break;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      // Key releases may go to another window once focus is lost, which would leave keys stuck
      // down. ReleaseAll() calls Update() itself.
      ReleaseAll();
      return true;
    default: return false;
  }
  Update();
  return true;
}

void ActionMap::ReleaseAll() {
  // Controllers stay open. A key still physically down counts as up until it is pressed again,
  // since its repeats are ignored.
  devices_->keyDown.fill(false);
  for (auto& [id, c] : devices_->controllers) {
    c.buttons.fill(false);
    c.axes.fill(0.f);
  }
  Update();
}

// ---------------------------------------------------------------------------------------------
// Values

float ActionMap::value(Action action) const {
  const Devices& d = *devices_;
  // Keys and buttons are summed unclamped: W and Up together give 2, which the last line cuts to
  // 1.
  float digital = 0;
  for (const Devices::KeyBinding& b : d.keys)
    if (b.action == action && d.keyDown[size_t(b.key)]) digital += b.value;
  for (const Devices::ButtonBinding& b : d.buttons)
    if (b.action == action)
      for (const auto& [id, c] : d.controllers)
        if (b.button >= 0 && b.button < SDL_CONTROLLER_BUTTON_MAX && c.buttons[size_t(b.button)]) digital += b.value;
  // Axes are not summed. The strongest reading over all bindings and controllers wins, keeping its
  // sign.
  float analog = 0;
  for (const Devices::AxisBinding& b : d.axes) {
    if (b.action != action || b.axis < 0 || b.axis >= SDL_CONTROLLER_AXIS_MAX) continue;
    for (const auto& [id, c] : d.controllers) {
      const float raw = c.axes[size_t(b.axis)];
      // Rescaled so the value starts at 0 at the dead zone's edge and still reaches 1. With a dead
      // zone of 0.15, a raw 0.575 gives 0.425 / 0.85 = 0.5, just enough to be active.
      const float past = std::abs(raw) <= b.deadZone ? 0.f : (std::abs(raw) - b.deadZone) / (1 - b.deadZone);
      const float v = std::copysign(past, raw) * b.scale;
      if (std::abs(v) > std::abs(analog)) analog = v;
    }
  }
  // On a tie the keys and buttons win. W held (1) beats a half-pulled trigger.
  const float v = std::abs(analog) > std::abs(digital) ? analog : digital;
  // Steer alone keeps negative values. For the others the clamp turns an axis pushed the opposite
  // way into 0.
  return action == Action::Steer ? std::clamp(v, -1.f, 1.f) : std::clamp(v, 0.f, 1.f);
}

// The magnitude counts, so steering left at -1 is active too; both directions share one flag.
bool ActionMap::active(Action action) const { return std::abs(value(action)) >= kActiveAt; }

// Flags are only set here, never cleared, so a press and release between two NewFrame() calls both
// show. Pressing D while A is held brings Steer to 0 and reports a release; letting go of A then
// reports a press.
void ActionMap::Update() {
  for (int i = 0; i < kActionCount; ++i) {
    const bool now = active(Action(i));
    if (now && !active_[i]) pressed_[i] = true;
    if (!now && active_[i]) released_[i] = true;
    active_[i] = now;
  }
}

}  // namespace rl
