// test_bad_content.cpp — bad content is reported alike whichever layer reads it: a required
// field that is missing or of the wrong type leaves its component out of the object, with one
// error naming the file, the object path and the field, in the template's errors (what the
// content validator checks) and in the game's log; the rest of the object is built.
#include <filesystem>
#include <fstream>

#include "core/web_pages.h"
#include "game_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace fs = std::filesystem;

namespace redline::test {
namespace {

class BadContent : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    char tmpl[] = "/tmp/redline-bad-content-XXXXXX";
    root = mkdtemp(tmpl);
    engine->resources().SetRoot(root);
    // Assets the good versions of the rows refer to, made in code.
    auto clip = std::make_shared<rl::AudioClip>();
    clip->samples.assign(2205, 0);
    engine->resources().Put<rl::AudioClip>("Audios/Test", clip);
    engine->resources().Put<rl::Material>("Mats/Blob", std::make_shared<rl::Material>("Blob", "Projector"));
    engine->RegisterScene("Bay", [](rl::Scene&) {});
    Load("Bay");
  }
  void TearDown() override {
    GameTest::TearDown();
    fs::remove_all(root);
  }
  // A template whose object "Holder" carries a harmless component and `component`.
  void Write(const std::string& path, const std::string& component) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / (path + ".json"))
        << R"({"name": "Bad", "children": [{"name": "Holder", "children": [{"name": "Items"}], "components": [
             {"type": "LayerEditor", "layerNo": 2, "callManually": true}, )"
        << component << "]}]}";
  }
  fs::path root;
};

TEST_F(BadContent, ARequiredFieldMissingOrOfTheWrongTypeLeavesItsComponentOutInEveryLayer) {
  struct Row {
    const char* layer;
    const char* bad;   // the component entry with its required field wrong or missing
    const char* good;  // the same entry made right
    const char* field;
    const char* type;
  };
  const Row rows[] = {
      {"physics", R"({"type": "MeshCollider", "vertices": "ramp"})",
       R"({"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]]})", "vertices", "MeshCollider"},
      {"render", R"({"type": "Light", "lightType": 1})", R"({"type": "Light", "lightType": "point"})", "lightType",
       "Light"},
      {"render", R"({"type": "Projector", "orthographicSize": 2})",
       R"({"type": "Projector", "material": "Mats/Blob", "orthographicSize": 2})", "material", "Projector"},
      {"sky", R"({"type": "TimeOfDay", "startHour": 12})",
       R"({"type": "TimeOfDay", "startHour": 12, "hoursPerSecond": 0.01})", "hoursPerSecond", "TimeOfDay"},
      {"audio", R"({"type": "AudioSource", "clip": ["Audios/Test"], "loop": true})",
       R"({"type": "AudioSource", "clip": "Audios/Test", "loop": true})", "clip", "AudioSource"},
      {"audio", R"({"type": "AudioSource", "clip": "Audios/Nothing"})", nullptr, "clip", "AudioSource"},
      {"UI", R"({"type": "ScrollView", "content": 3})", R"({"type": "ScrollView", "content": "Holder/Items"})",
       "content", "ScrollView"},
      {"game", R"({"type": "StockCarProperties", "carID": 10, "price": 500})",
       R"({"type": "StockCarProperties", "carID": "010", "price": 500})", "carID", "StockCarProperties"},
      {"game", R"({"type": "SceneOpenerButton"})", R"({"type": "SceneOpenerButton", "sceneName": "MainGarage"})",
       "sceneName", "SceneOpenerButton"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(std::string(row.layer) + ": " + row.bad);
    const std::string path = "Misc/Bad" + std::to_string(i);
    Write(path, row.bad);

    // The template as the content validator reads it.
    auto t = engine->resources().Load<rl::Template>(path);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->errors().size(), 1u);
    const std::string& error = t->errors().front();
    const std::string named = path + ": object \"Bad/Holder\", field \"" + row.field + "\": ";
    EXPECT_EQ(error.rfind(named, 0), 0u) << error;
    EXPECT_NE(error.find(std::string("(") + row.type + " left out)"), std::string::npos) << error;
    rl::GameObject* holder = t->root()->FindChild("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->components().size(), 1u) << "only the LayerEditor is left";
    EXPECT_NE(holder->FindChild("Items"), nullptr);

    // The game: the same line in its log, and a live object without the component.
    rl::ScopedLogCapture log;
    rl::GameObject* live = rl::Instantiate(path);
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(log.Contains("error: " + error));
    EXPECT_EQ(live->FindChild("Holder")->components().size(), 1u);
    Frames(2);  // and it runs

    // Made right, the component is there and nothing is reported.
    if (!row.good) continue;
    const std::string goodPath = "Misc/Good" + std::to_string(i);
    Write(goodPath, row.good);
    auto good = engine->resources().Load<rl::Template>(goodPath);
    ASSERT_NE(good, nullptr);
    EXPECT_TRUE(good->errors().empty()) << good->errors().front();
    EXPECT_EQ(good->root()->FindChild("Holder")->components().size(), 2u);
  }
}

