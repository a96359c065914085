// test_scroll_view.cpp — centring a scroll view's content on a child, dragging, and snapping to
// the nearest child when a drag ends.
#include "platform/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/tween/engine_test_util.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_layout.h"

namespace rl {
namespace {

class ScrollViewTest : public testing::EngineTest {
 protected:
  ScrollViewTest() {
    view = Make("CarList");
    auto* frame = view->AddComponent<Sprite>();
    frame->SetSize({300, 100});
    frame->SetAnchor(Anchor::Center, {100, 50});
    view->transform().SetLocalScale({2, 2, 1});  // 600x200 on screen; content moves at half speed
    content = Make("Content", view);
    for (int i = 0; i < 5; ++i) {
      GameObject* item = Make(("Car" + std::to_string(i)).c_str(), content);
      auto* s = item->AddComponent<Sprite>();
      s->SetSize({50, 50});
      s->SetOffset({i * 75.f, i * 5.f});
      items.push_back(item);
    }
    scroll = view->AddComponent<ScrollView>();
    scroll->SetContent(content);
  }
  Vec2 Center(const GameObject* o) const { return UiLayout().ReferenceRect(*o).center(); }

  GameObject* view;
  GameObject* content;
  std::vector<GameObject*> items;
  ScrollView* scroll;
};

TEST_F(ScrollViewTest, CenterOnPutsTheChildInTheMiddleAlongTheAllowedAxes) {
  struct Case {
    bool horizontal, vertical;
  };
  for (Case axes : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(::testing::PrintToString(axes.horizontal) + "/" + ::testing::PrintToString(axes.vertical));
    scroll->SetMovement(axes.horizontal, axes.vertical);
    for (GameObject* item : {items[3], items[0], items[4]}) {
      SCOPED_TRACE(item->name());
      const Vec3 before = content->transform().localPosition();
      std::vector<GameObject*> told;
      scroll->SetOnCenterCallback([&](GameObject* o) { told.push_back(o); });
      ASSERT_TRUE(scroll->CenterOn(item));
      const Vec2 viewCenter = Center(view), itemCenter = Center(item);
      const Vec3 after = content->transform().localPosition();
      if (axes.horizontal) {
        EXPECT_NEAR(itemCenter.x, viewCenter.x, 1e-3f);
      } else {
        EXPECT_EQ(after.x, before.x);
      }
      if (axes.vertical) {
        EXPECT_NEAR(itemCenter.y, viewCenter.y, 1e-3f);
      } else {
        EXPECT_EQ(after.y, before.y);
      }
      EXPECT_EQ(scroll->centeredObject(), item);
      EXPECT_EQ(told, std::vector<GameObject*>{item});
    }
  }
}

TEST_F(ScrollViewTest, CenterOnRejectsObjectsOutsideTheContent) {
  GameObject* grandchild = Make("Badge", items[1]);
  ScopedLogCapture log;
  EXPECT_FALSE(scroll->CenterOn(grandchild));
  EXPECT_FALSE(scroll->CenterOn(view));
  EXPECT_FALSE(scroll->CenterOn(nullptr));
  EXPECT_EQ(content->transform().localPosition(), Vec3(0));
  EXPECT_EQ(scroll->centeredObject(), nullptr);
  EXPECT_TRUE(log.Contains("CenterOn needs a child of its content"));
}

TEST_F(ScrollViewTest, DragMovesTheContentAlongTheAllowedAxis) {
  const Vec2 start = Center(items[2]);
  scroll->Drag({-60, 40});  // horizontal only: the vertical part is dropped
  EXPECT_NEAR(Center(items[2]).x, start.x - 60, 1e-3f);
  EXPECT_NEAR(Center(items[2]).y, start.y, 1e-3f);
  EXPECT_NEAR(content->transform().localPosition().x, -30.f, 1e-4f);  // in the scaled view's units

  scroll->SetIsEnabled(false);
  scroll->Drag({-60, 0});
  EXPECT_NEAR(Center(items[2]).x, start.x - 60, 1e-3f);
}

TEST_F(ScrollViewTest, EndingADragCentresOnTheNearestChild) {
  scroll->SetCenterOnRelease(true);
  GameObject* told = nullptr;
  scroll->SetOnCenterCallback([&](GameObject* o) { told = o; });
  // Car2 is 300 reference pixels right of the centre; a drag of -260 leaves it 40 right, Car1
  // 110 left and Car3 190 right.
  scroll->Drag({-260, 0});
  scroll->EndDrag();
  EXPECT_EQ(scroll->centeredObject(), items[2]);
  EXPECT_EQ(told, items[2]);
  EXPECT_NEAR(Center(items[2]).x, Center(view).x, 1e-3f);

  // From there a drag of -200 leaves Car2 200 left, Car3 50 left and Car4 100 right; Car3 is
  // hidden, and hidden items are skipped.
  items[3]->SetActive(false);
  scroll->Drag({-200, 0});
  scroll->EndDrag();
  EXPECT_EQ(scroll->centeredObject(), items[4]);
}

}  // namespace
}  // namespace rl
