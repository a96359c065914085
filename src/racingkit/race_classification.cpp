// race_classification.cpp — lap times, finishing order, the results board and the report.
#include "racingkit/race_classification.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/label.h"
#include "racingkit/track_manager.h"
#include "racingkit/ui_manager.h"

namespace redline::racingkit {

void RaceClassification::Awake() {
  gameObject()->scene()->RegisterController(this);
  ExposeAll(this, {{"PrintRaceReport", [](RaceClassification& r) { std::cout << r.Report() << std::flush; }}});
}

std::string RaceClassification::FormatTime(double seconds) {
  // Negative values stand for "no time yet", such as the -1 of a car still racing.
  if (seconds < 0) return "-";
  const int minutes = int(seconds / 60);
  char buf[32];
  // 62.35 s gives 1 minute and 2.35 s, padded to five characters: "1:02.35".
  std::snprintf(buf, sizeof buf, "%d:%05.2f", minutes, seconds - 60.0 * minutes);
  return buf;
}

void RaceClassification::Update() {
  UiManager* r = race.get();
  if (!r) return;
  const size_t n = r->carControl.size();
  if (!started_) {
    if (!r->running) return;
    started_ = true;
    // The per-car arrays are sized once, on the first running frame, and indexed by car from then
    // on, so the car list must not grow during a race.
    entries_.assign(n, {});
    lastLapStart_.assign(n, r->startTime());
    // The count starts at 1 because a tracker's first lap is lap 1; the first lap time is stored
    // when CurrentLap reaches 2.
    lapsSeen_.assign(n, 1);
    for (size_t i = 0; i < n; ++i) entries_[i].name = i < names.size() ? names[i] : "CAR " + std::to_string(i + 1);
  }
  const double now = engine().time().time;
  bool changed = false;
  for (size_t i = 0; i < n; ++i) {
    const TrackManager* t = r->carControl[i].get();
    if (!t) continue;
    Entry& e = entries_[i];
    // A count that jumps by two in one frame gives one lap with the whole time and one of 0 s.
    // Once the car has finished, further laps are ignored.
    while (lapsSeen_[i] < t->CurrentLap() && e.finishOrder == 0) {
      e.laps.push_back(now - lastLapStart_[i]);
      lastLapStart_[i] = now;
      ++lapsSeen_[i];
      changed = true;
      // With three laps to do, this is met when the tracker reaches lap 4. Cars finishing in the
      // same frame are ranked by car index.
      if (int(e.laps.size()) >= r->totalLaps) {
        e.finishTime = now - r->startTime();
        e.finishOrder = ++finishedCount_;
      }
    }
  }
  // The second condition fills the board once at the finish even if no lap changed that frame;
  // Refresh sets the title, so it does not repeat.
  if (changed || (r->finished() && resultsTitle && resultsTitle->text().empty())) Refresh();
}

std::vector<size_t> RaceClassification::Order() const {
  std::vector<size_t> order(entries_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const UiManager* r = race.get();
  auto progress = [&](size_t i) {
    const TrackManager* t = r && i < r->carControl.size() ? r->carControl[i].get() : nullptr;
    return t ? t->_progressDistance : 0.f;
  };
  // Finished cars come first, by finishing order, then the rest by distance covered. Being stable,
  // the sort leaves ties in car order, and a car without a tracker counts as distance 0.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Entry &ea = entries_[a], &eb = entries_[b];
    if ((ea.finishOrder > 0) != (eb.finishOrder > 0)) return ea.finishOrder > 0;
    if (ea.finishOrder > 0) return ea.finishOrder < eb.finishOrder;
    return progress(a) > progress(b);
  });
  return order;
}

bool RaceClassification::allFinished() const {
  // Before the start there are no entries, and all_of on an empty list would be true.
  return !entries_.empty() &&
         std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.finishOrder > 0; });
}

void RaceClassification::Refresh() {
  if (rl::Label* t = resultsTitle.get()) t->SetText(allFinished() ? "FINAL RESULTS" : "PROVISIONAL RESULTS");
  const std::vector<size_t> order = Order();
  double winner = -1;
  for (size_t k = 0; k < order.size() && k < resultRows.size(); ++k) {
    const Entry& e = entries_[order[k]];
    // The first car in the order has a finish time if any car has; otherwise this stays -1 and no
    // gap is written.
    if (k == 0) winner = e.finishTime;
    double best = -1;
    // -1 marks "no lap yet", which FormatTime shows as "-".
    for (double l : e.laps) best = best < 0 ? l : std::min(best, l);
    std::ostringstream row;
    row << (k + 1) << "   " << e.name << "   ";
    if (e.finishOrder > 0) {
      row << FormatTime(e.finishTime);
      if (k > 0 && winner >= 0) {
        char gap[32];
        std::snprintf(gap, sizeof gap, "   +%.2f", e.finishTime - winner);
        row << gap;
      }
    } else {
      row << "LAP " << (e.laps.size() + 1);
    }
    row << "   BEST " << FormatTime(best);
    if (rl::Label* l = resultRows[k].get()) l->SetText(row.str());
  }
}

std::string RaceClassification::Report() const {
  std::ostringstream out;
  const std::vector<size_t> order = Order();
  out << "race: " << (allFinished() ? "finished" : "not finished") << "\n";
  for (size_t k = 0; k < order.size(); ++k) {
    const Entry& e = entries_[order[k]];
    // Positions count from 1, but the car number is the index from 0.
    out << "P" << (k + 1) << " car " << order[k] << " " << e.name << " total "
        << (e.finishOrder > 0 ? FormatTime(e.finishTime) : std::string("racing")) << " laps";
    for (double l : e.laps) {
      char buf[32];
      std::snprintf(buf, sizeof buf, " %.2f", l);
      out << buf;
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace redline::racingkit
