// test_physics_templates.cpp — physics components read from template files: fields, object
// references, content errors, and a templated car that drives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/engine/engine.h"
#include "platform/engine/templates.h"
#include "platform/physics/physics.h"

namespace rl::test {
namespace {

namespace fs = std::filesystem;

// A content folder of its own, removed afterwards.
struct Content {
  fs::path root;
  Content() {
    // The process id keeps test programs that run at the same time out of each other's files. Both
    // tests of one process share the path, which works because the destructor empties it before
    // the next test starts.
    root = fs::temp_directory_path() / ("redline_physics_templates_" + std::to_string(::getpid()));
    fs::create_directories(root / "Cars");
    fs::create_directories(root / "World");
  }
  ~Content() { fs::remove_all(root); }
  // The path is the name later given to Instantiate or Load, without the extension. Its folder
  // must be one the constructor made, Cars or World, as a file stream creates no folders. The
  // temporary stream closes at the end of the statement, so the text is on disk before an engine
  // reads it.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root / (path + ".json")) << text; }
};

// The wheel fields of the controller name child objects further down in the same template, so they
// can only be resolved against the whole object tree. FL spells out many wheel fields while the
// other three give just a radius and rely on defaults.
constexpr const char* kCar = R"({
  "name": "TestCar", "tag": "Player", "position": [0, 0.6, 0],
  "components": [
    { "type": "Rigidbody", "mass": 1100, "drag": 0.01, "angularDrag": 0.2, "constraints": 16,
      "centerOfMass": [0, -0.1, 0.05] },
    { "type": "BoxCollider", "size": [1.8, 0.7, 4.2], "center": [0, 0.35, 0], "friction": 0.3 },
    { "type": "VehicleController", "wheelFL": "FL", "wheelFR": "FR", "wheelRL": "RL", "wheelRR": "RR",
      "maxEngineTorque": 320, "maxSpeed": 150, "brakeTorque": 6000, "gearShiftingDelay": 0.25,
      "gearRatios": [3.0, 2.0, 1.4, 1.0], "wheelDrive": "RWD", "ABS": false, "useNOS": true, "NoS": 40,
      "steerHelperLinearVelStrength": 0.4, "turboLevelMultiplier": 0.2, "useTurbo": true,
      "maxEngineSoundPitch": 2.1, "driftSettings": { "rearSideways": { "stiffness": 0.5 }, "steerHelperScale": 0.2 } }
  ],
  "children": [
    { "name": "FL", "position": [-0.8, 0, 1.3], "components": [ { "type": "WheelCollider", "radius": 0.33,
        "suspensionDistance": 0.25, "suspensionSpring": { "spring": 30000, "damper": 3000, "targetPosition": 0.4 },
        "camber": -2, "sidewaysFriction": { "extremumSlip": 0.25, "stiffness": 1.1 } } ] },
    { "name": "FR", "position": [0.8, 0, 1.3], "components": [ { "type": "WheelCollider", "radius": 0.33 } ] },
    { "name": "RL", "position": [-0.8, 0, -1.3], "components": [ { "type": "WheelCollider", "radius": 0.33 } ] },
    { "name": "RR", "position": [0.8, 0, -1.3], "components": [ { "type": "WheelCollider", "radius": 0.33 } ] },
    { "name": "c", "position": [0, 1, 0] }
  ]
})";

// The zone is 4 m deep around z = 20, so it covers z from 18 to 22, across the line the car drives
// along from z = 0. The ball and the pill stand 5 m to either side of that line.
constexpr const char* kWorld = R"({
  "name": "World",
  "children": [
    { "name": "Ground", "tag": "ground", "components": [ { "type": "PlaneCollider" } ] },
    { "name": "Zone", "tag": "zone", "position": [0, 1, 20],
      "components": [ { "type": "BoxCollider", "size": [10, 4, 4], "isTrigger": true } ] },
    { "name": "Ball", "position": [5, 2, 0],
      "components": [ { "type": "SphereCollider", "radius": 0.3 }, { "type": "Rigidbody", "mass": 3 } ] },
    { "name": "Pill", "position": [-5, 2, 0],
      "components": [ { "type": "CapsuleCollider", "radius": 0.2, "height": 1.5, "direction": 2 } ] },
    { "name": "Ramp", "components": [ { "type": "MeshCollider",
        "vertices": [[-2, 0, 40], [2, 0, 40], [2, 1, 44], [-2, 1, 44]], "indices": [0, 2, 1, 0, 3, 2] } ] },
    { "name": "CarCamera", "components": [ { "type": "CarCameraRig", "distance": 7.5, "height": 2.5,
        "minFOV": 50, "maxFOV": 75, "mode": "FPS", "shakeEnabled": false } ] }
  ]
})";

