// renderer.h — the interface every renderer offers the game: draw the frame, read pixels back.
//
// Two implementations: NullRenderer (headless runs and tests: builds the same draw lists and
// counts them) and GlRenderer (OpenGL 3.3 core / OpenGL ES 3.0). Game code holds an IRenderer&.
//
// Each Render() draws every live camera in draw order (Camera::allCameras): cameras with a target
// texture into it, the others onto the screen. AttachTo(engine) makes Render() run in the
// engine's Render phase, after the frame's logic; presenting the frame (swapping the window's
// buffers) stays with the caller.
#pragma once
#include <filesystem>
#include <memory>

#include "platform/render/render_list.h"

namespace rl {

class Engine;
class RenderTexture;
class Texture;

struct RenderOptions {
  bool shadows = true;        // the sun's shadow map
  int shadowMapSize = 1024;   // pixels a side
  float shadowDistance = 60;  // metres of the view that receive shadows
  int maxLocalLights = 4;     // point and spot lights per frame
  bool timing = false;        // measure each stage's milliseconds into stats() (slower)
  // A frame whose world is exactly the last one's (world_signature.h) shows the last picture
  // again instead of drawing it: a paused game or a still garage costs a copy a frame.
  bool reuseStillPicture = true;
  // Beyond that, a frame that would show exactly what the screen shows already (the world still
  // and the overlay, SetOverlay, unchanged too) is not drawn at all: frameSkipped() tells, and
  // the caller then leaves the window as it is instead of presenting. Off by default: only a
  // caller that presents the screen itself can use it.
  bool skipUnchangedFrames = false;
  // The overlay's picture is laid over the frame in the last pass of a camera that draws the
  // whole window through the image effects, instead of in a pass of its own.
  bool overlayInLastPass = true;
};

// What is drawn over the 3D picture (the UI), as the renderer sees it.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  // Lays this frame's overlay out, before any camera draws; true when it is exactly what the
  // screen shows already.
  virtual bool PrepareFrame() = 0;
  // Its picture brought up to date for the renderer to lay over the whole window in its last
  // pass: a texture of the window's size, premultiplied colour and coverage, transparent where
  // nothing is, rows bottom to top as the window's. The overlay then draws nothing more this
  // frame. 0 when it has nothing to lay over.
  virtual unsigned PictureForLastPass() = 0;
  // This frame is not drawn (RenderOptions::skipUnchangedFrames): the overlay draws nothing.
  virtual void FrameSkipped() = 0;
};

class IRenderer {
 public:
  virtual ~IRenderer();

  // Draws every live camera. stats() then describes this frame.
  virtual void Render() = 0;
  const RenderStats& stats() const { return stats_; }

  // The screen (window drawable) size in pixels; cameras without a target use it. Set by hand
  // when not attached to an engine.
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  RenderOptions& options() { return options_; }
  const RenderOptions& options() const { return options_; }

  // Copies what was last drawn into `target` to its CPU pixels. False when nothing can be read
  // (the null renderer, or a target never drawn).
  virtual bool ReadPixels(RenderTexture& target) = 0;
  // The screen as last drawn, or null.
  virtual std::shared_ptr<Texture> ReadScreen() = 0;
  // Writes the screen as last drawn to a PNG file. False (logged) when it cannot.
  bool SaveScreenshotPng(const std::filesystem::path& file);
  // Returns once the GPU has done everything asked of it so far (for timing a stage drawn by
  // someone else, such as the UI); the null renderer returns at once.
  virtual void WaitForGpu() {}
  // Deletes the shader-program variants no frame has drawn with in the last `frames` frames;
  // they are built again when a frame needs them. Each variant the driver has compiled holds
  // memory (about 2 MB in Mesa's software driver), and which ones a scene needs depends on the
  // scene and the graphics settings, so a long session would otherwise keep every variant any
  // scene or setting ever needed. The plain program of each kind stays. Returns how many went.
  virtual size_t ReleaseUnusedPrograms(int /*frames*/) { return 0; }

  // Whether the last Render() drew nothing because the frame would have been the one before it
  // (RenderOptions::skipUnchangedFrames).
  bool frameSkipped() const { return frameSkipped_; }
  // What is drawn over the 3D picture (the UI); null for nothing. The renderer asks it first in
  // every frame, and may lay its picture over the frame in its own last pass (see ScreenOverlay).
  // Without one no frame is skipped.
  void SetOverlay(ScreenOverlay* overlay) { overlay_ = overlay; }
  // The next frame is drawn whatever it shows (the window was uncovered, its pixels are needed).
  void RedrawNextFrame() { redrawNext_ = true; }

  // Runs Render() in the engine's Render phase from now on, at the engine's screen size
  // (Engine::screen(), which the window keeps up to date). Detach() stops it.
  void AttachTo(Engine& engine);
  void Detach();

 protected:
  // For implementations, at the start of a frame: the overlay laid out for it (this clears
  // RedrawNextFrame's request). Then, once the world is known to be still and to show the
  // picture already on screen, MaySkipFrame tells whether the frame may go undrawn.
  void PrepareOverlay() {
    overlayUnchanged_ = overlay_ && overlay_->PrepareFrame() && !redrawNext_;
    redrawNext_ = false;
  }
  bool MaySkipFrame() const { return options_.skipUnchangedFrames && overlayUnchanged_; }
  ScreenOverlay* overlay() const { return overlay_; }

  RenderStats stats_;
  RenderOptions options_;
  bool frameSkipped_ = false;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;

 private:
  Engine* engine_ = nullptr;
  int systemId_ = 0;
  ScreenOverlay* overlay_ = nullptr;
  bool overlayUnchanged_ = false;
  bool redrawNext_ = false;
};

}  // namespace rl
