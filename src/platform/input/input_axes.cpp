// input_axes.cpp — named axes and buttons over the registered action map.
#include "platform/input/input_axes.h"

#include <algorithm>

#include "platform/input/action_map.h"

namespace rl {
namespace {
// Not owned. ActionMap sets it on construction and clears it on destruction if it is still the
// source.
const ActionMap* g_source = nullptr;
}  // namespace

void InputAxes::SetSource(const ActionMap* map) { g_source = map; }
const ActionMap* InputAxes::source() { return g_source; }

float InputAxes::GetAxis(std::string_view name) {
  if (!g_source) return 0;
  if (name == "Horizontal") return std::clamp(g_source->value(Action::Steer), -1.f, 1.f);
  // Both pedals work against each other: throttle 1 with brake 0.25 gives 0.75.
  if (name == "Vertical")
    return std::clamp(g_source->value(Action::Throttle) - g_source->value(Action::Brake), -1.f, 1.f);
  if (name == "Jump") return std::clamp(g_source->value(Action::Handbrake), 0.f, 1.f);
  return 0;
}

bool InputAxes::GetButtonDown(std::string_view name) {
  // Below, pressed() stays true until the map's next NewFrame(), so every caller in the frame sees
  // the press.
  if (!g_source) return false;
  if (name == "Cancel") return g_source->pressed(Action::Pause);
  if (name == "Camera") return g_source->pressed(Action::Camera);
  return false;
}

}  // namespace rl
