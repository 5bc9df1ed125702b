#pragma once
// GameWindowScenes: the scenes of the game windows this client has, registered with the engine's
// scene manager under their window scene names ("PromptUI", "SettingUI", "CoverContextUI",
// "InputBlockerUI", "GenericListPopupUI", "TransitionUI", "VariableContentUI"), so
// that the window stacks' asset provider loads them as it loads any window scene. Each scene's
// first root carries the window. The window stacks' scene gets the world-space UI manager.
//
// Main thread only.

namespace vyk::quillon {

struct GameWindowScenes {
  // Registers (again) every scene; a later registration of a name replaces the earlier one.
  static void Register();
};

}  // namespace vyk::quillon
