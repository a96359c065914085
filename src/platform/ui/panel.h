// panel.h — a container widget whose alpha multiplies the drawn opacity of everything under it.
// A panel stretches over its parent's rectangle unless told otherwise; it draws nothing itself.
#pragma once
#include "platform/ui/widget.h"

namespace rl {

class Panel : public Widget {
 public:
  Panel() { SetStretch(true); }
};

}  // namespace rl
