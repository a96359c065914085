// screens_settings.cpp — the settings overlay: distance unit, graphics level and steering type
// buttons; the sensitivity, car view distance, camera shake and volume sliders; the privacy policy, web site,
// feedback, follow and exit buttons.
#include "garage/question_mark_button.h"
#include "garage/screens.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"

namespace redline::screens {

using rl::Anchor;

namespace {
// The box sits right of the back button and under the wallet bar.
constexpr float kBoxX = 120;

// A horizontal slider: a dark track, a filled part that shows the value and a round thumb;
// changing it runs `operation` on the controller.
rl::Slider* MakeSlider(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, rl::Vec2 offset, float width,
                       rl::GameObject* controller, const std::string& operation) {
  rl::Sprite* track = b.Box(name, parent, Anchor::Center, offset, {width, 18}, {0.2f, 0.22f, 0.28f, 1}, "rounded");
  rl::GameObject* o = track->gameObject();
  rl::Sprite* fill = b.Box(name + "Fill", o, Anchor::Center, {0, 0}, {width, 18}, Theme::kAccent, "rounded");
  fill->SetFillDirection(rl::FillDirection::Horizontal);
  rl::Sprite* thumb = b.Box(name + "Thumb", o, Anchor::Center, {0, 0}, {34, 34}, Theme::kText, "circle");
  auto* slider = o->AddComponent<rl::Slider>();
  slider->SetForeground(fill);
  slider->SetThumb(thumb->gameObject());
  slider->AddOnChange(controller, operation);
  return slider;
}
}  // namespace

void BuildSettings(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui) {
  rl::GameObject* settings = b.Panel("settingsParent", parent, /*active=*/false);
  AddFade(settings, 0.3f);
  ui.settingsParent = settings;
  b.Blocker("settingsShade", settings, {0, 0, 0, 0.35f});
  b.Box("settingsBox", settings, Anchor::Center, {kBoxX, 30}, {920, 600}, Theme::kPanel, "rounded");
  b.Text("settingsTitle", settings, Anchor::Center, {kBoxX, -232}, {600, 56}, "SETTINGS", 42);
  // The shade covers the garage's back button: the overlay closes from its own corner too.
  IconButton(b, "settingsCloseButton", settings, Anchor::Center, {kBoxX + 420, -230}, {56, 56}, "cross", controller,
             "GoBack");

  struct Row {
    const char* caption;
    float y;
    const char* names[3];
    const char* labels[3];
    const char* ops[3];
    rl::Ref<rl::Button>* fields[3];
  };
  const Row rows[] = {
      {"UNITS",
       -160,
       {"kmButton", "mileButton", nullptr},
       {"KILOMETRES", "MILES", nullptr},
       {"UseKM", "UseMile", nullptr},
       {&ui.kmButton, &ui.mileButton, nullptr}},
      {"GRAPHICS",
       -88,
       {"lowGraphicsButton", "mediumGraphicsButton", "highGraphicsButton"},
       {"LOW", "MEDIUM", "HIGH"},
       {"LowGraphics", "MediumGraphics", "HighGraphics"},
       {&ui.lowGraphicsButton, &ui.mediumGraphicsButton, &ui.highGraphicsButton}},
      {"STEERING",
       -16,
       {"arrowsControllerButton", "steeringControllerButton", "tiltControllerButton"},
       {"ARROWS", "WHEEL", "TILT"},
       {"ActivateArrowsController", "ActivateSteeringController", "ActivateTiltController"},
       {&ui.arrowsControllerButton, &ui.steeringControllerButton, &ui.tiltControllerButton}},
  };
  for (const Row& row : rows) {
    rl::Label* caption = b.Text(std::string(row.caption) + "Caption", settings, Anchor::Center, {-190, row.y},
                                {240, 40}, row.caption, 24, Theme::kMuted);
    caption->SetAlignment(rl::TextAlignment::Left);
    for (int i = 0; i < 3 && row.names[i]; ++i) {
      const float x = 50.f + 170.f * float(i);
      *row.fields[i] = b.Button(row.names[i], settings, Anchor::Center, {x, row.y}, {156, 56}, row.labels[i],
                                controller, row.ops[i]);
    }
  }

  struct SliderRow {
    const char* name;
    const char* caption;
    float y;
    const char* op;
    rl::Ref<rl::Slider>* field;
  };
  const SliderRow sliders[] = {
      {"sensitivitySlider", "SENSITIVITY", 50, "SetSensitivity", &ui.sensitivitySlider},
      {"cameraViewDistanceSlider", "CAMERA DISTANCE", 102, "SetCameraViewDistance", &ui.cameraViewDistanceSlider},
      {"cameraShakeSlider", "CAMERA SHAKE", 154, "SetCameraShake", &ui.cameraShakeSlider},
      {"audioVolumeSlider", "VOLUME", 206, "SetAudioVolume", &ui.audioVolumeSlider},
  };
  for (const SliderRow& row : sliders) {
    rl::Label* caption = b.Text(std::string(row.name) + "Caption", settings, Anchor::Center, {-190, row.y}, {240, 40},
                                row.caption, 22, Theme::kMuted);
    caption->SetAlignment(rl::TextAlignment::Left);
    if (row.field == &ui.sensitivitySlider) ui.sensitivityCaption = caption;
    *row.field = MakeSlider(b, row.name, settings, {220, row.y}, 480, controller, row.op);
  }
  // What the less obvious sliders do (the panel they open is made with the prompts).
  const struct {
    const char* name;
    float y;
    const char* text;
  } questions[] = {
      {"sensitivityQuestion", 50, "How strongly the chosen steering answers: arrows, the wheel or tilting."},
      {"cameraViewDistanceQuestion", 102, "How far behind the car the camera follows on the map."},
      {"cameraShakeQuestion", 154, "How hard the view shakes when the car hits something."},
  };
  for (const auto& q : questions) {
    rl::Button* mark = b.Button(q.name, settings, Anchor::Center, {-60, q.y}, {40, 40}, "?", nullptr, "");
    auto* question = mark->gameObject()->AddComponent<QuestionMarkButton>();
    question->explanation = q.text;
    mark->AddOnClick(mark->gameObject(), "OnClick");
  }

  // Rewarded videos on or off, and the consent answer, which the player may change: either side
  // of the title.
  ui.rewardedVideosButton = b.Button("rewardedVideosButton", settings, Anchor::Center, {-230, -232}, {190, 48},
                                     "VIDEOS: ON", controller, "ToggleRewardedVideos");
  if (rl::GameObject* c = ui.rewardedVideosButton->gameObject()->FindChild("rewardedVideosButtonCaption"))
    ui.rewardedVideosLabel = c->GetComponent<rl::Label>();
  b.Button("consentSettingsButton", settings, Anchor::Center, {340, -232}, {190, 48}, "AD CONSENT", controller,
           "ActivateGDPR");

  // The game's pages, the prompts that lead to them, and the way out of the game.
  struct Link {
    const char* name;
    const char* caption;
    const char* op;
  };
  const Link links[] = {{"privacyPolicyButton", "PRIVACY", "OpenPrivacyPolicy"},
                        {"websiteButton", "WEBSITE", "OpenWebsite"},
                        {"feedbackButton", "FEEDBACK", "AskForEnying"},
                        {"followPromptButton", "FOLLOW US", "AskForFollowing"},
                        {"exitGameButton", "EXIT GAME", "ExitGameButton"}};
  for (int i = 0; i < 5; ++i)
    b.Button(links[i].name, settings, Anchor::Center, {-240.f + 180.f * float(i), 272}, {166, 56}, links[i].caption,
             controller, links[i].op);
}

}  // namespace redline::screens
