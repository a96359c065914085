// test_material.cpp — materials as data: shared references, material files, defaults, textures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "render_test_util.h"

namespace rl {
namespace {

using test::RenderEngine;
using test::ScratchContent;

// One Material object sits behind each lookup of the path and behind both renderers, so the test
// paints it once and reads the result through a and b.
TEST(Material, SharedReferenceRepaintsEveryRendererAtOnce) {
  RenderEngine r;
  auto body = r.engine.resources().Load<Material>("CarMaterials/carpaint_main");
  // An ASSERT, not an EXPECT, because body is dereferenced further down.
  ASSERT_NE(body, nullptr);
  // Loading the same path again hands out the very same material.
  EXPECT_EQ(r.engine.resources().Load<Material>("CarMaterials/carpaint_main"), body);

  auto* a = r.scene().CreateObject("BodyLeft")->AddComponent<MeshRenderer>(MakeBox(Vec3(1)), body);
  auto* b = r.scene().CreateObject("BodyRight")->AddComponent<MeshRenderer>(MakeBox(Vec3(1)), body);
  const Color blue{0, 0, 1, 1};
  // Paints through a fresh lookup instead of through body. Were Load to build a second object, a
  // and b would keep the colour from the file.
  r.engine.resources().Load<Material>("CarMaterials/carpaint_main")->SetColor(blue);
  EXPECT_EQ(a->sharedMaterial()->color(), blue);
  // Reads the colour by property name where the line above used color(): both must reach the same
  // stored value.
  EXPECT_EQ(b->sharedMaterial()->GetColor("_Color"), blue);

  // A private copy stops sharing: later paint on the shared one no longer reaches it.
  auto own = b->MakeMaterialUnique();
  // MakeMaterialUnique returns the copy and also puts it in b's slot. The last check relies on
  // that, since it reads b's material again after body has turned green.
  ASSERT_NE(own, body);
  EXPECT_EQ(own->color(), blue);
  body->SetColor({0, 1, 0, 1});
  EXPECT_EQ(a->sharedMaterial()->color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(b->sharedMaterial()->color(), blue);
}

TEST(Material, ShippedCarMaterialsLoadWithTheirShaders) {
  RenderEngine r;
  struct Row {
    const char* path;
    ShaderKind kind;
    std::vector<const char*> properties;
  };
  const Row rows[] = {
      {"CarMaterials/carpaint_main",
       ShaderKind::CarPaint,
       {"_Color", "_Glossiness", "_Metallic", "_ReflectionGlossiness", "_OverlayColor", "_OverlayMainTex"}},
      {"CarMaterials/carpaint_hood", ShaderKind::CarPaint, {"_Color", "_Glossiness", "_OverlayMainTex"}},
      {"CarMaterials/carpaint_roof", ShaderKind::CarPaint, {"_Color", "_Glossiness", "_OverlayMainTex"}},
      {"CarMaterials/carpaint_spoiler", ShaderKind::CarPaint, {"_Color", "_Glossiness", "_Metallic"}},
      {"CarMaterials/caliper", ShaderKind::Lit, {"_Color", "_Glossiness", "_Metallic"}},
      {"CarMaterials/carpaint_windows", ShaderKind::Glass, {"_Color"}},
      {"CarMaterials/carpaint_windows_sideback", ShaderKind::Glass, {"_Color"}},
      {"CarMaterials/rim", ShaderKind::CarPaint, {"_Color", "_Glossiness", "_Metallic"}},
      {"CarMaterials/carled", ShaderKind::ProjectorAdditive, {"_Color", "_Intensity"}},
      {"BrakeLightMaterials/010", ShaderKind::Emissive, {"_Color", "_Intensity"}},
      {"BrakeLightMaterials/020", ShaderKind::Emissive, {"_Color", "_Intensity"}},
      {"BrakeLightMaterials/030", ShaderKind::Emissive, {"_Color", "_Intensity"}},
      {"BrakeLightMaterials/040", ShaderKind::Emissive, {"_Color", "_Intensity"}},
      {"BrakeLightMaterials/050", ShaderKind::Emissive, {"_Color", "_Intensity"}},
      {"BrakeLightMaterials/060", ShaderKind::Emissive, {"_Color", "_Intensity"}},
  };
  // Capture starts once the engine is up, so only lines logged by the loads below count. It covers
  // both loops.
  ScopedLogCapture log;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    auto m = r.engine.resources().Load<Material>(row.path);
    // Stops at the first material that fails to load, because the checks after it dereference m.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shaderKind(), row.kind);
    // A getter answers with a default for a property nobody set, so only HasProperty can tell that
    // the file itself supplies the value.
    for (const char* p : row.properties) EXPECT_TRUE(m->HasProperty(p)) << p;
  }
  // Brake lights glow red; windows are see-through.
  for (const char* id : {"010", "012", "015", "020", "025", "030", "035", "040", "045", "050", "055", "060"}) {
    // The table above holds six of these twelve ids. This loop checks the colour and strength of
    // all twelve.
    auto m = r.engine.resources().Load<Material>(std::string("BrakeLightMaterials/") + id);
    // Channel 0 is red.
    EXPECT_EQ(test::DominantChannel(m->color()), 0) << id;
    // An unset _Intensity reads 1 and would pass here, so this catches a file that sets zero or
    // less.
    EXPECT_GT(m->GetFloat("_Intensity"), 0.f) << id;
  }
  // An unset _Color reads as opaque white, so the file has to set an alpha below 1 itself.
  EXPECT_LT(r.engine.resources().Load<Material>("CarMaterials/carpaint_windows")->color().a, 1.f);
  // The message is built only when the check fails. By then there is at least one line, so front()
  // is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(Material, FileFieldsAndTexturesAreRead) {
  ScratchContent content;
  // Width and height differ, so swapping them anywhere on the way through the file would show in
  // the size checks below.
  Texture vinyl(4, 2, Color{0, 1, 0, 1});
  // One red pixel in a corner fixes the orientation: with rows flipped it would come back at (0,
  // 1), and mirrored at (3, 0).
  vinyl.SetPixel(0, 0, {1, 0, 0, 1});
  ASSERT_TRUE(vinyl.SavePng(content.Dir("Vinyls") / "Stripe.png"));
  // The texture is named as a resource path without its extension: "Vinyls/Stripe" finds the
  // Stripe.png saved above.
  content.Write("Paint/test.json", R"({
    "shader": "CarPaint",
    "colors": {"_Color": [0.25, 0.5, 0.75], "_OverlayColor": [1, 1, 0, 0.5]},
    "floats": {"_Glossiness": 0.97, "_Metallic": 0.3},
    "textures": {"_OverlayMainTex": "Vinyls/Stripe", "_MainTex": null}
  })");
  RenderEngine r(content.root());
  auto m = r.engine.resources().Load<Material>("Paint/test");
  ASSERT_NE(m, nullptr);
  // A material is named after the last part of its path, "Paint/test" giving "test". A mesh loaded
  // by path keeps the whole path as its name.
  EXPECT_EQ(m->name(), "test");
  EXPECT_EQ(m->shader(), "CarPaint");
  EXPECT_EQ(m->color(), (Color{0.25f, 0.5f, 0.75f, 1}));  // alpha 1 when left out
  EXPECT_EQ(m->GetColor("_OverlayColor"), (Color{1, 1, 0, 0.5f}));
  // 0.97 and 0.3 have no exact binary form, hence the tolerant comparison. The colour values above
  // are exact and can use ==.
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.97f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Metallic"), 0.3f);
  auto tex = m->GetTexture("_OverlayMainTex");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 4);
  EXPECT_EQ(tex->height(), 2);
  EXPECT_EQ(tex->GetPixel(0, 0), (Color{1, 0, 0, 1}));  // rows survive the PNG round trip
  EXPECT_EQ(tex->GetPixel(3, 1), (Color{0, 1, 0, 1}));
  // An explicit null texture is a set property with no image.
  EXPECT_TRUE(m->HasProperty("_MainTex"));
  // GetTexture also gives null for a property that was never set, so the HasProperty check is what
  // tells the two cases apart.
  EXPECT_EQ(m->mainTexture(), nullptr);
}

