#pragma once
#include "core/the_manager.h"
#include "save/keys.h"
#include "platform/engine/engine.h"
