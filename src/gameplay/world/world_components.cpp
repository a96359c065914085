#include "gameplay/world/world_components.h"

#include "gameplay/traffic/traffic_car.h"
#include "gameplay/traffic/traffic_manager.h"
#include "gameplay/traffic/traffic_spawner.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/movers.h"
#include "gameplay/world/pickups.h"
#include "gameplay/world/static_geometry.h"
#include "gameplay/world/world_data.h"
#include "gameplay/world/world_effects.h"
#include "platform/engine/templates.h"

namespace redline {

void RegisterWorldComponents(rl::ComponentRegistry& reg) {
  reg.Register<StaticGeometry>("StaticGeometry");
  reg.Register<InteractiveTrigger>("InteractiveTrigger");
  reg.Register<RestartCarPositions>("RestartCarPositions");
  reg.Register<DestructibleProp>("DestructibleProp");
  reg.Register<LockedMapKeeper>("LockedMapKeeper");
  reg.Register<SpeedCameraKeeper>("SpeedCameraKeeper");
  reg.Register<ShopTriggerProperties>("ShopTriggerProperties");
  reg.Register<ShopEnterKeeper>("ShopEnterKeeper");
  reg.Register<ShopIconSpawner>("ShopIconSpawner");
  reg.Register<EventProperties>("EventProperties");
  reg.Register<ItemProperties>("ItemProperties");
  reg.Register<DiamondProperties>("DiamondProperties");
  reg.Register<PickupTrigger>("PickupTrigger");
  reg.Register<SpeedBooster>("SpeedBooster");
  reg.Register<PlatformMover>("PlatformMover");
  reg.Register<HammerMover>("HammerMover");
  reg.Register<RigidbodyRotator>("RigidbodyRotator");
  reg.Register<DistanceDisableObject>("DistanceDisableObject");
  reg.Register<propcollision>("propcollision");
  reg.Register<bomsphere>("bomsphere");
  reg.Register<TrafficManager>("TrafficManager");
  reg.Register<TrafficCar>("TrafficCar");
  reg.Register<TrafficSpawner>("TrafficSpawner");
}

}  // namespace redline
