// keep_modules_loaded.c — linked into every executable of a sanitizer build only.
//
// Libraries that are unloaded before the leak check at exit take their static data with them,
// so what they still point to looks leaked, and their frames cannot be named ("<unknown
// module>") nor suppressed. The GL driver and the sound libraries are loaded and unloaded this
// way (by SDL and libglvnd). Keeping every library mapped until exit lets the leak check follow
// their pointers and name their frames. A library opened again gets the same handle back.
#include <stddef.h>

int dlclose(void* handle) {
  (void)handle;
  return 0;
}
