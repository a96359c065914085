// render_registry.cpp — the process's one registry of live render components.
#include "platform/render/render_registry.h"

namespace rl {

RenderRegistry& RenderRegistry::Get() {
  static RenderRegistry registry;
  return registry;
}

}  // namespace rl
