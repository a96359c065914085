// Core must not know the garage. SDL_Event named in a comment is fine.
#include "core/progression.h"
#include "save/keys.h"
#include "garage/main_garage_manager.h"
#include "local_helper.h"
