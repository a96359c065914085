/*
 * Checks the way from JSON content files to live objects, using real files in temporary folders.
 * Resources decides which paths may be read, parses and caches them; a Template turns such a file
 * into a tree that can be inspected but never wakes; Instantiate builds an independent, running
 * copy in the active scene. Two small components, one with optional fields and one with a required
 * field, show what happens to an object when its content is wrong. Faulty entries are reported
 * with file, object and field, while the rest of the tree is still built.
 */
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
    // mkdtemp overwrites the X characters in place with the name it picked, so this has to be a
    // writable array and not a pointer to a literal.
    char tmpl[] = "/tmp/redline-content-XXXXXX";
    root_ = mkdtemp(tmpl);
  }
  // remove_all deletes a symbolic link itself and not what it points to, so a test may link from
  // one folder into another.
  ~ContentDir() { fs::remove_all(root_); }
  void Write(const std::string& rel, const std::string& text) {
    // Opening an output stream does not create directories, so the parents come first. The stream
    // below is a temporary that closes at the end of its statement, so the text is on disk when
    // Write returns.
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
  // The results of the reads are not checked: a field that is missing or wrong keeps its default,
  // and the fields after it are still read.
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

// A component with a field it cannot do without; counts the ones that woke.
class Needy : public Component {
 public:
  // One counter shared by all instances, so a test has to set it to 0 before counting.
  static inline int awoken = 0;
  int count = 0;
  void Load(const nlohmann::json& d, TemplateContext& ctx) override {
    // The reader does the rejecting. When the required field is missing or wrong, it reports the
    // error and the component is left out of its object, so nothing has to be returned here.
    FieldReader(d, ctx, *gameObject()).Int("count", count, Need::Required);
  }

 protected:
  void Awake() override { ++awoken; }
};

}  // namespace

