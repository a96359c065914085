// The content validator: every template, material and mesh file reads without an error from
// the field reader the game uses (each error names the file, the object and the field), and
// every resource the game loads by path is where the game looks for it.
#include <filesystem>

#include "core/stock_car_properties.h"
#include "game_fixture.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/templates.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"

namespace fs = std::filesystem;

namespace redline::test {

using Content = GameTest;

// Every content file is read as the game reads it, through the one field reader, and must
// read without an error: templates (with their components), material files and mesh files.
TEST_F(Content, EveryTemplateMaterialAndMeshFileReadsWithoutErrors) {
  auto& r = engine->resources();
  int templates = 0, materials = 0, meshes = 0;
  for (auto& entry : fs::recursive_directory_iterator(r.root())) {
    if (entry.path().extension() != ".json") continue;
    const std::string rel = fs::relative(entry.path(), r.root()).replace_extension().string();
    SCOPED_TRACE(rel);
    auto json = r.LoadJson(rel);
    ASSERT_NE(json, nullptr) << rel << " is not valid JSON";
    ASSERT_TRUE(json->is_object()) << rel << " does not hold an object";
    std::vector<std::string> errors;
    if (json->contains("components") || json->contains("children")) {
      auto t = r.Load<rl::Template>(rel);
      ASSERT_NE(t, nullptr);
      errors = t->errors();
      // A field nothing reads is a misspelt or misplaced one: shipped content has none.
      for (const auto& w : t->unreadFields()) errors.push_back(w);
      ++templates;
    } else if (json->contains("shader") || rel.find("Materials/") != std::string::npos) {
      EXPECT_NE(rl::Material::FromJson(*json, entry.path().stem().string(), &r, rel + ".json", &errors), nullptr);
      ++materials;
    } else if (json->contains("shape") || json->contains("positions") || rel.find("Meshes/") != std::string::npos) {
      rl::ContentErrors found(rel + ".json");
      rl::FieldReader reader(*json, found, entry.path().stem().string(), "mesh");
      EXPECT_NE(rl::ReadMesh(reader), nullptr);
      errors = found.errors();
      ++meshes;
    } else {
      continue;  // a kind of file the game reads elsewhere
    }
    for (const auto& e : errors) ADD_FAILURE() << e;
  }
  EXPECT_GT(templates, 0);
  EXPECT_GT(materials, 0);
  EXPECT_GT(meshes, 0);
}

TEST_F(Content, CarTemplatesAreCompleteAndNamedByTheirId) {
  auto& r = engine->resources();
  const auto cars = r.List("CarPrefabs/");
  ASSERT_GE(cars.size(), 6u);
  bool diamondCar = false;
  int lastLevel = 0;
  for (const auto& path : cars) {
    SCOPED_TRACE(path);
    auto t = r.Load<rl::Template>(path);
    ASSERT_NE(t, nullptr);
    auto* scp = t->GetComponent<StockCarProperties>();
    ASSERT_NE(scp, nullptr) << "a car template needs its StockCarProperties";
    EXPECT_EQ(path, "CarPrefabs/" + scp->carID + "_Car");
    EXPECT_NE(t->root()->FindChild("c"), nullptr) << "the camera target \"c\"";
    EXPECT_GE(scp->requiredLevel, lastLevel) << "cars are listed by rising level";
    lastLevel = scp->requiredLevel;
    EXPECT_GT(scp->stockTopSpeed, 100);
    EXPECT_GT(scp->stockTorque, 0);
    EXPECT_GT(scp->weight, 500);
    EXPECT_GT(scp->stockCarViewDistance, 0);
    diamondCar |= scp->diamondPrice;
    EXPECT_NE(r.Load<rl::Material>("BrakeLightMaterials/" + scp->carID), nullptr) << "its brake-light material";
  }
  EXPECT_TRUE(diamondCar) << "at least one car is bought with diamonds";
  ASSERT_NE(r.Load<rl::Template>("CarPrefabs/010_Car"), nullptr) << "the first car";
}

TEST_F(Content, ResourcesLoadedByPathExist) {
  auto& r = engine->resources();
  for (const char* m : {"carpaint_main", "carpaint_hood", "carpaint_roof", "carpaint_spoiler", "caliper",
                        "carpaint_windows", "carpaint_windows_sideback", "rim", "carled"})
    EXPECT_NE(r.Load<rl::Material>(std::string("CarMaterials/") + m), nullptr) << m;
  for (const char* clip : {"Audios/Music/GarageIntro", "Audios/Music/GarageLoop"})
    EXPECT_TRUE(r.Exists(clip, {"wav"})) << clip;
}

}  // namespace redline::test
