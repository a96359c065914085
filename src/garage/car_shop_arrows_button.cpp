/*
 * Turns an arrow click into a showroom step of +1 or -1; right wins if both flags are set, and
 * with neither nothing happens.
 */
#include "garage/car_shop_arrows_button.h"

#include "garage/main_garage_manager.h"

namespace redline {

CarShopArrowsButton::CarShopArrowsButton() { ExposeAll(this, {{"OnClick", &CarShopArrowsButton::OnClick}}); }

void CarShopArrowsButton::OnClick() {
  MainGarageManager* garage = mg ? mg : MainGarageManager::Instance;
  if (!garage || (!right && !left)) return;
  garage->ShowroomStep(right ? 1 : -1);
}

}  // namespace redline