TEST(Resources, PathsThatLeaveTheContentFolderAreRefused) {
  struct Case {
    const char* path;
    bool valid;
  };
  // These are checks on the text alone; none of the paths has to exist. One trailing slash is
  // accepted, as folder names are written that way, but an empty part in the middle is not.
  const Case cases[] = {
      {"CarPrefabs/010_Car", true},
      {"Events/EventStarters/0/TimeTrial/3", true},
      {"Vinyls/Plain/", true},
      {"../secret", false},
      {"CarPrefabs/../../etc/passwd", false},
      {"/etc/passwd", false},
      {"a//b", false},
      {"./a", false},
      {"a\\b", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Resources::IsValidPath(c.path), c.valid) << c.path;
}

TEST(Resources, MissingResourcesAreNormalAndFoldersListInNameOrder) {
  ContentDir dir;
  // Written out of order, so that a sorted listing cannot come about just from the order of
  // creation.
  dir.Write("CarPrefabs/030_Car.json", "{}");
  dir.Write("CarPrefabs/010_Car.json", "{}");
  dir.Write("CarPrefabs/020_Car.json", "{}");
  dir.Write("CarPrefabs/readme.txt", "not content");
  dir.Write("Bad/broken.json", "{ not json");
  Resources r(dir.root());
  // Entries come back with their folder and without ".json", ready to pass to LoadJson; the text
  // file is passed over.
  EXPECT_EQ(r.List("CarPrefabs/"),
            (std::vector<std::string>{"CarPrefabs/010_Car", "CarPrefabs/020_Car", "CarPrefabs/030_Car"}));
  EXPECT_EQ(r.List("CarPrefabs"), r.List("CarPrefabs/"));
  EXPECT_TRUE(r.List("Nowhere/").empty());
  EXPECT_EQ(r.LoadJson("CarPrefabs/999_Car"), nullptr);
  // A refused path gives the same null as a missing file.
  EXPECT_EQ(r.LoadJson("../CarPrefabs/010_Car"), nullptr);
  // Only the broken file is read under this capture, so the message found must be its own.
  ScopedLogCapture log;
  EXPECT_EQ(r.LoadJson("Bad/broken"), nullptr);
  EXPECT_TRUE(log.Contains("broken.json"));
}

TEST(Resources, SymlinksOutOfTheContentFolderAreNotFollowed) {
  ContentDir dir, outside;
  outside.Write("secret.json", "{\"x\": 1}");
  fs::create_directories(dir.root() / "Misc");
  // "Misc/Link" looks like any ordinary path, so a check of its text cannot catch it; the refusal
  // has to come from where the link leads.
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
  // The pointer in "held" still uses the asset, so nothing is released. After the reset only the
  // cache holds it, and the next call drops that one.
  EXPECT_EQ(r.UnloadUnused(), 0u);
  held.reset();
  EXPECT_EQ(r.UnloadUnused(), 1u);
}

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Templates name their components by text, so both types must be registered before a template
    // that uses them is loaded.
    ComponentRegistry::Get().Register<Probe>("Probe");
    ComponentRegistry::Get().Register<Needy>("Needy");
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
    // Holds two separate faults, an unknown component type and a reference to a child that does
    // not exist, to show that the first does not stop the reading.
    dir.Write("Misc/Broken.json", R"({"name": "B", "components": [{"type": "NoSuchThing"},
      {"type": "Probe", "target": "missing/child"}]})");
    engine = std::make_unique<Engine>(dir.root());
    engine->RegisterScene("S", [](Scene&) {});
    // Loads at once instead of at the end of a frame, so tests can instantiate without running one
    // first.
    engine->LoadSceneNow("S");
  }
  // Declared before the engine and therefore destroyed after it: the folder outlives the engine
  // that reads from it.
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
  // The template's objects belong to no scene, which is why the component above has its fields but
  // has not been woken.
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
  // The wheels are children that other parts of the file describe, so Awake has to wait until the
  // whole tree is built and its references are resolved.
  EXPECT_EQ(probe->wheelsAtAwake, 2u);
  EXPECT_EQ(probe->target, car->FindChild("c"));
  ASSERT_EQ(probe->wheels.size(), 2u);
  GameObject* fr = car->FindChild("Wheels/FR");
  // References keep the order of the list in the file: FL first, FR second.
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
  // Errors do not make the load fail; the template is returned with the list of what went wrong.
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->errors().size(), 2u);
  EXPECT_NE(t->errors()[0].find("Misc/Broken"), std::string::npos);
  EXPECT_NE(t->errors()[0].find("NoSuchThing"), std::string::npos);
  EXPECT_NE(t->errors()[1].find("\"target\""), std::string::npos);
  EXPECT_NE(t->errors()[1].find("missing/child"), std::string::npos);
  EXPECT_EQ(Instantiate("Misc/Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("Misc/Nothing"));
}

TEST_F(TemplateTest, EntriesOfTheWrongShapeAreReportedAndTheRestIsBuilt) {
  // Each entry here is wrong in its own way, apart from "Fine" and the Probe's "text", which must
  // survive among the bad ones. The file is written after the engine was made, which works because
  // content is read when first asked for.
  dir.Write("Misc/Odd.json", R"({"name": "Odd", "layer": 99, "position": "up", "tag": 5,
    "components": [7, {"type": 3}, {"type": "Probe", "number": "seven", "text": "kept"}],
    "children": [3, {"template": "Misc/Wheel", "name": 5}, {"template": 9, "name": "Lost"}, {"name": "Fine"}]})");
  ScopedLogCapture log;
  std::shared_ptr<Template> t;
  ASSERT_NO_THROW(t = engine->resources().Load<Template>("Misc/Odd"));
  ASSERT_NE(t, nullptr);
  const char* expected[] = {
      "object \"Odd\", field \"layer\": expected a whole number from 0 to 31",
      "object \"Odd\", field \"position\": expected [x, y, z]",
      "object \"Odd\", field \"tag\": expected a string",
      "field \"components\"[0]: expected a component entry",
      "field \"components\"[1].\"type\": expected a string (the component is left out)",
      "object \"Odd\", field \"number\": expected a whole number (Probe)",
      "field \"children\"[0]: expected an object entry",
      "field \"name\": expected a string",
      "object \"Odd/Lost\", field \"template\": expected a template path",
  };
  // The exact count together with the search below shows that every expected error occurs and that
  // no others do.
  EXPECT_EQ(t->errors().size(), std::size(expected));
  for (const char* fragment : expected) {
    bool found = false;
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the file's path.
    for (const std::string& e : t->errors())
      found = found || (e.rfind("Misc/Odd: ", 0) == 0 && e.find(fragment) != std::string::npos);
    EXPECT_TRUE(found) << fragment;
  }
  GameObject* root = t->root();
  // A rejected value leaves the object's default in place: layer 0, and "Untagged" below.
  EXPECT_EQ(root->layer(), 0);
  EXPECT_EQ(root->tag(), "Untagged");
  ASSERT_NE(root->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponent<Probe>()->text, "kept");
  EXPECT_NE(root->FindChild("Fine"), nullptr);
  // The bad "name" does not fall back to the nested template's own "Wheel", but its content, the
  // Rim, is still built.
  EXPECT_NE(root->FindChild("GameObject/Rim"), nullptr) << "the nested wheel, under the default name";
  ASSERT_NO_THROW(Instantiate("Misc/Odd"));
}

