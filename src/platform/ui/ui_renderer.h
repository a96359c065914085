// ui_renderer.h — draws the UI (panels, sprites, labels) over the 3D frame with OpenGL.
//
// Each Draw lays the UI of the engine's scenes out for the window (UiLayout: the 1280x720
// reference space scaled to it), turns the draw order into quads (ui_renderer_batch.h) and
// draws them in one call, or a few when image sprites take turns, with alpha blending and no
// depth test. They are drawn into a layer of the window's size that keeps them from frame to
// frame, and only where they changed (ui_tile_map.h); the layer is then laid over whatever the
// 3D pass left on the default framebuffer, only where the UI covers it. A still UI costs one
// copy of the pixels it covers a frame.
//
// Where it runs in a frame. The UI must draw after the scene renderer and before the window
// shows the frame. Two ways:
//   - AttachTo(engine): it draws in the Overlay phase, which runs after every Render-phase
//     system, so the UI draws right after the 3D pass of the same frame.
//   - or, not attached, call Draw(engine) yourself after engine.Frame() and before
//     Window::SwapBuffers().
//   A start-up and frame then look like:
//     renderer->AttachTo(engine);                  // the 3D pass
//     ui = rl::UiRenderer::Create(engine.resources().root());
//     ui->AttachTo(engine);                        // the UI over it
//     each frame: pump events (input_router.h), engine.Frame(dt), window->SwapBuffers()
// A screenshot taken after the frame (IRenderer::SaveScreenshotPng) shows the UI too.
//
// A GL context must be current when the renderer is created, used and destroyed. It leaves
// blending, depth test, culling and scissor as it found them.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/renderer.h"
#include "platform/ui/text_atlas.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_renderer_batch.h"
#include "platform/ui/ui_tile_map.h"

namespace rl {

class Engine;
class Scene;
class SpriteAtlas;

struct UiRenderStats {
  size_t items = 0;  // widgets in the draw order
  size_t quads = 0;  // sprites' pieces and glyphs
  size_t glyphs = 0;
  size_t drawCalls = 0;         // over all passes: each draws the quads that touch its rectangle
  int redrawPasses = 0;         // passes over the quads, one per changed rectangle of the layer
  int redrawnPixels = 0;        // of the layer, drawn again because they changed
  int compositedPixels = 0;     // of the window, where the layer was laid over the frame
  bool laidInLastPass = false;  // the 3D renderer laid the layer over the frame in its last pass
};

class UiRenderer : public ScreenOverlay {
 public:
  // With the fonts found under `contentRoot` (see text_atlas_font.h). Null, with the reason
  // logged and in `error`, when the fonts are missing or the program does not build.
  static std::unique_ptr<UiRenderer> Create(const std::filesystem::path& contentRoot, std::string* error = nullptr);
  // With fonts already loaded (shared with code that measures text).
  static std::unique_ptr<UiRenderer> Create(std::shared_ptr<TextAtlas> text, std::string* error = nullptr);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Draws the UI of the active scene and the survivors at the engine's screen size. Sprite
  // names that are not built-in shapes load as textures through the engine's resources.
  void Draw(Engine& engine);
  // The same at a given window size, pixels.
  void Draw(Engine& engine, const Vec2& windowPixels);
  // Draws given widgets in a window of layout.windowSize() pixels.
  void Draw(const std::vector<UiDrawItem>& items, const UiLayout& layout);

  // As the 3D renderer's overlay (IRenderer::SetOverlay), for the engine it is attached to.
  // PrepareFrame lays the UI out before the cameras draw: true when the layer and where it is
  // laid over are exactly as the last frame drew them, so that a frame whose 3D picture is
  // unchanged too looks like the one on screen; the frame's Draw(engine) then uses that layout.
  // The layer, brought up to date, may be laid over the frame by the renderer's last pass, and
  // the UI's own pass is left out; on a frame the renderer skips, the UI draws nothing.
  bool PrepareFrame() override;
  unsigned PictureForLastPass() override;
  void FrameSkipped() override;

  // Runs Draw(engine) in the engine's Render phase from now on (see the top of this file for
  // the order). Detach() stops it; destroying the renderer detaches it.
  void AttachTo(Engine& engine);
  void Detach();

  UiScaleMode scaleMode() const { return mode_; }
  void SetScaleMode(UiScaleMode mode) { mode_ = mode; }

  TextAtlas& text() { return *text_; }
  const std::shared_ptr<TextAtlas>& sharedText() const { return text_; }
  const SpriteAtlas& shapes() const { return *shapes_; }
  // Fonts per label and image look-ups can be changed here.
  UiDrawListBuilder& builder() { return *builder_; }
  // What the last Draw did.
  const UiRenderStats& stats() const { return stats_; }
  const UiDrawList& lastDrawList() const { return list_; }
  // GL errors seen after draws so far (0 in a healthy run; the first few are logged).
  int glErrorCount() const { return glErrors_; }
  // Sprite images with a GPU copy right now.
  size_t gpuImageCount() const;

  // The GL objects (defined in ui_renderer.cpp only).
  struct Gpu;

 private:
  UiRenderer() = default;
  void SetImageLookup(Engine& engine);
  // Builds the quads and finds the changed tiles; true when nothing differs from what the last
  // Submit laid over the frame.
  bool Prepare(const std::vector<UiDrawItem>& items, const UiLayout& layout);
  // Draws the changed tiles into the layer (unless done this frame) and lays it over the frame.
  void Submit();
  void RedrawLayer();
  void LayOver();
  void CheckGlErrors();

  std::shared_ptr<TextAtlas> text_;
  std::unique_ptr<SpriteAtlas> shapes_;
  std::unique_ptr<UiDrawListBuilder> builder_;
  std::unique_ptr<Gpu> gpu_;
  UiDrawList list_;
  UiTileMap tiles_;
  UiRenderStats stats_;
  UiScaleMode mode_ = UiScaleMode::MatchHeight;
  int glErrors_ = 0;
  Engine* engine_ = nullptr;
  int systemId_ = 0;
  Vec2 window_{0, 0};                   // the window the prepared quads are laid out for
  bool laidOver_ = false;               // the screen shows the layer as it is now
  bool layerCurrent_ = false;           // the layer was brought up to date this frame
  bool laidByRenderer_ = false;         // this frame, the 3D renderer laid the layer over the frame
  bool skipped_ = false;                // this frame is not drawn at all
  bool prepared_ = false;               // this frame's quads were laid out before the cameras drew
  const Scene* imagesScene_ = nullptr;  // image look-ups are remembered until the scene changes
  const Engine* imagesEngine_ = nullptr;
};

}  // namespace rl
