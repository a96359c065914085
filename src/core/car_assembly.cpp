// car_assembly.cpp — a car built from its template and the player's stored choices: the full
// build of a drivable car for a map, the light build of a display car, and the pieces of both.
// Operations: CurrentRimSize, CreateCarForGamePlay, CreateCarForMenu, InstantiateCarCamera,
// InstantiateCarPrefab, InstantiateCarPartsSimple, InstantiateBodyParts, InstantiateWheels,
// MakeLedProjector, MakeLensPivots. The body parts themselves are body_parts.cpp's.
#include <algorithm>
#include <map>

#include "core/player_settings.h"
#include "core/body_parts.h"
#include "core/car_keeper.h"
#include "core/car_lens_flares.h"
#include "core/car_parts.h"
#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "core/wheel_visual.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {

// Logs and returns false, so a build step can report and stop in one return statement.
bool Fail(const std::string& what) {
  rl::LogError("car assembly: " + what);
  return false;
}

// Logs a missing template and returns null; the caller decides whether that ends the build. A
// missing car or wheel does, a missing offroad sound is just left out.
rl::GameObject* Spawn(const std::string& path, rl::GameObject* parent, const rl::Vec3& position,
                      const rl::Quat& rotation) {
  rl::GameObject* o = rl::Instantiate(path, parent, position, rotation);
  if (!o) Fail("missing template \"" + path + "\"");
  return o;
}

}  // namespace

// The scale falls as the size id rises, from 1.21 for "010" to 0.75 for "070". An unknown id gives
// 1, the same as "040".
float TheManager::CurrentRimSize(const std::string& tireSizeID) {
  static const std::map<std::string, float, std::less<>> kScales = {
      {"010", 1.21f}, {"020", 1.17f}, {"030", 1.09f}, {"040", 1.0f}, {"050", 0.9f}, {"060", 0.8f}, {"070", 0.75f}};
  auto it = kScales.find(tireSizeID);
  return it == kScales.end() ? 1.0f : it->second;
}

// Must run before InstantiateCarPrefab, which gives this rig its target, distance and height.
bool TheManager::InstantiateCarCamera() {
  rl::GameObject* rig = Spawn("CarCamera", nullptr, rl::Vec3(0), rl::IdentityQuat());
  if (!rig) return false;
  handles.carCamera = rig->GetComponentInChildren<rl::CarCameraRig>(true);
  if (!handles.carCamera) return Fail("the template \"CarCamera\" has no camera rig");
  return true;
}

