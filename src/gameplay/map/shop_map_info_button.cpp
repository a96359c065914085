// shop_map_info_button.cpp — opening a shop's panel from its map cursor.
#include "gameplay/map/shop_map_info_button.h"

#include "gameplay/map/map_popup.h"

namespace redline {

void ShopMapInfoButton::OnClick() {
  if (rl::GameObject* info = infoParent.get()) OpenMapPopup(*info, *info);
}

}  // namespace redline
