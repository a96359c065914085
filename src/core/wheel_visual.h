// wheel_visual.h — keeps a rim or tyre on its wheel: at the wheel's position along the
// suspension, turned by its steering, camber and spin.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace rl {
class WheelCollider;
}

namespace redline {

class WheelVisual : public rl::Component {
 public:
  rl::Ref<rl::WheelCollider> wheel;
  rl::Quat facing{1, 0, 0, 0};  // the part's turn on the wheel (right-hand parts face the other way)

 protected:
  void LateUpdate() override;
};

}  // namespace redline
