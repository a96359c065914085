// cursor_properties.cpp — a map cursor's heat bars and glow.
#include "gameplay/map/cursor_properties.h"

#include "platform/ui/sprite.h"

namespace redline {

namespace {
// Colours each bar by its index and switches the glow once the lit bars are counted. An empty
// reference is not counted, so one missing bar keeps the glow off, as does an empty list.
constexpr rl::Color kHeatOn{1.0f, 0.45f, 0.1f, 1};
constexpr rl::Color kHeatOff{0.2f, 0.22f, 0.26f, 0.9f};
}  // namespace

void CursorProperties::ShowHeat(int lit) {
  int shown = 0;
  for (size_t i = 0; i < heatBars.size(); ++i) {
    if (rl::Sprite* bar = heatBars[i].get()) {
      const bool on = int(i) < lit;
      bar->SetColor(on ? kHeatOn : kHeatOff);
      shown += on;
    }
  }
  if (rl::GameObject* glow = fullHeatGlow.get()) glow->SetActive(!heatBars.empty() && shown == int(heatBars.size()));
}

}  // namespace redline