bool TheManager::InstantiateCarPrefab(rl::GameObject* carPosition) {
  const rl::Vec3 at = carPosition ? carPosition->transform().position() : rl::Vec3(0);
  // The car is built unrotated whatever the start's rotation, so the steps that place things by
  // world x, y and z can treat them as the car's own axes. CreateCarForGamePlay turns the finished
  // car.
  rl::GameObject* car = Spawn("CarPrefabs/" + currentCar.currentCarID + "_Car", nullptr, at, rl::IdentityQuat());
  if (!car) return false;
  handles.carObject = car;
  handles.carController = car->GetComponent<rl::VehicleController>();
  handles.carKeeper = car->GetComponent<CarKeeper>();
  handles.currentPartKeeperSimple = car->GetComponent<PartKeeperSimple>();
  // Later steps use these three without testing them again, so a car lacking one is refused here.
  if (!handles.carController || !handles.carKeeper || !handles.currentPartKeeperSimple)
    return Fail("car \"" + currentCar.currentCarID + "\" lacks its vehicle controller, CarKeeper or PartKeeperSimple");

  if (auto* rig = handles.carCamera.get()) rig->SetTarget(car);

  if (auto* flares = car->GetComponent<LensFlaresArray>()) {
    handles.brakeLensFlares = flares->brakelights;
    handles.reverseLensFlares = flares->reverselights;
    handles.indicatorLensFlares = flares->indicators;
    handles.headLensFlares = flares->headlights;
    handles.backLensFlares = flares->backlights;
    // Brake, reverse, indicator and head flares start dark, and only the back lights start lit. A
    // car without LensFlaresArray skips all of this.
    for (auto* g : {handles.brakeLensFlares.get(), handles.reverseLensFlares.get(), handles.indicatorLensFlares.get(),
                    handles.headLensFlares.get()})
      if (g) g->SetActive(false);
    if (auto* back = handles.backLensFlares.get()) back->SetActive(true);
  }
  handles.carStartTransform = carPosition;

  if (auto* rig = handles.carCamera.get()) {
    const float m = PlayerSettings::ViewDistance();
    // A view distance of 0.87 keeps the stock distance, and 1.07 gives 0.2 * 1.5 + 1 = 1.3 times
    // it. The height below scales the rig's own value instead (1.07 gives 1.02 times), so running
    // this twice on one rig would compound the height.
    rig->distance = stockCarViewDistance() * ((m - 0.87f) * 1.5f + 1.f);
    rig->height = rig->height * ((m - 0.97f) * 0.2f + 1.f);
  }
  for (auto* anchor : {handles.carKeeper->hoodCameraTransform.get(), handles.carKeeper->insideCameraTransform.get()})
    if (anchor) anchor->SetActive(true);

  if (rl::GameObject* sound = Spawn("Misc/OffroadSound", car, car->transform().position(), rl::IdentityQuat())) {
    handles.offroadAudioSource = sound->GetComponent<rl::AudioSource>();
    sound->SetActive(false);
  }
  if (rl::GameObject* rl_ = handles.currentPartKeeperSimple->wheelPositions[2].get()) {
    // Wheel 2 is the left rear one. The sand effect takes its height and z but the car's x, which
    // puts it midway between the rear wheels.
    const rl::Vec3 wheel = rl_->transform().position();
    Spawn("Misc/WheelSandDefault", car, {car->transform().position().x, wheel.y, wheel.z}, rl::IdentityQuat());
  }
  handles.skidMat = rl::Engine::Get().resources().Load<rl::Material>("Misc/SkidMat");
  if (handles.carKeeper->updateEnginePitch) {
    // Engine level indexes enginePitch directly, so a level outside the list leaves the
    // controller's own pitch in place.
    if (currentCar.currentEngineLevel >= 0 &&
        size_t(currentCar.currentEngineLevel) < handles.carKeeper->enginePitch.size())
      handles.carController->maxEngineSoundPitch = handles.carKeeper->enginePitch[currentCar.currentEngineLevel];
  }
  return true;
}

bool TheManager::InstantiateCarPartsSimple(rl::GameObject* simplePartPosition) {
  const rl::Vec3 at = simplePartPosition ? simplePartPosition->transform().position() : rl::Vec3(0);
  rl::GameObject* body =
      Spawn("CarPartsSimple/" + currentCar.currentCarID + "_PartsSimple", nullptr, at, rl::IdentityQuat());
  if (!body) return false;
  handles.carPartsSimple = body;
  // This replaces the driving car's part keeper, which is how InstantiateBodyParts comes to build
  // on the display body. The other car handles still point at the driving car.
  handles.currentPartKeeperSimple = body->GetComponent<PartKeeperSimple>();
  if (!handles.currentPartKeeperSimple)
    return Fail("display body of car \"" + currentCar.currentCarID + "\" has no PartKeeperSimple");
  return true;
}

