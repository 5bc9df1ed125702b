#pragma once
// TopUI: a bar of three buttons placed on a screen's template: gold (the bundle store), profile
// (the local player's commander profile) and quit (a confirmation that shuts the game down). Each
// opens its window on the window manager's current game stack; without a window manager or a
// current game stack a button does nothing. Unlike the title bar's gold shortcut, the gold button
// leaves open popups where they are.
//
// The quit prompt is a Normal prompt titled "QUIT_GAME_TEXT" reading
// "QUIT_APPLICATION_CONFIRM_TEXT" (both localised), with its close button, a Negative
// "CANCEL_TEXT" button that only closes it and a Positive "CONFIRM_TEXT" button that shuts the
// game down through the start-up manager.
//
// The buttons are found by name below the bar when it is created ("Gold", "Profile", "Quit",
// each with a button); a missing one is skipped.
//
// Main thread only.

#include <memory>

#include "platform/engine/Component.h"

namespace vyk::quillon {

class TopUI final : public engine::Cloneable<TopUI> {
 public:
  void GoldButtonPressed();
  void ProfileButtonPressed();
  void QuitButtonPressed();

 protected:
  void Awake() override;
};

}  // namespace vyk::quillon