TEST_F(BadContent, MaterialAndMeshFilesReportThroughTheSameReader) {
  fs::create_directories(root / "Mats");
  fs::create_directories(root / "Meshes");
  std::ofstream(root / "Mats/odd.json") << R"({"shader": "Lit", "colors": {"_Color": "red"}, "floats": [1]})";
  std::ofstream(root / "Meshes/odd.json") << R"({"shape": "box", "size": [1, 2]})";
  rl::ScopedLogCapture log;
  auto m = engine->resources().Load<rl::Material>("Mats/odd");
  ASSERT_NE(m, nullptr) << "a material keeps what was right";
  EXPECT_FALSE(m->HasProperty("_Color"));
  EXPECT_TRUE(log.Contains("error: Mats/odd.json: object \"odd\", field \"colors\".\"_Color\": expected a colour"));
  EXPECT_TRUE(log.Contains("error: Mats/odd.json: object \"odd\", field \"floats\": expected an object of fields"));
  EXPECT_EQ(engine->resources().Load<rl::Mesh>("Meshes/odd"), nullptr) << "a mesh is one value";
  EXPECT_TRUE(log.Contains("error: Meshes/odd.json: object \"odd\", field \"size\": expected [x, y, z]"));
}

// Whole files that are no template: each is refused with the file named (a syntax error with
// its line and column), nothing is built, and the game goes on.
TEST_F(BadContent, AFileThatIsNoTemplateIsRefusedByName) {
  struct Row {
    const char* text;
    const char* said;  // in the log line that names the file
  };
  const Row rows[] = {
      {"[1]", "Misc/Whole0: a template file must hold one object"},
      {"\"car\"", "Misc/Whole1: a template file must hold one object"},
      {"null", "Misc/Whole2: a template file must hold one object"},
      {"", "Misc/Whole3.json is not valid JSON (parse error at line 1, column 1"},
      {"{\"name\": \"Bad\",\n \"children\": [\n  {\"name\": \"A\"},,\n ]}",
       "Misc/Whole4.json is not valid JSON (parse error at line 3, column 17"},
      {"{\"name\": \"Bad\", \"tag\": \"unclosed}",
       "Misc/Whole5.json is not valid JSON (parse error at line 1, column 34"},
      // A number too large for any type: the parser names no place of its own.
      {"{\"name\": \"Bad\",\n \"layer\": 1e999}",
       "Misc/Whole6.json is not valid JSON (parse error at line 2, column 15: number overflow parsing '1e999')"},
  };
  fs::create_directories(root / "Misc");
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].text);
    const std::string path = "Misc/Whole" + std::to_string(i);
    std::ofstream(root / (path + ".json")) << rows[i].text;
    rl::ScopedLogCapture log;
    EXPECT_EQ(engine->resources().Load<rl::Template>(path), nullptr);
    EXPECT_EQ(rl::Instantiate(path), nullptr);
    EXPECT_TRUE(log.Contains(rows[i].said)) << "expected: " << rows[i].said;
  }
  Frames(2);
}

// A template that names itself, directly or through another, is refused at the repeat, by
// name; the tree built so far stays.
TEST_F(BadContent, ATemplateThatIncludesItselfIsRefusedAtTheRepeat) {
  fs::create_directories(root / "Misc");
  std::ofstream(root / "Misc/Self.json")
      << R"({"name": "Self", "children": [{"template": "Misc/Self", "name": "Again"}, {"name": "Kept"}]})";
  std::ofstream(root / "Misc/Ping.json") << R"({"name": "Ping", "children": [{"template": "Misc/Pong"}]})";
  std::ofstream(root / "Misc/Pong.json") << R"({"name": "Pong", "children": [{"template": "Misc/Ping"}]})";

  auto self = engine->resources().Load<rl::Template>("Misc/Self");
  ASSERT_NE(self, nullptr);
  ASSERT_EQ(self->errors().size(), 1u);
  EXPECT_EQ(self->errors()[0],
            "Misc/Self: object \"Self/Again\", field \"template\": template \"Misc/Self\" includes itself");
  ASSERT_NE(self->root()->FindChild("Again"), nullptr) << "the entry itself is an empty object";
  EXPECT_TRUE(self->root()->FindChild("Again")->children().empty());
  EXPECT_NE(self->root()->FindChild("Kept"), nullptr);

  auto ping = engine->resources().Load<rl::Template>("Misc/Ping");
  ASSERT_NE(ping, nullptr);
  ASSERT_EQ(ping->errors().size(), 1u);
  EXPECT_NE(ping->errors()[0].find("template \"Misc/Ping\" includes itself"), std::string::npos) << ping->errors()[0];
  EXPECT_NE(ping->root()->FindChild("Pong/GameObject"), nullptr) << "the refused entry is an empty object";

  rl::ScopedLogCapture log;
  rl::GameObject* live = rl::Instantiate("Misc/Self");
  ASSERT_NE(live, nullptr);
  EXPECT_TRUE(log.Contains("includes itself"));
  Frames(2);
}