bool TheManager::InstantiateWheels(const std::array<rl::Ref<rl::GameObject>, 4>& anchors, const std::string& rimID,
                                   const std::string& tireType, const std::string& tireSizeID,
                                   std::array<rl::Ref<rl::GameObject>, 4>& rimsOut,
                                   std::array<rl::Ref<rl::GameObject>, 4>& tiresOut) {
  // Only the rim is scaled by this, and only in y and z, so its width along the axle stays the
  // same. The tyre is not scaled, since its size id already picks a template.
  const float s = CurrentRimSize(tireSizeID);
  for (int i = 0; i < 4; ++i) {
    rl::GameObject* anchor = anchors[i].get();
    // All four anchors are required. A failure part way leaves the wheels made so far in place and
    // in the output arrays.
    if (!anchor) return Fail("wheel anchor " + std::to_string(i) + " is missing");
    // Left wheels face out as modelled; right wheels are turned round.
    const rl::Quat facing = rl::QuatFromEuler({0, (i % 2) ? 180.f : 0.f, 0});
    rl::GameObject* rim = Spawn("Wheels/Rims/" + rimID, anchor, anchor->transform().position(), facing);
    if (!rim) return false;
    rim->transform().SetLocalScale({1, s, s});
    rimsOut[i] = rim;
    rl::GameObject* tire =
        Spawn("Wheels/Tires/" + tireType + "/" + tireSizeID + "_Tire", anchor, anchor->transform().position(), facing);
    if (!tire) return false;
    tire->transform().SetLocalScale({1, 1, 1});
    tiresOut[i] = tire;
    // Rim and tyre follow the wheel's suspension, steering and spin.
    if (auto* collider = anchor->GetComponent<rl::WheelCollider>()) {
      for (rl::GameObject* part : {rim, tire}) {
        auto* visual = part->AddComponent<WheelVisual>();
        visual->wheel = collider;
        visual->facing = facing;
      }
    }
  }
  return true;
}

// Makes a second projector beside the shadow with the same projection settings, 0.1 lower, 15%
// larger (an orthographic size of 2 becomes 2.3) and with the LED material. Returns null when
// there is no shadow or it has no projector.
rl::GameObject* TheManager::MakeLedProjector(rl::GameObject* shadow) {
  auto* source = shadow ? shadow->GetComponent<rl::Projector>() : nullptr;
  if (!source) return nullptr;
  rl::GameObject* glow = shadow->scene()->CreateObject(shadow->name() + "Led", shadow->parent());
  glow->transform().SetLocalPosition(shadow->transform().localPosition() - rl::Vec3(0, 0.1f, 0));
  glow->transform().SetLocalRotation(shadow->transform().localRotation());
  auto* p = glow->AddComponent<rl::Projector>();
  p->orthographic = source->orthographic;
  p->orthographicSize = source->orthographicSize * 1.15f;
  p->aspectRatio = source->aspectRatio;
  p->fieldOfView = source->fieldOfView;
  p->nearClipPlane = source->nearClipPlane;
  p->farClipPlane = source->farClipPlane;
  p->ignoreLayers = source->ignoreLayers;
  p->material = materials.carLedMat;
  return glow;
}

