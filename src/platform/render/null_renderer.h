// null_renderer.h — a renderer that draws nothing and counts what it would draw (headless runs,
// tests). It builds the same culled, sorted draw lists as the GL renderer, so its stats() are the
// GL renderer's draw counts for the same scene, and it keeps the lists of the last camera.
#pragma once
#include "platform/render/renderer.h"

namespace rl {

class NullRenderer : public IRenderer {
 public:
  void Render() override;
  bool ReadPixels(RenderTexture&) override { return false; }
  std::shared_ptr<Texture> ReadScreen() override { return nullptr; }

  // The lists of the last camera drawn by the last Render().
  const RenderList& lastList() const { return list_; }

 private:
  RenderList list_;
};

}  // namespace rl
