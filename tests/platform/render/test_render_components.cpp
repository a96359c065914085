// test_render_components.cpp — render components as data: loading from templates (and the
// errors bad fields give), camera projection conventions, particle simulation, fog.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/render/render_settings.h"
#include "render_test_util.h"

namespace rl {
namespace {

using test::RenderEngine;
using test::ScratchContent;

TEST(RenderComponents, LoadFromTemplates) {
  ScratchContent content;
  // The template refers to this file by path, so it has to exist before Instantiate loads the
  // template.
  content.Write("CarMaterials/carpaint_main.json", R"({"shader": "CarPaint", "colors": {"_Color": [1, 0, 0, 1]}})");
  content.Write("Misc/TestCar.json", R"({
    "name": "TestCar",
    "components": [
      {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [2, 1, 4]},
       "materials": ["CarMaterials/carpaint_main", {"shader": "Glass", "colors": {"_Color": [0, 0, 0, 0.5]}}],
       "castShadows": false}
    ],
    "children": [
      {"name": "ChaseCamera", "tag": "MainCamera", "components": [
        {"type": "Camera", "fieldOfView": 70, "farClipPlane": 450, "clearFlags": "color",
         "backgroundColor": [0.1, 0.2, 0.3], "depth": 2, "cullingMask": 5, "targetTexture": [128, 64]}]},
      {"name": "HeadLight", "components": [
        {"type": "Light", "lightType": "spot", "color": [1, 0.9, 0.8], "intensity": 2, "range": 30, "spotAngle": 50},
        {"type": "LensFlare", "brightness": 0.6, "color": [1, 1, 0.8, 1]}]},
      {"name": "Underglow", "components": [
        {"type": "Projector", "material": "CarMaterials/carpaint_main", "orthographicSize": 2, "aspectRatio": 0.5,
         "farClipPlane": 2, "ignoreLayers": 256}]},
      {"name": "Exhaust", "components": [
        {"type": "ParticleSystem", "emissionRate": 30, "lifetime": 0.8, "startSize": 0.1, "endSize": 0.6,
         "startColor": [0.5, 0.5, 0.5, 0.6], "gravity": [0, 1, 0], "maxParticles": 50, "looping": false,
         "duration": 2, "playOnAwake": false, "seed": 9}]}
    ]})");
  RenderEngine r(content.root());
  // Instantiate loads the template, so complaints about its fields land in this capture.
  ScopedLogCapture log;
  GameObject* car = Instantiate("Misc/TestCar");
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  auto* mr = car->GetComponent<MeshRenderer>();
  ASSERT_NE(mr, nullptr);
  EXPECT_EQ(mr->mesh->bounds().size(), Vec3(2, 1, 4));
  ASSERT_EQ(mr->materials.size(), 2u);
  // Compares pointers: a material given by path comes from the shared resources, so repainting it
  // there reaches this car. The second one is written inline in the template.
  EXPECT_EQ(mr->materials[0], r.engine.resources().Load<Material>("CarMaterials/carpaint_main"));
  EXPECT_EQ(mr->materials[1]->shaderKind(), ShaderKind::Glass);
  EXPECT_FALSE(mr->castShadows);
  // The template does not mention receiveShadows, so this is the default.
  EXPECT_TRUE(mr->receiveShadows);

