// race_hud.cpp — laying out the race's display.
//
// Sections: position and lap · start lights · cameras · speed cluster · touch controls · results
#include "racingkit/race_hud.h"

#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "racingkit/car_control.h"
#include "racingkit/kit_widgets.h"
#include "racingkit/race_classification.h"
#include "racingkit/touch_drive_button.h"
#include "racingkit/ui_manager.h"

namespace redline::racingkit {

namespace {
using rl::Anchor;

// Makes one touch control. The button carries no operation of its own; the TouchDriveButton added
// to it holds the car control, the axis (steering when horizontal, otherwise gas and brake) and
// the value for that axis.
void Pedal(KitWidgets& w, const std::string& name, rl::GameObject* parent, Anchor anchor, rl::Vec2 offset,
           rl::Vec2 size, const std::string& icon, rl::Color tint, CarControl* player, bool horizontal, float value) {
  rl::Button* b = w.Button(name, parent, anchor, offset, size, "", "", {0.06f, 0.07f, 0.1f, 0.5f});
  rl::GameObject* o = b->gameObject();
  if (auto* face = o->GetComponent<rl::Sprite>()) face->SetSpriteName("circle");
  // The icon is a child of the button at 60% of its size, so a 150 pedal gets a 90 icon and both
  // move together.
  w.Image(name + "Icon", o, Anchor::Center, {0, 0}, size * 0.6f, tint, icon);
  auto* t = o->AddComponent<TouchDriveButton>();
  t->control = player;
  t->horizontal = horizontal;
  t->value = value;
}
}  // namespace

// Lays out the whole display under one root and hands the parts that change later to ui and
// results. The builder is local, but the objects it makes belong to the scene, so the references
// stay useful after this returns.
void BuildRaceHud(rl::Scene& scene, UiManager& ui, RaceClassification& results, CarControl* player) {
  KitWidgets w(scene);
  rl::GameObject* root = w.Panel("raceHud", nullptr);

  // ---- position and lap
  rl::GameObject* standing = w.Panel("standingPanel", root);
  // Offsets are measured from the anchor with y growing downwards, which is why things anchored to
  // the bottom use negative y. This box covers x 24 to 274 and y 20 to 138, and the texts below
  // are placed to fall inside it.
  w.Image("standingBack", standing, Anchor::TopLeft, {24, 20}, {250, 118}, KitColors::kPanel, "rounded");
  w.Text("posCaption", standing, Anchor::TopLeft, {40, 28}, {80, 24}, "POS", 20, KitColors::kMuted);
  ui.pos1 = w.Text("pos1", standing, Anchor::TopLeft, {34, 50}, {70, 76}, "4", 68, KitColors::kAccent);
  w.Text("posOf", standing, Anchor::TopLeft, {100, 86}, {40, 30}, "/4", 26, KitColors::kMuted);
  w.Image("standingRule", standing, Anchor::TopLeft, {146, 34}, {2, 90}, {1, 1, 1, 0.15f});
  w.Text("lapCaption", standing, Anchor::TopLeft, {162, 28}, {96, 24}, "LAP", 20, KitColors::kMuted);
  ui.txtLap = w.Text("txtLap", standing, Anchor::TopLeft, {156, 58}, {110, 56}, "1/3", 44);

  // ---- start lights: a dark bar with three lamps, red in turn, then "GO!"
  rl::GameObject* lights = w.Panel("lightsPanel", root);
  w.Image("lightsBack", lights, Anchor::Top, {0, 20}, {250, 86}, {0.02f, 0.02f, 0.03f, 0.85f}, "rounded");
  for (int i = 0; i < 3; ++i) {
    // Centres at -80, 0 and 80 with lamps 62 wide leave gaps of 18, and the row spans -111 to 111
    // inside the 250-wide bar.
    const rl::Vec2 at{-80.f + 80.f * float(i), 31};
    w.Image("lightSocket" + std::to_string(i + 1), lights, Anchor::Top, at, {62, 62}, {0.16f, 0.05f, 0.05f, 1},
            "circle");
    // Each lamp has the same place and size as its dark socket, so hiding the lamp leaves the
    // socket showing as an unlit light.
    rl::Sprite* lamp =
        w.Image("hudStartLight" + std::to_string(i + 1), lights, Anchor::Top, at, {62, 62}, KitColors::kRed, "circle");
    lamp->gameObject()->SetActive(false);
    // Stored from left to right, so the index is also the order of the lamps on the bar.
    ui.hudStartLights[size_t(i)] = lamp->gameObject();
  }
  // The bar ends at y = 20 + 86 = 106, so the word sits just under it and the lamps stay visible.
  rl::Label* go = w.Text("hudLightsGo", lights, Anchor::Top, {0, 112}, {300, 90}, "GO!", 84, KitColors::kGreen);
  go->gameObject()->SetActive(false);
  ui.hudLightsGo = go->gameObject();
  ui.hudLightsPanel = lights;

  // ---- cameras (the pause toggle sits left of it, from the pause menu)
  rl::Button* cams = w.Button("btoCams", root, Anchor::TopRight, {-24, 20}, {170, 56}, "CAMERA", "NextCamera");
  cams->gameObject()->SetActive(false);
  ui.btoCams = cams->gameObject();
  // The right-hand column is stacked by hand: camera button to 76, name plate 82 to 110, reset
  // button 122 to 178, offer from 186. Changing one height means moving everything below it.
  w.Image("camNameBack", root, Anchor::TopRight, {-24, 82}, {200, 28}, KitColors::kPanel, "rounded");
  ui.txtCamName =
      w.Text("txtCamName", root, Anchor::TopRight, {-32, 84}, {184, 24}, "Change camera", 18, KitColors::kMuted);
  ui.txtCamName->SetAlignment(rl::TextAlignment::Right);

  // ---- reset: always there, and offered when the car stands off the track
  ui.drivingControls.push_back(
      w.Button("resetCarButton", root, Anchor::TopRight, {-24, 122}, {170, 56}, "RESET", "ResetCar")->gameObject());
  // The offer is a panel of its own so that its box and both lines of text appear and vanish
  // together, apart from the reset button, which is in drivingControls.
  rl::GameObject* offer = w.Panel("resetOffer", root, false);
  w.Image("resetOfferBack", offer, Anchor::TopRight, {-24, 186}, {420, 64}, KitColors::kPanel, "rounded");
  w.Text("resetOfferText", offer, Anchor::TopRight, {-36, 192}, {396, 24}, "STUCK? RESET PUTS YOU BACK ON THE TRACK",
         18, KitColors::kAccent)
      ->SetAlignment(rl::TextAlignment::Right);
  w.Text("resetOfferKeys", offer, Anchor::TopRight, {-36, 218}, {396, 22}, "R KEY  /  D-PAD DOWN", 16,
         KitColors::kMuted)
      ->SetAlignment(rl::TextAlignment::Right);
  ui.resetOffer = offer;

  // ---- speed cluster: revs bar and gear (speedometer), the speed itself (outside views), and
  // the dashboard readout (inside view)
  rl::GameObject* meter = w.Panel("speedometer", root);
  w.Image("meterBack", meter, Anchor::Bottom, {0, -16}, {360, 112}, KitColors::kPanel, "rounded");
  // Shifted left to leave room for the gear: the bar spans -164 to 96 and the gear picture 112 to
  // 156, both within the panel's -180 to 180.
  rl::Sprite* barBack = w.Image("rpmBack", meter, Anchor::Bottom, {-34, -106}, {260, 10}, {1, 1, 1, 0.12f}, "rounded");
  // The fill is a child of the bar's back, anchored to its left edge and equally wide, so a full
  // bar covers the back exactly.
  rl::Sprite* bar =
      w.Image("rpmFill", barBack->gameObject(), Anchor::Left, {0, 0}, {260, 10}, KitColors::kAccent, "rounded");
  bar->SetFillDirection(rl::FillDirection::Horizontal);
  auto* slider = barBack->gameObject()->AddComponent<rl::Slider>();
  slider->SetForeground(bar);
  // This slider is a gauge, not an input, so it is disabled and its value comes from code.
  slider->SetIsEnabled(false);
  ui.rpmSlider = slider;
  ui.imgGear =
      w.Image("imgGear", meter, Anchor::Bottom, {134, -30}, {44, 66}, KitColors::kAccent, "RaceTrack/Hud/Gear1");
  w.Text("gearCaption", meter, Anchor::Bottom, {134, -98}, {60, 16}, "GEAR", 14, KitColors::kMuted);
  // Entry 0 is Gear1, so the six pictures line up with the car engine's gears, which count from 0
  // to 5.
  for (int g = 1; g <= 6; ++g) ui.sptGear.push_back("RaceTrack/Hud/Gear" + std::to_string(g));
  ui.speedometer = meter;

  // This readout and the inside one below take the same space at the bottom centre, over the
  // meter's back, and would print over each other if both were active. Each has its own panel so
  // that one can be switched off as a whole.
  rl::GameObject* outside = w.Panel("interiorLow", root);
  ui.txtSpeed = w.Text("txtSpeed", outside, Anchor::Bottom, {-60, -22}, {180, 70}, "000", 66);
  ui.txtKm = w.Text("txtKm", outside, Anchor::Bottom, {50, -30}, {70, 22}, "Km/h", 18, KitColors::kMuted);
  ui.interiorLow = outside;

  rl::GameObject* inside = w.Panel("interiorHi", root);
  w.Image("dashBack", inside, Anchor::Bottom, {0, -24}, {360, 64}, {0.02f, 0.02f, 0.03f, 0.85f}, "rounded");
  ui.txtSpeedPainel = w.Text("txtSpeedPainel", inside, Anchor::Bottom, {-80, -34}, {170, 44}, "000 Km/h", 34);
  ui.txtRPMPainel = w.Text("txtRPMPainel", inside, Anchor::Bottom, {90, -34}, {150, 44}, "0", 34, KitColors::kAccent);
  ui.interiorHi = inside;

  // ---- touch controls: steering arrows left, pedals right
  rl::GameObject* touch = w.Panel("touchControls", root);
  // The list holds the panel, not the four pedals, so switching its entries on or off takes all
  // the touch controls along with the reset button.
  ui.drivingControls.push_back(touch);
  // Left and right share the steering axis with -1 and 1. The first arrow ends at 36 + 140 = 176
  // and the second starts at 196, a gap of 20 between thumbs' targets.
  Pedal(w, "leftButton", touch, Anchor::BottomLeft, {36, -36}, {140, 140}, "arrow_left", KitColors::kText, player, true,
        -1);
  Pedal(w, "rightButton", touch, Anchor::BottomLeft, {196, -36}, {140, 140}, "arrow_right", KitColors::kText, player,
        true, 1);
  Pedal(w, "gasButton", touch, Anchor::BottomRight, {-36, -36}, {150, 150}, "pedal_gas", {0.35f, 0.9f, 0.4f, 1}, player,
        false, 1);
  // Same axis as the gas pedal with the opposite value. Its offset of 206 leaves the same gap of
  // 20 beside the gas pedal, which ends at 36 + 150 = 186.
  Pedal(w, "brakeButton", touch, Anchor::BottomRight, {-206, -36}, {128, 128}, "pedal_brake", {1, 0.3f, 0.25f, 1},
        player, false, -1);

  // ---- results, shown at the finish
  rl::GameObject* board = w.Panel("finalMenu", root, false);
  w.Image("finalShade", board, Anchor::Center, {0, 0}, {1280, 720}, {0, 0, 0, 0.35f})->SetStretch(true);
  w.Image("finalBack", board, Anchor::Center, {0, -10}, {760, 470}, {0.03f, 0.04f, 0.06f, 0.9f}, "rounded");
  w.Image("finalStripe", board, Anchor::Center, {0, -232}, {760, 8}, KitColors::kRed);
  ui.txtFinal =
      w.Text("txtFinal", board, Anchor::Center, {0, -190}, {700, 60}, "You finished 4th.", 50, KitColors::kAccent);
  // The title must start empty: RaceClassification::Update takes an empty title at the finish as
  // the sign that the board has not been filled yet.
  results.resultsTitle = w.Text("resultsTitle", board, Anchor::Center, {0, -140}, {700, 30}, "", 24, KitColors::kMuted);
  // Four rows to match the fixed size of resultRows; more would write past the array.
  for (int i = 0; i < 4; ++i) {
    // Row centres are -88, -32, 24 and 80, and a height of 48 leaves 8 between rows. The last ends
    // at 104, clear of the buttons, which start at 140. Odd and even rows differ in alpha to keep
    // the lines apart.
    w.Image("resultBack" + std::to_string(i + 1), board, Anchor::Center, {0, -88.f + 56.f * float(i)}, {700, 48},
            {1, 1, 1, i % 2 ? 0.04f : 0.08f}, "rounded");
    rl::Label* row = w.Text("resultRow" + std::to_string(i + 1), board, Anchor::Center, {0, -88.f + 56.f * float(i)},
                            {680, 40}, "", 26);
    row->SetAlignment(rl::TextAlignment::Left);
    results.resultRows[size_t(i)] = row;
  }
  // Both buttons work through the operation names MainMenu registers in Awake, so the scene needs
  // that controller for them to do anything.
  w.Button("restartButton", board, Anchor::Center, {-130, 170}, {220, 60}, "RESTART", "SceneLoad");
  w.Button("garageButton", board, Anchor::Center, {130, 170}, {220, 60}, "GARAGE", "Garage",
           {0.75f, 0.12f, 0.1f, 0.95f});
  ui.finalMenu = board;
}

}  // namespace redline::racingkit
