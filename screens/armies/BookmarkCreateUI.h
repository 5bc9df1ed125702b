#pragma once
// BookmarkCreateUI: the pop-up in which the player names a server bookmark for the selected map
// entity or empty cell (BookmarkCreateUIData, scene "BookmarkCreateUI", layer "Popup").
//
//   - Setup shows the place: the name (NameLabel), an owner line (OccupiedLabel) and the cell
//     ("COORD_TEXT" with three-digit coordinates, PosLabel); the note starts empty. A marching
//     army leaves the labels as they were. A kind of entity the window has no line for is
//     logged and leaves the labels as they were; the window still opens.
//   - The owner line names a player "PLAYER " + id (no look-up), self when the id is the current
//     user's, never an ally.
//   - The create button raises BookmarkNotifications::CREATE_BOOKMARK (entity id, note) or
//     CREATE_EMPTY_TILE_BOOKMARK (cell, note) with the note as submitted, then closes; the close
//     button closes and raises nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/INotificationCenter.h"
#include "core/Point2D.h"
#include "logic/actions/MapWindowUIData.h"
#include "map/model/IMapEntity.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "ui/game/AshveldUI.h"

namespace vyk::engine {
class InputField;
}

namespace vyk::quillon {

class BookmarkCreateUI final : public engine::Cloneable<BookmarkCreateUI, AshveldUI<BookmarkCreateUIData>> {
 public:
  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(BookmarkCreateUIData& pData) override;
  void TearDown() override { AshveldUI::TearDown(); }

  void OnNoteInputSubmit(const std::string& pNote) { note = pNote; }
  void OnCreateBookmarkButtonClick();
  void OnCloseButton() { CloseWindow(); }

  // A copy (the window made from its scene) shows and reads its own labels and note.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  engine::Ref<engine::Text> NameLabel;
  engine::Ref<engine::Text> OccupiedLabel;
  engine::Ref<engine::Text> PosLabel;
  engine::Ref<engine::InputField> NoteInput;
  engine::Ref<engine::GameObject> LocationMeshUI;
  // Resolved from the service container when not set.
  std::shared_ptr<library::INotificationCenter> notificationCenter;

  const std::string& Note() const { return note; }

 private:
  void WireControls();
  void SetData(const map::IMapEntity& pEntity);
  void SetForEmptyTile();
  void SetUI(const std::string& pName, const std::string& pOwner, library::Point2D pCell);
  std::string OwnerText(int64_t pPlayerId, bool pOccupiedBy) const;

  map::MapEntityPtr mapEntity;
  library::Point2D location;
  std::string note;
};

}  // namespace vyk::quillon
