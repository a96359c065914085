// test_car_content.cpp — the generated car content (tools/make_cars.py): every car template is
// complete and wired, rests on its wheels, its rims and tyres fit every size, the small templates
// of car assembly carry what assembly takes from them, and the cars read as cars on screen.
//
// With REDLINE_CAR_SHOTS=DIR the on-screen test also writes its four views of each car (garage,
// rear three-quarter, side, nose) to DIR/<id>_<view>.png for looking at.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "core/car_keeper.h"
#include "core/car_lens_flares.h"
#include "core/car_parts.h"
#include "core/part_properties.h"
#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "game_fixture.h"
#include "gameplay/car_collision.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/window.h"

namespace redline::test {
namespace {

// Each id is a piece of a template path: "010" gives "CarPrefabs/010_Car",
// "CarPartsSimple/010_PartsSimple" and "CarShadows/010". Every loop over cars runs on this list,
// so a new car is tested only once its id is added here.
const char* const kCars[] = {"010", "012", "015", "020", "025", "030", "035", "040", "045", "050", "055", "060"};
// The order matters: the rim test demands that each price is higher than the one before it in this
// list.
const char* const kRims[] = {"010", "020", "030", "040", "050", "060"};
const char* const kTyreSizes[] = {"010", "020", "030", "040", "050", "060", "070"};
// The index carries meaning throughout: even is left, odd is right, 0 and 1 are the front axle, 2
// and 3 the rear. The anchors, the controller's wheels and the caliper search must all follow this
// order.
const char* const kWheelNames[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

// A headless game with an empty scene to build cars in.
class CarContent : public GameTest {
 protected:
  // The base set-up comes first because the lines after it already use the engine. The scene's
  // builder does nothing, so whatever a test finds in the scene was put there by that test.
  void SetUp() override {
    GameTest::SetUp();
    engine->RegisterScene("CarBay", [](rl::Scene&) {});
    Load("CarBay");
  }
  rl::Resources& res() { return engine->resources(); }

  // The car template, instantiated at the origin; null with the reason recorded.
  rl::GameObject* SpawnCar(const std::string& id, std::vector<std::string>* errors = nullptr) {
    // The capture has to exist before the template is instantiated, or messages logged while the
    // car is being built would be missed.
    rl::ScopedLogCapture log;
    rl::GameObject* car = rl::Instantiate("CarPrefabs/" + id + "_Car", nullptr, rl::Vec3(0), rl::IdentityQuat());
    // Searching with rfind from position 0 is a prefix test: "error: no mesh" is kept, while
    // "warning: error: x" is not. A caller that passes no list gets the car alone.
    if (errors)
      for (const auto& line : log.lines())
        if (line.rfind("error: ", 0) == 0) errors->push_back(line);
    return car;
  }

  // Rims and tyres on the four anchors, as car assembly puts them there: left wheels as
  // modelled, right ones turned round, rims scaled for the tyre size.
  void AttachWheels(const std::array<rl::Ref<rl::GameObject>, 4>& anchors, const std::string& rim,
                    const std::string& size) {
    const float s = TheManager::CurrentRimSize(size);
    for (int i = 0; i < 4; ++i) {
      // A failed ASSERT in this helper leaves only the helper. The calling test carries on with
      // whatever wheels were attached up to then.
      rl::GameObject* a = anchors[size_t(i)].get();
      ASSERT_NE(a, nullptr);
      // Rims are modelled with the face towards -x, which is outward on the left side. The half
      // turn for indices 1 and 3 makes the face look along +x, outward on the right.
      const rl::Quat facing = rl::QuatFromEuler({0, (i % 2) ? 180.f : 0.f, 0});
      rl::GameObject* r = rl::Instantiate("Wheels/Rims/" + rim, a, a->transform().position(), facing);
      ASSERT_NE(r, nullptr) << "rim " << rim;
      // The axle lies along x, so scaling y and z alone changes the diameter and keeps the width.
      // With s = 1.1 a rim of radius 0.20 becomes 0.22 and is no wider, which is why the fit test
      // compares widths unscaled.
      r->transform().SetLocalScale({1, s, s});
      ASSERT_NE(rl::Instantiate("Wheels/Tires/Standard/" + size + "_Tire", a, a->transform().position(), facing),
                nullptr)
          << "tyre " << size;
    }
  }
};

// Inactive objects count too, so a part that is switched off still uses up budget. A mesh shared
// by several renderers is counted once for each of them: four wheels with one rim mesh add it four
// times.
size_t TrianglesBelow(const rl::GameObject& o) {
  std::vector<rl::MeshRenderer*> rs;
  o.GetComponentsInChildren(rs, /*includeInactive=*/true);
  size_t n = 0;
  for (auto* r : rs)
    if (r->mesh) n += r->mesh->triangleCount();
  return n;
}

// Smallest and largest distance of a mesh's vertices from the x axis (the wheel's axle), and
// its extent along the axle.
struct Radial {
  // The limits start inside out so that the first vertex replaces them. A mesh without vertices
  // keeps these values, with inner far larger than outer.
  float inner = 1e9f, outer = 0, minX = 1e9f, maxX = -1e9f;
};
Radial RadialExtent(const rl::Mesh& m) {
  Radial r;
  for (const rl::Vec3& p : m.positions) {
    // The x coordinate is left out because it runs along the axle: a vertex at y = 0.3, z = 0.4 is
    // 0.5 from it wherever it sits across the wheel.
    const float d = std::sqrt(p.y * p.y + p.z * p.z);
    r.inner = std::min(r.inner, d);
    r.outer = std::max(r.outer, d);
    r.minX = std::min(r.minX, p.x);
    r.maxX = std::max(r.maxX, p.x);
  }
  return r;
}

// Gives null when the template does not load, has no renderer, or has a renderer without a mesh.
// Only the first renderer found is used, and the mesh is in its own space, with no child transform
// applied.
std::shared_ptr<rl::Mesh> TemplateMesh(rl::Resources& r, const std::string& path) {
  auto t = r.Load<rl::Template>(path);
  if (!t) return nullptr;
  auto* mr = t->root()->GetComponentInChildren<rl::MeshRenderer>(true);
  return mr ? mr->mesh : nullptr;
}

// ---- every car template ---------------------------------------------------------------------

TEST_F(CarContent, EveryCarIsCompleteAndWiredToItsAnchors) {
  for (const char* id : kCars) {
    // Adds the car's id to every failure message in this pass. A failed EXPECT lets the other cars
    // be checked, while a failed ASSERT ends the whole test at this car.
    SCOPED_TRACE(std::string("car ") + id);
    std::vector<std::string> errors;
    rl::GameObject* car = SpawnCar(id, &errors);
    ASSERT_NE(car, nullptr);
    for (const auto& e : errors) ADD_FAILURE() << e;
    EXPECT_EQ(car->tag(), "Player");
    auto* scp = car->GetComponent<StockCarProperties>();
    ASSERT_NE(scp, nullptr);
    EXPECT_EQ(scp->carID, id);
    EXPECT_NE(car->GetComponent<CarCollision>(), nullptr) << "the car's ground state and trigger reactions in a map";

    // Wheels: the part keeper's anchors carry the wheel colliders the controller drives.
    auto* keeper = car->GetComponent<PartKeeperSimple>();
    auto* vc = car->GetComponent<rl::VehicleController>();
    auto* body = car->GetComponent<rl::Rigidbody>();
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(vc, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, scp->weight);
    EXPECT_EQ(keeper->partsParentPosition.get(), car->FindChild("Parts"));
    EXPECT_NE(keeper->roofScoopPosition.get(), nullptr);
    auto tyre = TemplateMesh(res(), "Wheels/Tires/Standard/" + scp->stockTireSizeID + "_Tire");
    ASSERT_NE(tyre, nullptr);
    // The outer radius of the car's own stock tyre is the yardstick for all four wheel colliders
    // below.
    const float tyreRadius = RadialExtent(*tyre).outer;
    for (int i = 0; i < 4; ++i) {
      rl::GameObject* anchor = keeper->wheelPositions[size_t(i)].get();
      ASSERT_NE(anchor, nullptr) << kWheelNames[i];
      EXPECT_EQ(anchor->name(), kWheelNames[i]);
      auto* wc = anchor->GetComponent<rl::WheelCollider>();
      ASSERT_NE(wc, nullptr) << kWheelNames[i];
      // The controller must hold the very collider found on this anchor, at the same index; the
      // right four colliders in another order would fail.
      EXPECT_EQ(vc->wheel(i), wc) << kWheelNames[i];
      EXPECT_NEAR(wc->radius, tyreRadius, 0.005f) << "the collider is as big as the tyre";
      EXPECT_FLOAT_EQ(wc->suspensionDistance, scp->stockSuspensionHeight);
      const rl::Vec3 p = anchor->transform().localPosition();
      // Comparing two truth values checks both sides at once: for wheel 0 x must be negative, for
      // wheel 1 it must not be. The axle check on the next line works the same way with z.
      EXPECT_EQ(p.x < 0, i % 2 == 0) << kWheelNames[i] << " is on its side";
      EXPECT_EQ(p.z > 0, i < 2) << kWheelNames[i] << " is on its axle";
    }

    // Calipers: one per wheel, in wheel order when searched by tag.
    std::vector<rl::GameObject*> calipers;
    // The tag search covers the whole scene, so the results are narrowed to this car. Their order
    // is kept, because the n-th caliper found must hang below the n-th wheel anchor; calipers
    // beyond the first four are not matched to a wheel.
    for (rl::GameObject* c : engine->FindObjectsWithTag("caliper"))
      if (c->IsDescendantOf(car)) calipers.push_back(c);
    ASSERT_GE(calipers.size(), 4u);
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(calipers[size_t(i)]->IsDescendantOf(keeper->wheelPositions[size_t(i)].get()));

    // Light flares: five groups, at the lamps.
    auto* flares = car->GetComponent<LensFlaresArray>();
    ASSERT_NE(flares, nullptr);
    // The axles divide nose from tail: a front flare must lie ahead of the front one, a rear flare
    // behind the rear one. The z values are local to each object's parent, so the comparison
    // relies on flare groups and anchors being measured from the same point of the car.
    const float frontAxle = keeper->wheelPositions[0]->transform().localPosition().z;
    const float rearAxle = keeper->wheelPositions[2]->transform().localPosition().z;
    struct Group {
      rl::GameObject* group;
      bool front;
    } groups[] = {{flares->headlights.get(), true},
                  {flares->brakelights.get(), false},
                  {flares->reverselights.get(), false},
                  {flares->backlights.get(), false},
                  {flares->indicators.get(), true}};
    for (const Group& g : groups) {
      ASSERT_NE(g.group, nullptr);
      ASSERT_GE(g.group->childCount(), 2u) << g.group->name();
      for (size_t k = 0; k < g.group->childCount(); ++k) {
        rl::GameObject* f = g.group->child(k);
        ASSERT_NE(f->GetComponent<rl::LensFlare>(), nullptr) << f->name();
        const float z = f->transform().localPosition().z;
        const bool atFront = z > frontAxle, atRear = z < rearAxle;
        // Indicators sit at both ends, so the flare's own position decides which component it must
        // carry, and the group's front flag is not consulted. The casts to void* only give the two
        // branches of the conditional one common type.
        if (g.group == flares->indicators.get()) {
          EXPECT_TRUE(atFront || atRear) << f->name();
          EXPECT_NE(atFront ? (void*)f->GetComponent<FrontLens>() : (void*)f->GetComponent<RearLensFlare>(), nullptr);
        } else if (g.front) {
          EXPECT_TRUE(atFront) << f->name() << " is at the nose";
          EXPECT_NE(f->GetComponent<FrontLens>(), nullptr) << f->name();
        } else {
          EXPECT_TRUE(atRear) << f->name() << " is at the tail";
          EXPECT_NE(f->GetComponent<RearLensFlare>(), nullptr) << f->name();
        }
      }
    }

    // The keeper: shadow projector looking down, camera anchors, a pitch for every engine level.
    auto* ck = car->GetComponent<CarKeeper>();
    ASSERT_NE(ck, nullptr);
    ASSERT_NE(ck->shadowProjector.get(), nullptr);
    auto* projector = ck->shadowProjector->GetComponent<rl::Projector>();
    ASSERT_NE(projector, nullptr);
    // A downward component above 0.99 means the projector points within about 8 degrees of
    // straight down.
    EXPECT_GT(-ck->shadowProjector->transform().forward().y, 0.99f);
    EXPECT_TRUE(projector->IgnoresLayer(9)) << "the shadow falls on the ground, not the body";
    EXPECT_NE(ck->hoodCameraTransform.get(), nullptr);
    EXPECT_NE(ck->insideCameraTransform.get(), nullptr);
    EXPECT_TRUE(ck->updateEnginePitch);
    // Fatal, because the loop below indexes 16 entries. Further entries are allowed and left
    // unchecked.
    ASSERT_GE(ck->enginePitch.size(), 16u);
    for (size_t level = 0; level < 16; ++level) {
      EXPECT_GE(ck->enginePitch[level], 1.5f);
      EXPECT_LE(ck->enginePitch[level], 2.2f);
      // Level 0 has no predecessor, and level - 1 would wrap round for an unsigned zero. From
      // level 1 on the pitch must rise strictly, so two equal neighbours fail.
      if (level > 0) {
        EXPECT_GT(ck->enginePitch[level], ck->enginePitch[level - 1]) << "engine level " << level;
      }
    }

    // Body parts on the shared materials (the very objects the game paints).
    rl::GameObject* parts = car->FindChild("Parts");
    ASSERT_NE(parts, nullptr);
    // Six of these materials are common to all cars, while the brake lights have one per car, with
    // the id in the path. That is why the map is built anew for each car.
    const std::map<std::string, std::string> shared = {{"Body", "CarMaterials/carpaint_main"},
                                                       {"Hood", "CarMaterials/carpaint_hood"},
                                                       {"Roof", "CarMaterials/carpaint_roof"},
                                                       {"Spoiler", "CarMaterials/carpaint_spoiler"},
                                                       {"WindowsFront", "CarMaterials/carpaint_windows"},
                                                       {"WindowsSideBack", "CarMaterials/carpaint_windows_sideback"},
                                                       {"BrakeLights", "BrakeLightMaterials/" + std::string(id)}};
    for (const auto& [name, path] : shared) {
      rl::GameObject* part = parts->FindChild(name);
      ASSERT_NE(part, nullptr) << name;
      auto* mr = part->GetComponent<rl::MeshRenderer>();
      ASSERT_NE(mr, nullptr) << name;
      ASSERT_NE(mr->mesh, nullptr) << name;
      EXPECT_GT(mr->mesh->triangleCount(), 0u) << name;
      // Compares addresses, not looks. A part with its own copy of the material would look the
      // same here but would stay unpainted when the game colours the shared one.
      EXPECT_EQ(mr->sharedMaterial().get(), res().Load<rl::Material>(path).get()) << name << " on " << path;
    }
    // These two parts are not tied to a particular material path; they only need a renderer with
    // some material.
    for (const char* own : {"HeadLights", "Trim"}) {
      rl::GameObject* part = parts->FindChild(own);
      ASSERT_NE(part, nullptr) << own;
      ASSERT_NE(part->GetComponent<rl::MeshRenderer>(), nullptr) << own;
      EXPECT_NE(part->GetComponent<rl::MeshRenderer>()->sharedMaterial(), nullptr) << own;
    }
    EXPECT_EQ(parts->FindChild("HeadLights")->GetComponent<rl::MeshRenderer>()->sharedMaterial()->shaderKind(),
              rl::ShaderKind::Emissive);

    // Low-poly budget, with the stock wheels on.
    AttachWheels(keeper->wheelPositions, scp->stockRimID, scp->stockTireSizeID);
    const size_t tris = TrianglesBelow(*car);
    EXPECT_GE(tris, 600u);
    EXPECT_LE(tris, 4000u);
    // The next car appears at the same origin, so the engine gets a frame after the destruction
    // before that one is built.
    engine->Destroy(car);
    Frames(1);
  }
}

TEST_F(CarContent, EveryCarRestsOnItsWheelsOnFlatGround) {
  rl::GameObject* ground = engine->activeScene()->CreateObject("Ground");
  ground->AddComponent<rl::PlaneCollider>();
  for (const char* id : kCars) {
    SCOPED_TRACE(std::string("car ") + id);
    rl::GameObject* car = SpawnCar(id);
    ASSERT_NE(car, nullptr);
    auto* vc = car->GetComponent<rl::VehicleController>();
    auto* rb = car->GetComponent<rl::Rigidbody>();
    ASSERT_NE(vc, nullptr);
    ASSERT_NE(rb, nullptr);
    Frames(120);  // 2 s
    EXPECT_EQ(vc->groundedWheelCount(), 4);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f) << "m/s";
    EXPECT_LT(glm::length(rb->angularVelocity()), 0.05f) << "rad/s";
    // An up component above 0.999 allows a tilt of about 2.5 degrees.
    EXPECT_GT(car->transform().up().y, 0.999f) << "stands level";
    // Modelled with the wheels on the ground: at rest the car stays where it was put.
    EXPECT_NEAR(car->transform().position().y, 0.f, 0.03f);
    for (int i = 0; i < 4; ++i) {
      const rl::WheelCollider* w = vc->wheel(i);
      // The spring's target position is a share of the suspension travel: with 0.2 m of travel and
      // a target of 0.5 the wheel should rest 0.1 m compressed, and 0.07 to 0.13 m passes.
      EXPECT_NEAR(w->compression(), w->suspensionDistance * w->suspensionSpring.targetPosition, 0.03f)
          << kWheelNames[i];
    }
    engine->Destroy(car);
    Frames(1);
  }
}

TEST_F(CarContent, EveryCarDrivesTurnsAndStops) {
  rl::GameObject* ground = engine->activeScene()->CreateObject("Ground");
  ground->AddComponent<rl::PlaneCollider>();
  for (const char* id : kCars) {
    SCOPED_TRACE(std::string("car ") + id);
    rl::GameObject* car = SpawnCar(id);
    ASSERT_NE(car, nullptr);
    auto* vc = car->GetComponent<rl::VehicleController>();
    ASSERT_NE(vc, nullptr);
    // Half a second for the suspension to settle, so that the run does not begin with the car
    // still bouncing.
    Frames(30);
    // Full throttle, straight: 100 km/h comes within 15 s of game time and the car runs true.
    vc->gasInput = 1;
    int frames = 0;
    // The loop ends on reaching the speed or after 900 frames. It does not tell which, so the
    // check after it has to look at the speed again.
    for (; vc->speed() < 100 && frames < 15 * 60; ++frames) Frames(1);
    EXPECT_GE(vc->speed(), 100.f);
    // The car starts at x = 0 facing +z, so its x position is exactly how far it has drifted
    // sideways.
    EXPECT_LT(std::fabs(car->transform().position().x), 1.5f) << "m off the line";
    EXPECT_GE(vc->currentGear(), 2) << "the gearbox went up";
    // Full brake: stopped within 60 m, still pointing ahead.
    vc->gasInput = 0;
    vc->brakeInput = 1;
    // The stopping distance is measured from the point where the brake goes on, not from the
    // start. Taking it along z alone is enough because the car is still heading along +z.
    const float z0 = car->transform().position().z;
    for (frames = 0; vc->speed() > 1 && frames < 10 * 60; ++frames) Frames(1);
    EXPECT_LT(vc->speed(), 1.f);
    EXPECT_LT(car->transform().position().z - z0, 60.f) << "m to stop from 100 km/h";
    // Allows the nose to swing about 14 degrees from straight ahead during the stop.
    EXPECT_GT(car->transform().forward().z, 0.97f);
    // A full-lock turn at town speed turns the car the way it is steered, on its wheels.
    vc->brakeInput = 0;
    vc->gasInput = 0.6f;
    // The car gets up to speed in a straight line first; steering is applied only afterwards, so
    // the measured turn begins at about 40 km/h.
    for (frames = 0; vc->speed() < 40 && frames < 10 * 60; ++frames) Frames(1);
    vc->steerInput = 1;
    vc->gasInput = 0.3f;
    float minUp = 1, turned = 0;
    // With x as the first argument the angle is 0 when facing +z and grows towards +x, so a turn
    // to the right adds up as positive.
    auto heading = [&] {
      const rl::Vec3 f = car->transform().forward();
      return std::atan2(f.x, f.z);
    };
    float last = heading();
    for (int i = 0; i < 3 * 60; ++i) {
      Frames(1);
      // The lowest value over the whole turn is kept, so a car that tips over and lands back on
      // its wheels is still caught. The limit of 0.9 is a lean of about 26 degrees.
      minUp = std::min(minUp, car->transform().up().y);
      const float h = heading();
      // The heading jumps by a full circle when it passes straight back. The remainder folds each
      // frame's change into the range from -pi to pi: going from 3.1 to -3.1 counts as +0.08, not
      // -6.2. Summing these small steps also lets the total go beyond a full turn.
      turned += std::remainder(h - last, 2.f * glm::pi<float>());
      last = h;
    }
    EXPECT_GT(glm::degrees(turned), 20.f) << "turns right under full right lock";
    EXPECT_GT(minUp, 0.9f) << "stayed on its wheels";
    EXPECT_EQ(vc->groundedWheelCount(), 4);
    engine->Destroy(car);
    Frames(1);
  }
}

// The track's concrete barriers are 0.6 m thick and 0.9 m tall; at 150 km/h a car covers
// 0.83 m a physics step. Every car, driven straight at a thinner one, stops in front of it.
TEST_F(CarContent, EveryCarAt150StopsAtABarrier) {
  rl::GameObject* ground = engine->activeScene()->CreateObject("Ground");
  ground->AddComponent<rl::PlaneCollider>();
  constexpr float kNearFace = 60;
  rl::GameObject* wall = engine->activeScene()->CreateObject("Barrier");
  // The position is the box's centre: half its height above the ground, so that it stands on it,
  // and half its thickness beyond the near face, so that the face lies exactly at kNearFace.
  wall->transform().SetPosition({0, 0.45f, kNearFace + 0.25f});
  wall->AddComponent<rl::BoxCollider>()->SetSize({30, 0.9f, 0.5f});
  for (const char* id : kCars) {
    SCOPED_TRACE(std::string("car ") + id);
    rl::GameObject* car = SpawnCar(id);
    ASSERT_NE(car, nullptr);
    auto* vc = car->GetComponent<rl::VehicleController>();
    auto* rb = car->GetComponent<rl::Rigidbody>();
    ASSERT_NE(vc, nullptr);
    ASSERT_NE(rb, nullptr);
    Frames(30);
    // Held at 150 km/h until 15 m out, then on the gas into the barrier.
    vc->gasInput = 1;
    float farthest = -1e9f, highest = 0;
    for (int i = 0; i < 5 * 60; ++i) {
      // The speed is forced before each frame up to z = 45; after that the car is left to its
      // engine and the physics. The vertical velocity is kept so that gravity and suspension go on
      // working, and the zero in x holds the line. At 41.7 m/s the approach takes about 1.1 s,
      // leaving nearly 4 s for the impact and for pushing against the barrier.
      if (car->transform().position().z < kNearFace - 15) rb->SetVelocity({0, rb->velocity().y, 150 / 3.6f});
      Frames(1);
      // Extremes are recorded on every frame, because the final position alone would hide a car
      // that went into the barrier and was thrown back.
      farthest = std::max(farthest, car->transform().position().z);
      highest = std::max(highest, car->transform().position().y);
    }
    // Every car is more than 3.6 m long, its origin about half-way.
    EXPECT_LT(farthest, kNearFace - 1.5f) << "m: went into or through the barrier";
    EXPECT_LT(highest, 0.9f) << "m: went up over the barrier";
    EXPECT_LT(car->transform().position().z, kNearFace) << "m: ends this side";
    engine->Destroy(car);
    Frames(1);
  }
}

// ---- rims and tyres ------------------------------------------------------------------------

TEST_F(CarContent, RimsAndTyresExistAndFitEverySize) {
  // Starts below zero so that a first rim costing nothing would still pass.
  int lastPrice = -1;
  std::vector<Radial> rims;
  for (const char* id : kRims) {
    SCOPED_TRACE(std::string("rim ") + id);
    auto t = res().Load<rl::Template>(std::string("Wheels/Rims/") + id);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->errors().empty());
    auto* pp = t->GetComponent<PartProperties>();
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(pp->id, id);
    EXPECT_GT(pp->price, lastPrice) << "dearer up the list";
    lastPrice = pp->price;
    auto mesh = TemplateMesh(res(), std::string("Wheels/Rims/") + id);
    ASSERT_NE(mesh, nullptr);
    auto* mr = t->root()->GetComponentInChildren<rl::MeshRenderer>(true);
    EXPECT_EQ(mr->sharedMaterial().get(), res().Load<rl::Material>("CarMaterials/rim").get());
    const Radial r = RadialExtent(*mesh);
    // Modelled for a left wheel: the face looks out along -x.
    EXPECT_LT(r.minX, -0.08f);
    // Rims are stored in list order, and a missing one has already ended the test, so rims[k] and
    // kRims[k] always belong together further down.
    rims.push_back(r);
  }
  std::set<float> outer;
  for (const char* size : kTyreSizes) {
    SCOPED_TRACE(std::string("tyre ") + size);
    auto mesh = TemplateMesh(res(), std::string("Wheels/Tires/Standard/") + size + "_Tire");
    ASSERT_NE(mesh, nullptr);
    const Radial tyre = RadialExtent(*mesh);
    // Radii are compared in whole millimetres, so tiny rounding differences in the meshes do not
    // count as different sizes: 0.3301 and 0.3304 both become 330.
    outer.insert(std::round(tyre.outer * 1000.f));
    const float s = TheManager::CurrentRimSize(size);
    for (size_t k = 0; k < rims.size(); ++k) {
      // The scaled rim's lip covers the tyre's opening without reaching past its sidewall.
      EXPECT_GE(rims[k].outer * s, tyre.inner) << "rim " << kRims[k];
      // Together with the line above this sets a 2 cm window: for a tyre opening of 0.20 m the
      // scaled rim must reach between 0.20 and 0.22 m. Below that a gap would show; above it the
      // rim would cut into the sidewall.
      EXPECT_LE(rims[k].outer * s, tyre.inner + 0.02f) << "rim " << kRims[k];
      EXPECT_GT(tyre.maxX - tyre.minX, rims[k].maxX - rims[k].minX) << "rim " << kRims[k] << " inside the tyre";
    }
  }
  EXPECT_EQ(outer.size(), 1u) << "every size rolls on the same radius";
  // Lower profile for the small ids, taller for the large ones.
  auto sidewall = [&](const char* size) {
    // The mesh is used without a null check, which is sound only because the loop above has
    // already asserted a mesh for every size.
    const Radial t = RadialExtent(*TemplateMesh(res(), std::string("Wheels/Tires/Standard/") + size + "_Tire"));
    return t.outer - t.inner;
  };
  EXPECT_LT(sidewall("010"), sidewall("040"));
  EXPECT_LT(sidewall("040"), sidewall("070"));
}

// ---- small templates of car assembly ------------------------------------------------------

TEST_F(CarContent, AssemblyTemplatesCarryWhatAssemblyTakes) {
  // Loads a template and returns its root, not an instance, so the tests below read the shared
  // object and must not change it. ASSERT cannot be used in a function that returns a value, so a
  // failed load is recorded here, and each caller asserts on the null it gets back.
  auto root = [&](const std::string& path) -> rl::GameObject* {
    auto t = res().Load<rl::Template>(path);
    EXPECT_NE(t, nullptr) << path;
    if (!t) return nullptr;
    for (const auto& e : t->errors()) ADD_FAILURE() << e;
    return t->root();
  };
  rl::GameObject* nos = root("Misc/NosLightEffect");
  ASSERT_NE(nos, nullptr);
  auto* flame = nos->GetComponent<rl::ParticleSystem>();
  ASSERT_NE(flame, nullptr);
  ASSERT_NE(flame->material, nullptr);
  EXPECT_EQ(flame->material->shaderKind(), rl::ShaderKind::ParticleAdditive);
  EXPECT_LT(flame->startSpeed, 0) << "blown out behind a car facing +z";

  rl::GameObject* lamp = root("Misc/HeadLight");
  ASSERT_NE(lamp, nullptr);
  auto* light = lamp->GetComponentInChildren<rl::Light>(true);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->type, rl::LightType::Spot);

