/*
 * Enabled zones keep themselves in one list shared by the process. Once a frame the zone at its
 * front measures them all against the main camera and passes the strongest factor to
 * AudioListener, which multiplies it into the device's master volume. A zone leaves the list when
 * disabled or destroyed, and the last to leave resets the factor to 1, since no zone remains to do
 * it on a later frame.
 */
#include "platform/audio/audio_reverb_zone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_listener.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"

namespace rl {

namespace {
std::vector<AudioReverbZone*>& Zones() {
  static std::vector<AudioReverbZone*> zones;
  return zones;
}
void Forget(AudioReverbZone* zone) {
  auto& zones = Zones();
  zones.erase(std::remove(zones.begin(), zones.end(), zone), zones.end());
  if (zones.empty()) AudioListener::SetZoneGain(1);
}
}  // namespace

AudioReverbZone::~AudioReverbZone() { Forget(this); }
void AudioReverbZone::OnEnable() { Zones().push_back(this); }
void AudioReverbZone::OnDisable() { Forget(this); }

float AudioReverbZone::GainAt(const Vec3& listener) const {
  const float d = glm::distance(listener, transform().position());
  // An outer radius raised to the inner one leaves no fade band, so the division below never sees
  // a zero width.
  const float inner = std::max(minDistance, 0.f), outer = std::max(maxDistance, inner);
  float weight = 0;
  if (d <= inner) weight = 1;
  else if (d < outer) weight = 1 - (d - inner) / (outer - inner);
  // With the defaults at 12 m, weight is 1 - 2/5 = 0.6 and the factor 1 + 0.6 x 0.25 = 1.15.
  return 1 + weight * (room - 1);
}

float AudioReverbZone::CombinedGainAt(const Vec3& listener) {
  float gain = 1;
  for (const AudioReverbZone* z : Zones()) {
    const float g = z->GainAt(listener);
    // Compared by distance from 1, so 0.5 beats 1.25; a tie keeps the earlier zone.
    if (std::abs(g - 1) > std::abs(gain - 1)) gain = g;
  }
  return gain;
}

void AudioReverbZone::LateUpdate() {
  // One zone a frame speaks for all of them.
  if (Zones().empty() || Zones().front() != this) return;
  const Camera* listener = Camera::main();
  AudioListener::SetZoneGain(listener ? CombinedGainAt(listener->transform().position()) : 1.f);
}

void AudioReverbZone::Load(const nlohmann::json& data, TemplateContext& ctx) {
  FieldReader r(data, ctx, *gameObject());
  if (r.Float("minDistance", minDistance) && minDistance < 0) {
    r.Error("minDistance", "expected metres of 0 or more");
    minDistance = 0;
  }
  if (r.Float("maxDistance", maxDistance) && maxDistance < minDistance)
    r.Error("maxDistance", "expected metres of at least minDistance");
  maxDistance = std::max(maxDistance, minDistance);
  if (r.Float("room", room) && room < 0) {
    r.Error("room", "expected a volume factor of 0 or more");
    room = 0;
  }
}

}  // namespace rl
