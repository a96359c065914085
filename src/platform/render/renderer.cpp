// renderer.cpp — what every renderer shares: screen size, screenshots, hooking into the frame.
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/texture.h"

namespace rl {

IRenderer::~IRenderer() { Detach(); }

void IRenderer::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

bool IRenderer::SaveScreenshotPng(const std::filesystem::path& file) {
  auto image = ReadScreen();
  if (!image) {
    LogWarning("screenshot " + file.string() + ": this renderer has no pixels to save");
    return false;
  }
  return image->SavePng(file);
}

void IRenderer::AttachTo(Engine& engine) {
  Detach();
  engine_ = &engine;
  systemId_ = engine.AddSystem(FramePhase::Render, [this, &engine](float) {
    SetScreenSize(engine.screen().width, engine.screen().height);
    Render();
  });
}

void IRenderer::Detach() {
  // The engine may already be gone (it is torn down first at exit); only a live one is told.
  if (engine_ && Engine::Current() == engine_) engine_->RemoveSystem(systemId_);
  engine_ = nullptr;
  systemId_ = 0;
}

}  // namespace rl
