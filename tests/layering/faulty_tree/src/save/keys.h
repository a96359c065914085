#pragma once
#include "platform/store/kv_store.h"
#include "../core/progression.h"