  rl::GameObject* spots = root("Misc/CinematicCameraPositions");
  ASSERT_NE(spots, nullptr);
  ASSERT_GE(spots->childCount(), 2u);
  for (size_t i = 0; i < spots->childCount(); ++i) {
    // The camera goes 3 m ahead of a spot and looks its way: towards the car.
    const rl::Transform& t = spots->child(i)->transform();
    const rl::Vec3 cam = t.TransformPoint({0, 0, 3});
    // The template's root counts as the car's place, so -cam points from the camera to the car. A
    // spot at (0, 0.5, -6) facing +z puts the camera at (0, 0.5, -3), with a product of about
    // 0.99, which passes.
    EXPECT_GT(glm::dot(t.forward(), glm::normalize(-cam)), 0.95f) << spots->child(i)->name();
    // Keeps the camera from ending up inside the car once it has moved the 3 m forward.
    EXPECT_GT(glm::length(cam), 2.5f) << spots->child(i)->name();
  }

  rl::GameObject* sound = root("Misc/OffroadSound");
  ASSERT_NE(sound, nullptr);
  auto* src = sound->GetComponent<rl::AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->loop);
  // The clip must be set exactly when the sound file exists, so the test also passes on a checkout
  // without that file, provided the source then has no clip.
  EXPECT_EQ(src->clip != nullptr, res().Exists("Audios/Tires/Skid", {"wav"}));

  rl::GameObject* sand = root("Misc/WheelSandDefault");
  ASSERT_NE(sand, nullptr);
  ASSERT_NE(sand->GetComponent<rl::ParticleSystem>(), nullptr);

  auto skid = res().Load<rl::Material>("Misc/SkidMat");
  ASSERT_NE(skid, nullptr);
  EXPECT_NE(rl::BlendModeOf(skid->shaderKind()), rl::BlendMode::Opaque);

  rl::GameObject* rig = root("CarCamera");
  ASSERT_NE(rig, nullptr);
  ASSERT_NE(rig->GetComponent<rl::CarCameraRig>(), nullptr);
  ASSERT_NE(rig->FindChild("Camera"), nullptr);
  EXPECT_NE(rig->FindChild("Camera")->GetComponent<rl::Camera>(), nullptr);

  for (const char* id : kCars) {
    SCOPED_TRACE(std::string("car ") + id);
    rl::GameObject* simple = root(std::string("CarPartsSimple/") + id + "_PartsSimple");
    ASSERT_NE(simple, nullptr);
    auto* pk = simple->GetComponent<PartKeeperSimple>();
    ASSERT_NE(pk, nullptr);
    EXPECT_NE(simple->GetComponent<MeshShadowEditor>(), nullptr);
    ASSERT_NE(pk->partsParentPosition.get(), nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_NE(pk->wheelPositions[size_t(i)].get(), nullptr) << kWheelNames[i];
    rl::GameObject* bodyPart = pk->partsParentPosition->FindChild("Body");
    ASSERT_NE(bodyPart, nullptr);
    EXPECT_EQ(bodyPart->GetComponent<rl::MeshRenderer>()->sharedMaterial().get(),
              res().Load<rl::Material>("CarMaterials/carpaint_main").get());
    // The display body shares the driving car's shape.
    auto car = res().Load<rl::Template>(std::string("CarPrefabs/") + id + "_Car");
    ASSERT_NE(car, nullptr);
    // Compares the mesh objects themselves, so two separately built meshes of identical shape
    // would fail. The name with a slash is a path through the child objects.
    EXPECT_EQ(bodyPart->GetComponent<rl::MeshRenderer>()->mesh.get(),
              car->root()->FindChild("Parts/Body")->GetComponent<rl::MeshRenderer>()->mesh.get());

    rl::GameObject* shadow = root(std::string("CarShadows/") + id);
    ASSERT_NE(shadow, nullptr);
    auto* mr = shadow->GetComponentInChildren<rl::MeshRenderer>(true);
    ASSERT_NE(mr, nullptr);
    ASSERT_NE(mr->sharedMaterial(), nullptr);
    // The shadow is a picture laid over the ground: it must blend, or it would cover the floor as
    // a solid patch, and it must not cast a shadow of its own.
    EXPECT_NE(rl::BlendModeOf(mr->sharedMaterial()->shaderKind()), rl::BlendMode::Opaque);
    EXPECT_FALSE(mr->castShadows);
  }
}

