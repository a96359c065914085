// game.h — the assembled game: the save store, the engine with every subsystem registered,
// the scenes, and the loops that drive it (headless with a script, or in the window).
#pragma once
#include <filesystem>
#include <array>
#include <memory>
#include <string>

#include "app/save_notice.h"
#include "platform/engine/object.h"
#include "scenario/scenario_runner.h"

namespace rl {
class Engine;
class Scene;
class KeyValueStore;
class FolderLock;
class Window;
class IRenderer;
class UiRenderer;
class InputRouter;
class ActionMap;
class MenuNavigator;
}  // namespace rl

namespace redline {

class SteeringWheel;

struct GameOptions {
  bool headless = false;
  std::filesystem::path dataDir;     // where save.db lives; empty: $XDG_DATA_HOME/redline
  std::filesystem::path contentDir;  // empty: found as usual
  std::string script;                // scenario script to run
  std::string firstScene = "MainGarage";
  bool timing = false;     // measure where each frame's time goes; report it at exit
  double soakSeconds = 0;  // > 0: random play for this long (see Game::RunSoak)
  unsigned soakSeed = 1;
  bool uncapped = false;  // no vsync and no frame cap: as fast as the machine draws (benchmarks)
  bool gles = false;      // draw on an OpenGL ES 3.0 context (as phones do) rather than desktop GL
};

class Game {
 public:
  explicit Game(GameOptions options);
  ~Game();

  // Finds the content, locks the data folder, opens the store, the engine, and (unless
  // headless) the window, and loads the first scene; false with a message on stderr. Nothing
  // is written before the content is found and the folder is this game's alone. A store that
  // cannot save keeps the game running, with a notice. Without a display the game falls back
  // to headless.
  bool Init();
  // Runs the script; returns the process exit code (0 when every line held and every change
  // was saved).
  int RunScript();
  // Runs at real time until the window closes or SIGINT/SIGTERM; returns the exit code.
  int Run();
  // Random play for `seconds` of real time (see game_soak.cpp), printing resident memory as it
  // goes and a summary at the end; returns the exit code.
  int RunSoak(double seconds, unsigned seed);
  // One frame of `seconds` real time: events, the engine, drawing, presenting.
  void Frame(float seconds);
  // Keyboard and gamepad actions into the car's inputs.
  void ApplyDesktopActions();
  // Hands the on-screen steering wheel the position of the pointer holding it.
  void FeedSteeringWheel();
  // Arrow keys, d-pad and stick move between a menu's buttons; Enter and A press them.
  void NavigateMenus();
  // Whether the garage is the open scene.
  bool InGarage() const;
  // Whether the circuit race is open and its results board shows.
  bool RaceFinished() const;
  bool windowed() const { return window_ != nullptr; }

  rl::Engine& engine() { return *engine_; }
  rl::KeyValueStore& store() { return *store_; }
  // Keyboard and gamepad actions (after Init, headless too).
  rl::ActionMap& actions() { return *actions_; }

  // The save folder when none is given: $XDG_DATA_HOME/redline or ~/.local/share/redline.
  static std::filesystem::path DefaultDataDir();
  // What scripts can read of and do to the running game (car readings, input, teleport).
  static ScenarioHooks ScriptHooks();
  // The same, stepping and drawing through this game (the window when there is one), with
  // keys and controller input through its actions, and screenshots.
  ScenarioHooks HooksForThisGame();
  // Registers component types and scenes with an engine (used by tests too).
  static void RegisterAll(rl::Engine& engine);

 private:
  GameOptions options_;
  std::unique_ptr<rl::FolderLock> lock_;
  std::unique_ptr<rl::KeyValueStore> store_;
  SaveNotice saveNotice_;
  std::unique_ptr<rl::Engine> engine_;
  std::unique_ptr<rl::Window> window_;
  std::unique_ptr<rl::IRenderer> renderer_;
  std::unique_ptr<rl::UiRenderer> ui_;
  std::unique_ptr<rl::InputRouter> router_;
  rl::Ref<SteeringWheel> steeringWheel_;
  std::unique_ptr<rl::ActionMap> actions_;
  // Menus by arrow keys, d-pad and stick, Enter and A (the garage; a map while it stands still).
  std::unique_ptr<rl::MenuNavigator> navigator_;
  // A menu direction held down repeats: which one, and when it next moves (real seconds).
  int heldMenuMove_ = 0;
  double nextMenuRepeat_ = 0;
  // Wall-clock lengths of the last frames, for the fps reading.
  std::array<double, 60> frameSeconds_{};
  size_t frameIndex_ = 0;
  double lastFrameEnd_ = 0;
  // The heap's freed pages go back to the system after a scene change, once the old scene's
  // GPU copies have been let go too (the renderers free them a second or so later), and every
  // few seconds, for what screens and effects allocate in passing.
  const rl::Scene* lastScene_ = nullptr;
  int framesToMemoryReturn_ = -1;
  double nextMemoryReturn_ = 0;  // steady-clock seconds
  struct MemoryReturns {
    int count = 0;
    double totalMs = 0, maxMs = 0;
  } memoryReturns_;
  void ReturnFreeMemory();

  // With --timing: milliseconds summed over the frames measured.
  struct Timing {
    int frames = 0;
    double drawCalls = 0, triangles = 0, decals = 0, flares = 0, particles = 0, uiRedrawn = 0, uiLaidOver = 0;
    int stillPictures = 0;  // frames that showed the last 3D picture again
    double frame = 0, shadow = 0, opaque = 0, seeThrough = 0, effects = 0, ui = 0, present = 0;
    double renderEnd = 0, uiEnd = 0;  // this frame's stamps (ms of the steady clock)
  } timing_;
  static constexpr int kTimingWarmUpFrames = 60;
  int timingWarmUp_ = 0;  // frames of a newly opened scene left before timing counts
  void StartTiming();
  static void InstallStopSignals();
  static bool StopRequested();
  void ReportTiming() const;
};

}  // namespace redline
