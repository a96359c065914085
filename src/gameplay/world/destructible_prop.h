// destructible_prop.h — DestructibleProp: (tag "destructibleProp") the broken version it bursts into
#pragma once
#include <memory>
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Template;
}  // namespace rl

namespace redline {

class DestructibleProp : public rl::Component {
 public:
  std::shared_ptr<rl::Template> objectToInstantiate;
  int bountyPower = 0;  // carried by the content; has no effect

  // Puts the broken version where the prop stands (its pose and local scale) and destroys the
  // prop. Returns the broken object (null when the template is missing).
  rl::GameObject* Burst();

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