// ---- on screen ----------------------------------------------------------------------------

// What one view of a car shows: the share of the frame it covers, the width/height of its
// silhouette's box, and the share of its pixels in the stock paint's colour.
struct View {
  // The zeros stand when the car changes no pixel at all, so an invisible car fails the coverage
  // check without a special case.
  float coverage = 0, aspect = 0, paint = 0;
};

class CarContentOnScreen : public CarContent {
 protected:
  // The frame has 518400 pixels, so the coverage limit of 0.04 used below asks for about 20700 of
  // them to belong to the car.
  static constexpr int kW = 960, kH = 540;
  void SetUp() override {
    CarContent::SetUp();
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    rl::WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.hidden = true;
    o.vsync = false;
    // The video driver is chosen just before this, since SDL reads the variable when video starts.
    // The 0 passed to setenv keeps a driver already set in the environment.
    window = rl::Window::Create(o);
    // Skipping in SetUp also skips the test body. TearDown still runs, with both pointers null,
    // and resetting those does nothing.
    if (!window) GTEST_SKIP() << "no OpenGL context can be created on this machine";
    renderer = rl::GlRenderer::Create();
    ASSERT_NE(renderer, nullptr);
    renderer->SetScreenSize(kW, kH);
    rl::RenderSettings::Reset();
  }
  void TearDown() override {
    // The renderer goes first because its OpenGL objects need the window's context to be released.
    renderer.reset();
    window.reset();
    CarContent::TearDown();
  }

