// device.h — services of the device the game runs on: network reachability, opening an
// address in the browser, the crash reporter. Desktop answers come from settings so that
// tests and players can choose; nothing here reaches the network by itself.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace rl {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

class Device {
 public:
  static NetworkReachability reachability();
  static void SetReachability(NetworkReachability r);

  // Opens an address in the user's browser (xdg-open, run without a shell). Only http(s)
  // addresses are opened; returns false for others or when no browser could be started.
  static bool OpenURL(std::string_view url);
  // Whether OpenURL may start a program (off in headless runs and tests).
  static void SetOpenUrlEnabled(bool enabled);
  static const std::string& lastOpenedUrl();

  // Runtime permissions. A desktop has none to ask for: every permission is held, and a
  // request answers "granted" at once.
  static bool HasPermission(std::string_view permission);
  static void RequestPermission(std::string_view permission, const std::function<void(bool granted)>& done);

  // The device's acceleration in g (x to the right of the screen); zero on a desktop without a
  // sensor. Tests and the input layer set it.
  static Vec3 acceleration();
  static void SetAcceleration(const Vec3& g);
  // Whether the device has an accelerometer to steer by tilting (false until told: headless
  // runs and tests have none). ProbeAccelerometer asks SDL's sensors and remembers the answer.
  static bool hasAccelerometer();
  static void SetHasAccelerometer(bool has);
  static bool ProbeAccelerometer();

  // Starts the crash reporter once per process; later calls do nothing.
  static void StartCrashReporter();
  static bool crashReporterStarted();
};

}  // namespace rl
