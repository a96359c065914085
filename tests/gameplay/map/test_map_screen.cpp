// test_map_screen.cpp — the full map screen over a headless Freeroam: a cursor for every placed
// marker and none for an event done for good, heat bars, the shared popup, zooming about a
// point, no map during an event; the route's arrow pointing at the target and going on arrival;
// the minimap's window, its route mark at the edge and its setting.
#include <gtest/gtest.h>

#include <cmath>

#include "core/number_format.h"
#include "gameplay/map/cursor_properties.h"
#include "gameplay/map/map_screen.h"
#include "gameplay/map/minimap.h"
#include "gameplay/map/nav_arrow.h"
#include "gameplay/map/world_picture.h"
#include "gameplay/menu_keys.h"
#include "gameplay/map_fixture.h"
#include "platform/input/input_router.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace redline::test {
namespace {

class MapScreenTest : public MapTest {
 protected:
  MapScreen* map() const { return MapScreen::Instance; }
  MiniMap* mini() { return engine->activeScene()->FindComponent<MiniMap>(); }
  NavArrow* arrow() { return engine->activeScene()->FindComponent<NavArrow>(); }
  CursorProperties* CursorOf(const EventProperties* e) {
    for (auto& ref : map()->cursors())
      if (CursorProperties* c = ref.get(); c && c->eventProperties.get() == e) return c;
    return nullptr;
  }
  static int Lit(const CursorProperties& c) {
    int lit = 0;
    for (auto& bar : c.heatBars) lit += bar.get() && bar->color().r > 0.5f;  // lit bars are orange, the others grey
    return lit;
  }
  // Reopens the map with these stored event levels.
  void Reload() {
    Load("Freeroam");
    Frames(30);
    ASSERT_NE(map(), nullptr);
  }
};

TEST_F(MapScreenTest, ACursorForEveryPlacedMarkerAndNoneForAnEventDoneForGood) {
  SaveData::SetInt(keys::Event("TimeTrial", "0"), 6);  // every level of Time Trial 0 done
  SaveData::SetInt(keys::Event("TimeTrial", "1"), 2);
  SaveData::SetInt(keys::Event("Parkour", "0"), 5);  // on its last level
  Reload();
  map()->OpenMap();
  ASSERT_TRUE(map()->IsOpen());
  EXPECT_EQ(engine->time().timeScale, 0) << "the map stands still behind it";

  std::vector<EventProperties*> placed;
  TheManager::scene.currentEventParent->GetComponentsInChildren(placed);
  ASSERT_EQ(placed.size(), 35u + 12u) << "35 events (Time Trial 0 has no marker) and 12 free-money offers";
  EXPECT_EQ(map()->cursors().size(), placed.size());
  for (EventProperties* e : placed) {
    SCOPED_TRACE(e->eventType + e->eventNo);
    CursorProperties* c = CursorOf(e);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(e->cursorForMap.get(), c->gameObject());
    // Where the marker stands in the world is where the cursor sits on the picture.
    const rl::Vec3 w = e->gameObject()->transform().position();
    const rl::Vec2 at = map()->ToContent(w.x, w.z);
    EXPECT_NEAR(c->gameObject()->transform().localPosition().x, at.x, 0.01);
    EXPECT_NEAR(c->gameObject()->transform().localPosition().y, at.y, 0.01);
  }
  EXPECT_EQ(Marker("TimeTrial0"), nullptr);
  EXPECT_EQ(Text("mapCountLabel"), "35 EVENTS  12 OFFERS");

  // Heat: Time Trial 1 on its third level of six; Parkour 0 on its last, glowing.
  CursorProperties* tt1 = CursorOf(Marker("TimeTrial1"));
  CursorProperties* pk0 = CursorOf(Marker("Parkour0"));
  ASSERT_TRUE(tt1 && pk0);
  EXPECT_EQ(tt1->heatBars.size(), 6u);
  EXPECT_EQ(Lit(*tt1), 3);
  EXPECT_FALSE(tt1->fullHeatGlow->activeSelf());
  EXPECT_EQ(Lit(*pk0), int(pk0->heatBars.size()));
  EXPECT_TRUE(pk0->fullHeatGlow->activeSelf());
  EXPECT_EQ(tt1->cursorEventName, "TIME TRIAL 2");

  map()->CloseMap();
  EXPECT_FALSE(map()->IsOpen());
  EXPECT_EQ(engine->time().timeScale, 1) << "opened from the HUD, closing resumes";
}

TEST_F(MapScreenTest, TheInfoButtonOpensTheSharedPopupAndSetRouteShowsTheArrowUntilArrival) {
  map()->OpenMap();
  EventProperties* target = Marker("SpeedCamera3");
  ASSERT_NE(target, nullptr);
  rl::GameObject* cursor = CursorOf(target)->gameObject();
  ASSERT_TRUE(Click(cursor->name() + "Info"));
  rl::GameObject* popup = TheManager::mapInfo.mapChallengeInfoParent.get();
  ASSERT_TRUE(popup && popup->activeSelf());
  EXPECT_EQ(popup->transform().localPosition(), cursor->transform().localPosition()) << "at the cursor";
  EXPECT_EQ(Text("mapChallengeNameLabel"), "SPEED CAMERA 4");
  EXPECT_EQ(Text("mapChallengeBetLabel"), FormatN0(target->cashReward));
  EXPECT_EQ(map()->selectedEvent(), target);

  ASSERT_TRUE(Click("mapSetRouteButton"));
  EXPECT_FALSE(map()->IsOpen());
  EXPECT_EQ(engine->time().timeScale, 1);
  ASSERT_NE(arrow(), nullptr);
  EXPECT_EQ(map()->routeTarget(), target->gameObject());
  Frames(2);
  // Over the car, pointing at the target.
  const rl::Vec3 a = arrow()->transform().position(), c = car()->transform().position(),
                 t = target->gameObject()->transform().position();
  EXPECT_NEAR(a.y, c.y + arrow()->above.y, 0.3);
  const rl::Vec3 f = arrow()->transform().forward();
  const rl::Vec2 want = glm::normalize(rl::Vec2(t.x - a.x, t.z - a.z));
  EXPECT_GT(glm::dot(glm::normalize(rl::Vec2(f.x, f.z)), want), 0.999f);
  EXPECT_TRUE(mini()->routeMarker->activeSelf()) << "the minimap marks the target";

  // Arriving: the arrow and the route go.
  Teleport(t + rl::Vec3(8, 0.6f, 0));
  Frames(3);
  EXPECT_EQ(arrow(), nullptr);
  EXPECT_EQ(map()->routeTarget(), nullptr);
  EXPECT_FALSE(mini()->routeMarker->activeSelf());
}

TEST_F(MapScreenTest, ClearingTheRouteRemovesTheArrowAndTheMapStaysShutDuringAnEvent) {
  map()->OpenMap();
  ASSERT_TRUE(Click(CursorOf(Marker("JumpX0"))->gameObject()->name() + "Info"));
  map()->SetRoute();
  ASSERT_NE(arrow(), nullptr);
  map()->OpenMap();
  EXPECT_TRUE(Active("mapClearRouteButton"));
  ASSERT_TRUE(Click("mapClearRouteButton"));
  Frames(1);
  EXPECT_EQ(arrow(), nullptr);
  EXPECT_EQ(map()->routeTarget(), nullptr);
  map()->CloseMap();

  menu()->run.phase = MenuController::EventPhase::Running;
  map()->OpenMap();
  EXPECT_FALSE(map()->IsOpen());
  menu()->run.phase = MenuController::EventPhase::None;
}

TEST_F(MapScreenTest, ZoomKeepsThePointUnderItAndFromThePauseMenuClosingGoesBackThere) {
  menu()->PauseGame();
  ASSERT_TRUE(Click("pauseMapButton"));
  ASSERT_TRUE(map()->IsOpen());
  EXPECT_FALSE(Active("pauseParent"));
  const rl::Vec2 about(200, -100);
  const rl::Vec2 before = (about - map()->pan) / map()->zoom;  // the picture point under `about`
  map()->ZoomBy(1.5f, about);
  EXPECT_NEAR(((about - map()->pan) / map()->zoom).x, before.x, 1e-3);
  EXPECT_NEAR(((about - map()->pan) / map()->zoom).y, before.y, 1e-3);
  for (int i = 0; i < 20; ++i) map()->MapZoomIn();
  EXPECT_FLOAT_EQ(map()->zoom, MapScreen::kMaxZoom);
  for (int i = 0; i < 20; ++i) map()->MapZoomOut();
  EXPECT_FLOAT_EQ(map()->zoom, MapScreen::kMinZoom);
  // A drag on the map moves it by as much (a 1280x720 window is the reference size).
  map()->ZoomBy(2);
  rl::InputRouter router(*engine);
  router.SetWindowSize(1280, 720);
  const rl::Vec2 panned = map()->pan;
  ASSERT_TRUE(router.PointerDown(rl::PointerId::Mouse(), {600, 300}));
  router.PointerMove(rl::PointerId::Mouse(), {650, 320});
  router.PointerMove(rl::PointerId::Mouse(), {700, 340});
  router.PointerUp(rl::PointerId::Mouse(), {700, 340});
  EXPECT_NEAR(map()->pan.x - panned.x, 100, 0.5);
  EXPECT_NEAR(map()->pan.y - panned.y, 40, 0.5);

  map()->CloseMap();
  EXPECT_TRUE(Active("pauseParent"));
  EXPECT_EQ(engine->time().timeScale, 0) << "still paused";
}

TEST_F(MapScreenTest, TheMinimapTurnsWithTheCarAndItsSettingHidesIt) {
  MiniMap* m = mini();
  ASSERT_NE(m, nullptr);
  // Ahead is up, the right is right, at the window's scale.
  const float scale = MiniMap::kSize * 0.5f / m->radiusMetres;
  const rl::Vec2 from(10, 20), east(1, 0);
  EXPECT_NEAR(m->ToWindow({30, 20}, from, east).y, -20 * scale, 1e-3) << "facing east, east is up";
  EXPECT_NEAR(m->ToWindow({10, 0}, from, east).x, 20 * scale, 1e-3) << "facing east, south is on the right";

  // The window's middle shows the picture under the car; its corners are clear.
  Teleport({0, 0.6f, -100});
  Frames(2);
  const auto& picture = WorldPicture::Freeroam(engine->resources());
  const rl::Vec3 p = car()->transform().position();
  const rl::Vec2 uv = picture->ToUv(p.x, p.z);
  const rl::Color under =
      picture->texture->GetPixel(int(uv.x * picture->texture->width()), int(uv.y * picture->texture->height()));
  const rl::Color middle = m->texture()->GetPixel(MiniMap::kPixels / 2, MiniMap::kPixels / 2);
  EXPECT_NEAR(middle.r, under.r, 0.02);
  EXPECT_NEAR(middle.g, under.g, 0.02);
  EXPECT_EQ(m->texture()->GetPixel(0, 0).a, 0);
  // Standing still, nothing is composed again.
  const int composed = m->composedCount();
  Frames(10);
  EXPECT_EQ(m->composedCount(), composed);

  m->ToggleMiniMap();
  EXPECT_FALSE(Active("miniMapParent"));
  EXPECT_EQ(SaveData::GetInt(PlayerKey(MiniMap::kHiddenKey)), 1);
  Reload();
  EXPECT_FALSE(Active("miniMapParent")) << "the setting is kept";
  mini()->ToggleMiniMap();
  EXPECT_TRUE(Active("miniMapParent"));
}

}  // namespace
}  // namespace redline::test
