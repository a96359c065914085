/*
 * Resolves the four parts of a shop entrance panel from template data, so that other code can
 * reach them without searching the hierarchy.
 */
#include "gameplay/world/shop_enter_keeper.h"

#include <nlohmann/json.hpp>
#include "platform/engine/templates.h"
#include "platform/engine/field_reader.h"

namespace redline {

void ShopEnterKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  button = f.Object("button");
  title = f.Object("title");
  shopIcon = f.Object("shopIcon");
  descriptionLabel = f.Object("descriptionLabel");
}

}  // namespace redline
