// gl_image_effects.h — the offscreen picture a camera draws into when it is scaled down or has
// image effects, and the passes that bring it to the camera's target.
//
//   scene picture (colour + depth texture, at the camera's size x the render scale)
//     -> ambient occlusion at half the picture's size, from its depth    (when asked)
//     -> blur: a quarter-size copy blurred across and down, `iterations` times   (when asked)
//     -> one full-screen draw into the target's viewport: the picture (or the blurred copy)
//        scaled to fit, darkened by the occlusion, with the overlay (the UI) laid over it when
//        given. When the target is a whole multiple of the picture (0.5 of the window: each
//        picture pixel covers 2x2 window pixels) the picture is read unfiltered, which is exact
//        there and cheaper than the filtered read.
//
// Each pass draws one triangle over its output; the programs are built once, with the renderer.
#pragma once
#include <memory>
#include <string>

#include <epoxy/gl.h>

namespace rl {

struct ImageEffectParams {
  float blurSize = 0;  // 0: no blur (pixels of a 720-line picture)
  int blurIterations = 2;
  float aoIntensity = 0;  // 0: no ambient occlusion
  float aoRadius = 0.6f;  // metres
  // What the ambient occlusion needs to read distances from depth.
  float nearClip = 0.3f, farClip = 1000;
  bool orthographic = false;
  float projectionScaleY = 1;  // the projection's [1][1]: pixels per metre at 1 m is this x height / 2
  // A picture to lay over the result in the last pass (premultiplied colour and coverage, of the
  // viewport's size, filtered to the nearest texel): what is drawn over the frame, for the
  // price of a read instead of a blended pass of its own. 0 for none.
  GLuint overlay = 0;
};

class GlImageEffects {
 public:
  // Null with the reason in `error` when a program does not build.
  static std::unique_ptr<GlImageEffects> Create(bool gles, std::string* error);
  ~GlImageEffects();
  GlImageEffects(const GlImageEffects&) = delete;
  GlImageEffects& operator=(const GlImageEffects&) = delete;

  // Makes (or resizes) the scene picture and returns its framebuffer, bound, to draw a camera into.
  GLuint BeginScene(int width, int height);
  // Runs the asked-for effects on the scene picture and draws the result into `framebuffer` at
  // the viewport (x, y, width, height). Leaves blending, depth testing and culling off.
  void Finish(const ImageEffectParams& params, GLuint framebuffer, int x, int y, int width, int height);

  int sceneWidth() const { return sceneW_; }
  int sceneHeight() const { return sceneH_; }
  // Full-screen passes drawn by the last Finish().
  int lastPassCount() const { return passes_; }

  struct Programs;
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };

 private:
  GlImageEffects() = default;
  void FullScreenPass();

  std::unique_ptr<Programs> programs_;
  GLuint vao_ = 0;
  GLuint nearest_ = 0;  // sampler for the unfiltered scale-up
  Target scene_, ao_, blurA_, blurB_;
  int sceneW_ = 0, sceneH_ = 0;
  int passes_ = 0;
};

}  // namespace rl
