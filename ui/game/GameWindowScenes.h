#pragma once
// GameWindowScenes: the scenes of the game windows this client has, registered with the engine's
// scene manager under their window scene names ("PromptUI", "SettingUI", "CoverContextUI",
// "InputBlockerUI", "GenericListPopupUI", "TransitionUI", "VariableContentUI"), so
// that the window stacks' asset provider loads them as it loads any window scene. Each scene's
// first root carries the window. The window stacks' scene gets the world-space UI manager.
// Register also stores the effects the guided steps' scripts put on controls (the applied-effects
// manager asks the stacks' asset provider for them by name): the pointing hand POINTING_HAND, a
// picture of POINTING_HAND_SPRITE.
//
// Main thread only.

namespace vyk::quillon {

struct GameWindowScenes {
  static constexpr const char* POINTING_HAND = "PointingHand";
  static constexpr const char* POINTING_HAND_SPRITE = "tutorial_pointing_hand";

  // Registers (again) every scene; a later registration of a name replaces the earlier one.
  static void Register();
};

}  // namespace vyk::quillon
