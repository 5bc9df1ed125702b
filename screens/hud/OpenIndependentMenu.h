#pragma once
// OpenIndependentMenu: a tappable object of the base or the map that opens the data-driven
// independent menu configured on it (a window whose buttons come from the game data by MenuId)
// and pans the camera to the object; tapping it again while the menu is open closes the menu,
// its whole layer, or nothing (OnClickClose).
//
// What holds:
//   - OpenMenu does nothing without a stack, within 0.1 s of real time of the last accepted tap,
//     with an empty scene or layer, with a layer the stack lacks or with an empty menu id. A stack
//     without an asset provider gets the window manager's shared one first.
//   - A menu of SceneName already on the stack is closed as OnClickClose says and no second one
//     opens; the camera does not pan then.
//   - Otherwise the menu opens exclusively with the camera key of Camera (the base camera, the
//     map camera, or for Context the base camera in the player base and the map camera
//     elsewhere) and the four text ids; with PanCameraOnMenuOpen the camera pans to the object
//     (START_PANNING with the object's position, distance -1, time 1, then STOP_FRAMING).
//   - A click on the object calls OpenMenu; a drag on it makes its press no click.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/INotificationCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "ui/windows/input/InteractionThrottle.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

enum class CameraTarget : int32_t { PlayerBase = 0, Map = 1, Context = 2 };
enum class CloseFunction : int32_t { Close = 0, CloseAll = 1, None = 2 };

class OpenIndependentMenu final : public engine::Cloneable<OpenIndependentMenu>,
                                  public engine::IPointerClickHandler,
                                  public engine::IDragHandler {
 public:
  static constexpr float THROTTLE_DELAY = 0.1F;

  OpenIndependentMenu() = default;
  // A copy takes the scene values only.
  OpenIndependentMenu(const OpenIndependentMenu& pOther);

  engine::Ref<WindowUIStack> WindowStack;
  std::string SceneName;
  std::string StackLayer;
  CameraTarget Camera = CameraTarget::PlayerBase;
  CloseFunction OnClickClose = CloseFunction::Close;
  std::string MenuId;
  bool PanCameraOnMenuOpen = true;
  std::string MenuTitleLocID;
  std::string MenuSubtitleLocID;
  std::string MenuDescriptionLocID;
  std::string MenuErrorLocID;

  void OpenMenu();
  std::string GetCameraSharedDataKey() const;
  void NotifyCamera();

  void OnPointerClick(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& pEventData) override;

 private:
  std::shared_ptr<library::INotificationCenter> NotificationCenter();

  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::optional<InteractionThrottle> throttle;
};

}  // namespace vyk::quillon
