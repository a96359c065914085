// tween_system.cpp — the per-engine tween tick and its membership list.
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"

namespace rl {
namespace {

// Which engine each live system belongs to. Entries whose system died with its engine are
// dropped on the next look-up, so a new engine at a reused address is never matched with a
// dead system.
struct Registration {
  const Engine* engine;
  std::weak_ptr<TweenSystem> system;
};
std::vector<Registration>& Registrations() {
  static std::vector<Registration> list;
  return list;
}

void DropDead() {
  auto& list = Registrations();
  list.erase(std::remove_if(list.begin(), list.end(), [](const Registration& r) { return r.system.expired(); }),
             list.end());
}

}  // namespace

TweenSystem::Member::~Member() { LeaveTweenSystem(); }

void TweenSystem::Member::JoinTweenSystem(Engine& engine) {
  TweenSystem& system = TweenSystem::Of(engine);
  if (auto current = system_.lock(); current && current.get() != &system) current->Leave(this);
  system.Join(this);
  system_ = system.weak_from_this();
}

void TweenSystem::Member::LeaveTweenSystem() {
  if (auto system = system_.lock()) system->Leave(this);
  system_.reset();
}

TweenSystem& TweenSystem::Of(Engine& engine) {
  if (TweenSystem* existing = Find(engine)) return *existing;
  auto system = std::make_shared<TweenSystem>();
  Registrations().push_back({&engine, system});
  Engine* owner = &engine;
  engine.AddSystem(FramePhase::Tweens, [system, owner](float gameSeconds) {
    // Hold our own reference: a tween's callback may add systems to the engine, which can
    // move this very function object while it runs.
    std::shared_ptr<TweenSystem> self = system;
    const float realSeconds = owner->time().unscaledDeltaTime;
    self->Tick(gameSeconds, realSeconds);
  });
  return *system;
}

TweenSystem* TweenSystem::Find(const Engine& engine) {
  DropDead();
  for (auto& r : Registrations())
    if (r.engine == &engine)
      if (auto s = r.system.lock()) return s.get();
  return nullptr;
}

void TweenSystem::Join(Member* member) {
  if (!member || Contains(member)) return;
  if (!ticking_) Compact();
  members_.push_back(member);
}

void TweenSystem::Leave(Member* member) {
  auto it = std::find(members_.begin(), members_.end(), member);
  if (it == members_.end()) return;
  if (ticking_) {
    *it = nullptr;
  } else {
    members_.erase(it);
  }
}

bool TweenSystem::Contains(const Member* member) const {
  return member && std::find(members_.begin(), members_.end(), member) != members_.end();
}

size_t TweenSystem::memberCount() const {
  return size_t(std::count_if(members_.begin(), members_.end(), [](const Member* m) { return m != nullptr; }));
}

void TweenSystem::Tick(float gameSeconds, float realSeconds) {
  // A tick inside a tick (a callback stepping the engine) would walk a list being changed.
  if (ticking_) return;
  ticking_ = true;
  const size_t count = members_.size();
  for (size_t i = 0; i < count; ++i)
    if (Member* m = members_[i]) m->TweenTick(gameSeconds, realSeconds);
  ticking_ = false;
  Compact();
}

void TweenSystem::Compact() { members_.erase(std::remove(members_.begin(), members_.end(), nullptr), members_.end()); }

}  // namespace rl