// Templates that each name the next several times grow geometrically; the tree stops at a
// fixed number of objects with one error instead of taking every byte of memory.
TEST_F(BadContent, ATreeThatGrowsGeometricallyStopsAtTheObjectLimit) {
  fs::create_directories(root / "Misc");
  // Ten levels of ten copies each: ten billion objects if nothing stopped it.
  for (int level = 0; level < 10; ++level) {
    std::ofstream out(root / ("Misc/Fan" + std::to_string(level) + ".json"));
    out << R"({"name": "Fan)" << level << R"(", "children": [)";
    for (int i = 0; i < 10; ++i) {
      if (i) out << ", ";
      if (level < 9) out << R"({"template": "Misc/Fan)" << level + 1 << R"("})";
      else out << R"({"name": "Leaf"})";
    }
    out << "]}";
  }
  auto count = [](const rl::GameObject& o, auto& self) -> size_t {
    size_t n = 1;
    for (const auto& c : o.children()) n += self(*c, self);
    return n;
  };
  auto t = engine->resources().Load<rl::Template>("Misc/Fan0");
  ASSERT_NE(t, nullptr);
  const size_t built = count(*t->root(), count);
  EXPECT_LE(built, 20000u);
  EXPECT_GT(built, 10000u) << "what fits is built";
  ASSERT_EQ(t->errors().size(), 1u);
  EXPECT_NE(t->errors()[0].find("more than 20000 objects in one template; the rest is left out"), std::string::npos)
      << t->errors()[0];

  rl::GameObject* live = rl::Instantiate(*t);
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(count(*live, count), built);
  engine->Destroy(live);
  Frames(1);
}

// A nested template's path leads inside the content folder: ".." and absolute paths are
// refused as such (not reported as missing), and the rest of the file is built; a field given
// twice and a missing settings file of the garage are named in the log.
TEST_F(BadContent, TemplatePathsOutOfTheContentAreRefusedAndMissingSettingsNamed) {
  fs::create_directories(root / "Misc");
  std::ofstream(root / "Misc/Leaf.json") << R"({"name": "Leaf"})";
  std::ofstream(root / "Misc/Paths.json") << R"({"name": "Paths", "children": [
      {"template": "../Misc/Leaf"}, {"template": "/etc/passwd"}, {"template": "Misc/./Leaf"},
      {"template": "Misc/Leaf"}]})";
  auto t = engine->resources().Load<rl::Template>("Misc/Paths");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->errors().size(), 3u);
  for (const std::string& e : t->errors()) {
    EXPECT_NE(e.find("refused: a path inside the content folder"), std::string::npos) << e;
    EXPECT_EQ(e.find("missing"), std::string::npos) << e;
  }
  EXPECT_NE(t->root()->FindChild("Leaf"), nullptr) << "the good entry is built";

  // A field given twice: the last is used, and both the object and the field are named.
  std::ofstream(root / "Misc/Twice.json") << R"({"name": "Twice", "layer": 1, "children": [
      {"name": "Inner", "components": [{"type": "LayerEditor", "layerNo": 2, "layerNo": 3}]}], "layer": 4})";
  {
    rl::ScopedLogCapture twice;
    auto doubled = engine->resources().Load<rl::Template>("Misc/Twice");
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->root()->layer(), 4) << "the last one is used";
    EXPECT_TRUE(
        twice.Contains("Misc/Twice.json: object \"Twice\", field \"layer\" is given twice; the last one is used"));
    EXPECT_TRUE(twice.Contains("Misc/Twice.json: object \"LayerEditor\", field \"layerNo\" is given twice"));
  }

  // A field nothing reads (a misspelt name, a field of another component, a typo in an object
  // entry) is named with the file, the object and the field; what was read stays good.
  std::ofstream(root / "Misc/Typo.json") << R"({"name": "Typo", "postion": [1, 2, 3], "children": [
      {"name": "Inner", "components": [{"type": "LayerEditor", "layerNo": 2, "layerNumber": 3},
                                       {"type": "LayerEditor", "layerNo": 1, "callManually": true}]},
      {"name": "Nested", "template": "Misc/Leaf"}]})";
  {
    rl::ScopedLogCapture unread;
    auto typo = engine->resources().Load<rl::Template>("Misc/Typo");
    ASSERT_NE(typo, nullptr);
    EXPECT_TRUE(typo->errors().empty());
    const std::vector<std::string> expected = {
        "Misc/Typo: object \"Typo\", field \"postion\": not a field of an object entry; ignored",
        "Misc/Typo: object \"Typo/Inner\", field \"layerNumber\": not read by LayerEditor; ignored"};
    EXPECT_EQ(typo->unreadFields(), expected);
    for (const std::string& w : expected) EXPECT_TRUE(unread.Contains(w)) << w;
    // Making the template again does not say it again.
    rl::ScopedLogCapture again;
    ASSERT_NE(rl::Instantiate(*typo, nullptr), nullptr);
    EXPECT_FALSE(again.Contains("not read by")) << "named once, when the file is read";
  }

  rl::ScopedLogCapture log;
  const WebPages pages = WebPages::Load();
  EXPECT_TRUE(pages.privacyPolicy.empty());
  EXPECT_TRUE(log.Contains("Misc/WebPages.json could not be loaded")) << "the missing file is named";
}