TEST_F(TemplateTest, ObjectsNestedTooDeeplyAreCutOffWithAnError) {
  std::string text;
  // Opens 300 objects, each inside the children of the one before, around an innermost empty one;
  // the second loop closes them again.
  for (int i = 0; i < 300; ++i) text += R"({"name": "n", "children": [)";
  text += "{}";
  for (int i = 0; i < 300; ++i) text += "]}";
  dir.Write("Misc/Deep.json", text);
  ScopedLogCapture log;
  auto t = engine->resources().Load<Template>("Misc/Deep");
  ASSERT_NE(t, nullptr);
  // One error for the whole cut, not one for each level that was dropped.
  ASSERT_EQ(t->errors().size(), 1u);
  EXPECT_NE(t->errors()[0].find("objects nest too deeply"), std::string::npos) << t->errors()[0];
  int depth = 0;
  for (const GameObject* o = t->root(); o->childCount() > 0; o = o->child(0)) ++depth;
  // The loop counts steps from parent to child, so 127 steps mean that 128 objects were kept, the
  // root included.
  EXPECT_EQ(depth, 127);
}

TEST_F(TemplateTest, AMissingOrWrongRequiredFieldLeavesItsComponentOut) {
  // Three cases in one file: "count" missing on the root, correct on Kid, and a fraction on Odd.
  // The Probe beside the first one shows that its neighbours are unaffected.
  dir.Write("Misc/Needs.json", R"({"name": "Holder", "components": [{"type": "Needy"}, {"type": "Probe", "number": 2}],
    "children": [{"name": "Kid", "components": [{"type": "Needy", "count": 3}]},
                 {"name": "Odd", "components": [{"type": "Needy", "count": 1.5}]}]})");
  ScopedLogCapture log;
  auto t = engine->resources().Load<Template>("Misc/Needs");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->errors().size(), 2u);
  EXPECT_EQ(t->errors()[0],
            "Misc/Needs: object \"Holder\", field \"count\": missing, expected a whole number (Needy left out)");
  EXPECT_EQ(t->errors()[1],
            "Misc/Needs: object \"Holder/Odd\", field \"count\": expected a whole number (Needy left out)");
  EXPECT_EQ(t->root()->GetComponent<Needy>(), nullptr);
  EXPECT_EQ(t->root()->FindChild("Odd")->GetComponent<Needy>(), nullptr);
  EXPECT_EQ(t->root()->FindChild("Kid")->GetComponent<Needy>()->count, 3);

  // A live copy: the same errors in the log, the rejected components never woke, the rest works.
  Needy::awoken = 0;
  GameObject* o = Instantiate("Misc/Needs");
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(log.Contains("error: Misc/Needs: object \"Holder/Odd\", field \"count\""));
  EXPECT_EQ(o->GetComponent<Needy>(), nullptr);
  // Just the Probe: the rejected component is gone from the list and not merely disabled.
  EXPECT_EQ(o->components().size(), 1u);
  ASSERT_NE(o->GetComponent<Probe>(), nullptr);
  EXPECT_TRUE(o->GetComponent<Probe>()->awoke);
  // Kid's component is the only one of the three with a valid count, so it alone wakes.
  EXPECT_EQ(Needy::awoken, 1);
  engine->Frames(2);  // nothing left of the rejected ones is tracked by the scene
  EXPECT_EQ(o->FindChild("Kid")->GetComponent<Needy>()->count, 3);
}

}  // namespace rl::test