  rl::Camera* AddCamera(const std::string& name, const rl::Vec3& at, const rl::Vec3& lookAt, float fov) {
    rl::GameObject* o = engine->activeScene()->CreateObject(name);
    o->transform().SetPosition(at);
    const rl::Vec3 d = glm::normalize(lookAt - at);
    // Looking down needs a positive pitch, hence the minus sign: a direction with y = -0.5 gives
    // +30 degrees. Yaw is 0 towards +z and 90 towards +x. The two points must differ, or the
    // direction cannot be normalised.
    o->transform().SetEulerAngles({-glm::degrees(std::asin(d.y)), glm::degrees(std::atan2(d.x, d.z)), 0});
    auto* cam = o->AddComponent<rl::Camera>();
    cam->clearFlags = rl::CameraClear::SolidColor;
    cam->backgroundColor = {0.16f, 0.17f, 0.19f, 1};
    cam->fieldOfView = fov;
    cam->targetTexture = std::make_shared<rl::RenderTexture>(kW, kH);
    return cam;
  }

  // Renders with and without the car; pixels that changed are the car's.
  View Measure(rl::Camera* cam, rl::GameObject* car, const rl::Color& paint, std::shared_ptr<rl::Texture>* shot) {
    // No game frame runs between the two renders, so nothing but the car's presence differs.
    // Whatever disappears along with the car, such as a shadow it casts on the floor, counts as
    // well.
    renderer->Render();
    EXPECT_TRUE(renderer->ReadPixels(*cam->targetTexture));
    // The first picture needs its own copy, because the second read overwrites the pixels held by
    // the camera's target.
    auto with = std::make_shared<rl::Texture>(kW, kH);
    with->SetPixels(kW, kH, cam->targetTexture->pixels());
    car->SetActive(false);
    renderer->Render();
    EXPECT_TRUE(renderer->ReadPixels(*cam->targetTexture));
    car->SetActive(true);
    View v;
    int minX = kW, maxX = -1, minY = kH, maxY = -1, count = 0, painted = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const rl::Color a = with->GetPixel(x, y), b = cam->targetTexture->GetPixel(x, y);
        // A difference below 0.04, summed over the three channels, is about 10 steps out of 255
        // and is treated as unchanged.
        if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.04f) continue;
        ++count;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        // Same hue family as the paint: the colour's direction, whatever the shading.
        const glm::vec3 c(a.r, a.g, a.b), p(paint.r, paint.g, paint.b);
        const float lc = glm::length(c), lp = glm::length(p);
        // The cosine between the two colours ignores brightness: paint (0.8, 0.1, 0.1) in half
        // light is (0.4, 0.05, 0.05) and still gives 1. Nearly black pixels are left out because
        // their direction means little. Pure black paint would give 0/0, which is never above the
        // limit, so no pixel would count.
        if (lc > 0.05f && glm::dot(c, p) / (lc * lp) > 0.97f) ++painted;
      }
    v.coverage = float(count) / float(kW * kH);
    if (count) {
      // Both limits are inclusive, hence the + 1: a silhouette one pixel high has minY equal to
      // maxY and a height of 1. Without changed pixels the limits are still inside out, so the
      // whole step is skipped.
      v.aspect = float(maxX - minX + 1) / float(maxY - minY + 1);
      v.paint = float(painted) / float(count);
    }
    if (shot) *shot = with;
    return v;
  }

  // Declared before the renderer so that, with members destroyed in reverse order, the window
  // outlives it even without TearDown.
  std::unique_ptr<rl::Window> window;
  std::unique_ptr<rl::GlRenderer> renderer;
};

