// null_renderer.h — a renderer that draws nothing (headless runs, tests). Asked to count draws
// (countDraws), it builds the same culled, sorted draw lists as the GL renderer, so its stats()
// are the GL renderer's draw counts for the same scene, and it keeps the lists of the last
// camera; otherwise a frame costs nothing and stats() only counts the cameras.
#pragma once
#include "platform/render/renderer.h"

namespace rl {

class NullRenderer : public IRenderer {
 public:
  void Render() override;
  bool countDraws = false;
  bool ReadPixels(RenderTexture&) override { return false; }
  std::shared_ptr<Texture> ReadScreen() override { return nullptr; }

  // The lists of the last camera drawn by the last Render().
  const RenderList& lastList() const { return list_; }

 private:
  RenderList list_;
};

}  // namespace rl
