/*
 * Answers questions about the device from file-level variables that the static methods set and
 * read, passes web addresses to xdg-open, and reports a fatal signal on standard error before the
 * process dies of it. The variables have no lock, so their setters and readers need to share a
 * thread. The thread started for each opened address touches none of them.
 */
#include "platform/device/device.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include "platform/engine/log.h"

extern char** environ;

namespace rl {

namespace {
NetworkReachability g_reach = NetworkReachability::NotReachable;
bool g_openUrl = true;
std::string g_lastUrl;
bool g_crashReporter = false;
Vec3 g_acceleration{0};
bool g_hasAccelerometer = false;

void OnFatalSignal(int sig) {
  const char* what = strsignal(sig);
  // Only async-signal-safe calls here.
  const char prefix[] = "[redline] fatal signal: ";
  ssize_t ignored = write(2, prefix, sizeof prefix - 1);
  ignored = write(2, what, strlen(what));
  ignored = write(2, "\n", 1);
  (void)ignored;
  // The default action is restored before raising again, so the signal ends the process instead of
  // re-entering this handler, and the parent sees the real cause.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}
}  // namespace

NetworkReachability Device::reachability() { return g_reach; }
Vec3 Device::acceleration() { return g_acceleration; }
void Device::SetAcceleration(const Vec3& g) { g_acceleration = g; }
bool Device::hasAccelerometer() { return g_hasAccelerometer; }
void Device::SetHasAccelerometer(bool has) { g_hasAccelerometer = has; }

bool Device::ProbeAccelerometer() {
  bool found = false;
  // A sensor subsystem that is already running is used as it is; one started here stays running.
  if (SDL_WasInit(SDL_INIT_SENSOR) || SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    for (int i = 0; i < SDL_NumSensors() && !found; ++i) found = SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL;
  }
  // Stored even when nothing was found, so a probe replaces an earlier SetHasAccelerometer(true).
  g_hasAccelerometer = found;
  return found;
}
void Device::SetReachability(NetworkReachability r) { g_reach = r; }
void Device::SetOpenUrlEnabled(bool enabled) { g_openUrl = enabled; }
const std::string& Device::lastOpenedUrl() { return g_lastUrl; }

bool Device::OpenURL(std::string_view url) {
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  // The length 3 is spelled out because the set begins with a NUL, at which a plain literal would
  // end.
  if (!web || url.find_first_of(std::string_view("\0\n\r", 3)) != std::string_view::npos) {
    LogWarning("not opening \"" + std::string(url) + "\": only web addresses are opened");
    return false;
  }
  // Recorded before the switch is tested, so lastOpenedUrl() also reports addresses accepted while
  // opening is off, or whose launch then fails.
  g_lastUrl = std::string(url);
  if (!g_openUrl) return true;
  // The address is one argument to xdg-open: no shell sees it.
  std::string arg(url);
  char* argv[] = {const_cast<char*>("xdg-open"), arg.data(), nullptr};
  pid_t pid;
  // Returns an error number rather than -1, hence the test against 0. Success means only that the
  // program was launched.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    LogWarning("could not start xdg-open to open " + arg);
    return false;
  }
  // Reaped when it ends (it hands the address to the browser and exits), so that no opening
  // leaves a zombie behind; a thread of its own, as xdg-open may take its time.
  std::thread([pid] {
    int status = 0;
    // A wait interrupted by a signal is repeated; any other result ends the thread.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool Device::HasPermission(std::string_view) { return true; }

void Device::RequestPermission(std::string_view permission, const std::function<void(bool granted)>& done) {
  // The callback runs before this returns, so callers must be ready for the answer during the
  // call.
  if (done) done(HasPermission(permission));
}

void Device::StartCrashReporter() {
  if (g_crashReporter) return;
  g_crashReporter = true;
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(sig, OnFatalSignal);
}

bool Device::crashReporterStarted() { return g_crashReporter; }

}  // namespace rl
