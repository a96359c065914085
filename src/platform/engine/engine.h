// engine.h — the engine's main loop: scenes, time, physics steps, sequences, destruction.
//
// One frame, in this order (Frame(realSeconds)):
//   1. clocks advance (game time by real time x time scale, at most maximumDeltaTime)
//   2. Start for components enabled since the last frame
//   3. physics steps at a fixed 50 Hz of game time (none while the time scale is 0): each runs
//      FixedUpdate on components, then the PhysicsStep systems, which report triggers and
//      collisions
//   4. Update
//   5. timed sequences resumed
//   6. LateUpdate
//   7. Tweens systems
//   8. deferred destroys
//   9. a pending scene load (single mode: the old scene's objects go, survivors stay)
// Render systems (the renderer: a null one headless) and then Overlay systems (the UI) run
// after that. Headless, the caller steps
// frames with a chosen frame time, so runs are fast and deterministic.
//
// The tree is guarded while it is walked: objects and components created during a phase
// join the next one; destroyed ones stay until step 8.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/sequence_runner.h"
#include "platform/engine/time.h"

namespace rl {

// Render draws the world; Overlay draws over it (the UI) in the same frame.
enum class FramePhase { PhysicsStep, Tweens, Render, Overlay };

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
 public:
  explicit Engine(std::filesystem::path contentRoot = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (one at a time); a programmer's mistake to ask with none.
  static Engine& Get();
  static Engine* Current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Resources& resources() { return resources_; }
  SequenceRunner& sequences() { return sequences_; }
  Screen& screen() { return screen_; }

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Loads at the end of the current frame. Unknown names are logged and ignored.
  void LoadScene(std::string name);
  // Loads at once (before the first frame, or from tools). The builder makes every object of
  // the scene first; Awake runs after it returns, in the order the components were created.
  void LoadSceneNow(const std::string& name);
  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  const std::string& pendingSceneLoad() const { return pendingLoad_; }
  // Keeps a root object (and its subtree) alive across scene loads.
  void DontDestroyOnLoad(GameObject* root);

  // Search the active scene, then the survivors.
  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  // Calls a controller operation by name; unknown names are logged and do nothing.
  bool Invoke(std::string_view operation);

  // Destruction is deferred to the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys at once; only for objects outside scenes (templates) or teardown.
  void DestroyImmediate(GameObject* object);

  // Systems hooked into the frame (physics worlds, tweens, renderers). Returns an id.
  int AddSystem(FramePhase phase, std::function<void(float dt)> system);
  void RemoveSystem(int id);

  void Frame(float realSeconds);
  void Frames(int count, float realSeconds = 1.f / 60.f) {
    for (int i = 0; i < count; ++i) Frame(realSeconds);
  }

  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // While a template is being built, new components wait for Awake until it is whole.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction(GameObject* root);
  bool constructing() const { return constructionDepth_ > 0; }

  // Lifecycle dispatch used by game objects and components.
  void Awaken(Component* c);
  void QueueStart(Component* c) { pendingStart_.emplace_back(c); }

 private:
  void RunStarts();
  void RunPhysicsSteps();
  template <class F>
  void ForEachLive(F&& f);
  void FlushDestroys();
  void DestroyTree(GameObject* obj);
  void UnloadActiveScene();

  Time time_;
  Screen screen_;
  Resources resources_;
  SequenceRunner sequences_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pendingLoad_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Ref<Component>> pendingStart_;  // weak: a component may go before its Start
  struct System {
    int id;
    FramePhase phase;
    std::shared_ptr<std::function<void(float)>> fn;
  };
  // Runs the systems of a phase; systems added or removed while they run take effect at once
  // for the walk without disturbing it.
  void RunSystems(FramePhase phase, float dt);
  std::vector<System> systems_;
  int nextSystemId_ = 1;
  double fixedAccumulator_ = 0;
  int targetFrameRate_ = 60;
  bool quitRequested_ = false;
  int constructionDepth_ = 0;
};

}  // namespace rl
