// car_shop_arrows_button.h — on each showroom arrow: a click steps the showroom one car right
// or left.
#pragma once
#include "platform/engine/component.h"

namespace redline {

class MainGarageManager;

class CarShopArrowsButton : public rl::Component {
 public:
  CarShopArrowsButton();
  MainGarageManager* mg = nullptr;
  bool right = false, left = false;

  // currentDirection = +1 (right) or -1 (left), then the showroom steps.
  void OnClick();
};

}  // namespace redline
