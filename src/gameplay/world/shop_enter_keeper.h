// shop_enter_keeper.h — ShopEnterKeeper: the references of a shop entrance panel
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class ShopEnterKeeper : public rl::Component {
 public:
  rl::Ref<rl::GameObject> button, title, shopIcon, descriptionLabel;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
