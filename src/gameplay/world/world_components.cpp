/*
 * Ties each world, traffic and event component class to the string name that stands for it in
 * template data. The one function here makes a single pass over the registry it is handed and
 * keeps no state of its own. A component's own work begins later, in overrides such as Load, Awake
 * and Start, once an object carries it. The function therefore has to run before templates that
 * use these names are loaded.
 */
#include "gameplay/world/world_components.h"

#include "gameplay/events/checkpoint_keeper.h"
#include "gameplay/events/checkpoint_rotator.h"
#include "gameplay/events/event_icon_card.h"
#include "gameplay/events/event_icon_keeper.h"
#include "gameplay/events/event_icon_rotator.h"
#include "gameplay/events/event_icon_spawner.h"
#include "gameplay/events/timed_destroyer.h"
#include "gameplay/events/timed_destroyer_multiple.h"
#include "gameplay/events/timer_object.h"
#include "gameplay/map/nav_arrow.h"
#include "gameplay/traffic/traffic_car.h"
#include "gameplay/traffic/traffic_manager.h"
#include "gameplay/traffic/traffic_spawner.h"
#include "gameplay/world/arena_manager.h"
#include "gameplay/world/bomsphere.h"
#include "gameplay/world/destructible_prop.h"
#include "gameplay/world/diamond_properties.h"
#include "gameplay/world/distance_disable_object.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/hammer_mover.h"
#include "gameplay/world/impossible_keeper.h"
#include "gameplay/world/interactive_trigger.h"
#include "gameplay/world/item_properties.h"
#include "gameplay/world/locked_map_keeper.h"
#include "gameplay/world/pickup_trigger.h"
#include "gameplay/world/platform_mover.h"
#include "gameplay/world/knockable_prop.h"
#include "gameplay/world/propcollision.h"
#include "gameplay/world/restart_car_positions.h"
#include "gameplay/world/rigidbody_rotator.h"
#include "gameplay/world/shop_enter_keeper.h"
#include "gameplay/world/shop_icon_spawner.h"
#include "gameplay/world/shop_trigger_properties.h"
#include "gameplay/world/speed_booster.h"
#include "gameplay/world/speed_camera_keeper.h"
#include "gameplay/world/static_geometry.h"
#include "platform/engine/templates.h"

namespace redline {

// A new component needs two edits: its header among the includes above, since Register is given
// the class itself, and a line here. Each string repeats its class name exactly, so renaming a
// class and its string together also means changing the content that uses the old name.
void RegisterWorldComponents(rl::ComponentRegistry& reg) {
  reg.Register<StaticGeometry>("StaticGeometry");
  reg.Register<InteractiveTrigger>("InteractiveTrigger");
  reg.Register<RestartCarPositions>("RestartCarPositions");
  reg.Register<DestructibleProp>("DestructibleProp");
  reg.Register<KnockableProp>("KnockableProp");
  reg.Register<LockedMapKeeper>("LockedMapKeeper");
  reg.Register<SpeedCameraKeeper>("SpeedCameraKeeper");
  // This class has no members, so the entry exists only to let an object carry the type as a
  // marker.
  reg.Register<ShopTriggerProperties>("ShopTriggerProperties");
  reg.Register<ShopEnterKeeper>("ShopEnterKeeper");
  reg.Register<ShopIconSpawner>("ShopIconSpawner");
  reg.Register<EventProperties>("EventProperties");
  reg.Register<ItemProperties>("ItemProperties");
  reg.Register<DiamondProperties>("DiamondProperties");
  reg.Register<PickupTrigger>("PickupTrigger");
  // SpeedBooster declares no Load of its own, so carRigidbody is set from code, not from template
  // fields.
  reg.Register<SpeedBooster>("SpeedBooster");
  reg.Register<PlatformMover>("PlatformMover");
  reg.Register<HammerMover>("HammerMover");
  reg.Register<RigidbodyRotator>("RigidbodyRotator");
  reg.Register<DistanceDisableObject>("DistanceDisableObject");
  // This name and the next are all lower case, like their classes; keep them that way.
  reg.Register<propcollision>("propcollision");
  reg.Register<bomsphere>("bomsphere");
  reg.Register<ArenaManager>("ArenaManager");
  reg.Register<ImpossibleKeeper>("ImpossibleKeeper");
  reg.Register<TrafficManager>("TrafficManager");
  reg.Register<TrafficCar>("TrafficCar");
  reg.Register<TrafficSpawner>("TrafficSpawner");
  // Note the capital P here, against "CheckpointRotator" on the next line.
  reg.Register<CheckPointKeeper>("CheckPointKeeper");
  reg.Register<CheckpointRotator>("CheckpointRotator");
  reg.Register<TimerObject>("TimerObject");
  reg.Register<EventIconSpawner>("EventIconSpawner");
  reg.Register<EventIconKeeper>("EventIconKeeper");
  reg.Register<EventIconRotator>("EventIconRotator");
  reg.Register<EventIconCard>("EventIconCard");
  reg.Register<TimedDestroyer>("TimedDestroyer");
  reg.Register<TimedDestroyerMultiple>("TimedDestroyerMultiple");
  reg.Register<NavArrow>("NavArrow");
}

}  // namespace redline
