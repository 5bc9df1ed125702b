#include "screens/hud/UIModelContextFunctions.h"

#include "screens/armies/WarUI.h"

namespace vyk::quillon {

void UIModelContextFunctions::OpenWarUI() { WarUI::OpenWindow(); }

}  // namespace vyk::quillon