TEST(Material, MissingOrBrokenFilesGiveNull) {
  ScratchContent content;
  // Two ways to be broken: this text ends too early to parse, while the next parses but has an
  // array where an object is needed.
  content.Write("Mats/broken.json", "{ \"shader\": ");
  content.Write("Mats/notobject.json", "[1, 2, 3]");
  RenderEngine r(content.root());
  ScopedLogCapture log;
  // The last three are not plain names below the content root: one climbs out with "..", one is
  // absolute and one is empty. Load answers null to each and does not throw.
  for (const char* path : {"Mats/none", "Mats/broken", "Mats/notobject", "../Mats/broken", "/Mats/broken", ""}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(r.engine.resources().Load<Material>(path), nullptr);
  }
  EXPECT_TRUE(log.Contains("broken.json"));
}

TEST(Material, BadEntriesAreReportedAndSkipped) {
  // Four faults among two good entries: an unknown shader, a colour of two numbers, a string for a
  // float and a number for a texture. None of them may cost the good ones their value.
  const auto data = nlohmann::json::parse(R"({
    "shader": "Chrome",
    "colors": {"_Color": [1, 0], "_OverlayColor": [0, 0, 1, 1]},
    "floats": {"_Glossiness": "high", "_Metallic": 1},
    "textures": {"_MainTex": 7}
  })");
  std::vector<std::string> errors;
  // The fourth argument is the source name that each message must start with, as the find(...) ==
  // 0 below demands.
  auto m = Material::FromJson(data, "odd", nullptr, "Mats/odd.json", &errors);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shaderKind(), ShaderKind::Lit);  // unknown shaders draw as Lit
  EXPECT_FALSE(m->HasProperty("_Color"));
  EXPECT_EQ(m->GetColor("_OverlayColor"), (Color{0, 0, 1, 1}));
  EXPECT_FALSE(m->HasProperty("_Glossiness"));
  // A whole number in the JSON is accepted as a float.
  EXPECT_FLOAT_EQ(m->GetFloat("_Metallic"), 1.f);
  EXPECT_FALSE(m->HasProperty("_MainTex"));
  ASSERT_EQ(errors.size(), 4u);
  for (const char* word : {"Chrome", "\"_Color\"", "\"_Glossiness\"", "\"_MainTex\""}) {
    bool found = false;
    // The messages may come in any order, so each word is looked for in all of them.
    for (auto& e : errors) found = found || (e.find(word) != std::string::npos && e.find("Mats/odd.json") == 0);
    EXPECT_TRUE(found) << word;
  }
}

