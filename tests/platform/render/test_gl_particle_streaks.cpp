// test_gl_particle_streaks.cpp — particles drawn stretched along their flight (impact sparks):
// a band from where the particle was `stretch` seconds ago to where it is, thin across, and
// still drawn while only its tail is in view; without a stretch, the camera-facing square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "gl_test_fixture.h"
#include "render_test_util.h"

namespace rl {
namespace {

constexpr int kW = test::GlTest::kWidth, kH = test::GlTest::kHeight;

class GlParticleStreaks : public test::GlTest {
 protected:
  // Looking along +z from 6 m in front of the origin: +x is to the right, +y up.
  Camera* AddCamera() {
    GameObject* o = r.scene().CreateObject("Camera");
    o->transform().SetPosition({0, 0, -6});
    auto* cam = o->AddComponent<Camera>();
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = {0.05f, 0.05f, 0.08f, 1};
    cam->fieldOfView = 50;
    cam->targetTexture = std::make_shared<RenderTexture>(kW, kH);
    return cam;
  }
  // One particle at `at` flying 10 m/s along the object's forward turned by `euler`.
  ParticleSystem* OneSpark(const Vec3& at, const Vec3& euler, float stretch) {
    GameObject* o = r.scene().CreateObject("Spark");
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles(euler);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->coneAngle = 0;
    ps->startSpeed = 10;
    ps->startSize = ps->endSize = 0.2f;
    ps->startColor = ps->endColor = {1, 0.8f, 0.2f, 1};
    ps->lifetime = 10;
    ps->stretch = stretch;
    // A solid sprite, so that what is lit is the whole band.
    ps->material = std::make_shared<Material>("spark", "Particle");
    ps->material->SetMainTexture(std::make_shared<Texture>(4, 4, Color::White()));
    ps->Emit(1);
    return ps;
  }
  // The box of lit pixels (x0, y0, x1, y1, inclusive; x1 < x0 when none).
  struct Box {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
  };
  Box LitBox(Camera* cam) {
    renderer->Render();
    EXPECT_TRUE(renderer->ReadPixels(*cam->targetTexture));
    Box b;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (Luma(cam->targetTexture->GetPixel(x, y)) > 0.3f) {
          b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
        }
    return b;
  }
};

TEST_F(GlParticleStreaks, AStretchedParticleIsABandBehindItAlongItsFlight) {
  Camera* cam = AddCamera();
  // At 6 m with a 50 degree view 180 pixels tall, a metre is about 32 pixels: a 0.2 m dot is
  // about 6 across, a 10 m/s particle stretched by 0.1 s a metre-long band behind it.
  const float pxPerMetre = kH / (2 * 6 * std::tan(glm::radians(25.f)));
  struct Row {
    const char* what;
    Vec3 euler;
    float stretch;
    bool wide, tall;
  };
  for (const Row& row : {Row{"square without a stretch", {0, 90, 0}, 0, false, false},
                         Row{"flying right: a band to its left", {0, 90, 0}, 0.1f, true, false},
                         Row{"flying up: a band below it", {-90, 0, 0}, 0.1f, false, true}}) {
    SCOPED_TRACE(row.what);
    ParticleSystem* ps = OneSpark({0, 0, 0}, row.euler, row.stretch);
    const Box b = LitBox(cam);
    ASSERT_GE(b.x1, b.x0) << "drawn";
    EXPECT_EQ(renderer->stats().particles, 1);
    const float length = 1.f * pxPerMetre, across = 0.2f * pxPerMetre;
    EXPECT_NEAR(b.width(), row.wide ? length + across : across, 4);
    EXPECT_NEAR(b.height(), row.tall ? length + across : across, 4);
    // The band trails the particle: it ends at the particle's side of the view's middle.
    if (row.wide) {
      EXPECT_LE(b.x1, kW / 2 + int(across));
    }
    ps->gameObject()->SetActive(false);
  }

  // Its head out of the view on the right, its tail still in it: drawn.
  const float halfWidth = 6 * std::tan(glm::radians(25.f)) * kW / kH;
  OneSpark({halfWidth + 0.4f, 0, 0}, {0, 90, 0}, 0.1f);
  const Box tail = LitBox(cam);
  EXPECT_EQ(renderer->stats().particles, 1);
  ASSERT_GE(tail.x1, tail.x0);
  EXPECT_EQ(tail.x1, kW - 1);
  EXPECT_GT(tail.width(), int(0.4f * pxPerMetre));
}

}  // namespace
}  // namespace rl
