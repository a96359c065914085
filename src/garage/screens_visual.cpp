// screens_visual.cpp — the customisation menu: the row of editors along the bottom (paint,
// metal, vinyls, tint, LEDs, rims, stance), the paint, metal and vinyl lists that slide up in its
// place, and the editor panel: the colour picker, softness and tint sliders, metal swatches, the
// selector arrows and dots, the rim-size control, the stance sliders, and the install button
// with its price or the installed mark.
#include "garage/screens.h"
#include "garage/tuning_color_setter.h"
#include "garage/tuning_stance_setter.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"

namespace redline::screens {

using rl::Anchor;

namespace {
// A horizontal slider: a dim track, a lit fill and a round thumb; a change runs `operation`.
rl::Slider* MakeSlider(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, Anchor anchor,
                       rl::Vec2 offset, rl::Vec2 size, rl::GameObject* controller, const std::string& operation) {
  // The track's object also holds the Slider component, so moving or hiding the returned slider's
  // object takes the fill and thumb with it.
  rl::Sprite* track = b.Box(name, parent, anchor, offset, size, {0.22f, 0.24f, 0.3f, 1}, "rounded");
  rl::GameObject* o = track->gameObject();
  // The fill has the track's full size and is revealed by its fill amount from one side, not by
  // resizing.
  rl::Sprite* fill = b.Box(name + "Fill", o, Anchor::Left, {0, 0}, size, Theme::kAccent, "white");
  fill->SetFillDirection(rl::FillDirection::Horizontal);
  rl::Sprite* thumb =
      b.Box(name + "Thumb", o, Anchor::Center, {0, 0}, {size.y + 14, size.y + 14}, Theme::kText, "circle");
  // A centred pivot makes the thumb's position refer to its middle. Its diameter is the track
  // height plus 14, so an 18 high track gets a 32 wide thumb.
  thumb->SetPivot({0.5f, 0.5f});
  auto* slider = o->AddComponent<rl::Slider>();
  slider->SetForeground(fill);
  slider->SetThumb(thumb->gameObject());
  // A null controller or empty operation gives a slider without a callback, which the rim size bar
  // uses.
  if (controller && !operation.empty()) slider->AddOnChange(controller, operation);
  return slider;
}

// A captioned slider with its "% n" label to the right.
rl::Slider* LabelledSlider(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, rl::Vec2 at,
                           const std::string& caption, rl::GameObject* controller, const std::string& operation,
                           rl::Ref<rl::Label>& percentage) {
  // With `at.x` = -40 the caption spans -370 to -170 and the percentage -130 to -40. The 330 wide
  // slider below runs from -370 to -40, so both ends line up with the text.
  rl::Label* c =
      b.Text(name + "Caption", parent, Anchor::TopRight, {at.x - 130, at.y}, {200, 28}, caption, 20, Theme::kMuted);
  c->SetAlignment(rl::TextAlignment::Left);
  // `percentage` is an output: the new label is stored in the caller's `ui` field so that its text
  // can be updated later.
  percentage = b.Text(name + "Percentage", parent, Anchor::TopRight, at, {90, 28}, "% 0", 20);
  percentage->SetAlignment(rl::TextAlignment::Right);
  return MakeSlider(b, name + "Control", parent, Anchor::TopRight, {at.x, at.y + 36}, {330, 18}, controller, operation);
}

// One row of buttons along the bottom inside `pivot`.
void Row(ScreenBuilder& b, rl::GameObject* pivot, rl::GameObject* controller,
         const std::vector<std::pair<std::string, std::string>>& buttons, const std::string& prefix,
         std::vector<rl::Ref<rl::GameObject>>& out, bool active) {
  const float width = 160, gap = 12;
  // The row is centred on the pivot. Seven buttons take 7 * 160 + 6 * 12 = 1192, so their centres
  // run from -516 to 516 in steps of 172. With an empty list this total has no meaning, but the
  // loop does not run and nothing uses it.
  const float total = float(buttons.size()) * width + float(buttons.size() - 1) * gap;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const float x = -total / 2 + width / 2 + float(i) * (width + gap);
    // Each pair is the caption first, then the operation. The operation also ends the object's
    // name, for example "visualOpenPaint", so two buttons in a row must not share one.
    rl::Button* button = b.Button(prefix + buttons[i].second, pivot, Anchor::Bottom, {x, -40}, {width, 72},
                                  buttons[i].first, controller, buttons[i].second);
    button->gameObject()->SetActive(active);
    // Appends in button order without clearing `out`, so building twice into the same `ui` would
    // leave both sets in the list.
    out.push_back(button->gameObject());
  }
}
}  // namespace

