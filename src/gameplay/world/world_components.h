// world_components.h — registers the map's world and traffic components for templates.
#pragma once

namespace rl {
class ComponentRegistry;
}

namespace redline {

void RegisterWorldComponents(rl::ComponentRegistry& registry);

}  // namespace redline