// Builds on whichever part keeper was set last: the driving car's, or the display body's when
// `menu` is true. The driving build adds nitro flames, headlight and cinematic camera positions,
// and the menu build adds a shadow template; wheels, body parts and calipers are common to both.
bool TheManager::InstantiateBodyParts(bool menu) {
  PartKeeperSimple* keeper = handles.currentPartKeeperSimple.get();
  if (!keeper) return Fail("no part keeper to build on");
  handles.currentPartsPosition = keeper->partsParentPosition;
  handles.currentWheelPositions = keeper->wheelPositions;
  rl::GameObject* car = handles.carObject.get();
  rl::Scene* scene = rl::Engine::Get().activeScene();

  if (!menu) {
    if (!car) return Fail("no car to build on");
    rl::GameObject* nosParent = scene->CreateObject("NosLightEffectParent", car);
    handles.nosLights.clear();
    // One flame is made at each brake flare, so this relies on InstantiateCarPrefab having filled
    // brakeLensFlares; without them the parent stays empty. NOSButton::Apply later switches the
    // parent, and so all the flames together.
    if (rl::GameObject* brakes = handles.brakeLensFlares.get()) {
      for (size_t i = 0; i < brakes->childCount(); ++i) {
        rl::GameObject* flame =
            Spawn("Misc/NosLightEffect", nosParent, brakes->child(i)->transform().position(), rl::IdentityQuat());
        if (!flame) return false;
        handles.nosLights.emplace_back(flame->GetComponent<rl::ParticleSystem>());
      }
    }
    nosParent->SetActive(false);
    handles.nosLightEffectParent = nosParent;

    rl::GameObject* heads = handles.headLensFlares.get();
    const rl::Vec3 lampAt =
        heads && heads->childCount() ? heads->child(0)->transform().position() : car->transform().position();
    if (rl::GameObject* lamp = Spawn("Misc/HeadLight", car, lampAt, rl::IdentityQuat())) {
      lamp->SetName("HeadLight");
      const rl::Vec3 local = lamp->transform().localPosition();
      // One lamp serves both headlights: it keeps the height and z of the first head flare but
      // moves to the middle. A flare at (0.7, 0.6, 2) gives a lamp at (0, 0.6, 2).
      lamp->transform().SetLocalPosition({0, local.y, local.z});
      lamp->transform().SetLocalEulerAngles({10, 0, 0});
      handles.headLightsParent = lamp;
      handles.headLight = lamp->GetComponentInChildren<rl::Light>(true);
    } else {
      return false;
    }
    if (rl::GameObject* parts = handles.currentPartsPosition.get(); parts && handles.currentWheelPositions[0]) {
      const rl::Vec3 p = parts->transform().position();
      const float y = handles.currentWheelPositions[0]->transform().position().y + 0.5f;
      handles.cinematicCameraPositionsParent =
          Spawn("Misc/CinematicCameraPositions", parts, {p.x, y, p.z}, parts->transform().rotation());
    }
  }

  // Underglow replaces the shadow once LEDs are installed.
  if (CarKeeper* ck = handles.carKeeper.get();
      ck && SaveData::GetInt(keys::Car(currentCar.currentCarID, keys::kCarLedEnabled)) == 1) {
    // The glow copies the shadow's settings, so it has to be made before the shadow is destroyed.
    // When no glow can be made, the shadow stays.
    if (rl::GameObject* glow = MakeLedProjector(ck->shadowProjector.get())) {
      rl::Engine::Get().Destroy(ck->shadowProjector.get());
      ck->ledProjector = glow;
    }
  }

  if (!InstantiateWheels(handles.currentWheelPositions, currentCar.currentRimID, currentCar.currentTireType,
                         currentCar.currentTireSizeID, handles.rims, handles.tires))
    return false;

  // The body parts the player fitted, in place of the factory ones.
  body_parts::FitStored(handles.currentPartsPosition.get(), currentCar.currentCarID);

  // The search covers more than this car's parts parent and the list is rebuilt from nothing, so
  // calipers from an earlier build are not kept twice.
  handles.calipers.clear();
  for (rl::GameObject* c : rl::Engine::Get().FindObjectsWithTag("caliper")) handles.calipers.emplace_back(c);

  if (menu) {
    if (rl::GameObject* body = handles.carPartsSimple.get()) {
      Spawn("CarShadows/" + currentCar.currentCarID, body, body->transform().position(), body->transform().rotation());
      if (auto* editor = body->GetComponent<MeshShadowEditor>()) {
        editor->EditRenderers();
        // The editor is needed for this one call only, so it is removed afterwards.
        rl::Engine::Get().Destroy(editor);
      }
    }
  } else {
    // The right-hand calipers are mirror images of the left-hand ones.
    if (handles.calipers.size() < 4)
      return Fail("car \"" + currentCar.currentCarID + "\" has fewer than four calipers");
    // Odd indices are the right side, as with the wheels. This relies on the tag search returning
    // the calipers in wheel order.
    for (int i : {1, 3})
      if (rl::GameObject* c = handles.calipers[i].get()) c->transform().SetLocalScale({-1, 1, 1});
  }

  if (rl::GameObject* parts = handles.currentPartsPosition.get()) {
    auto* layers = parts->AddComponent<LayerEditor>();
    layers->callManually = true;
    layers->layerNo = 9;
    // Comes after FitStored, so the fitted parts are already under this parent when the layers are
    // edited.
    layers->EditLayers();
  }

  if (rl::VehicleController* vc = handles.carController.get()) {
    if (rl::WheelCollider* fl = vc->wheel(0)) {
      // The spring of wheel 0 is copied, given a damper of 3000 and set on all four wheels, so any
      // spring values of their own on the other three are replaced.
      rl::JointSpring spring = fl->suspensionSpring;
      spring.damper = 3000;
      for (int i = 0; i < 4; ++i)
        if (rl::WheelCollider* w = vc->wheel(i)) w->suspensionSpring = spring;
    }
  }
  // Set only here, after every step that can fail; a driving build that stops early leaves it
  // false, as CreateCarForGamePlay set it.
  handles.carInstantiated = true;
  return true;
}

