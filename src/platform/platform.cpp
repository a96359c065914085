/*
 * Prepares an engine for content and closes SDL at exit. Asset loaders go into the given engine's
 * own resources, while component types go into the ComponentRegistry singleton under the name a
 * template writes as "type".
 */
#include "platform/platform.h"

#include <SDL.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_reverb_zone.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/templates.h"
#include "platform/physics/physics_components.h"
#include "platform/render/render_loaders.h"
#include "platform/sky/time_of_day.h"
#include "platform/ui/ui_components.h"

namespace rl {

void RegisterPlatform(Engine& engine) {
  RegisterAudioClipLoader(engine.resources());
  RegisterRenderLoaders(engine.resources());
  RegisterRenderComponents();
  RegisterUiComponents();
  RegisterPhysicsComponents();
  auto& reg = ComponentRegistry::Get();
  reg.Register<AudioSource>("AudioSource");
  reg.Register<AudioReverbZone>("AudioReverbZone");
  reg.Register<TimeOfDay>("TimeOfDay");
}

// SDL_Quit closes every SDL subsystem at once, so anything still using SDL must be gone first.
void ShutdownPlatform() { SDL_Quit(); }

}  // namespace rl
