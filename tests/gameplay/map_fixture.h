// map_fixture.h — a headless map visit for world tests: the garage's first launch, then the
// "Freeroam" map with the stock car, and helpers to move the car and to put trigger volumes
// with a tag (and their components) where the car is.
#pragma once
#include "game_fixture.h"

#include "controls/desktop_driving.h"
#include "core/the_manager.h"
#include "gameplay/car_collision.h"
#include "gameplay/menu_controller.h"
#include "gameplay/world/event_properties.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline::test {

class MapTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("MainGarage");  // first launch: the stock car "010", kilometres
    OpenMap();
  }
  void OpenMap() {
    Load("Freeroam");
    Frames(30);
    ASSERT_NE(menu(), nullptr);
    ASSERT_NE(car(), nullptr);
    ASSERT_NE(collision(), nullptr) << "every car template carries CarCollision";
  }

  MenuController* menu() const { return MenuController::Instance; }
  rl::GameObject* car() const { return TheManager::handles.carObject.get(); }
  rl::VehicleController* vc() const { return TheManager::handles.carController.get(); }
  CarCollision* collision() const { return car()->GetComponent<CarCollision>(); }
  rl::Rigidbody* body() const { return car()->GetComponent<rl::Rigidbody>(); }
  std::string Text(const std::string& label) {
    auto* l = Find<rl::Label>(label);
    return l ? l->text() : "<no label " + label + ">";
  }
  int Cash() const { return SaveData::GetInt(keys::kCash); }
  // An object by name, active in the hierarchy.
  bool Active(const std::string& name) {
    rl::GameObject* o = engine->Find(name);
    return o && o->activeInHierarchy();
  }
  // A button by name, clicked; false when there is none or it did not take the click.
  bool Click(const std::string& button) {
    auto* b = Find<rl::Button>(button);
    return b && b->Click();
  }
  // The record of a placed marker ("TimeTrial0", "JumpX0"): the marker's child that carries it.
  EventProperties* Marker(const std::string& name) {
    rl::GameObject* root = engine->Find(name);
    if (!root) return nullptr;
    for (size_t i = 0; i < root->childCount(); ++i)
      if (auto* e = root->child(i)->GetComponent<EventProperties>()) return e;
    return root->GetComponent<EventProperties>();
  }

  // Puts the car at rest at (x, y, z) facing `yaw` degrees.
  void Teleport(const rl::Vec3& at, float yaw = 0) {
    car()->transform().SetPosition(at);
    car()->transform().SetRotation(rl::QuatFromEuler({0, yaw, 0}));
    body()->SetVelocity(rl::Vec3(0));
    body()->SetAngularVelocity(rl::Vec3(0));
  }
  // A few metres under the car's own throttle: a car just placed scores nothing until then.
  void DriveOff() {
    DesktopDriving::Hold(DriveInput::Gas, 1);
    ASSERT_TRUE(FramesUntil([&] { return vc()->speed() > 8; }, 300));
    DesktopDriving::ReleaseAll();
    ASSERT_FALSE(menu()->score.heldUntilDriven);
  }
  // Steps frames until `done` or `limit` frames; returns whether it came true.
  template <class F>
  bool FramesUntil(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine->Frame(1.f / 60);
    }
    return done();
  }

  // A static trigger box tagged `tag` at `at` (3 m a side unless told).
  rl::GameObject* Trigger(const std::string& name, const std::string& tag, const rl::Vec3& at,
                          const rl::Vec3& size = rl::Vec3(3)) {
    rl::GameObject* o = engine->activeScene()->CreateObject(name);
    o->SetTag(tag);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<rl::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return o;
  }
};

}  // namespace redline::test
