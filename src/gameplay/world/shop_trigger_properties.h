// shop_trigger_properties.h — ShopTriggerProperties: (tag "ShopTrigger") marks a shop entrance; the object's name is
// the shop's scene
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class ShopTriggerProperties : public rl::Component {};

}  // namespace redline
