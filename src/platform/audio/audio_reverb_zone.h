// audio_reverb_zone.h — a place that changes how everything sounds while the listener (the main
// camera) is in it: a tunnel or a car park rings louder, an open field is quieter.
//
// The sound device has no reverb mixer here, so the change is a volume change: inside
// `minDistance` metres of the zone's object the master volume is multiplied by `room`, fading to
// no change at `maxDistance`. Where zones overlap, the one that changes the sound most wins.
//
// Template fields: {"type": "AudioReverbZone", "minDistance": 10, "maxDistance": 15, "room": 1.25}
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace rl {

class AudioReverbZone : public Component {
 public:
  ~AudioReverbZone() override;

  float minDistance = 10;  // metres: the full change inside
  float maxDistance = 15;  // metres: no change beyond
  float room = 1.25f;      // volume factor at the full change (1: none)

  // This zone's volume factor for a listener at `listener`.
  float GainAt(const Vec3& listener) const;
  // The factor of all live zones for a listener at `listener` (1 where none reaches).
  static float CombinedGainAt(const Vec3& listener);

  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace rl
