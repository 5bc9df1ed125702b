#pragma once
// The prompt of a condition the player does not meet yet ("ConditionFailedTitle"): the condition
// set's localised description and one "GO_TO_TEXT" button that runs the game's generic go-to
// with the set's record under "Context", taking the player where it can be met. A set the
// condition table lacks shows an empty description.
//
// Main thread only.

#include <string>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

class IGameData;

void ConditionFailedPrompt(IWindowUIStack& pStack, const std::string& pCondition, const IGameData* pGameData);

}  // namespace vyk::quillon
