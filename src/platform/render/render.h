// render.h — the render module in one include: what game code needs to draw a scene.
//
// Index
//   Assets        texture.h, render_texture.h, material.h (named properties, shared by
//                 reference), shader_catalog.h (shader names and how each draws), mesh.h,
//                 mesh_builders.h (box, plane, cylinder, lathe, extrusion, JSON shapes)
//   Components    mesh_renderer.h, camera.h, light.h, lens_flare.h, projector.h,
//                 particle_system.h (all loadable from templates)
//   Scene look    render_settings.h (ambient light, fog, sky colours)
//   Renderers     renderer.h (IRenderer, RenderOptions), null_renderer.h, gl_renderer.h
//   Window        window.h (SDL2 window and GL context, events, full screen)
//   Start-up      render_loaders.h: RegisterRenderLoaders(engine.resources()) once
//
// A game's start-up, in short:
//   rl::RegisterRenderLoaders(engine.resources());
//   auto window = rl::Window::Create();                    // skipped when headless
//   std::unique_ptr<rl::IRenderer> renderer;
//   if (window) renderer = rl::GlRenderer::Create();
//   if (!renderer) renderer = std::make_unique<rl::NullRenderer>();
//   renderer->AttachTo(engine);                            // draws in the Render phase
//   each frame:
//     window->PumpEvents({&inputRouter, &actionMap});      // or a callback for every event
//     if (window->TakeResized()) engine.screen() = {window->drawableWidth(), window->drawableHeight()};
//     engine.Frame(dt);
//     window->SwapBuffers();                                 // paced where vsync is refused
#pragma once

#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/render/render_loaders.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
