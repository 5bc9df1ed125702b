#pragma once
// InjectedWindow: the library window adapted to the game: created while a window manager exists it
// takes the game's services (notification centre, data centre, game data and the base and map
// gesture sets) and blocks the gesture sets its BlockedGestures names under "UI Window Is Open"
// until it is destroyed; its set-up raises ON_SCREEN_WINDOW_OPENED and its Close
// ON_SCREEN_WINDOW_CLOSED (also when the close did nothing), each with its scene object's name.
// Created without a manager it stays as loaded and unregistered, and blocks nothing. Its
// destruction enables exactly the sets it disabled.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "assets/input/IFingerGesturesController.h"
#include "core/NotificationKey.h"
#include "ui/windows/library/WindowManager.h"

namespace vyk::library {
class IDataCenter;
class INotificationCenter;
}  // namespace vyk::library

namespace vyk::quillon {

class IGameData;

class InjectedWindow : public engine::Cloneable<InjectedWindow, Window> {
 public:
  enum class GestureType : int32_t { None = 0, ManualSet = 1, All = 2, MainBase = 3, Map = 4 };
  static constexpr const char* DISABLE_REASON = "UI Window Is Open";

  InjectedWindow() = default;
  InjectedWindow(const InjectedWindow& pOther)
      : engine::Cloneable<InjectedWindow, Window>(pOther), BlockedGestures(pOther.BlockedGestures) {}

  GestureType BlockedGestures = GestureType::None;

  void SetupWindow(const WindowParameters& pParameters) override;
  void Close() override;
  // For subclasses: only a ManualSet window takes the given kind and blocks it.
  void BlockGestures(GestureType pType);
  bool IsBlocked(GestureType pType) const { return pType == BlockedGestures || BlockedGestures == GestureType::All; }
  // Where an element stands in normalised screen coordinates of a canvas laid out on its scaler's
  // reference height H with the screen's aspect A: (anchorMin.x + anchoredPosition.x / (H x A),
  // anchorMin.y + anchoredPosition.y / H); the anchors alone without a height, an aspect or a scaler.
  static engine::Vector2 CalculateNDC(const engine::GameObject* pObject, const engine::Canvas* pCanvas);
  // Where a building of the player base stands in the world, read from the base's records in the
  // data centre: the slot's scene object when the slot is registered; otherwise the building's
  // own scene object (level 1 or more), or for a level-0 building (one under construction) its
  // slot's scene object. The zero vector when the records, the building or the object are missing.
  engine::Vector3 GetBuildingWorldPosition(int64_t pBuildingId, int32_t SlotId) const;
  engine::Vector3 GetBuildingWorldPosition(int64_t pBuildingId) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

  std::shared_ptr<library::INotificationCenter> NotificationCenter;
  std::shared_ptr<library::IDataCenter> DataCenter;
  std::shared_ptr<IGameData> GameData;
  std::shared_ptr<IFingerGesturesController> MainBaseGestureController;
  std::shared_ptr<IFingerGesturesController> MapGestureController;

 private:
  void Block();
  void Notify(const library::NotificationKey<std::string>& pKey);

  std::vector<std::shared_ptr<IFingerGesturesController>> blocked;
};

}  // namespace vyk::quillon
