// An engine header that reaches up into the game.
#pragma once
#include "platform/engine/math.h"
#include "core/the_manager.h"
