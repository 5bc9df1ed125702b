#pragma once
// The debug menu lives below the application flows, which set it up: app/runtime/DebugMenuController.h.
#include "app/runtime/DebugMenuController.h"
