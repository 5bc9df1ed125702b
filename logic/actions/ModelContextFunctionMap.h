#pragma once
// ModelContextFunctionMap: the named-action table of a panel's model context: the general actions
// plus the context actions that read the panel's model context.
//
// Main thread only.

#include "logic/actions/ContextGameFunctionMap.h"
#include "ui/binding/context/UIModelContextBase.h"

namespace vyk::quillon {

class ModelContextFunctionMap : public ContextGameFunctionMap<UIModelContextBase> {};

}  // namespace vyk::quillon
