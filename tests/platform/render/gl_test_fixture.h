// gl_test_fixture.h — the base of tests that draw with the real renderer: a hidden window with a
// GL (or GLES) context, an engine with an empty scene and a GL renderer; render settings go back
// to their defaults afterwards (they are process-wide). Plus the pixel helpers those tests share.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/color.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "render_test_util.h"

namespace rl::test {

class GlTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 320, kHeight = 180;  // the hidden window, pixels

  static float Luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
  // The pixel a world point lands on.
  static Color At(const Texture& t, const Camera& cam, const Vec3& world) {
    const Vec3 vp = cam.WorldToViewportPoint(world, float(t.width()) / t.height());
    return t.GetPixel(int(vp.x * t.width()), int(vp.y * t.height()));
  }

 protected:
  void SetUp() override { Open(false); }

  void Open(bool gles) {
    window = OpenHiddenTestWindow(kWidth, kHeight, gles);
    if (!window) GTEST_SKIP() << "no OpenGL context can be created on this machine";
    renderer = GlRenderer::Create();
    ASSERT_NE(renderer, nullptr) << "the context opened but the renderer did not start (see the log)";
    renderer->SetScreenSize(kWidth, kHeight);
  }

  void TearDown() override {
    renderer.reset();
    window.reset();
    RenderSettings::Reset();
  }

  RenderEngine r;
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
};

}  // namespace rl::test
