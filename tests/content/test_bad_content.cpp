// test_bad_content.cpp — bad content is reported alike whichever layer reads it: a required
// field that is missing or of the wrong type leaves its component out of the object, with one
// error naming the file, the object path and the field, in the template's errors (what the
// content validator checks) and in the game's log; the rest of the object is built.
#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace redline::test
