/*
 * Runs the game one Frame at a time over two scenes: the active one, which a load replaces, and
 * the persistent one, whose objects outlive it. Work that could disturb a running walk is queued
 * and drained at a fixed point of the frame: starts at the front, destroys and a scene load after
 * the tweens. The destroy and start queues hold weak references, so an entry whose target is gone
 * reads as null and is skipped. Flags on the component record which callbacks have run, so several
 * paths may reach it without repeating one.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/log.h"
#include "platform/engine/templates.h"

namespace rl {
namespace {
Engine* g_engine = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

Engine::Engine(std::filesystem::path contentRoot) : resources_(std::move(contentRoot)), sequences_(time_) {
  if (g_engine) {
    LogError("a second Engine was created while one exists; the newest one is current");
  }
  g_engine = this;
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
  RegisterTemplateLoader(resources_);
}

Engine::~Engine() {
  // Tear down the scenes with this engine still current, so OnDestroy can reach it.
  if (active_) UnloadActiveScene();
  if (persistent_) {
    for (auto& root : persistent_->roots_) DestroyTree(root.get());
    persistent_.reset();
  }
  // An older engine that dies after a newer one was created leaves the newer one current.
  if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) {
    LogError("Engine::Get() called with no engine running");
    std::abort();
  }
  return *g_engine;
}

Engine* Engine::Current() { return g_engine; }

void Engine::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void Engine::LoadScene(std::string name) {
  if (!HasScene(name)) {
    LogError("LoadScene: no scene named \"" + name + "\"");
    return;
  }
  // A second request in the same frame overwrites the first, so the last valid name wins.
  pendingLoad_ = std::move(name);
}

void Engine::LoadSceneNow(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    LogError("LoadScene: no scene named \"" + name + "\"");
    return;
  }
  if (active_) UnloadActiveScene();
  active_ = std::make_unique<Scene>(*this, name);
  LogInfo("scene " + name + " loaded");
  // As in a loaded scene file, every object exists before the first Awake runs; Awake then
  // goes through the components in creation order.
  ++constructionDepth_;
  it->second(*active_);
  --constructionDepth_;
  // Indexed, with the size read again each round, because an Awake may add components to this list
  // while it is walked.
  for (size_t i = 0; i < active_->components_.size(); ++i) {
    Component* c = active_->components_[i];
    if (c && !c->awoken_ && c->gameObject_->activeInHierarchy_) Awaken(c);
  }
}

void Engine::UnloadActiveScene() {
  // OnDisable and OnDestroy for everything in the scene, then the objects go.
  for (auto& root : active_->roots_) DestroyTree(root.get());
  // Drops queued starts for this scene and for components already gone; those of persistent
  // objects stay queued. It has to run before active_ is reset, while the scene pointers can still
  // be compared.
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [&](const Ref<Component>& r) {
                                       Component* c = r.get();
                                       return !c || c->gameObject()->scene() == active_.get();
                                     }),
                      pendingStart_.end());
  active_.reset();
}

void Engine::DontDestroyOnLoad(GameObject* root) {
  if (!root || root->parent()) {
    LogError("DontDestroyOnLoad needs a root object");
    return;
  }
  Scene* from = root->scene();
  if (!from || from == persistent_.get()) return;
  // The root's controllers go along (moving the tree untracks them from the old scene).
  std::vector<Component*> controllers;
  for (auto& c : root->components_)
    if (std::find(from->controllers_.begin(), from->controllers_.end(), c.get()) != from->controllers_.end())
      controllers.push_back(c.get());
  auto owned = from->TakeRoot(root);
  persistent_->AddRoot(std::move(owned));
  root->SetSceneRecursive(persistent_.get());
  for (Component* c : controllers) {
    auto it = std::find(from->controllers_.begin(), from->controllers_.end(), c);
    if (it != from->controllers_.end()) from->controllers_.erase(it);
    persistent_->RegisterController(c);
  }
}

GameObject* Engine::Find(std::string_view name) const {
  // The active scene goes first, so a name present in both scenes resolves to the active one.
  if (active_)
    if (auto* o = active_->Find(name)) return o;
  return persistent_->Find(name);
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out = active_ ? active_->FindObjectsWithTag(tag) : std::vector<GameObject*>{};
  auto more = persistent_->FindObjectsWithTag(tag);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

bool Engine::Invoke(std::string_view operation) {
  if (active_ && active_->Invoke(operation)) return true;
  if (persistent_->Invoke(operation)) return true;
  LogWarning("no operation named \"" + std::string(operation) + "\" in scene " +
             (active_ ? active_->name() : std::string("(none)")));
  return false;
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  // Only the object is marked here. Its components get their own mark, and their callbacks, when
  // DestroyTree reaches them.
  object->destroyed_ = true;
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // ForEachLive skips the component from here on, though OnDisable and OnDestroy wait for
  // FlushDestroys.
  component->destroyed_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object) return;
  // Callbacks run while the object is still linked to its parent and scene; only then is it taken
  // out of the list that owns it. An object with neither parent nor scene gets its callbacks but
  // is not freed here.
  DestroyTree(object);
  if (GameObject* p = object->parent_) {
    auto& s = p->children_;
    s.erase(std::remove_if(s.begin(), s.end(), [&](auto& u) { return u.get() == object; }), s.end());
  } else if (object->scene_) {
    auto owned = object->scene_->TakeRoot(object);
  }
}

void Engine::DestroyTree(GameObject* obj) {
  obj->destroyed_ = true;
  // Children go before the object's own components, so a parent's OnDestroy runs after those of
  // its whole subtree.
  for (auto& ch : obj->children_) DestroyTree(ch.get());
  for (auto& c : obj->components_) {
    Component* comp = c.get();
    sequences_.StopAll(comp);
    if (comp->enabledCalled_) {
      // This flag and destroyedCalled_ change before their callbacks, so a second pass over the
      // same tree repeats neither.
      comp->enabledCalled_ = false;
      comp->OnDisable();
    }
    if (comp->awoken_ && !comp->destroyedCalled_) {
      comp->destroyedCalled_ = true;
      comp->OnDestroy();
    }
    comp->destroyed_ = true;
    if (obj->scene_) obj->scene_->Untrack(comp);
  }
}

void Engine::Awaken(Component* c) {
  if (c->destroyed_ || !c->gameObject_ || !c->gameObject_->scene_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed the component or deactivated its object; OnEnable must not follow
    // then. The first activity check is the caller's job, as in LoadSceneNow and EndConstruction.
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
    if (!c->started_) pendingStart_.emplace_back(c);
  }
}

void Engine::EndConstruction(GameObject* root) {
  // The decrement comes first and so happens on every call, even with a null root. With templates
  // nested two deep, the inner call goes from 2 to 1 and returns, and the outer one reaches 0 and
  // wakes its tree. A root outside any scene stays asleep.
  if (--constructionDepth_ > 0 || !root || !root->scene_) return;
  // Awake the finished tree, parents before children, components in order.
  std::vector<GameObject*> stack{root};
  std::vector<GameObject*> order;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    // Pushed in reverse so the first child is popped first: A with children B and C gives A, B,
    // B's subtree, then C.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (GameObject* o : order)
    if (o->activeInHierarchy_)
      for (size_t i = 0; i < o->components_.size(); ++i) Awaken(o->components_[i].get());
}

int Engine::AddSystem(FramePhase phase, std::function<void(float)> system) {
  systems_.push_back({nextSystemId_, phase, std::make_shared<std::function<void(float)>>(std::move(system))});
  return nextSystemId_++;
}

void Engine::RemoveSystem(int id) {
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](auto& s) { return s.id == id; }), systems_.end());
}

void Engine::RunSystems(FramePhase phase, float dt) {
  // Copying the list also copies the shared function pointers, so a system that removes itself
  // while running keeps its function alive until it returns. A system added during the walk is not
  // in the copy and waits for the next one.
  const std::vector<System> snapshot = systems_;
  for (const System& s : snapshot) {
    if (s.phase != phase) continue;
    // Looked up in the current list, so a system removed by an earlier one in this walk no longer
    // runs.
    const bool stillThere =
        std::any_of(systems_.begin(), systems_.end(), [&](const System& x) { return x.id == s.id; });
    if (stillThere) (*s.fn)(dt);
  }
}

template <class F>
void Engine::ForEachLive(F&& f) {
  for (Scene* scene : {persistent_.get(), active_.get()}) {
    if (!scene) continue;
    // The count is fixed at the start, so components added during the walk wait for the next one;
    // the second bound in the loop covers a list that shrinks meanwhile.
    const size_t n = scene->components_.size();
    for (size_t i = 0; i < n && i < scene->components_.size(); ++i) {
      Component* c = scene->components_[i];
      if (c && c->started_ && c->enabledCalled_ && !c->destroyed_) f(c);
    }
  }
}

void Engine::RunStarts() {
  // Starts may enable more components; those start in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    // A component toggled off and on before its Start is queued twice, and started_ stops the
    // second entry. One that is disabled now is dropped here and queued again when it is next
    // enabled.
    if (!c || c->started_ || c->destroyed_ || !c->enabledCalled_) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void Engine::RunPhysicsSteps() {
  if (time_.timeScale <= 0) return;
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  const float dt = time_.fixedDeltaTime;
  // At time scale 1, with frames of 1/60 s and steps of 0.02 s, the first frame runs no step and
  // the next five run one each. The small tolerance accepts a sum that rounding left just short of
  // a step.
  while (fixedAccumulator_ + 1e-9 >= dt && steps < kMaxPhysicsStepsPerFrame) {
    fixedAccumulator_ -= dt;
    ++steps;
    time_.inFixedStep = true;
    // Code that reads deltaTime during a step sees the step's length; the frame's own value is put
    // back for Update.
    const float frameDelta = time_.deltaTime;
    time_.deltaTime = dt;
    ForEachLive([](Component* c) { c->FixedUpdate(); });
    RunSystems(FramePhase::PhysicsStep, dt);
    time_.deltaTime = frameDelta;
    time_.inFixedStep = false;
  }
  // Drops the backlog after a long frame so physics does not chase it for many frames: with 0.3 s
  // built up and 0.02 s steps, eight steps use 0.16 s and the remaining 0.14 s is cut to 0.02 s.
  if (steps == kMaxPhysicsStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, double(dt));
}

void Engine::Frame(float realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  ++time_.frameCount;
  time_.unscaledDeltaTime = realSeconds;
  time_.realtimeSinceStartup += realSeconds;
  // The cap applies to real time before scaling, so at time scale 2 game time can advance by twice
  // maximumDeltaTime. A negative scale counts as 0.
  time_.deltaTime = std::min(realSeconds, time_.maximumDeltaTime) * std::max(0.f, time_.timeScale);
  time_.time += time_.deltaTime;

  RunStarts();
  RunPhysicsSteps();
  ForEachLive([](Component* c) { c->Update(); });
  sequences_.Tick();
  ForEachLive([](Component* c) { c->LateUpdate(); });
  RunSystems(FramePhase::Tweens, time_.deltaTime);
  FlushDestroys();
  if (!pendingLoad_.empty()) {
    // Emptied before the load, so a LoadScene called from the new scene's Awake is kept for the
    // next frame.
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    LoadSceneNow(name);
  }
  RunSystems(FramePhase::Render, time_.unscaledDeltaTime);
  RunSystems(FramePhase::Overlay, time_.unscaledDeltaTime);
}

void Engine::FlushDestroys() {
  // Destroying may queue more destroys (OnDestroy handlers); loop until quiet.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    // Moved out first, so a handler that destroys something else appends to a fresh list and does
    // not disturb this loop; the outer loop then picks it up.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      GameObject* o = c->gameObject_;
      sequences_.StopAll(c);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_ && !c->destroyedCalled_) {
        c->destroyedCalled_ = true;
        c->OnDestroy();
      }
      if (o->scene_) o->scene_->Untrack(c);
      // This list owns the component, so the erase frees it; c must not be used afterwards.
      auto& v = o->components_;
      v.erase(std::remove_if(v.begin(), v.end(), [&](auto& u) { return u.get() == c; }), v.end());
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objs) {
      GameObject* o = ref.get();
      if (!o) continue;  // already gone with a destroyed ancestor
      DestroyImmediate(o);
    }
  }
  // Compaction waits until the callbacks are done and no ForEachLive walk is running, since those
  // walks go by index.
  for (Scene* s : {persistent_.get(), active_.get()})
    if (s) s->CompactComponents();
}

}  // namespace rl
