// test_map_pickups.cpp — what the car picks up through its triggers: cash notes (paid once
// however many of the car's colliders touch them), diamonds and collectible items that never
// come back, interactive triggers calling the controller by name, detail areas, boost volumes;
// and the ground state of CarCollision.
#include "gameplay/world/diamond_properties.h"
#include "gameplay/world/interactive_trigger.h"
#include "gameplay/world/item_properties.h"
#include "map_fixture.h"

namespace redline::test {

using MapPickups = MapTest;

// The note is created on top of the car, so several of its colliders can touch it at once. Paying
// per contact would give 400 or more, so the exact 200 and 10 show that the first contact uses the
// note up.
TEST_F(MapPickups, ACashNoteAdds200CashAnd10LevelPointsOnce) {
  const int cash = Cash();
  const int points = SaveData::GetInt(keys::kLevelPoint);
  // Level points are scaled by this multiplier, so the expected 10 holds only while it is 1.
  ASSERT_FLOAT_EQ(TheManager::currentLevelPointMultiplier(), 1) << "the stock car's point multiplier";
  rl::GameObject* note = Trigger("cashNote", "cash", car()->transform().position());
  // The reference turns false once the object is destroyed, whereas the raw pointer would dangle.
  // It is taken before the frames that remove the note.
  rl::Ref<rl::GameObject> ref(note);
  Frames(5);
  EXPECT_EQ(Cash() - cash, 200);
  EXPECT_EQ(SaveData::GetInt(keys::kLevelPoint) - points, 10);
  EXPECT_FALSE(ref) << "the note is gone";
  EXPECT_EQ(Text("generalCashLabel"), "200");
  EXPECT_TRUE(engine->Find("generalCashParent")->activeSelf());
}

TEST_F(MapPickups, DiamondsAndItemsNeverComeBackWhileCashNotesDo) {
  const int diamonds = SaveData::GetInt(keys::kDiamond);
  const int points = SaveData::GetInt(keys::kLevelPoint);
  rl::GameObject* gem = Trigger("diamond7", "diamond", car()->transform().position());
  // The ID is set before any frame runs, because the pickup stores its collected flag under that
  // ID.
  gem->AddComponent<DiamondProperties>()->diamondID = "7";
  Frames(5);
  EXPECT_EQ(SaveData::GetInt(keys::kDiamond) - diamonds, 1);
  EXPECT_EQ(SaveData::GetInt(keys::kLevelPoint) - points, 100);
  EXPECT_EQ(SaveData::GetInt(keys::DiamondCollected("", "7")), 1);
  EXPECT_TRUE(engine->Find("diamondCollectParent")->activeSelf());

  rl::GameObject* item = Trigger("mapPiece3", "item", car()->transform().position() + rl::Vec3(0, 0, 20));
  auto* props = item->AddComponent<ItemProperties>();
  props->itemType = "CollectibleMap";
  props->itemID = "3";
  Teleport(item->transform().position());
  Frames(5);
  EXPECT_EQ(SaveData::GetInt(keys::Collectible("", "CollectibleMap", "3")), 1);
  EXPECT_TRUE(engine->Find("mapCollectedParent")->activeSelf());

  // The map again: the collected ones remove themselves as the map is built, the others stay.
  OpenMap();
  // Each object is built inactive and switched on after setup, so its ID is in place when it first
  // becomes active. No trigger is set up for it here, so one that vanishes was removed by its
  // stored record and not collected by the car.
  auto place = [&](const std::string& name, auto setup) {
    rl::GameObject* o = engine->activeScene()->CreateObject(name);
    o->SetActive(false);
    setup(o);
    o->SetActive(true);
    return rl::Ref<rl::GameObject>(o);
  };
  auto oldGem = place("diamond7", [](rl::GameObject* o) { o->AddComponent<DiamondProperties>()->diamondID = "7"; });
  auto newGem = place("diamond8", [](rl::GameObject* o) { o->AddComponent<DiamondProperties>()->diamondID = "8"; });
  auto oldItem = place("mapPiece3", [](rl::GameObject* o) {
    auto* p = o->AddComponent<ItemProperties>();
    p->itemType = "CollectibleMap";
    p->itemID = "3";
  });
  auto note = place("cashNote", [](rl::GameObject* o) { o->SetTag("cash"); });
  Frames(1);
  // Diamond 7 and map piece 3 were collected above and go; diamond 8 has no record and stays,
  // which shows that the check is made per ID and not per kind.
  EXPECT_FALSE(oldGem);
  EXPECT_FALSE(oldItem);
  EXPECT_TRUE(newGem);
  EXPECT_TRUE(note) << "cash notes are not remembered";
}

TEST_F(MapPickups, InteractiveTriggersAndDetailAreasReactOnEnterAndExit) {
  // The stops lie 40, 140 and 240 m ahead of the start, and the volumes are only 6 m wide. Each
  // teleport thus leaves one volume completely, and the second also enters the next one, so an
  // exit and an enter are handled in the same few frames.
  const rl::Vec3 at = car()->transform().position() + rl::Vec3(0, 0, 40);
  rl::GameObject* bonus = Trigger("bonusArea", "interactiveTrigger", at, rl::Vec3(6));
  auto* t = bonus->AddComponent<InteractiveTrigger>();
  t->voidEnterName = "CashBonusAreaEnter";
  t->voidExitName = "CashBonusAreaExit";
  rl::GameObject* area = Trigger("detailArea", "detailArea", at + rl::Vec3(0, 0, 100), rl::Vec3(6));
  rl::GameObject* detail = engine->activeScene()->CreateObject("detail", area);
  // The child starts hidden, so seeing it active later proves that the area switched it on.
  detail->SetActive(false);

  Teleport(at);
  Frames(3);
  EXPECT_TRUE(menu()->score.cashBonusActive) << "the enter operation ran by name";
  Teleport(at + rl::Vec3(0, 0, 100));
  Frames(3);
  EXPECT_FALSE(menu()->score.cashBonusActive) << "the exit operation ran by name";
  EXPECT_TRUE(detail->activeSelf()) << "a detail area shows its first child while the car is inside";
  Teleport(at + rl::Vec3(0, 0, 200));
  Frames(3);
  EXPECT_FALSE(detail->activeSelf());
}

TEST_F(MapPickups, ABoostVolumeMakesOneBoosterAndWidensTheViewWhileInside) {
  rl::CarCameraRig* rig = TheManager::handles.carCamera.get();
  // The limits are remembered because the volume changes the rig's own values by 7. Leaving must
  // bring back exactly these numbers, and counting two colliders would show up as 14.
  const float minFov = rig->minFOV, maxFov = rig->maxFOV;
  const rl::Vec3 at = car()->transform().position() + rl::Vec3(0, 0, 60);
  Trigger("boost", "speedBoost", at, rl::Vec3(6));
  Teleport(at);
  Frames(3);
  EXPECT_NE(collision()->boosterObject.get(), nullptr);
  EXPECT_FLOAT_EQ(rig->minFOV, minFov + 7) << "widened once, though two of the car's colliders are inside";
  EXPECT_FLOAT_EQ(rig->maxFOV, maxFov + 7);
  Frames(10);
  EXPECT_GT(body()->velocity().z, 1) << "the booster pushes the car forwards";
  Teleport(at + rl::Vec3(0, 0, 100));
  Frames(3);
  EXPECT_EQ(collision()->boosterObject.get(), nullptr);
  EXPECT_FLOAT_EQ(rig->minFOV, minFov);
  EXPECT_FLOAT_EQ(rig->maxFOV, maxFov);
}

TEST_F(MapPickups, GroundStateFollowsTheWheelsAndAHitInTheAirStopsTheJump) {
  ASSERT_TRUE(collision()->grounded);
  // A car just placed scores nothing until it has been driven, so without this the flight below
  // would leave the score at 0.
  DriveOff();
  // Thrown forwards high in the air at a wall: the hit comes before the landing.
  rl::GameObject* wall = engine->activeScene()->CreateObject("wall");
  // The wall reaches from the ground to 30 m with its near face at z = 514.5. At 25 m/s the car
  // covers those 14.5 m in about 0.6 s and falls less than 2 m from its height of 15, so it hits
  // well before it could land.
  wall->transform().SetPosition({0, 15, 515});
  wall->AddComponent<rl::BoxCollider>()->SetSize({30, 30, 1});
  Teleport({0, 15, 500});
  body()->SetVelocity({0, 0, 25});
  ASSERT_TRUE(FramesUntil([&] { return !collision()->grounded; }, 20));
  EXPECT_TRUE(TheManager::handles.carCamera->airborne()) << "the chase camera is told";
  ASSERT_TRUE(FramesUntil([&] { return collision()->touched; }, 120)) << "a hit while airborne";
  EXPECT_FALSE(collision()->grounded);
  const float atHit = menu()->score.scoreToShow;
  EXPECT_GT(atHit, 5);
  Frames(5);
  EXPECT_FLOAT_EQ(menu()->score.scoreToShow, atHit) << "the jump stops growing at the hit";
  // Knocked over by the wall: the reset button stands it up again (allowed after a hit).
  Frames(90);
  menu()->ResetCar();
  EXPECT_TRUE(menu()->resetingCar);
  // The hit flag is cleared at once by the reset, while resetingCar stays set until the car is
  // back on its wheels.
  EXPECT_FALSE(collision()->touched);
  ASSERT_TRUE(FramesUntil([&] { return collision()->grounded; }, 300));
  EXPECT_FALSE(menu()->resetingCar) << "cleared when all four wheels touch";
  EXPECT_FALSE(TheManager::handles.carCamera->airborne());
  // The record is read after the landing, yet it must equal the distance frozen at the hit:
  // neither the fall along the wall nor the reset may add metres to the jump.
  EXPECT_NEAR(SaveData::GetFloat(keys::Car("010", keys::kBestJump)), atHit, 1e-3)
      << "the jump closes at the hit distance";
}

}  // namespace redline::test
