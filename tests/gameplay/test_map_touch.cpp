// test_map_touch.cpp — the map's on-screen steering wheel turned by a touch: the pointer that
// holds it is handed to the wheel every frame, so dragging around its centre steers the car.
#include "controls/steering.h"
#include "map_fixture.h"
#include "platform/input/input_router.h"
#include "platform/ui/ui_layout.h"

namespace redline::test {

using MapTouch = MapTest;

TEST_F(MapTouch, DraggingTheSteeringWheelAroundItsCentreSteers) {
  SaveData::SetInt(keys::kCurrentControllerType, 1);
  OpenMap();
  rl::GameObject* wheelObject = engine->Find("steeringWheelController");
  ASSERT_TRUE(wheelObject->activeInHierarchy()) << "the stored layout is the wheel";
  auto* wheel = wheelObject->GetComponent<SteeringWheel>();
  ASSERT_FLOAT_EQ(wheel->maxAngle, 300) << "the stored sensitivity 0";

  rl::InputRouter router(*engine);
  const rl::UiLayout layout({float(engine->screen().width), float(engine->screen().height)}, router.scaleMode());
  const rl::Vec2 centre = layout.ScreenRect(*wheelObject).center();
  const float r = layout.ScreenRect(*wheelObject).size.y * 0.35f;
  auto step = [&] {
    FeedTouch(*wheel, router, layout);
    Frames(1);
  };

  // Grab the top of the wheel and drag it a quarter turn to the right.
  ASSERT_TRUE(router.PointerDown(rl::PointerId::Mouse(), centre + rl::Vec2(0, -r)));
  step();
  EXPECT_TRUE(wheel->isPressed());
  router.PointerMove(rl::PointerId::Mouse(), centre + rl::Vec2(r * 0.7071f, -r * 0.7071f));
  step();
  router.PointerMove(rl::PointerId::Mouse(), centre + rl::Vec2(r, 0));
  step();
  EXPECT_NEAR(wheel->wheelAngle, 90, 0.5f);
  // The rim turns inside the control; the control itself stays where it was drawn.
  EXPECT_EQ(wheel->wheelRect.get(), engine->Find("steeringWheelRim"));
  EXPECT_NEAR(wheel->wheelRect->transform().localEulerAngles().z, 270, 0.5f) << "-90 degrees";
  EXPECT_NEAR(wheelObject->transform().localEulerAngles().z, 0, 1e-3f);
  EXPECT_LT(glm::distance(layout.ScreenRect(*wheelObject).center(), centre), 0.5f) << "the wheel does not drop";
  step();  // the car takes the wheel's input of the frame before
  EXPECT_NEAR(wheel->wheelAngle, 90, 0.5f) << "held still";
  EXPECT_NEAR(vc()->steerInput, 0.3f, 0.011f) << "90 of 300 degrees";

  // Let go: the wheel returns 10 degrees a frame.
  router.PointerUp(rl::PointerId::Mouse(), centre + rl::Vec2(r, 0));
  step();
  EXPECT_FALSE(wheel->isPressed());
  Frames(10);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 0);
}

}  // namespace redline::test