void BuildVisual(ScreenBuilder& b, rl::Scene& scene, rl::GameObject* parent, rl::GameObject* controller,
                 MainGarageManager::Ui& ui) {
  rl::GameObject* menu = b.Panel("visualParent", parent, /*active=*/false);
  AddFade(menu, 0.4f);
  ui.visualParent = menu;

  // The editors.
  rl::GameObject* top = b.Panel("visualButtonsPivot", menu);
  ui.visualButtonsPivot = top;
  Row(b, top, controller,
      {{"PAINT", "OpenPaint"},
       {"METAL", "OpenMetal"},
       {"VINYLS", "OpenVinyls"},
       {"TINT", "OpenWindowTint"},
       {"LEDS", "OpenLeds"},
       {"RIMS", "OpenRims"},
       {"STANCE", "OpenTuningStance"}},
      "visual", ui.allVisualButtons, true);
  // The lists, waiting below the screen.
  const std::vector<std::pair<std::string, std::string>> paint = {
      {"BODY", "OpenFullPaint"},       {"HOOD", "OpenHoodPaint"}, {"ROOF", "OpenRoofPaint"},
      {"SPOILER", "OpenSpoilerPaint"}, {"RIMS", "OpenRimPaint"},  {"CALIPERS", "OpenCaliperPaint"}};
  const std::vector<std::pair<std::string, std::string>> metal = {
      {"BODY", "OpenFullMetal"},       {"HOOD", "OpenHoodMetal"}, {"ROOF", "OpenRoofMetal"},
      {"SPOILER", "OpenSpoilerMetal"}, {"RIMS", "OpenRimMetal"},  {"CALIPERS", "OpenCaliperMetal"}};
  const std::vector<std::pair<std::string, std::string>> vinyls = {
      {"PLAIN", "OpenPlainVinyls"}, {"COLORFUL", "OpenColorfulVinyls"}, {"CAMO", "OpenCamouflageVinyls"}};
  struct List {
    const char* name;
    const std::vector<std::pair<std::string, std::string>>* buttons;
    rl::Ref<rl::GameObject>* pivot;
    std::vector<rl::Ref<rl::GameObject>>* all;
  };
  for (const List& l : {List{"paintButtonsPivot", &paint, &ui.paintButtonsPivot, &ui.allPaintButtons},
                        List{"metalButtonsPivot", &metal, &ui.metalButtonsPivot, &ui.allMetalButtons},
                        List{"vinylButtonsPivot", &vinyls, &ui.vinylButtonsPivot, &ui.allVinylButtons}}) {
    rl::GameObject* pivot = b.Panel(l.name, menu);
    pivot->transform().SetLocalPosition({0, 200, 0});
    *l.pivot = pivot;
    Row(b, pivot, controller, *l.buttons, l.name, *l.all, false);
  }

  // The editor panel.
  rl::GameObject* panel = b.Panel("customizationPanel", menu, /*active=*/false);
  ui.customizationPanel = panel;
  auto* setter = panel->AddComponent<TuningColorSetter>();
  ui.tuningColorSetter = setter;

  rl::ColorPicker* picker = rl::ColorPicker::Create(scene, rl::Engine::Get().resources(), panel, "colorSetterParent",
                                                    Anchor::TopRight, {-40, 150}, {330, 250}, 34, 14);
  picker->gameObject()->SetActive(false);
  ui.colorSetterParent = picker->gameObject();

  // The LED editor's way back to no underglow, under the picker and its hue strip (shown only for a
  // car that has one).
  rl::Button* ledsOff =
      b.Button("ledsOffButton", panel, Anchor::TopRight, {-40, 476}, {330, 56}, "NO UNDERGLOW", controller, "LedsOff");
  ledsOff->gameObject()->SetActive(false);
  ui.ledsOffButton = ledsOff->gameObject();

  // Softness and tint share the place under the picker.
  rl::GameObject* softness = b.Panel("softnessSlider", panel, /*active=*/false);
  // Below the metal swatches' last row (they reach 534), above the install button (596).
  ui.softnessSliderControl = LabelledSlider(b, "softness", softness, {-40, 540}, "SOFTNESS", controller,
                                            "SoftnessChanged", ui.softnessPercentage);
  ui.softnessSlider = softness;
  rl::GameObject* tint = b.Panel("tintSlider", panel, /*active=*/false);
  ui.tintSliderControl =
      LabelledSlider(b, "tint", tint, {-40, 470}, "TINT", controller, "TintChanged", ui.transparencyPercentage);
  ui.tintSlider = tint;

  // Metal swatches: a grid of plated circles on the right.
  rl::GameObject* swatches = b.Panel("metalSwatchesParent", panel, /*active=*/false);
  ui.metalSwatchesParent = swatches;
  const auto list = MainGarageManager::ReadMetalSwatches(rl::Engine::Get().resources());
  for (size_t i = 0; i < list.size(); ++i) {
    const float x = -40.f - float(i % 3) * 112.f, y = 150.f + float(i / 3) * 100.f;
    rl::Button* swatch = b.Button("metalSwatch" + std::to_string(i), swatches, Anchor::TopRight, {x, y}, {98, 64}, "",
                                  controller, "MetallicButton" + std::to_string(i), list[i].metallicColor);
    b.Text("metalSwatchName" + std::to_string(i), swatch->gameObject(), Anchor::Bottom, {0, 22}, {110, 20},
           list[i].name, 15, Theme::kText);
  }
  rl::GameObject* painted =
      b.Box("paintedSprite", panel, Anchor::TopRight, {-40, 110}, {220, 32}, kGood, "rounded")->gameObject();
  b.Text("paintedCaption", painted, Anchor::Center, {0, 0}, {210, 28}, "CURRENT FINISH", 18);
  painted->SetActive(false);
  ui.paintedSprite = painted;

  // The selector: up and down arrows beside a column of dots (the selected dot sits in the ring).
  rl::GameObject* selector = b.Panel("selectorDotsParent", panel, /*active=*/false);
  ui.selectorDotsParent = selector;
  b.Box("selectorDotRing", selector, Anchor::Left, {44, 0}, {40, 40}, Theme::kAccent, "ring");
  rl::GameObject* column =
      b.Box("partSelectorDots", selector, Anchor::Left, {53, 0}, {22, 22}, {0, 0, 0, 0})->gameObject();
  ui.partSelectorDots = column;
  ui.selectorUpArrow = IconButton(b, "selectorUpArrow", selector, Anchor::Left, {110, -60}, {76, 76}, "arrow_up",
                                  controller, "SelectorBack")
                           ->gameObject();
  ui.selectorDownArrow = IconButton(b, "selectorDownArrow", selector, Anchor::Left, {110, 60}, {76, 76}, "arrow_down",
                                    controller, "SelectorForward")
                             ->gameObject();

  // Rim size: smaller, the bar, larger.
  rl::GameObject* rimSize = b.Panel("rimSizeSetterParent", panel, /*active=*/false);
  ui.rimSizeSetterParent = rimSize;
  b.Text("rimSizeCaption", rimSize, Anchor::TopRight, {-40, 150}, {330, 28}, "RIM SIZE", 22, Theme::kMuted);
  ui.smallerRimButton = IconButton(b, "smallerRimButton", rimSize, Anchor::TopRight, {-310, 186}, {60, 60},
                                   "arrow_left", controller, "SmallerRimButton");
  ui.largerRimButton = IconButton(b, "largerRimButton", rimSize, Anchor::TopRight, {-40, 186}, {60, 60}, "arrow_right",
                                  controller, "LargerRimButton");
  ui.rimSizeBar = MakeSlider(b, "rimSizeBar", rimSize, Anchor::TopRight, {-110, 207}, {190, 18}, nullptr, "");
  ui.rimSizeBar->SetIsEnabled(false);

  // Stance: camber and height, applied to the car every frame while shown.
  rl::GameObject* stance = b.Panel("tuningStanceParent", panel, /*active=*/false);
  ui.tuningStanceParent = stance;
  ui.camberSlider =
      LabelledSlider(b, "camber", stance, {-40, 160}, "CAMBER", controller, "StanceChanged", ui.camberPercentage);
  ui.heightSlider =
      LabelledSlider(b, "height", stance, {-40, 250}, "HEIGHT", controller, "StanceChanged", ui.heightPercentage);
  auto* stanceSetter = stance->AddComponent<TuningStanceSetter>();
  stanceSetter->camberSlider = ui.camberSlider;
  stanceSetter->heightSlider = ui.heightSlider;
  ui.tuningStanceSetter = stanceSetter;

  // Install with its price, or the installed mark in its place.
  rl::Button* install = b.Button("installButton", panel, Anchor::BottomRight, {-40, -40}, {260, 84}, "", controller,
                                 "ConfirmationAskCustomization", Theme::kAccent);
  ui.installLabel = b.Text("installTextLabel", install->gameObject(), Anchor::Center, {0, 0}, {250, 60}, "PAINT", 34,
                           {0.1f, 0.08f, 0.05f, 1});
  ui.installButton = install->gameObject();
  rl::GameObject* cost = b.Panel("customizationCostParent", panel);
  b.Box("customizationCostBox", cost, Anchor::BottomRight, {-320, -40}, {240, 84}, Theme::kPanel, "rounded");
  b.Box("customizationCostIcon", cost, Anchor::BottomRight, {-510, -67}, {32, 30}, kCashColor, "cash");
  ui.customizationCostLabel =
      b.Text("customizationCostLabel", cost, Anchor::BottomRight, {-336, -62}, {160, 40}, "0", 30);
  ui.customizationCostLabel->SetAlignment(rl::TextAlignment::Right);
  ui.customizationCostParent = cost;
  rl::GameObject* installed =
      b.Box("installedSprite", panel, Anchor::BottomRight, {-40, -40}, {260, 84}, kGood, "rounded")->gameObject();
  b.Text("installedCaption", installed, Anchor::Center, {0, 0}, {250, 60}, "INSTALLED", 30);
  installed->SetActive(false);
  ui.installedSprite = installed;

  ui.normalCustomizationParent = top;
}

}  // namespace redline::screens
