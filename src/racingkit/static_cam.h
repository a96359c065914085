// static_cam.h — a fixed trackside camera that can turn to follow its target.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace redline::racingkit {

class StaticCam : public rl::Component {
 public:
  bool TrackTarget = true;
  rl::Ref<rl::GameObject> target;

 protected:
  void LateUpdate() override;
};

}  // namespace redline::racingkit