// The order matters: the stored values name the templates, the camera must exist before the car
// becomes its target, and the body parts need the handles the car step fills. Any failed step ends
// the build at once, leaving what was already spawned.
bool TheManager::CreateCarForGamePlay(rl::GameObject* carPrefabPosition) {
  handles.carInstantiated = false;
  GetMaterials();
  GetCurrentCarValues(true);
  SetPartColors();
  if (!InstantiateCarCamera()) return false;
  if (!InstantiateCarPrefab(carPrefabPosition)) return false;
  if (!InstantiateBodyParts(false)) return false;
  SetCarPerformance();

  const rl::Quat start =
      handles.carStartTransform ? handles.carStartTransform->transform().rotation() : rl::IdentityQuat();
  // Turning the car last carries everything parented to it along. The camera rig is not its child,
  // so it gets the same rotation separately and is then snapped.
  handles.carObject->transform().SetRotation(start);
  if (auto* rig = handles.carCamera.get()) {
    rig->gameObject()->transform().SetRotation(start);
    rig->Snap();
  }
  rl::VehicleController* vc = handles.carController.get();
  // The stock x offsets come from the right-hand wheels, front and rear, and are read before
  // SetSuspension is called with the stored camber and height.
  if (vc->wheel(1)) currentCar.stockFrontPositionX = vc->wheel(1)->gameObject()->transform().localPosition().x;
  if (vc->wheel(3)) currentCar.stockRearPositionX = vc->wheel(3)->gameObject()->transform().localPosition().x;
  const float camber = SaveData::GetFloat(keys::Car(currentCar.currentCarID, keys::kCurrentCamberValue));
  const float height = SaveData::GetFloat(keys::Car(currentCar.currentCarID, keys::kCurrentSuspensionHeightValue));
  SetSuspension(camber, DrivenSuspensionHeight(height));

  if (CarKeeper* ck = handles.carKeeper.get()) {
    MakeLensPivots(*ck, handles.currentPartsPosition.get());
    // The pivots are static on the flare classes, so each new driving car replaces those of the
    // one before.
    FrontLens::pivot = ck->headLensPivot;
    RearLensFlare::pivot = ck->rearLensPivot;
  }
  return true;
}

// Puts the pivots 4.5 ahead of and behind the parts parent and 1 above it, as its children, so
// they move with the car. Without a parts parent the keeper's pivots stay unchanged.
void TheManager::MakeLensPivots(CarKeeper& keeper, rl::GameObject* partsPosition) {
  if (!partsPosition) return;
  rl::Scene* scene = partsPosition->scene();
  rl::GameObject* head = scene->CreateObject("headLensPivot", partsPosition);
  head->transform().SetLocalPosition({0, 1, 4.5f});
  rl::GameObject* rear = scene->CreateObject("rearLensPivot", partsPosition);
  rear->transform().SetLocalPosition({0, 1, -4.5f});
  keeper.headLensPivot = head;
  keeper.rearLensPivot = rear;
}

bool TheManager::CreateCarForMenu(rl::GameObject* carPartsPosition, bool getCar) {
  GetCurrentCarValues(getCar);
  // The display body is a separate object, but the build still uses handles that only the driving
  // car's build fills, so that car has to come first.
  if (!handles.carController) return Fail("a display car needs a driving car built before it in this scene");
  if (!InstantiateCarPartsSimple(carPartsPosition)) return false;
  return InstantiateBodyParts(true);
}

}  // namespace redline
