// action_map.cpp — default bindings, SDL keyboard and controller events, action values.
#include "platform/input/action_map.h"
#include "platform/input/input_axes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log.h"

namespace rl {
namespace {

constexpr const char* kNames[kActionCount] = {"throttle", "brake",    "steer",    "handbrake", "nitro",
                                              "camera",   "pause",    "gearUp",   "gearDown",  "back",
                                              "menuUp",   "menuDown", "menuLeft", "menuRight", "confirm",
                                              "reset",    "menuFast"};

constexpr float kActiveAt = 0.5f;

// A raw SDL axis reading as -1..1.
float AxisUnit(Sint16 raw) { return std::clamp(float(raw) / 32767.f, -1.f, 1.f); }

}  // namespace

std::string_view ActionName(Action action) { return kNames[size_t(action)]; }

std::optional<Action> ParseAction(std::string_view name) {
  for (int i = 0; i < kActionCount; ++i)
    if (name == kNames[i]) return Action(i);
  return std::nullopt;
}

ActionMap::ActionMap() {
  SetDefaultBindings();
  InputAxes::SetSource(this);
}

ActionMap::~ActionMap() {
  if (InputAxes::source() == this) InputAxes::SetSource(nullptr);
  for (auto& [id, c] : controllers_)
    if (c.handle) SDL_GameControllerClose(c.handle);
}

// ---------------------------------------------------------------------------------------------
// Bindings

void ActionMap::BindKey(SDL_Scancode key, Action action, float value) { keys_.push_back({key, action, value}); }

void ActionMap::BindButton(SDL_GameControllerButton button, Action action, float value) {
  buttons_.push_back({button, action, value});
}

void ActionMap::BindAxis(SDL_GameControllerAxis axis, Action action, float scale, float deadZone) {
  axes_.push_back({axis, action, scale, std::clamp(deadZone, 0.f, 0.95f)});
}

void ActionMap::ClearBindings() {
  keys_.clear();
  buttons_.clear();
  axes_.clear();
  Update();
}

void ActionMap::SetDefaultBindings() {
  ClearBindings();
  BindKey(SDL_SCANCODE_W, Action::Throttle);
  BindKey(SDL_SCANCODE_UP, Action::Throttle);
  BindKey(SDL_SCANCODE_S, Action::Brake);
  BindKey(SDL_SCANCODE_DOWN, Action::Brake);
  BindKey(SDL_SCANCODE_A, Action::Steer, -1);
  BindKey(SDL_SCANCODE_LEFT, Action::Steer, -1);
  BindKey(SDL_SCANCODE_D, Action::Steer, 1);
  BindKey(SDL_SCANCODE_RIGHT, Action::Steer, 1);
  BindKey(SDL_SCANCODE_SPACE, Action::Handbrake);
  BindKey(SDL_SCANCODE_LSHIFT, Action::Nitro);
  BindKey(SDL_SCANCODE_RSHIFT, Action::Nitro);
  BindKey(SDL_SCANCODE_N, Action::Nitro);
  BindKey(SDL_SCANCODE_C, Action::Camera);
  BindKey(SDL_SCANCODE_ESCAPE, Action::Pause);
  BindKey(SDL_SCANCODE_P, Action::Pause);
  BindKey(SDL_SCANCODE_E, Action::GearUp);
  BindKey(SDL_SCANCODE_Q, Action::GearDown);
  BindKey(SDL_SCANCODE_R, Action::Reset);

  BindAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Action::Throttle);
  BindAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, Action::Brake);
  BindAxis(SDL_CONTROLLER_AXIS_LEFTX, Action::Steer);
  BindButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::Steer, -1);
  BindButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::Steer, 1);
  BindButton(SDL_CONTROLLER_BUTTON_B, Action::Handbrake);
  BindButton(SDL_CONTROLLER_BUTTON_A, Action::Nitro);
  BindButton(SDL_CONTROLLER_BUTTON_BACK, Action::Camera);
  BindButton(SDL_CONTROLLER_BUTTON_DPAD_UP, Action::Camera);
  BindButton(SDL_CONTROLLER_BUTTON_START, Action::Pause);
  BindButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Action::Reset);
  BindButton(SDL_CONTROLLER_BUTTON_LEFTSTICK, Action::Reset);
  BindKey(SDL_SCANCODE_ESCAPE, Action::Back);
  BindButton(SDL_CONTROLLER_BUTTON_B, Action::Back);
  BindKey(SDL_SCANCODE_UP, Action::MenuUp);
  BindKey(SDL_SCANCODE_DOWN, Action::MenuDown);
  BindKey(SDL_SCANCODE_LEFT, Action::MenuLeft);
  BindKey(SDL_SCANCODE_RIGHT, Action::MenuRight);
  BindKey(SDL_SCANCODE_RETURN, Action::Confirm);
  BindKey(SDL_SCANCODE_KP_ENTER, Action::Confirm);
  BindButton(SDL_CONTROLLER_BUTTON_DPAD_UP, Action::MenuUp);
  BindButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Action::MenuDown);
  BindButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::MenuLeft);
  BindButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::MenuRight);
  BindAxis(SDL_CONTROLLER_AXIS_LEFTY, Action::MenuUp, -1);
  BindAxis(SDL_CONTROLLER_AXIS_LEFTY, Action::MenuDown, 1);
  BindAxis(SDL_CONTROLLER_AXIS_LEFTX, Action::MenuLeft, -1);
  BindAxis(SDL_CONTROLLER_AXIS_LEFTX, Action::MenuRight, 1);
  BindButton(SDL_CONTROLLER_BUTTON_A, Action::Confirm);
  BindKey(SDL_SCANCODE_LSHIFT, Action::MenuFast);
  BindKey(SDL_SCANCODE_RSHIFT, Action::MenuFast);
  BindButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Action::MenuFast);
  BindButton(SDL_CONTROLLER_BUTTON_Y, Action::GearUp);
  BindButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Action::GearUp);
  BindButton(SDL_CONTROLLER_BUTTON_X, Action::GearDown);
  BindButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Action::GearDown);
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
    if (controllers_.count(id) && controllers_[id].handle) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_[id].handle = c;
  }
  return true;
}

