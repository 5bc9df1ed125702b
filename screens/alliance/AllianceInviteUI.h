#pragma once
// AllianceInviteUI: a window of the library window system (scene "AllianceInviteUI") that shows
// only a title bar ("UNITS_OWNED_TITLE") whose back action closes it. OpenWindow opens it with
// an empty parameter table.
//
// Main thread only.

#include "platform/engine/Object.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/library/InjectedWindow.h"

namespace vyk::quillon {

class AllianceInviteUI final : public engine::Cloneable<AllianceInviteUI, InjectedWindow> {
 public:
  static constexpr const char* SCENE_NAME = "AllianceInviteUI";
  static constexpr const char* TITLE_TEXT_ID = "UNITS_OWNED_TITLE";

  engine::Ref<TitleBar> Title;

  static void OpenWindow();
  static void RegisterScene();

  void SetupWindow(const WindowParameters& pParameters) override;
  void OnExit();
  void CloseWindow();
  void InitData() {}

 protected:
  void OnDestroy() override;
};

}  // namespace vyk::quillon
