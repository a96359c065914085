// screens_prompts.cpp — the garage's prompts, each hidden until asked for and each with its own
// way out: the message box, the warning strip, the exit confirmation, the saved-progress strip,
// the review prompt (its five steps), the follow prompt, the explanation of a "?" button and the
// storage-permission panels.
#include "garage/ask_permission_button.h"
#include "garage/question_mark_button.h"
#include "garage/quit_game_button.h"
#include "garage/screens.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"

namespace redline::screens {

using rl::Anchor;

namespace {
// Prompts often open over another panel: their own box hides what is under it.
constexpr rl::Color kOpaquePanel{0.07f, 0.08f, 0.11f, 1};

// A step of a prompt: a pivot that slides up a little as it fades in.
rl::GameObject* Step(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, bool active) {
  // The active flag sets only which step of a prompt is showing at first. A prompt builds its
  // steps as siblings under one panel, so moving on means switching one pivot off and the next one
  // on.
  rl::GameObject* o = b.Panel(name, parent, active);
  AddFade(o, 0.3f);
  auto* slide = o->AddComponent<rl::TweenPosition>();
  // Positive y points down here, as the prompts' own titles (y -60) and buttons (y 70) show, so
  // the step starts 40 units low and rises to its place.
  slide->from = {0, 40, 0};
  slide->to = {0, 0, 0};
  slide->duration = 0.35f;
  slide->ease = rl::Ease::OutCubic;
  // Left disabled so that building the scene does not play the slide; it has to be enabled when
  // the step is shown.
  slide->SetEnabled(false);
  return o;
}
// A modal panel: the shade that takes every press behind it and a box.
rl::GameObject* Modal(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, rl::Vec2 size) {
  // The returned panel is the one object to switch on and off: shade, box and whatever the caller
  // adds are its children and follow it.
  rl::GameObject* o = b.Panel(name, parent, /*active=*/false);
  AddFade(o, 0.25f);
  // Later siblings draw over earlier ones, so the shade comes before the box, and callers add text
  // and buttons after this returns. Swapping these two lines would dim the box along with the
  // screen behind it.
  b.Blocker(name + "Shade", o, {0, 0, 0, 0.6f});
  b.Box(name + "Box", o, Anchor::Center, {0, 0}, size, kOpaquePanel, "rounded");
  return o;
}
// Returns nothing because these texts are fixed when built. A label whose text changes later is
// made with b.Text and kept, as messageLabel is.
void Title(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, float y, const std::string& text,
           float size = 34) {
  b.Text(name, parent, Anchor::Center, {0, y}, {660, 90}, text, size);
}
}  // namespace

// Each block builds one prompt and hangs it on parent, which is UIRoot and not the main menu, so a
// prompt does not depend on mainMenuParent being active. The call has a fixed place in
// BuildScreens: after the settings, whose "?" buttons are looked up below, and before the last
// faders, which must cover the prompts. Blocks further down draw over earlier ones, so reordering
// them changes which prompt wins when two are open.
void BuildPrompts(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui) {
  // The message box: OK fades it out, and the end of the fade hides it.
  {
    rl::GameObject* box = b.Panel("messageParent", parent, /*active=*/false);
    // This is the closing fade, from opaque to clear, and not an opening one; the pop on the pivot
    // belongs to the opening.
    auto* fade = box->AddComponent<rl::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = 0.25f;
    // Runs on unscaled time: with the game's time stopped, a scaled fade would not finish, and the
    // box and its shade would stay up and keep taking presses.
    fade->ignoreTimeScale = true;
    // Handlers are bound by name in a string, here and on the buttons, so renaming a controller
    // method means changing the string as well; the compiler does not notice a mismatch.
    fade->AddOnFinished(controller, "DisableMessage");
    fade->SetEnabled(false);
    b.Blocker("messageShade", box, {0, 0, 0, 0.5f});
    // Box, label and button share this pivot so that they pop as one, while the shade stays
    // outside it and keeps covering the whole screen.
    rl::GameObject* pivot = b.Panel("messagePivot", box);
    AddPop(pivot, 0.01f, 0.3f);
    b.Box("messageBox", pivot, Anchor::Center, {0, 0}, {720, 330}, kOpaquePanel, "rounded");
    ui.messageLabel = b.Text("messageLabel", pivot, Anchor::Center, {0, -40}, {660, 180}, "", 26);

    b.Button("messageOkButton", pivot, Anchor::Center, {0, 110}, {220, 66}, "OK", controller, "CloseMessage",
             Theme::kAccent);
    ui.messageParent = box;
    ui.messagePivot = pivot;
  }

  // The warning strip, top centre, closed by its cross.
  {
    // A bare box without a blocker, unlike the modal prompts: the screen around the strip can
    // still be used while the warning is up.
    rl::GameObject* strip =
        b.Box("mainWarningParent", parent, Anchor::Top, {0, 96}, {760, 70}, {0.45f, 0.12f, 0.1f, 0.95f}, "rounded")
            ->gameObject();
    AddPop(strip, 0.6f, 0.25f);
    // Shifted left to clear the cross. The strip reaches 380 either side of its centre; the label
    // spans -360 to 300 and the cross 320 to 368.
    ui.mainWarningLabel = b.Text("mainWarningLabel", strip, Anchor::Center, {-30, 0}, {660, 60}, "", 24);
    IconButton(b, "mainWarningCloseButton", strip, Anchor::Right, {-12, 0}, {48, 48}, "cross", controller,
               "CloseMainWarning", {0.3f, 0.08f, 0.07f, 1});
    strip->SetActive(false);
    ui.mainWarningParent = strip;
  }

  // The explanation a "?" button shows.
  {
    rl::GameObject* q = Modal(b, "questionParent", parent, {640, 260});
    rl::Label* text = b.Text("questionLabel", q, Anchor::Center, {0, -40}, {580, 120}, "", 26);
    b.Button("questionOkButton", q, Anchor::Center, {0, 75}, {220, 64}, "OK", controller, "CloseQuestion",
             Theme::kAccent);
    ui.questionParent = q;
    // The settings' "?" buttons (made before this panel) point here.
    for (const char* name : {"sensitivityQuestion", "cameraViewDistanceQuestion"})
      if (rl::GameObject* o = q->scene()->Find(name))
        if (auto* mark = o->GetComponent<QuestionMarkButton>()) {
          // The two marks are found by object name, and a name that is not found, or an object
          // without the component, is passed over silently. Renaming either button in the settings
          // would therefore leave it without a panel and give no error.
          mark->questionParent = q;
          mark->questionLabel = text;
        }
  }

  // Leaving the game.
  {
    rl::GameObject* exit = Modal(b, "exitGameConfirmation", parent, {600, 280});
    rl::GameObject* pivot = b.Panel("exitGamePivot", exit);
    AddPop(pivot);
    Title(b, "exitGameTitle", pivot, -60, "Leave the game?", 38);
    b.Button("exitGameYesButton", pivot, Anchor::Center, {-130, 70}, {220, 68}, "YES, LEAVE", controller, "ExitGame",
             Theme::kAccent);
    b.Button("exitGameNoButton", pivot, Anchor::Center, {130, 70}, {220, 68}, "STAY", controller, "ExitGameNo");
    ui.exitGameConfirmation = exit;
    ui.exitGamePivot = pivot;
  }

  // The new player's welcome: what the game is, that progress is kept, and where to start.
  {
    rl::GameObject* panel = Modal(b, "newCareerCreatedParent", parent, {760, 400});
    // The cross sits 40 units in from the corner of the box on both axes: half of 760 by 400 is
    // 380 by 200, which gives 340 and -160. The other modal prompts with a cross keep to the same
    // rule, so resizing a box means moving its cross. Cross and LET'S GO call different controller
    // methods, which should not be merged without checking both.
    IconButton(b, "newCareerCloseButton", panel, Anchor::Center, {340, -160}, {52, 52}, "cross", controller,
               "DisableCareerCreatedParent");
    Title(b, "newCareerTitle", panel, -120, "WELCOME TO REDLINE", 42);
    b.Text("newCareerText", panel, Anchor::Center, {0, -10}, {680, 130},
           "A new career has been made for you: a test car, a garage and a city to drive in. Drifts, jumps and "
           "challenges earn the cash for new cars.",
           26);
    b.Button("newCareerOkButton", panel, Anchor::Center, {0, 120}, {260, 68}, "LET'S GO", controller,
             "CloseCareerCreatedParent", Theme::kAccent);
    ui.newCareerCreatedParent = panel;
  }

  // The saved-progress strip.
  {
    rl::GameObject* saved =
        b.Box("careerWillBeSavedParent", parent, Anchor::Bottom, {0, -130}, {520, 56}, Theme::kPanel, "rounded")
            ->gameObject();
    auto* slide = saved->AddComponent<rl::TweenPosition>();
    // At y 80 the 56-high strip lies wholly below the screen, its top edge 24 under the bottom.
    // The end point repeats the position given to the box above, so change both together.
    slide->from = {0, 80, 0};
    slide->to = {0, -130, 0};
    slide->duration = 0.35f;
    slide->SetEnabled(false);
    b.Text("careerWillBeSavedText", saved, Anchor::Center, {0, 0}, {500, 40}, "Your progress will be saved.", 24);
    saved->SetActive(false);
  }

  // The review prompt: do you enjoy the game? Then a review request or a feedback thank-you,
  // then the follow request, then thanks. Every step can be closed.
  {
    rl::GameObject* ask = Modal(b, "askForEnyingParent", parent, {720, 380});
    // The cross is a child of the panel and not of a step, so it stays in place whichever of the
    // five steps is showing.
    IconButton(b, "enyingCloseButton", ask, Anchor::Center, {320, -150}, {52, 52}, "cross", controller,
               "DisableEnyingAsk");
    // Only this first step starts active; the other four are built hidden at the same spot and
    // would overlap it otherwise.
    rl::GameObject* q = Step(b, "askForEnyingPivot", ask, true);
    Title(b, "askForEnyingTitle", q, -70, "Are you enjoying Redline?", 38);
    b.Button("enyingYesButton", q, Anchor::Center, {-130, 80}, {220, 68}, "YES!", controller, "EnyingButton",
             Theme::kAccent);
    b.Button("enyingNoButton", q, Anchor::Center, {130, 80}, {220, 68}, "NOT REALLY", controller, "NotEnyingButton");
    rl::GameObject* no = Step(b, "notEnyingPivot", ask, false);
    Title(b, "notEnyingTitle", no, -60, "Sorry to hear that. Tell us what to make better on our web site.", 28);
    b.Button("notEnyingWebsiteButton", no, Anchor::Center, {-130, 80}, {220, 68}, "WEBSITE", controller, "OpenWebsite",
             Theme::kAccent);
    b.Button("notEnyingCloseButton", no, Anchor::Center, {130, 80}, {220, 68}, "CLOSE", controller, "DisableEnyingAsk");
    rl::GameObject* review = Step(b, "enyingPivot", ask, false);
    Title(b, "enyingTitle", review, -60, "Great! Would you leave us a review?", 32);
    b.Button("reviewButton", review, Anchor::Center, {-130, 80}, {220, 68}, "SURE", controller, "ReviewButton",
             Theme::kAccent);
    b.Button("noReviewButton", review, Anchor::Center, {130, 80}, {220, 68}, "NO, THANKS", controller,
             "NoReviewButton");
    rl::GameObject* follow = Step(b, "enyingFollowPivot", ask, false);
    Title(b, "enyingFollowTitle", follow, -70, "Follow us for new cars and maps:", 30);
    const char* networks[] = {"INSTAGRAM", "YOUTUBE", "FACEBOOK"};
    // The index sets three things at once: the caption, the handler (EnyingFollow0 to
    // EnyingFollow2) and the place. x comes to -220, 0 and 220, which leaves 20 between buttons
    // 200 wide. Reordering the networks also changes which handler a caption calls.
    for (int i = 0; i < 3; ++i)
      b.Button("enyingFollow" + std::to_string(i), follow, Anchor::Center, {-220.f + 220.f * float(i), 70}, {200, 64},
               networks[i], controller, "EnyingFollow" + std::to_string(i), Theme::kAccent);
    rl::GameObject* thanks = Step(b, "thanksForEnyingPivot", ask, false);
    Title(b, "thanksForEnyingTitle", thanks, -50, "Thank you!", 44);
    b.Button("thanksForEnyingClose", thanks, Anchor::Center, {0, 80}, {220, 68}, "CLOSE", controller,
             "DisableEnyingAsk");
    ui.askForEnyingParent = ask;
    ui.askForEnyingPivot = q;
    ui.notEnyingPivot = no;
    ui.enyingPivot = review;
    ui.enyingFollowPivot = follow;
    ui.thanksForEnyingPivot = thanks;
  }

  // The follow prompt: two networks, then thanks.
  {
    rl::GameObject* ask = Modal(b, "askForFollowingParent", parent, {680, 340});
    IconButton(b, "followCloseButton", ask, Anchor::Center, {300, -130}, {52, 52}, "cross", controller,
               "DisableFollowAsk");
    rl::GameObject* q = Step(b, "askForFollowingPivot", ask, true);
    Title(b, "askForFollowingTitle", q, -60, "Follow Redline for new cars and maps", 32);
    b.Button("follow0", q, Anchor::Center, {-130, 70}, {220, 66}, "INSTAGRAM", controller, "Follow0", Theme::kAccent);
    b.Button("follow1", q, Anchor::Center, {130, 70}, {220, 66}, "YOUTUBE", controller, "Follow1", Theme::kAccent);
    // A plain panel and not a Step, so this thank-you appears at once, with no fade or slide to
    // start.
    rl::GameObject* thanks = b.Panel("thanksForFollowingPivot", ask, /*active=*/false);
    Title(b, "thanksForFollowingTitle", thanks, -50, "Thanks for following!", 40);
    b.Button("thanksForFollowingClose", thanks, Anchor::Center, {0, 70}, {220, 66}, "CLOSE", controller,
             "DisableFollowAsk");
    ui.askForFollowingParent = ask;
    ui.askForFollowingPivot = q;
    ui.thanksForFollowingPivot = thanks;
  }

  // The storage permission: asked for only where the game's content cannot be read.
  {
    rl::GameObject* window = Modal(b, "permissionRequiredWindowParent", parent, {700, 340});
    rl::GameObject* askPanel = b.Panel("permissionAskParent", window);
    Title(b, "permissionAskText", askPanel, -60, "Redline needs to read its files to start.", 30);
    rl::Button* allow = b.Button("askPermissionButton", askPanel, Anchor::Center, {0, 70}, {260, 68}, "ALLOW", nullptr,
                                 "", Theme::kAccent);
    // The permission buttons get no controller: their clicks go to components on the buttons' own
    // objects, so they do not rely on methods of the garage manager.
    auto* apb = allow->gameObject()->AddComponent<AskPermissionButton>();
    allow->AddOnClick(allow->gameObject(), "OnClick");
    rl::GameObject* denied = b.Panel("permissionDeniedParent", window, /*active=*/false);
    Title(b, "permissionDeniedText", denied, -60, "Without it the game cannot load its cars and maps.", 28);
    rl::Button* again = b.Button("askPermissionAgainButton", denied, Anchor::Center, {-130, 70}, {220, 68}, "TRY AGAIN",
                                 nullptr, "", Theme::kAccent);
    // The receiver is the ALLOW button's object, not this one, so a single AskPermissionButton
    // handles the first request and the retry.
    again->AddOnClick(allow->gameObject(), "OnClick");
    rl::Button* quit =
        b.Button("permissionQuitButton", denied, Anchor::Center, {130, 70}, {220, 68}, "QUIT", nullptr, "");
    quit->gameObject()->AddComponent<QuitGameButton>();
    quit->AddOnClick(quit->gameObject(), "OnClick");
    // Hung on parent beside the window, so the thanks can show after the window has been hidden.
    rl::GameObject* thanks = b.Panel("thanksForPermissionParent", parent, /*active=*/false);
    b.Text("thanksForPermissionText", thanks, Anchor::Center, {0, 0}, {600, 60}, "Thank you! Starting again...", 32);
    ui.permissionRequiredWindowParent = window;
    ui.permissionAskParent = askPanel;
    ui.permissionDeniedParent = denied;
    ui.thanksForPermissionParent = thanks;
    // Made after the window and the thanks so that it covers both. It goes from 0 to 1 like
    // fadeClose, the reverse of the faders that open the scene.
    ui.restartSceneFirstFader = b.Fader("restartSceneFirstFader", parent, 0, 1, 0.4f);
    auto* check = window->AddComponent<CheckPermission>();
    check->PermissionRequiredParent = window;
    (void)apb;
  }
}

}  // namespace redline::screens