TEST(PhysicsTemplates, ComponentsReadTheirFieldsAndTheCarDrives) {
  RegisterPhysicsComponents();
  RegisterPhysicsComponents();  // a second call changes nothing
  Content content;
  content.Write("Cars/Test", kCar);
  content.Write("World/Test", kWorld);
  // Declared after the content folder, so the engine is destroyed first and the files outlive it.
  Engine engine(content.root);
  // The scene's setup function creates nothing, so what the test finds comes from the two
  // templates.
  engine.RegisterScene("T", [](Scene&) {});
  engine.LoadSceneNow("T");
  GameObject* world = Instantiate("World/Test");
  GameObject* car = Instantiate("Cars/Test");
  ASSERT_NE(world, nullptr);
  ASSERT_NE(car, nullptr);

  auto* rb = car->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass, 1100.f);
  EXPECT_EQ(rb->angularDrag, 0.2f);
  // The template gives the mask as the plain number 16, which must be the same bit as the named
  // constant.
  EXPECT_EQ(rb->constraints, kFreezeRotationX);
  EXPECT_EQ(rb->centerOfMass, Vec3(0, -0.1f, 0.05f));
  auto* box = car->GetComponent<BoxCollider>();
  EXPECT_EQ(box->size(), Vec3(1.8f, 0.7f, 4.2f));
  EXPECT_EQ(box->friction(), 0.3f);

  auto* vc = car->GetComponent<VehicleController>();
  ASSERT_NE(vc, nullptr);
  // The text "FL" has become a pointer to the WheelCollider on that child, not to the child object
  // itself.
  EXPECT_EQ(vc->wheelFL.get(), car->FindChild("FL")->GetComponent<WheelCollider>());
  EXPECT_EQ(vc->wheelRR.get(), car->FindChild("RR")->GetComponent<WheelCollider>());
  EXPECT_EQ(vc->maxEngineTorque, 320.f);
  // The count follows from the length of the gearRatios list, which has four entries.
  EXPECT_EQ(vc->gearCount(), 4);
  EXPECT_EQ(vc->wheelDrive, WheelDrive::Rear);
  EXPECT_FALSE(vc->ABS);
  EXPECT_TRUE(vc->useNOS);
  EXPECT_EQ(vc->NoS, 40.f);
  EXPECT_EQ(vc->maxEngineSoundPitch, 2.1f);
  // Nested objects are read field by field: driftSettings holds rearSideways, which holds
  // stiffness.
  EXPECT_EQ(vc->driftSettings.rearSideways.stiffness, 0.5f);
  EXPECT_EQ(vc->driftSettings.steerHelperScale, 0.2f);

  auto* fl = car->FindChild("FL")->GetComponent<WheelCollider>();
  EXPECT_EQ(fl->radius, 0.33f);
  EXPECT_EQ(fl->suspensionDistance, 0.25f);
  EXPECT_EQ(fl->suspensionSpring.spring, 30000.f);
  EXPECT_EQ(fl->suspensionSpring.targetPosition, 0.4f);
  EXPECT_EQ(fl->camber, -2.f);
  EXPECT_EQ(fl->sidewaysFriction.extremumSlip, 0.25f);
  EXPECT_EQ(fl->sidewaysFriction.asymptoteSlip, 0.5f);  // not given: kept

  EXPECT_TRUE(world->FindChild("Zone")->GetComponent<BoxCollider>()->isTrigger());
  EXPECT_EQ(world->FindChild("Ball")->GetComponent<SphereCollider>()->radius(), 0.3f);
  EXPECT_EQ(world->FindChild("Pill")->GetComponent<CapsuleCollider>()->direction(), 2);
  // Six indices at three per triangle give two triangles.
  EXPECT_EQ(world->FindChild("Ramp")->GetComponent<MeshCollider>()->triangleCount(), 2u);
  auto* rig = world->FindChild("CarCamera")->GetComponent<CarCameraRig>();
  EXPECT_EQ(rig->distance, 7.5f);
  EXPECT_EQ(rig->mode(), CarCameraRig::Mode::FirstPerson);
  EXPECT_FALSE(rig->shakeEnabled);

  // The templated world and car work together: the car drives through the zone.
  struct ZoneWatch : Component {
    int entered = 0;
    // Counting by tag leaves out whatever else might touch the zone. "Player" is the tag set at
    // the root of the car template.
    void OnTriggerEnter(const Contact& c) override { entered += c.otherTag == "Player" ? 1 : 0; }
  };
  // Added before the first frame, while the car is still about 16 m short of the zone, so no entry
  // can be missed.
  auto* watch = world->FindChild("Zone")->AddComponent<ZoneWatch>();
  vc->gasInput = 1;
  engine.Frames(6 * 60);
  // The zone ends at z = 22, so a car beyond 25 has gone right through it.
  EXPECT_GT(car->transform().position().z, 25.f);
  EXPECT_EQ(watch->entered, 1);
  // A ball of radius 0.3 rests with its centre near 0.3, having started at 2.
  EXPECT_LT(world->FindChild("Ball")->transform().position().y, 0.5f);  // fell onto the ground
}

TEST(PhysicsTemplates, BadFieldsAreContentErrorsNamingTheField) {
  RegisterPhysicsComponents();
  Content content;
  // Three components hold four mistakes, two of them in the same controller. Each has to be
  // reported, so reading must go on after the first bad field.
  content.Write("Cars/Bad", R"({ "name": "Bad", "components": [
      { "type": "VehicleController", "wheelDrive": "XWD", "wheelFL": "Nowhere" },
      { "type": "CarCameraRig", "mode": "Orbit" },
      { "type": "BoxCollider", "size": "big" } ] })");
  Engine engine(content.root);
  auto t = engine.resources().Load<Template>("Cars/Bad");
  // Bad fields do not make the load fail: the template still arrives and carries its errors with
  // it.
  ASSERT_NE(t, nullptr);
  // Searches for a part of a message, so the checks fix the field name and the wording but not the
  // order of the errors or what surrounds the fragment. An empty list gives false.
  auto has = [&](const std::string& fragment) {
    for (const std::string& e : t->errors())
      if (e.find(fragment) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("\"wheelDrive\": expected \"FWD\", \"RWD\" or \"AWD\", got \"XWD\""));
  // Nothing is instantiated in this test, so the object path has to be checked while the template
  // loads.
  EXPECT_TRUE(has("\"wheelFL\": no object at path \"Nowhere\""));
  EXPECT_TRUE(has("\"mode\": expected \"TPS\" or \"FPS\""));
  EXPECT_TRUE(has("BoxCollider"));  // the wrong kind of value, reported by component
}

}  // namespace
}  // namespace rl::test