void ActionMap::NewFrame() {
  pressed_.fill(false);
  released_.fill(false);
  std::vector<SDL_Event> injected;
  injected.swap(injected_);
  for (const SDL_Event& e : injected) HandleEvent(e);
}

void ActionMap::Inject(const SDL_Event& event) { injected_.push_back(event); }

bool ActionMap::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return true;
      if (e.key.keysym.scancode >= 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES)
        keyDown_[size_t(e.key.keysym.scancode)] = e.type == SDL_KEYDOWN;
      if (e.type == SDL_KEYDOWN) lastDevice_ = InputDevice::Keyboard;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        controllers_[e.cbutton.which].buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (e.type == SDL_CONTROLLERBUTTONDOWN) lastDevice_ = InputDevice::Gamepad;
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX) controllers_[e.caxis.which].axes[e.caxis.axis] = AxisUnit(e.caxis.value);
      if (std::fabs(AxisUnit(e.caxis.value)) > kActiveAt) lastDevice_ = InputDevice::Gamepad;
      break;
    case SDL_FINGERDOWN:
    case SDL_MOUSEBUTTONDOWN:
      // Not an action; only noted as the device in use (the pointer router takes the press).
      lastDevice_ = InputDevice::Pointer;
      return false;
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is the device index here; later events carry the instance id.
      if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
        auto it = controllers_.find(id);
        if (it == controllers_.end() || !it->second.handle)
          if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_[id].handle = c;
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); break;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      ReleaseAll();
      return true;
    default: return false;
  }
  Update();
  return true;
}

void ActionMap::Close(SDL_JoystickID id) {
  auto it = controllers_.find(id);
  if (it == controllers_.end()) return;
  if (it->second.handle) SDL_GameControllerClose(it->second.handle);
  controllers_.erase(it);
}

void ActionMap::ReleaseAll() {
  keyDown_.fill(false);
  for (auto& [id, c] : controllers_) {
    c.buttons.fill(false);
    c.axes.fill(0.f);
  }
  Update();
}

// ---------------------------------------------------------------------------------------------
// Values

float ActionMap::value(Action action) const {
  float digital = 0;
  for (const KeyBinding& b : keys_)
    if (b.action == action && keyDown_[size_t(b.key)]) digital += b.value;
  for (const ButtonBinding& b : buttons_)
    if (b.action == action)
      for (const auto& [id, c] : controllers_)
        if (b.button >= 0 && b.button < SDL_CONTROLLER_BUTTON_MAX && c.buttons[size_t(b.button)]) digital += b.value;
  float analog = 0;
  for (const AxisBinding& b : axes_) {
    if (b.action != action || b.axis < 0 || b.axis >= SDL_CONTROLLER_AXIS_MAX) continue;
    for (const auto& [id, c] : controllers_) {
      const float raw = c.axes[size_t(b.axis)];
      const float past = std::abs(raw) <= b.deadZone ? 0.f : (std::abs(raw) - b.deadZone) / (1 - b.deadZone);
      const float v = std::copysign(past, raw) * b.scale;
      if (std::abs(v) > std::abs(analog)) analog = v;
    }
  }
  const float v = std::abs(analog) > std::abs(digital) ? analog : digital;
  return action == Action::Steer ? std::clamp(v, -1.f, 1.f) : std::clamp(v, 0.f, 1.f);
}

bool ActionMap::active(Action action) const { return std::abs(value(action)) >= kActiveAt; }

void ActionMap::Update() {
  for (int i = 0; i < kActionCount; ++i) {
    const bool now = active(Action(i));
    if (now && !active_[i]) pressed_[i] = true;
    if (!now && active_[i]) released_[i] = true;
    active_[i] = now;
  }
}

}  // namespace rl