TEST(Material, UnsetPropertiesReadTheirDefaults) {
  Material m("fresh", "CarPaint");
  struct ColorRow {
    const char* name;
    Color expected;
  };
  // The default depends on the property name. "_Anything" stands for a name with no default of its
  // own, which reads as clear, or as 0 in the float table below.
  for (const ColorRow& row : {ColorRow{"_Color", Color::White()}, ColorRow{"_OverlayColor", Color::White()},
                              ColorRow{"_EmissionColor", Color::Black()}, ColorRow{"_Anything", Color::Clear()}}) {
    EXPECT_FALSE(m.HasProperty(row.name));
    EXPECT_EQ(m.GetColor(row.name), row.expected) << row.name;
  }
  struct FloatRow {
    const char* name;
    float expected;
  };
  for (const FloatRow& row :
       {FloatRow{"_Glossiness", 0.5f}, FloatRow{"_Metallic", 0.f}, FloatRow{"_ReflectionGlossiness", 0.f},
        FloatRow{"_Intensity", 1.f}, FloatRow{"_Alpha", 1.f}, FloatRow{"_Anything", 0.f}}) {
    EXPECT_FALSE(m.HasProperty(row.name));
    EXPECT_FLOAT_EQ(m.GetFloat(row.name), row.expected) << row.name;
  }
  EXPECT_EQ(m.GetTexture("_OverlayMainTex"), nullptr);
  EXPECT_EQ(m.color(), Color::White());

  // Setting one kind of property does not create the others under the same name.
  const uint64_t before = m.version();
  m.SetFloat("_Glossiness", 0.8924f);
  // Only growth is checked, not a step of one, so callers should compare versions and not count
  // changes.
  EXPECT_GT(m.version(), before);
  EXPECT_TRUE(m.HasProperty("_Glossiness"));
  // Clear is what an unknown colour name reads as, so the float just set has not leaked into the
  // colours.
  EXPECT_EQ(m.GetColor("_Glossiness"), Color::Clear());
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.8924f);
}

