#pragma once
// WindowServices: the binding of the window system's services and of the external input manager.
//
//   - BindExternalInputManager: the external input manager over the container's main-loop
//     utility, bound as ExternalInputManager and IExternalInputManager (disposed with the
//     container); its start-up job starts the polls and the back key.
//   - BindInputBlockerManager: the input blocker service, bound as IInputBlockerManager and
//     InputBlockerManager, and the window system's loader (IWindowUISystemLoader), which the UI
//     start-up uses to load the window stacks scene and bind the window manager; the game
//     windows' scenes (prompts, settings, the rewards popup, the production windows, the notification
//     overlay, the input blocker, the list popup) are registered with the
//     engine beside it, with the overlay's opener (NotificationOverlayOpener, its start-up job
//     after "GAME_HUDS"), and the game's prompts (IGamePrompts, over whichever window manager is
//     bound at each prompt).
//
//   - BindVariableContentManager: the generic content windows' update service, bound as
//     IVariableContentManager and VariableContentManager (its start-up job, level 1, marks it
//     initialised).
//
//   - BindUIAppliedEffectsManager: the applied UI effects service, bound as
//     IUIAppliedEffectsManager and UIAppliedEffectsManager (its start-up job resolves the window
//     manager after "UI_SYSTEM").
//
// Main thread only.

#include <memory>

#include "platform/di/Container.h"

namespace vyk::quillon {

struct WindowServices {
  static void BindExternalInputManager(di::Container& pContainer);
  static void BindInputBlockerManager(di::Container& pContainer);
  static void BindUIAppliedEffectsManager(di::Container& pContainer);
  static void BindVariableContentManager(di::Container& pContainer);
};

}  // namespace vyk::quillon
