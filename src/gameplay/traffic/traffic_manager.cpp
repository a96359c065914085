/*
 * Turns the road graph into directed lanes and answers the questions traffic asks of them: where a
 * point lies, which lane follows, where a car can be put. Load fills the graph, Awake builds the
 * lanes from it once, and cars and spawner then refer to lanes by their index in lanes_. PickNext
 * and PickSpawn draw from the same random_, so the order of calls affects what each one gets.
 */
#include "gameplay/traffic/traffic_manager.h"

#include <nlohmann/json.hpp>

#include "gameplay/traffic/traffic_car.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/templates.h"

namespace redline {

void TrafficManager::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Float("laneOffset", laneOffset);
  f.Float("junctionRadius", junctionRadius);
  nodes.clear();
  roads.clear();
  cars.clear();
  f.List("nodes", nodes);
  if (const nlohmann::json* list = f.Find("roads"); list && list->is_array())
    for (const auto& r : *list) {
      // Nodes are read first so that both numbers can be checked here, as BuildLanes indexes with
      // them unchecked. With three nodes [0, 3] is refused, as is a negative number. One bad pair
      // drops all roads and leaves `cars` empty.
      if (!r.is_array() || r.size() != 2 || !r[0].is_number_unsigned() || !r[1].is_number_unsigned() ||
          r[0].get<size_t>() >= nodes.size() || r[1].get<size_t>() >= nodes.size()) {
        roads.clear();
        return f.Error("roads", "expected [a, b] pairs of node numbers");
      }
      roads.emplace_back(r[0].get<int>(), r[1].get<int>());
    }
  f.List("cars", cars);
}

void TrafficManager::Awake() {
  carsParent_ = gameObject()->FindChild("TrafficCars");
  if (!carsParent_) carsParent_ = gameObject()->CreateChild("TrafficCars");
  BuildLanes();
}

void TrafficManager::BuildLanes() {
  lanes_.clear();
  for (const auto& [a, b] : roads)
    for (int way = 0; way < 2; ++way) {
      Lane lane;
      lane.from = way ? b : a;
      lane.to = way ? a : b;
      // A node's y is the world's z. For nodes (0, 0) and (0, 100) with the default offset and
      // radius, one lane runs from (2.5, 0, 6) to (2.5, 0, 94), 88 m long, and the other comes
      // back at x = -2.5.
      const rl::Vec3 pa(nodes[lane.from].x, 0, nodes[lane.from].y), pb(nodes[lane.to].x, 0, nodes[lane.to].y);
      lane.direction = glm::normalize(pb - pa);
      const rl::Vec3 right(lane.direction.z, 0, -lane.direction.x);
      lane.start = pa + lane.direction * junctionRadius + right * laneOffset;
      lane.end = pb - lane.direction * junctionRadius + right * laneOffset;
      lane.length = glm::distance(lane.start, lane.end);
      lanes_.push_back(lane);
    }
  // A second pass, because `next` holds indices into lanes_ and the list must be complete first.
  for (size_t i = 0; i < lanes_.size(); ++i) {
    Lane& lane = lanes_[i];
    int uTurn = -1;
    for (size_t j = 0; j < lanes_.size(); ++j) {
      if (lanes_[j].from != lane.to) continue;
      if (lanes_[j].to == lane.from) {
        uTurn = static_cast<int>(j);
        continue;
      }
      lane.next.push_back(static_cast<int>(j));
    }
    if (lane.next.empty() && uTurn >= 0) lane.next.push_back(uTurn);
  }
}

// Does not clamp s: beyond the length the point runs on in a straight line, so callers keep s
// within the lane.
rl::Vec3 TrafficManager::LanePoint(int lane, float s) const {
  const Lane& l = lanes_[lane];
  return l.start + l.direction * s;
}

int TrafficManager::PickNext(int lane) {
  const auto& next = lanes_[lane].next;
  // Also keeps size() - 1 from wrapping around on an empty list.
  if (next.empty()) return lane;
  return next[std::uniform_int_distribution<size_t>(0, next.size() - 1)(random_)];
}

bool TrafficManager::PickSpawn(const rl::Vec3& around, float minDistance, float maxDistance, float clearance, int& lane,
                               float& s) {
  if (lanes_.empty()) return false;
  // Takes a fresh list and not CarsThisFrame, whose copy could lack cars spawned earlier in the
  // same frame.
  const std::vector<TrafficCar*> others = Cars();
  std::uniform_int_distribution<size_t> pickLane(0, lanes_.size() - 1);
  std::uniform_real_distribution<float> unit(0, 1);
  // Gives up after 64 random tries; `lane` and `s` are written only on success.
  for (int attempt = 0; attempt < 64; ++attempt) {
    const int l = static_cast<int>(pickLane(random_));
    const float along = unit(random_) * lanes_[l].length;
    const rl::Vec3 p = LanePoint(l, along);
    const float d = glm::distance(rl::Vec2(p.x, p.z), rl::Vec2(around.x, around.z));
    if (d < minDistance || d > maxDistance) continue;
    bool clear = true;
    for (TrafficCar* c : others)
      if (glm::distance(c->transform().position(), p) < clearance) {
        clear = false;
        break;
      }
    if (!clear) continue;
    lane = l;
    s = along;
    return true;
  }
  return false;
}

void TrafficManager::SetCarsActive(bool active) {
  if (rl::GameObject* p = carsParent_.get()) p->SetActive(active);
}

bool TrafficManager::carsActive() const {
  rl::GameObject* p = carsParent_.get();
  return p && p->activeInHierarchy();
}

std::vector<TrafficCar*> TrafficManager::Cars() const {
  std::vector<TrafficCar*> out;
  if (rl::GameObject* p = carsParent_.get())
    for (const auto& c : p->children())
      if (!c->destroyed() && c->activeSelf())
        if (auto* car = c->GetComponent<TrafficCar>()) out.push_back(car);
  return out;
}

// The reference is good for this frame only, since the first call in a later frame overwrites the
// vector.
const std::vector<TrafficCar*>& TrafficManager::CarsThisFrame() const {
  const int64_t frame = engine().time().frameCount;
  if (frame != carsFrame_) {
    carsThisFrame_ = Cars();
    carsFrame_ = frame;
  }
  return carsThisFrame_;
}

}  // namespace redline
