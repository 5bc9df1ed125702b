#pragma once
// BundleUIData: the data the bundle store window ("BundleUI", layer "HUD") opens with; Focus is
// the bundle to show first, null for none. Declared with the other window data of the named
// actions, so that the windows below the economy open the store too.

#include "logic/actions/GameWindowUIData.h"
