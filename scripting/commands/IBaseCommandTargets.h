#pragma once
// IBaseCommandTargets: what the base commands of the game scripts need of the player base that
// lives above the scripting bridge: its slots in slot order (the slot type, the building on it,
// its scene object, and a tap through the slot's input handler, as a player's touch would do),
// the tappable objects found under a scripting tag, and the base editor's filter tab. The player
// base implements it and the installer binds it; while nothing is bound the commands that need it
// do nothing (logged once).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/conditions/IPlayerBaseBuilding.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class IBaseCommandSlot {
 public:
  virtual ~IBaseCommandSlot() = default;
  virtual int32_t SlotType() const = 0;
  // The building standing on the slot; null for an empty slot.
  virtual std::shared_ptr<IPlayerBaseBuilding> AttachedBuilding() const = 0;
  virtual engine::GameObject* SceneObject() const = 0;
  // Taps the slot through its input handler; nothing when it has none.
  virtual void ClickObject() = 0;
};

// An object a script can tap: its scene object and the tap (a click of its input handler, or the
// opening of its menu).
struct BaseTapTarget {
  engine::GameObject* sceneObject = nullptr;
  std::function<void()> tap;
};

class IBaseCommandTargets {
 public:
  virtual ~IBaseCommandTargets() = default;
  // Every base slot, in slot order.
  virtual std::vector<std::shared_ptr<IBaseCommandSlot>> GetAllSlots() const = 0;
  // The tap target under the tag: the last scene-object input handler visited under it, else the
  // last menu opener; none when the tag holds neither.
  virtual std::optional<BaseTapTarget> FindTapTarget(const std::string& pScriptingTagId) const = 0;
  // Shows the tab in the open base editor, or keeps it for the editor's next opening.
  virtual void ShowFilterTab(const std::string& pFilterTag) = 0;
};

}  // namespace vyk::quillon
