// test_widgets.cpp — widget opacity through panels, visibility, clamped fields, progress bars
// and sliders.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/engine_test_util.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"

namespace rl {
namespace {

using Widgets = testing::EngineTest;
using testing::OperationCounter;

TEST_F(Widgets, DrawnAlphaIsOwnAlphaTimesEveryAncestorPanel) {
  // Screen (panel 0.5) / Plain (no widget) / Dialog (panel 0.4) / Backdrop (sprite 0.1) / Text (label 0.5)
  GameObject* screen = Make("Screen");
  auto* screenPanel = screen->AddComponent<Panel>();
  screenPanel->SetAlpha(0.5f);
  // Without a widget this object adds no factor, but the search for panels has to go on past it to
  // reach the screen.
  GameObject* plain = Make("Plain", screen);
  GameObject* dialog = Make("Dialog", plain);
  dialog->AddComponent<Panel>()->SetAlpha(0.4f);
  GameObject* backdrop = Make("Backdrop", dialog);
  auto* sprite = backdrop->AddComponent<Sprite>();
  sprite->SetAlpha(0.1f);
  GameObject* text = Make("Text", backdrop);
  auto* label = text->AddComponent<Label>();
  label->SetAlpha(0.5f);
  // The colour's alpha is a further factor beside SetAlpha. Drawn alpha is 0.5 * 0.4 * 0.5 = 0.1,
  // and the drawn colour's a is 0.1 * 0.5 = 0.05, while r stays 1 because the colour is not
  // premultiplied.
  label->SetColor({1, 0, 0, 0.5f});

  EXPECT_FLOAT_EQ(screenPanel->DrawnAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(dialog->GetComponent<Panel>()->DrawnAlpha(), 0.2f);
  EXPECT_FLOAT_EQ(sprite->DrawnAlpha(), 0.02f);
  // A sprite is not a panel: its alpha does not reach the label under it.
  EXPECT_FLOAT_EQ(label->DrawnAlpha(), 0.1f);
  EXPECT_FLOAT_EQ(label->DrawnColor().a, 0.05f);
  EXPECT_FLOAT_EQ(label->DrawnColor().r, 1.f);

  // The change reaches the label through the whole chain at once, with no frame stepped.
  screenPanel->SetAlpha(0);
  EXPECT_EQ(label->DrawnAlpha(), 0.f);
  EXPECT_FALSE(label->IsVisible());
}

TEST_F(Widgets, VisibleOnlyWhenActiveEnabledAndNotTransparent) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture and get what they change as
    // arguments.
    void (*hide)(GameObject& parent, GameObject& self, Sprite& sprite);
  };
  const Case cases[] = {
      {"shown", [](GameObject&, GameObject&, Sprite&) {}},
      {"own alpha 0", [](GameObject&, GameObject&, Sprite& s) { s.SetAlpha(0); }},
      {"panel alpha 0", [](GameObject& p, GameObject&, Sprite&) { p.GetComponent<Panel>()->SetAlpha(0); }},
      {"object inactive", [](GameObject&, GameObject& o, Sprite&) { o.SetActive(false); }},
      {"parent inactive", [](GameObject& p, GameObject&, Sprite&) { p.SetActive(false); }},
      {"widget disabled", [](GameObject&, GameObject&, Sprite& s) { s.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = Make("Panel");
    parent->AddComponent<Panel>();
    GameObject* o = Make("Icon", parent);
    auto* s = o->AddComponent<Sprite>();
    c.hide(*parent, *o, *s);
    // The expected result hangs on the case's name: only the one called "shown" may be visible, so
    // renaming it breaks the test. Visibility is read directly after the change, without a frame.
    EXPECT_EQ(s->IsVisible(), std::string(c.what) == "shown");
  }
}

TEST_F(Widgets, FieldsAreClampedToTheirRanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float given, expected;
  };
  // NaN needs its own handling, as std::clamp would return it unchanged: both of its comparisons
  // are false. The exact checks below would also fail on NaN, which is unequal to itself.
  const Case cases[] = {{-0.5f, 0.f}, {0.25f, 0.25f}, {1.5f, 1.f}, {nan, 0.f}};
  GameObject* o = Make("Bar");
  auto* sprite = o->AddComponent<Sprite>();
  auto* bar = o->AddComponent<ProgressBar>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    sprite->SetFillAmount(c.given);
    EXPECT_EQ(sprite->fillAmount(), c.expected);
    bar->SetValue(c.given);
    EXPECT_EQ(bar->value(), c.expected);
    // The bar shares the sprite's object and fills it by default, so the clamped value arrives
    // there too.
    EXPECT_EQ(sprite->fillAmount(), c.expected);
  }
  sprite->SetAlpha(2.f);
  EXPECT_EQ(sprite->alpha(), 1.f);
  sprite->SetAlpha(-1.f);
  EXPECT_EQ(sprite->alpha(), 0.f);
}

TEST_F(Widgets, ProgressBarFillsItsForeground) {
  GameObject* bar = Make("LoadingBar");
  auto* background = bar->AddComponent<Sprite>();
  GameObject* fg = Make("Fill", bar);
  auto* fill = fg->AddComponent<Sprite>();
  // Emptied first, so that the 0.3 expected later can come only from the bar.
  fill->SetFillAmount(0);
  auto* progress = bar->AddComponent<ProgressBar>();
  // Until told otherwise the bar fills the sprite on its own object.
  progress->SetValue(0.3f);
  EXPECT_FLOAT_EQ(background->fillAmount(), 0.3f);
  // Handing over a new foreground applies the current value immediately. The old one is let go as
  // it is: it stays at 0.3 when the bar moves on to 0.75.
  progress->SetForeground(fill);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
  progress->SetValue(0.75f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(background->fillAmount(), 0.3f);
}

// A slider with a fill sprite, a thumb and two listeners: a named operation on another object and
// a callback. Setting it up must send no notice, since the tests count from zero.
class SliderTest : public testing::EngineTest {
 protected:
  SliderTest() {
    GameObject* o = Make("VolumeSlider");
    // The width sets how far the thumb travels, which the pointer test relies on.
    o->AddComponent<Sprite>()->SetSize({200, 20});
    GameObject* fg = Make("Fill", o);
    fill = fg->AddComponent<Sprite>();
    thumb = Make("Thumb", o);
    thumb->AddComponent<Sprite>();
    settings = Make("Settings")->AddComponent<OperationCounter>(std::initializer_list<const char*>{"OnVolume"});
    slider = o->AddComponent<Slider>();
    slider->SetForeground(fill);
    slider->SetThumb(thumb);
    slider->AddOnChange(settings->gameObject(), "OnVolume");
    slider->SetOnChangeCallback([this](float v) { seen.push_back(v); });
  }
  Slider* slider;
  Sprite* fill;
  GameObject* thumb;
  OperationCounter* settings;
  // The values passed to the callback, in order.
  std::vector<float> seen;
};

TEST_F(SliderTest, SetValueClampsAndNotifiesEachChangeOnce) {
  // The listeners get the clamped value, not the given one: 1.7 is reported as 1 and -3 as 0.
  const std::pair<float, float> steps[] = {{0.4f, 0.4f}, {1.7f, 1.f}, {-3.f, 0.f}};
  for (auto [given, expected] : steps) {
    slider->SetValue(given);
    EXPECT_EQ(slider->value(), expected);
    EXPECT_EQ(fill->fillAmount(), expected);
  }
  EXPECT_EQ(seen, (std::vector<float>{0.4f, 1.f, 0.f}));
  EXPECT_EQ(settings->Count("OnVolume"), 3);

  slider->SetValue(-1.f);  // still 0: no change, no notice
  // The value is stored all the same, but both listeners stay at three notices.
  slider->SetValue(0.6f, /*notify=*/false);
  EXPECT_EQ(slider->value(), 0.6f);
  EXPECT_EQ(settings->Count("OnVolume"), 3);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SliderTest, StepsSnapToEvenlySpacedValues) {
  // Five steps leave four gaps, so values snap to the nearest multiple of 1 / 4. For example, 0.38
  // / 0.25 = 1.52 rounds to 2 and gives 0.5, while 0.3 / 0.25 = 1.2 rounds to 1 and gives 0.25.
  slider->SetNumberOfSteps(5);  // 0, 0.25, 0.5, 0.75, 1
  const std::pair<float, float> cases[] = {{0.3f, 0.25f}, {0.38f, 0.5f}, {0.9f, 1.f}, {0.1f, 0.f}};
  for (auto [given, expected] : cases) {
    slider->SetValue(given);
    EXPECT_FLOAT_EQ(slider->value(), expected) << "given " << given;
  }
}

TEST_F(SliderTest, PointerPositionSetsTheValueAndMovesTheThumb) {
  // A position is given as fractions of the slider's size, and a horizontal slider ignores the y
  // part. The thumb is placed from the centre: (0.75 - 0.5) * 200 = 50.
  slider->SetValueAt({0.75f, 0.9f});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_FLOAT_EQ(thumb->transform().localPosition().x, 50.f);  // a quarter of 200 right of centre
  slider->SetDirection(SliderDirection::Vertical);
  // Now x is ignored, and y counts down from the top while the value grows upwards: 1 - 0.2 = 0.8.
  slider->SetValueAt({0.75f, 0.2f});  // near the top
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);

  slider->SetIsEnabled(false);
  // Would give 0 if the disabled slider still followed the pointer.
  slider->SetValueAt({0.f, 1.f});
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
  slider->SetValue(0.1f);  // code may still set it
  EXPECT_FLOAT_EQ(slider->value(), 0.1f);
}

}  // namespace
}  // namespace rl