TEST_F(CarContentOnScreen, CarsReadAsCarsFromTheGarageCamera) {
  const char* dir = std::getenv("REDLINE_CAR_SHOTS");
  rl::GameObject* sun = engine->activeScene()->CreateObject("Sun");
  sun->transform().SetEulerAngles({50, -35, 0});
  auto* l = sun->AddComponent<rl::Light>();
  l->intensity = 1.0f;
  l->shadows = true;
  rl::GameObject* floor = engine->activeScene()->CreateObject("Floor");
  floor->AddComponent<rl::MeshRenderer>(rl::MakePlane({30, 30}), res().Load<rl::Material>("GarageMaterials/floor"));
  for (const char* id : kCars) {
    SCOPED_TRACE(std::string("car ") + id);
    rl::GameObject* car = SpawnCar(id);
    ASSERT_NE(car, nullptr);
    // The floor here is only a mesh without a collider, and frames run between the views, so a car
    // under physics would fall out of the picture.
    car->GetComponent<rl::Rigidbody>()->isKinematic = true;
    auto* scp = car->GetComponent<StockCarProperties>();
    auto* keeper = car->GetComponent<PartKeeperSimple>();
    AttachWheels(keeper->wheelPositions, scp->stockRimID, scp->stockTireSizeID);
    // The stock look, as the garage paints a car the player does not own.
    for (const char* m : {"carpaint_main", "carpaint_hood", "carpaint_roof", "carpaint_spoiler"})
      res().Load<rl::Material>(std::string("CarMaterials/") + m)->SetColor(scp->stockColor);
    // These materials are shared by all cars and keep the last colour set, so every colour has to
    // be set again for each car.
    res().Load<rl::Material>("CarMaterials/rim")->SetColor(scp->stockRimColor);
    res().Load<rl::Material>("CarMaterials/caliper")->SetColor(scp->stockCaliperColor);
    for (const char* m : {"carpaint_windows", "carpaint_windows_sideback"})
      res().Load<rl::Material>(std::string("CarMaterials/") + m)->SetColor(scp->stockWindowColor);

    // Lamp flares fade with the camera's distance from pivots ahead of and behind the car.
    rl::GameObject* parts = keeper->partsParentPosition.get();
    rl::GameObject* head = engine->activeScene()->CreateObject("headLensPivot", parts);
    head->transform().SetLocalPosition({0, 1, 4.5f});
    rl::GameObject* rear = engine->activeScene()->CreateObject("rearLensPivot", parts);
    rear->transform().SetLocalPosition({0, 1, -4.5f});
    // The pivots are static and hang below this car's parts, so they must be pointed at new
    // objects for every car; the previous pair belongs to a car already destroyed.
    FrontLens::pivot = head;
    RearLensFlare::pivot = rear;
    TheManager::visit.currentHeadLensFlareStrenght = scp->headLensStrenght;

    // The garage's camera, 5.2 m from a point 1 m over the turntable; a chase view; a long-lens
    // side view; the nose.
    struct Shot {
      const char* name;
      rl::Vec3 at, look;
      float fov;
    } shots[] = {{"garage", {3.34f, 1.6f, 3.98f}, {0, 0.55f, 0}, 45},
                 {"rear", {-2.6f, 1.9f, -5.6f}, {0, 0.6f, 0}, 45},
                 {"side", {-14.f, 0.7f, 0.1f}, {0, 0.7f, 0.1f}, 22},
                 {"nose", {0.4f, 1.0f, 9.f}, {0, 0.6f, 0}, 30}};
    std::vector<std::shared_ptr<rl::Texture>> images;
    for (const Shot& s : shots) {
      rl::Camera* cam = AddCamera(s.name, s.at, s.look, s.fov);
      TheManager::handles.cameraPosition = cam->gameObject();
      // The frame comes after the camera handle is set, so per-frame code such as the lamp flares
      // has worked from this viewpoint before anything is measured.
      Frames(1);
      std::shared_ptr<rl::Texture> img;
      const View v = Measure(cam, car, scp->stockColor, &img);
      images.push_back(img);
      EXPECT_GT(v.coverage, 0.04f) << s.name << ": the car fills the view";
      if (std::string(s.name) == "side") {
        // A car 4.4 m long and 1.3 m high measures about 3.4. Below 2.3 it would look like a box,
        // above 4.8 like a plank.
        EXPECT_GT(v.aspect, 2.3f) << "long and low from the side";
        EXPECT_LT(v.aspect, 4.8f);
      }
      if (std::string(s.name) == "garage") {
        EXPECT_GT(v.paint, 0.12f) << "the paint shows";
      }
      // Each view has its own camera, removed before the next is added, so that a render draws
      // only the current one.
      engine->Destroy(cam->gameObject());
      Frames(1);
    }
    if (dir) {
      std::filesystem::create_directories(dir);
      // The images were added in the order of the shots, so the same index gives the matching
      // name, for example 010_garage.png.
      for (size_t i = 0; i < images.size(); ++i)
        EXPECT_TRUE(images[i]->SavePng(std::filesystem::path(dir) / (std::string(id) + "_" + shots[i].name + ".png")));
    }
    engine->Destroy(car);
    Frames(1);
  }
}

}  // namespace
}  // namespace redline::test
