// platform.h — the whole contract between the engine layer and the game, in one place.
//
// The game talks to the platform only through the headers listed here:
//   engine/    engine.h (frame loop, scenes, time), game_object.h, component.h, transform.h,
//              sequence.h (timed sequences), resources.h (content by path), templates.h
//              (JSON templates, component registry), object.h (weak Ref<T>), log.h, math.h, color.h
//   store/     kv_store.h: the persistent key-value store
//   audio/     audio_source.h, audio_clip.h, audio_listener.h, audio_backend.h,
//              sdl_mixer_backend.h (the sound device)
//   sky/       sky.h: hour of day, day and night
//   device/    device.h: network reachability, open-URL, crash reporter
//   render/    material.h, texture.h and the renderer
//   ui/        widgets and tween components; ui_renderer.h draws them, text_atlas.h sets text
//   input/     input_router.h (pointers and touches to UI controls), action_map.h (keys, gamepads),
//              scripted_events.h (key and controller events by name, for scripts)
//   tween/     move-to and rotate-to tweens
//   physics/   rigid bodies, colliders, wheels, the vehicle controller and its camera rig
#pragma once

namespace rl {

class Engine;

// Registers every platform asset loader and component type with an engine.
void RegisterPlatform(Engine& engine);

// At exit, once every window, sound device, controller and engine is gone: shuts the system
// layer down (SDL and what it started: the session bus connection, hints, thread storage), so
// that nothing of it is left for the leak checks to find.
void ShutdownPlatform();

}  // namespace rl
