#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"

namespace fs = std::filesystem;

namespace rl::test {

namespace {

// A content folder in a fresh temporary directory.
class ContentDir {
 public:
  ContentDir() {
    char tmpl[] = "/tmp/redline-content-XXXXXX";
    root_ = mkdtemp(tmpl);
  }
  ~ContentDir() { fs::remove_all(root_); }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel) << text;
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

// A component with fields of each kind a template can carry.
class Probe : public Component {
 public:
  int number = 0;
  std::string text;
  GameObject* target = nullptr;
  std::vector<GameObject*> wheels;
  void Load(const nlohmann::json& d, TemplateContext& ctx) override {
    FieldReader r(d, ctx, *gameObject());
    r.Int("number", number);
    r.String("text", text);
    target = r.Object("target");
    r.Objects("wheels", wheels);
  }
  bool awoke = false;
  size_t wheelsAtAwake = 0;  // by Awake every field has been read

 protected:
  void Awake() override {
    awoke = true;
    wheelsAtAwake = wheels.size();
  }
};

}  // namespace

TEST(Resources, PathsThatLeaveTheContentFolderAreRefused) {
  struct Case {
    const char* path;
    bool valid;
  };
  const Case cases[] = {
      {"CarPrefabs/010_Car", true}, {"Events/EventStarters/0/TimeTrial/3", true}, {"Vinyls/Plain/", true},
      {"../secret", false},         {"CarPrefabs/../../etc/passwd", false},      {"/etc/passwd", false},
      {"a//b", false},              {"./a", false},                              {"a\\b", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Resources::IsValidPath(c.path), c.valid) << c.path;
}

TEST(Resources, MissingResourcesAreNormalAndFoldersListInNameOrder) {
  ContentDir dir;
  dir.Write("CarPrefabs/030_Car.json", "{}");
  dir.Write("CarPrefabs/010_Car.json", "{}");
  dir.Write("CarPrefabs/020_Car.json", "{}");
  dir.Write("CarPrefabs/readme.txt", "not content");
  dir.Write("Bad/broken.json", "{ not json");
  Resources r(dir.root());
  EXPECT_EQ(r.List("CarPrefabs/"),
            (std::vector<std::string>{"CarPrefabs/010_Car", "CarPrefabs/020_Car", "CarPrefabs/030_Car"}));
  EXPECT_EQ(r.List("CarPrefabs"), r.List("CarPrefabs/"));
  EXPECT_TRUE(r.List("Nowhere/").empty());
  EXPECT_EQ(r.LoadJson("CarPrefabs/999_Car"), nullptr);
  EXPECT_EQ(r.LoadJson("../CarPrefabs/010_Car"), nullptr);
  ScopedLogCapture log;
  EXPECT_EQ(r.LoadJson("Bad/broken"), nullptr);
  EXPECT_TRUE(log.Contains("broken.json"));
}

TEST(Resources, SymlinksOutOfTheContentFolderAreNotFollowed) {
  ContentDir dir, outside;
  outside.Write("secret.json", "{\"x\": 1}");
  fs::create_directories(dir.root() / "Misc");
  fs::create_symlink(outside.root() / "secret.json", dir.root() / "Misc" / "Link.json");
  Resources r(dir.root());
  ScopedLogCapture log;
  EXPECT_EQ(r.LoadJson("Misc/Link"), nullptr);
  EXPECT_TRUE(log.Contains("outside"));
}

TEST(Resources, UnusedAssetsAreReleased) {
  ContentDir dir;
  dir.Write("Misc/A.json", "{\"name\": \"A\"}");
  Resources r(dir.root());
  auto held = r.LoadJson("Misc/A");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(r.UnloadUnused(), 0u);
  held.reset();
  EXPECT_EQ(r.UnloadUnused(), 1u);
}

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry::Get().Register<Probe>("Probe");
    dir.Write("Misc/Wheel.json", R"({"name": "Wheel", "tag": "wheel", "children": [{"name": "Rim"}]})");
    dir.Write("CarPrefabs/010_Car.json", R"({
      "name": "010_Car", "tag": "Player",
      "components": [{"type": "Probe", "number": 7, "text": "car",
                      "target": "c", "wheels": ["Wheels/FL", "Wheels/FR"]}],
      "children": [
        {"name": "c", "position": [0, 1, 0]},
        {"name": "Wheels", "children": [
          {"template": "Misc/Wheel", "name": "FL", "position": [-0.8, 0.3, 1.3]},
          {"template": "Misc/Wheel", "name": "FR", "position": [0.8, 0.3, 1.3], "active": false}]}
      ]})");
    dir.Write("Misc/Broken.json", R"({"name": "B", "components": [{"type": "NoSuchThing"},
      {"type": "Probe", "target": "missing/child"}]})");
    engine = std::make_unique<Engine>(dir.root());
    engine->RegisterScene("S", [](Scene&) {});
    engine->LoadSceneNow("S");
  }
  ContentDir dir;
  std::unique_ptr<Engine> engine;
};

TEST_F(TemplateTest, LoadedTemplateIsReadableButNeverRuns) {
  auto t = engine->resources().Load<Template>("CarPrefabs/010_Car");
  ASSERT_NE(t, nullptr);
  auto* probe = t->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->number, 7);
  EXPECT_EQ(probe->text, "car");
  EXPECT_FALSE(probe->awoke);
  EXPECT_EQ(engine->activeScene()->objectCount(), 0u);
  EXPECT_EQ(engine->resources().Load<Template>("CarPrefabs/999_Car"), nullptr);
  EXPECT_EQ(engine->resources().Load<Template>("CarPrefabs/010_Car"), t) << "cached";
}

TEST_F(TemplateTest, InstantiateBuildsTheTreeWithReferencesAndNestedTemplates) {
  GameObject* car = Instantiate("CarPrefabs/010_Car", nullptr, {5, 0, 0}, QuatFromEuler({0, 90, 0}));
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->tag(), "Player");
  EXPECT_NEAR(car->transform().position().x, 5, 1e-5);
  auto* probe = car->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->awoke);
  EXPECT_EQ(probe->wheelsAtAwake, 2u);
  EXPECT_EQ(probe->target, car->FindChild("c"));
  ASSERT_EQ(probe->wheels.size(), 2u);
  GameObject* fr = car->FindChild("Wheels/FR");
  EXPECT_EQ(probe->wheels[1], fr);
  EXPECT_EQ(fr->tag(), "wheel") << "taken from the nested template";
  EXPECT_NE(fr->FindChild("Rim"), nullptr);
  EXPECT_FALSE(fr->activeSelf()) << "the entry's own fields win over the nested template's";
  // The camera target sits 1 m above the car, which is turned by 90 degrees.
  EXPECT_NEAR(car->FindChild("c")->transform().position().y, 1, 1e-5);
  // Two copies are independent.
  GameObject* other = Instantiate("CarPrefabs/010_Car");
  EXPECT_NE(other->GetComponent<Probe>(), probe);
}

TEST_F(TemplateTest, BadContentNamesTheFileObjectAndField) {
  ScopedLogCapture log;
  auto t = engine->resources().Load<Template>("Misc/Broken");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->errors().size(), 2u);
  EXPECT_NE(t->errors()[0].find("Misc/Broken"), std::string::npos);
  EXPECT_NE(t->errors()[0].find("NoSuchThing"), std::string::npos);
  EXPECT_NE(t->errors()[1].find("\"target\""), std::string::npos);
  EXPECT_NE(t->errors()[1].find("missing/child"), std::string::npos);
  EXPECT_EQ(Instantiate("Misc/Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("Misc/Nothing"));
}

}  // namespace rl::test