TEST(Material, CloneCopiesPropertiesButNotIdentity) {
  auto tex = std::make_shared<Texture>(2, 2, Color::White());
  Material m("paint", "CarPaint");
  m.SetColor({1, 0, 0, 1});
  m.SetFloat("_Metallic", 0.4f);
  m.SetTexture("_OverlayMainTex", tex);
  auto c = m.Clone();
  EXPECT_EQ(c->shader(), "CarPaint");
  EXPECT_EQ(c->color(), (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(c->GetFloat("_Metallic"), 0.4f);
  // Compares pointers: original and clone hold one Texture, so painting its pixels shows in both
  // materials.
  EXPECT_EQ(c->GetTexture("_OverlayMainTex"), tex);  // images are shared
  c->SetColor({0, 0, 1, 1});
  // Colours are held per material, so repainting the clone leaves the original red.
  EXPECT_EQ(m.color(), (Color{1, 0, 0, 1}));
}

TEST(Texture, PutAndLoadByPath) {
  ScratchContent content;
  RenderEngine r(content.root());
  auto made = std::make_shared<Texture>(8, 8, Color{0.2f, 0.4f, 0.6f, 1});
  // Put files an object made in memory under a path. No file exists for it, yet Load finds it.
  r.engine.resources().Put<Texture>("Vinyls/Plain/000", made);
  EXPECT_EQ(r.engine.resources().Load<Texture>("Vinyls/Plain/000"), made);
  EXPECT_EQ(r.engine.resources().Load<Texture>("Vinyls/Plain/001"), nullptr);
  // A file that is not an image is missing, with a log line naming it.
  content.Write("Vinyls/bad.png", "not a png");
  ScopedLogCapture log;
  EXPECT_EQ(r.engine.resources().Load<Texture>("Vinyls/bad"), nullptr);
  EXPECT_TRUE(log.Contains("bad.png"));
}

TEST(Texture, PixelsSamplingAndChangeCounter) {
  Texture t(2, 2, Color::Black());
  t.SetPixel(1, 0, {1, 1, 1, 1});
  // Had this write been clamped like the reads, it would have turned (1, 1) red. The check of (1,
  // 1) below finds it still black.
  t.SetPixel(5, 5, {1, 0, 0, 1});  // outside: ignored
  EXPECT_EQ(t.GetPixel(1, 0), Color::White());
  EXPECT_EQ(t.GetPixel(9, -3), Color::White());  // reads clamp to the edge: (1, 0)
  EXPECT_EQ(t.GetPixel(1, 1), Color::Black());
  t.wrapMode = WrapMode::Clamp;
  // Halfway between the black and the white texel centres of the bottom row.
  const Color mid = t.Sample(0.5f, 0.25f);
  // With two texels a side the centres lie at 0.25 and 0.75. At u 0.5 both columns weigh half, 0.5
  // * 0 + 0.5 * 1 = 0.5, and v 0.25 sits on row 0, so row 1 adds nothing.
  EXPECT_NEAR(mid.r, 0.5f, 0.01f);
  const uint64_t v = t.version();
  // No pixel is written after v was taken: Apply alone must move the counter.
  t.Apply();
  EXPECT_GT(t.version(), v);
  EXPECT_FALSE(t.SetPixels(3, 3, std::vector<uint8_t>(4)));  // wrong byte count: kept as it was
  // The size must not change before the byte count has been checked, or a refused call would leave
  // a texture whose size and pixels disagree.
  EXPECT_EQ(t.width(), 2);
}

}  // namespace
}  // namespace rl
