/*
 * Runs a countdown whose last frame falls through from the ticking branch into the ending, so
 * reaching zero and reporting failure happen in the same update. A time that starts at 0 or below
 * fails on the first update.
 */
#include "gameplay/events/timer_object.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/ui/label.h"

namespace redline {

std::string FormatEventTimer(float seconds) {
  // Written as a negation so that NaN also gives the zero text.
  if (!(seconds > 0)) return "00:00:00";
  // Whole hundredths first, so a value such as 65.437 cannot round up into the next one.
  const double total = std::floor(double(seconds) * 100.0 + 1e-6);
  const long long hundredthsAll = static_cast<long long>(total);
  // For 65.437 the total is 6543: 6543 / 6000 = 1 minute, 65 % 60 = 5 seconds, 43 hundredths.
  const long long minutes = hundredthsAll / 6000;
  const long long secs = (hundredthsAll / 100) % 60;
  const long long hundredths = hundredthsAll % 100;
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", minutes, secs, hundredths);
  return text;
}

void TimerObject::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Float("time", time);
  mc = f.Object("mc");
  label = f.ComponentAt<rl::Label>("label");
}

void TimerObject::Update() {
  if (time > 0) {
    time -= engine().time().deltaTime;
    if (time > 0) {
      if (rl::Label* l = label.get()) l->SetText(FormatEventTimer(time));
      return;
    }
  }
  if (rl::Label* l = label.get()) l->SetText("00:00:00");
  bool failed = false;
  if (rl::GameObject* owner = mc.get())
    for (auto& c : owner->components())
      if (c->Invoke("FailedEvent")) {
        failed = true;
        break;
      }
  if (!failed) engine().Invoke("FailedEvent");  // no controller given: the scene's, by name
  // If updates went on, the next one would find no time left and report the failure again.
  gameObject()->SetActive(false);
}

}  // namespace redline
