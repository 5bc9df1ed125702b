#pragma once
// ChatWithCoordinates: the text of one chat message with its first map coordinate as a link.
// The coordinate text is what the game variable "shareCoordinateRegex" matches; a tap on it
// moves the map camera to that cell (in the map context: the windows above the HUD close and
// MAP_CAMERA_MOVE_TO_CELL is raised; elsewhere the transition window switches to the map
// focused on the cell). GenerateCoordinates writes such a text from "shareCoordinateFormat"
// ({0} realm, {1} x, {2} y).
//
//   - The message is a player's text: its link mark-up is escaped before it is shown, so only
//     the coordinate becomes a link, and only the first one.
//   - DecodeCoordinates splits at every ':' and ' ' and reads pieces 3, 5 and 1 as x, y and
//     realm; a text that does not split so (too few pieces, a piece that is no decimal number)
//     decodes to nothing, and its link does nothing.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "binding/views/LabelHyperText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::library {
class INotificationCenter;
}
namespace vyk::quillon {
class IGameData;
class IWindowUIManager;
}  // namespace vyk::quillon

namespace vyk::quillon::feed {

class ChatWithCoordinates : public engine::Cloneable<ChatWithCoordinates> {
 public:
  ChatWithCoordinates() = default;
  // A copy takes the scene references only, pointed at the copy's own label.
  ChatWithCoordinates(const ChatWithCoordinates& pOther) : Cloneable(pOther), textTarget(pOther.textTarget) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(textTarget, pMap); }
  ~ChatWithCoordinates() override;

  engine::Ref<engine::Text> textTarget;

  void SetTextWithCoordinates(const std::string& pChat);
  // "" when the game data or its format is missing or the format does not take the numbers.
  static std::string GenerateCoordinates(const IGameData* pGameData, int32_t x, int32_t y, int32_t t = 1);
  // x, y and realm; none when the text does not decode.
  static std::optional<std::array<int32_t, 3>> DecodeCoordinates(const std::string& coordstring);
  void JumpToTarget();
  void Init();

  // Tests and callers that hold the services.
  void SetServices(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IWindowUIManager> pWindowUIManager,
                   std::shared_ptr<library::INotificationCenter> pNotificationCenter);
  const std::string& LinkString() const { return linkString; }
  LabelHyperText* Label() const { return labelHyperText.get(); }

 protected:
  void Start() override { Init(); }
  void OnDestroy() override;

 private:
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::unique_ptr<LabelHyperText> labelHyperText;
  std::string linkString;
};

}  // namespace vyk::quillon::feed