  auto* cam = car->FindChild("ChaseCamera")->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 70);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 450);
  EXPECT_EQ(cam->clearFlags, CameraClear::SolidColor);
  EXPECT_EQ(cam->backgroundColor, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_FLOAT_EQ(cam->depth, 2);
  // A mask of 5 is binary 101: layers 0 and 2 are seen, layer 1 is not.
  EXPECT_TRUE(cam->SeesLayer(0) && cam->SeesLayer(2) && !cam->SeesLayer(1));
  ASSERT_NE(cam->targetTexture, nullptr);
  EXPECT_EQ(cam->targetTexture->width(), 128);
  EXPECT_EQ(Camera::main(), cam);

  auto* light = car->FindChild("HeadLight")->GetComponent<Light>();
  EXPECT_EQ(light->type, LightType::Spot);
  EXPECT_FLOAT_EQ(light->intensity, 2);
  EXPECT_FLOAT_EQ(light->spotAngle, 50);
  EXPECT_FLOAT_EQ(car->FindChild("HeadLight")->GetComponent<LensFlare>()->brightness, 0.6f);

  auto* proj = car->FindChild("Underglow")->GetComponent<Projector>();
  EXPECT_NE(proj->material, nullptr);
  // The template's 256 is 1 << 8, which is layer 8 alone.
  EXPECT_TRUE(proj->IgnoresLayer(8));
  // orthographicSize is half the height: the height is 2 * 2 = 4 and the width 4 * 0.5 = 2.
  EXPECT_NEAR(proj->worldBounds().size().x, 2.f, 1e-4f);  // 2 x size x aspect
  EXPECT_NEAR(proj->worldBounds().size().y, 4.f, 1e-4f);

  auto* ps = car->FindChild("Exhaust")->GetComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(ps->emissionRate, 30);
  EXPECT_FLOAT_EQ(ps->endSize, 0.6f);
  // With no endColor in the template, the start colour is kept and its alpha goes to 0.
  EXPECT_EQ(ps->endColor, (Color{0.5f, 0.5f, 0.5f, 0}));  // fades out by default
  EXPECT_FALSE(ps->looping);
  // playOnAwake is false, so waking the object did not start the system.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->seed, 9u);
}

TEST(RenderComponents, BadFieldsNameTheFileObjectAndField) {
  ScratchContent content;
  content.Write("Misc/Broken.json", R"({
    "name": "Broken",
    "components": [
      {"type": "MeshRenderer", "mesh": {"shape": "cone"}, "materials": ["CarMaterials/none"], "castShadows": "yes"},
      {"type": "Camera", "clearFlags": "sky", "rect": [0, 0, 1]},
      {"type": "Light", "lightType": "area"},
      {"type": "ParticleSystem", "lifetime": "long"}
    ]})");
  RenderEngine r(content.root());
  // Loads the template without instantiating it, because the errors are kept on the template. Bad
  // fields do not make the load fail.
  auto t = r.engine.resources().Load<Template>("Misc/Broken");
  ASSERT_NE(t, nullptr);
  // The quotes are part of the search, so a name counts only where a message quotes it as a field.
  const std::vector<std::string> expected = {"\"mesh\"", "\"materials\"", "\"castShadows\"", "\"clearFlags\"",
                                             "\"rect\"", "\"lightType\"", "\"lifetime\""};
  // Equal counts mean one message per bad field, with no further complaints about fields that are
  // right.
  EXPECT_EQ(t->errors().size(), expected.size());
  for (const std::string& field : expected) {
    bool found = false;
    // A message has to start with the path and name the object in quotes. The quotes matter, since
    // the path itself also contains the word Broken.
    for (const std::string& e : t->errors())
      found = found || (e.find(field) != std::string::npos && e.find("Misc/Broken") == 0 &&
                        e.find("\"Broken\"") != std::string::npos);
    EXPECT_TRUE(found) << field;
  }
  // What was right still loads; the prototype itself is never drawn.
  EXPECT_EQ(t->GetComponent<MeshRenderer>()->mesh, nullptr);
  // The unknown material is dropped from the list, not kept as an empty slot.
  EXPECT_TRUE(t->GetComponent<MeshRenderer>()->materials.empty());
}

