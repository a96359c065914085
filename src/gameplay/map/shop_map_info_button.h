// shop_map_info_button.h — the info button of a shop's cursor on the full map: a click opens
// the shop's own info panel at the cursor.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class ShopMapInfoButton : public rl::Component {
 public:
  rl::Ref<rl::GameObject> infoParent;

  // Sets the panel's first child to scale 0.1, shows the panel and replays that child's alpha
  // and scale tweens.
  void OnClick();
};

}  // namespace redline
