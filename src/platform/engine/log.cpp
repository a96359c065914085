/*
 * Writes log lines to standard error and copies each to the innermost live capture, using unlocked
 * file-level state.
 */
#include "platform/engine/log.h"

#include <cstdio>

namespace rl {
namespace {
bool g_quiet = false;
ScopedLogCapture* g_capture = nullptr;
}  // namespace

void SetLogQuiet(bool quiet) { g_quiet = quiet; }

void Log(LogLevel level, std::string_view message) {
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // Quiet mode only silences stderr: a capture still gets the Info line.
  if (!(g_quiet && level == LogLevel::Info)) {
    std::fprintf(stderr, "[redline] %s%.*s\n", prefix, int(message.size()), message.data());
  }
  if (g_capture) g_capture->Push(std::string(prefix) + std::string(message));
}

// Captures nest like a stack, so they must be destroyed in reverse order of creation.
ScopedLogCapture::ScopedLogCapture() : previous_(g_capture) { g_capture = this; }
ScopedLogCapture::~ScopedLogCapture() { g_capture = previous_; }
bool ScopedLogCapture::Contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace rl