// Numbers within a value's type but beyond any sane size: each is refused with the file, the
// object and the field named, the default kept, and the object is made and runs (the mass that
// once turned the car's position into NaN, the skid buffer that ran out of memory, the quad whose
// cells a float at 1e8 could not walk, the quad of ten billion cells).
TEST_F(BadContent, NumbersBeyondTheirBoundsAreRefusedByFileObjectAndField) {
  struct Row {
    const char* component;
    const char* field;
    const char* says;
  };
  const Row rows[] = {
      {R"({"type": "Rigidbody", "mass": 3e38})", "mass", "expected a number from -10000000 to 10000000"},
      {R"({"type": "Rigidbody", "mass": 5e6})", "mass", "expected a number from 0.001 to 1e+06"},
      {R"({"type": "WheelCollider", "radius": 5000})", "radius", "expected a number from 0.01 to 10"},
      {R"({"type": "SkidMarks", "maxMarks": 2147483647})", "maxMarks", "expected a whole number from 1 to 65536"},
      {R"({"type": "ParticleSystem", "maxParticles": 2000000000})", "maxParticles", "from 0 to 100000"},
      {R"({"type": "ParticleSystem", "stretch": 40})", "stretch", "expected a number from 0 to 1"},
      {R"({"type": "ParticleSystem", "speedSpread": -2})", "speedSpread", "expected a number from 0 to 1"},
      {R"({"type": "StaticGeometry", "cell": 1, "quads": [1e8, 0, 100001000, 10, 0, 0.5, 0.5, 0.5]})", "quads",
       "expected a number from -10000000 to 10000000"},
      {R"({"type": "StaticGeometry", "cell": 1, "quads": [0, 0, 99000, 10, 0, 0.5, 0.5, 0.5, 0, 0, 5e6, 1, 0, 1, 1, 1]})",
       "quads", "record 1 holds 5000000.000000, beyond the 100000 m a piece may reach"},
      {R"({"type": "StaticGeometry", "cell": 1, "quads": [0, 0, 99999, 99999, 0, 0.5, 0.5, 0.5]})", "quads",
       "record 0 spans 10000000000 cells of 1 m, more than 65536"},
      {R"({"type": "StaticGeometry", "cell": 1e6})", "cell", "a cell must be from 1 m to 100000 m across"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.component);
    const std::string path = "Misc/Big" + std::to_string(i);
    Write(path, row.component);
    auto t = engine->resources().Load<rl::Template>(path);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->errors().size(), 1u) << (t->errors().empty() ? "" : t->errors()[1]);
    const std::string& error = t->errors().front();
    EXPECT_EQ(error.rfind(path + ": object \"Bad/Holder\", field \"" + row.field + "\"", 0), 0u) << error;
    EXPECT_NE(error.find(row.says), std::string::npos) << error;
    rl::ScopedLogCapture log;
    rl::GameObject* live = rl::Instantiate(path);
    ASSERT_NE(live, nullptr);
    EXPECT_GE(live->FindChild("Holder")->components().size(), 2u) << "the component is made, with its default";
    Frames(2);
    engine->Destroy(live);
    Frames(1);
  }
}

}  // namespace
}  // namespace redline::test
