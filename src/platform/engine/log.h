// log.h — the engine's diagnostic log.
// A few lines go to standard error; nothing is shown to the player or stored.
// Tests can capture lines with ScopedLogCapture.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

// Quiet mode drops Info lines (headless runs keep stdout for scenario output).
void SetLogQuiet(bool quiet);

// Collects every line logged while it lives (for tests); lines still reach stderr.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void Push(std::string line) { lines_.push_back(std::move(line)); }

 private:
  std::vector<std::string> lines_;
  ScopedLogCapture* previous_;
};

}  // namespace rl