TEST(RenderComponents, CameraLooksAlongForwardWithYUp) {
  RenderEngine r;
  GameObject* o = r.scene().CreateObject("Camera");
  auto* cam = o->AddComponent<Camera>();
  // Off the origin, so that a projection that forgot the camera's position would miss.
  o->transform().SetPosition({1, 2, 3});
  o->transform().SetEulerAngles({0, 90, 0});  // looking along +x
  const float aspect = 16.f / 9;
  struct Row {
    const char* what;
    Vec3 world;
    Vec3 expected;  // viewport x, y and metres in front; NaN: only the sign matters
  };
  // An expected 0.5 is checked exactly. The 0.75 entries only mean "clearly past the middle" and
  // are checked as above 0.6, so the table does not depend on the default field of view.
  const Row rows[] = {
      {"straight ahead", {11, 2, 3}, {0.5f, 0.5f, 10}},
      {"to the right (-z when facing +x)", {11, 2, -1}, {0.75f, 0.5f, 10}},
      {"above", {11, 5, 3}, {0.5f, 0.75f, 10}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Vec3 vp = cam->WorldToViewportPoint(row.world, aspect);
    EXPECT_NEAR(vp.z, row.expected.z, 1e-3f);
    if (row.expected.x > 0.5f) EXPECT_GT(vp.x, 0.6f);
    else EXPECT_NEAR(vp.x, 0.5f, 1e-4f);
    if (row.expected.y > 0.5f) EXPECT_GT(vp.y, 0.6f);
    else EXPECT_NEAR(vp.y, 0.5f, 1e-4f);
  }
  // The camera stands at x = 1 facing +x, so x = -9 is 10 m behind it.
  EXPECT_LT(cam->WorldToViewportPoint({-9, 2, 3}, aspect).z, 0.f);  // behind
  // The top edge of the view is fieldOfView / 2 above the axis.
  cam->fieldOfView = 90;
  // Half of 90 degrees is 45, so at 10 m ahead the view reaches 10 m up: 2 + 10 = 12 is the top
  // edge, viewport y = 1.
  EXPECT_NEAR(cam->WorldToViewportPoint({11, 12, 3}, aspect).y, 1.f, 1e-4f);
  cam->orthographic = true;
  cam->orthographicSize = 4;
  // Orthographic size is half the height and does not grow with distance: even 50 m ahead the top
  // edge is at 2 + 4 = 6.
  EXPECT_NEAR(cam->WorldToViewportPoint({51, 6, 3}, aspect).y, 1.f, 1e-4f);
  // Aspect comes from the target unless set.
  EXPECT_FLOAT_EQ(cam->AspectFor(200, 100), 2.f);
  cam->rect = {0, 0, 0.5f, 1};
  // The rect takes half the width: 200 * 0.5 / 100 = 1.
  EXPECT_FLOAT_EQ(cam->AspectFor(200, 100), 1.f);
  cam->aspect = 3;
  // An aspect set on the camera wins over both target and rect.
  EXPECT_FLOAT_EQ(cam->AspectFor(200, 100), 3.f);
}

// The test framework builds a new fixture for each test, so each has its own engine and scene. The
// systems belong to that scene and the raw pointers from Make are good only as long as r lives.
class Particles : public ::testing::Test {
 protected:
  // Makes a system with easy numbers: 20 a second is one particle every 0.05 s, or three frames,
  // and with no cone each flies straight along forward at 2 m/s.
  ParticleSystem* Make(bool playOnAwake = true) {
    GameObject* o = r.scene().CreateObject("Smoke");
    o->SetActive(false);  // set up before it wakes
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->emissionRate = 20;
    ps->lifetime = 0.5f;
    ps->startSpeed = 2;
    ps->coneAngle = 0;
    ps->playOnAwake = playOnAwake;
    // This wakes the component, so playOnAwake and the other settings have to be in place by now.
    // Anything a test sets on the result comes after waking.
    o->SetActive(true);
    return ps;
  }
  RenderEngine r;
};

TEST_F(Particles, EmitAtTheirRateAndLiveTheirLifetime) {
  ParticleSystem* ps = Make();
  EXPECT_TRUE(ps->isEmitting());
  r.engine.Frames(15);  // a quarter second: 5 emitted, none dead yet
  EXPECT_EQ(ps->particleCount(), 5u);
  r.engine.Frames(45);  // a second in all: steady state of rate x lifetime
  // 20 a second times 0.5 s is 10, with one either way for births and deaths that fall on the same
  // frame.
  EXPECT_NEAR(double(ps->particleCount()), 10.0, 1.0);
  // Straight along forward (+z) at 2 m/s: the oldest, emitted at most three frames (one
  // emission interval) short of its half second of life, is nearly a metre out.
  float farthest = 0;
  for (const Particle& p : ps->particles()) farthest = std::max(farthest, p.position.z);
  // 2 * (0.5 - 0.05) = 0.9 m.
  EXPECT_GE(farthest, 2.f * (0.5f - 3.f / 60) - 1e-4f);
  // At 1 m a particle would be half a second old and should already be gone.
  EXPECT_LT(farthest, 1.f);
  // The bounds cover the drawn size and not just the centres, so half the size is added.
  EXPECT_NEAR(ps->worldBounds().max.z, farthest + ps->startSize / 2, 0.01f);

  ps->Stop();
  EXPECT_TRUE(ps->isPlaying());  // the live ones play out
  // Half a second is 30 frames; one more lets the youngest particle expire.
  r.engine.Frames(31);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_FALSE(ps->isPlaying());

  // Game time drives them: paused, nothing moves.
  ps->Play();
  r.engine.time().timeScale = 0;
  r.engine.Frames(30);
  // Play was called, but with a time scale of 0 no game time passes, so not even the first
  // particle appears.
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(Particles, CapsDurationGravityColourAndSize) {
  ParticleSystem* ps = Make(false);
  EXPECT_FALSE(ps->isPlaying());
  ps->maxParticles = 3;
  // Emit works on a system that is not playing, and maxParticles cuts the ten down to three.
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 3u);
  ps->Clear();

  ps->maxParticles = 1000;
  ps->looping = false;
  ps->duration = 0.5f;
  ps->lifetime = 10;
  ps->Play();
  // Two seconds of steps run well past the half-second duration. With a 10 s lifetime none die, so
  // the count below is all that were emitted.
  for (int i = 0; i < 120; ++i) ps->Simulate(1.f / 60);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_NEAR(double(ps->particleCount()), 10.0, 1.0);  // 20 a second for half a second

  ps->Clear();
  ps->gravity = {0, -10, 0};
  ps->startSpeed = 0;
  ps->startSize = 1;
  ps->endSize = 3;
  ps->startColor = {1, 0, 0, 1};
  ps->endColor = {0, 0, 1, 0};
  // Emission has ended and the list was cleared, so front() below is exactly this particle.
  ps->Emit(1);
  for (int i = 0; i < 50; ++i) ps->Simulate(0.01f);  // half a second of free fall
  const Particle& p = ps->particles().front();
  // Free fall gives 0.5 * 10 * 0.5 * 0.5 = 1.25 m. Stepping at 0.01 s is off by about 0.025 m,
  // which the tolerance allows.
  EXPECT_NEAR(p.position.y, -0.5f * 10 * 0.25f, 0.05f);
  // 1 + 0.05 * (3 - 1) = 1.1, and in the same way red falls from 1 to 0.95.
  EXPECT_NEAR(ps->SizeOf(p), 1.1f, 1e-4f);  // 5% of a 10 s life
  EXPECT_NEAR(ps->ColorOf(p).r, 0.95f, 1e-4f);
}

TEST_F(Particles, SameSeedSameSpray) {
  // Each call builds a new system. The seed is set after waking but before Play and Emit, and the
  // differing result for seed 5 shows that it still takes effect.
  auto spray = [&](uint32_t seed) {
    ParticleSystem* ps = Make(false);
    ps->coneAngle = 60;
    ps->seed = seed;
    ps->Play();
    ps->Emit(20);
    std::vector<Vec3> v;
    for (const Particle& p : ps->particles()) v.push_back(p.velocity);
    return v;
  };
  const auto a = spray(4), b = spray(4), c = spray(5);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // coneAngle is the full opening, so no particle leaves forward by more than half of it.
  const float maxAngle = glm::radians(30.f);
  for (const Vec3& v : a) {
    EXPECT_NEAR(glm::length(v), 2.f, 1e-4f);
    // v.z / 2 is the cosine of the angle to forward, as the speed is 2. The clamp matters because
    // rounding can push it just past 1, where acos gives NaN.
    EXPECT_LE(std::acos(glm::clamp(v.z / 2.f, -1.f, 1.f)), maxAngle + 1e-4f);
  }
}

TEST_F(Particles, SpreadsMakeAnUnevenBurstAndAStreakWidensTheBounds) {
  ParticleSystem* ps = Make(false);
  ps->maxParticles = 1000;
  ps->startSpeed = 10;
  ps->lifetime = 0.4f;
  ps->speedSpread = 0.5f;
  ps->lifetimeSpread = 0.25f;
  // A large burst, so that the extremes come close to both ends of the range. Spread evenly over 5
  // to 10 m/s, about 16 of 400 would fall below 5.2.
  ps->Emit(400);
  float slowest = 1e9f, fastest = 0, shortest = 1e9f, longest = 0;
  for (const Particle& p : ps->particles()) {
    const float speed = glm::length(p.velocity);
    slowest = std::min(slowest, speed), fastest = std::max(fastest, speed);
    shortest = std::min(shortest, p.lifetime), longest = std::max(longest, p.lifetime);
  }
  // Up to half the speed and a quarter of the life taken off, and the whole range used.
  EXPECT_GE(slowest, 5.f - 1e-4f);
  EXPECT_LT(slowest, 5.2f);
  EXPECT_LE(fastest, 10.f + 1e-4f);
  EXPECT_GT(fastest, 9.8f);
  EXPECT_GE(shortest, 0.3f - 1e-5f);
  EXPECT_LE(longest, 0.4f + 1e-5f);
  // The lifetimes run from 0.3 to 0.4 s, and nearly all of that 0.1 s must be used.
  EXPECT_GT(longest - shortest, 0.09f);

  // Straight along +z: a 0.1 s streak reaches back a metre behind the fastest, past the emitter.
  ps->Clear();
  // The speed is now exactly 10. The lifetime spread stays on, but the shortest life is 0.3 s, so
  // the particle outlasts the 0.2 s step below.
  ps->speedSpread = 0;
  ps->Emit(1);
  ps->Simulate(0.2f);
  const Bounds dot = ps->worldBounds();
  ps->stretch = 0.1f;
  // No Simulate comes in between: worldBounds must use the stretch as it is now.
  const Bounds streak = ps->worldBounds();
  EXPECT_FLOAT_EQ(streak.max.z, dot.max.z);
  EXPECT_NEAR(dot.min.z, 2.f - ps->startSize / 2, 1e-3f);
  // The particle is at 10 * 0.2 = 2 m and the streak is 10 * 0.1 = 1 m long, so it starts at 1 m,
  // less half the size. Its front end stays where it was.
  EXPECT_NEAR(streak.min.z, 1.f - ps->startSize / 2, 1e-3f);
}

TEST(RenderSettings, FogCurvesAndLoading) {
  RenderSettings s;
  // A factor of 1 means no fog and 0 means nothing but fog.
  EXPECT_FLOAT_EQ(s.FogFactor(1000), 1.f) << "fog is off by default";
  s.fog = true;
  struct Row {
    FogMode mode;
    float distance, expected;
  };
  s.fogStartDistance = 10;
  s.fogEndDistance = 110;
  s.fogDensity = 0.02f;
  // Linear at 60: (110 - 60) / (110 - 10) = 0.5, held to 1 before the start and 0 past the end.
  // The exponential modes use density times distance: 0.02 * 50 = 1, where both give exp(-1). At
  // 25 it is 0.5, squared 0.25.
  for (const Row& row :
       {Row{FogMode::Linear, 0, 1}, Row{FogMode::Linear, 60, 0.5f}, Row{FogMode::Linear, 500, 0},
        Row{FogMode::Exponential, 50, std::exp(-1.f)}, Row{FogMode::ExponentialSquared, 50, std::exp(-1.f)},
        Row{FogMode::ExponentialSquared, 25, std::exp(-0.25f)}}) {
    s.fogMode = row.mode;
    EXPECT_NEAR(s.FogFactor(row.distance), row.expected, 1e-5f) << int(row.mode) << " at " << row.distance;
  }

  RenderSettings loaded;
  std::vector<std::string> errors;
  loaded.Load(nlohmann::json::parse(R"({"fog": true, "fogMode": "exp2", "fogDensity": 0.004,
      "fogColor": [0.5, 0.6, 0.7], "ambientColor": [0.2, 0.2, 0.25], "fogEndDistance": "far", "fogMode2": 1})"),
              &errors);
  EXPECT_TRUE(loaded.fog);
  EXPECT_EQ(loaded.fogMode, FogMode::ExponentialSquared);
  EXPECT_FLOAT_EQ(loaded.fogDensity, 0.004f);
  EXPECT_EQ(loaded.fogColor, (Color{0.5f, 0.6f, 0.7f, 1}));
  EXPECT_FLOAT_EQ(loaded.fogEndDistance, 300.f);  // the bad value is skipped
  // Only the string given for fogEndDistance is reported. The unknown key fogMode2 passes without
  // a message.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("fogEndDistance"), std::string::npos);
}

}  // namespace
}  // namespace rl
