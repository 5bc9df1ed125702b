#pragma once
// ResourcesDebugMenu: the "Resources" page of the developer debug menu: one whole-number field per
// resource type of the game data (in the type table's order) and two buttons that ask the server
// to add resources to the account with one resource grant request:
//
//   - "Add Resources": the amounts entered, those that are not 0 (nothing is sent when all are
//     0); any field that is not a whole number blocks the whole grant and keeps the texts;
//     otherwise the fields go back to 0.
//   - "10000 Each Please!": 10000 of every resource type, whatever the fields hold.
//
// The fields are made at the first pass after the game data's type table is loaded. The reply is
// not shown; the amounts arrive with the inventory's next update.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>
#include <string>
#include <vector>

#include "app/devtools/DebugMenuController.h"
#include "app/devtools/IntFieldHelper.h"
#include "core/OrderedMap.h"
#include "platform/engine/Math.h"
#include "net/IQuillonServerConnection.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class IGameData;

class ResourcesDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Resources";
  static constexpr const char* HEADER = "A D D   R E S O U R C E S";
  static constexpr const char* ADD_BUTTON = "Add Resources";
  static constexpr const char* LOTS_BUTTON = "10000 Each Please!";
  static constexpr int32_t LOTS = 10000;
  static constexpr int WINDOW_ID = 1;

  ResourcesDebugMenu(std::weak_ptr<network::IQuillonServerConnection> pServerConnection, std::weak_ptr<IGameData> pGameData)
      : serverConnection(std::move(pServerConnection)), gameData(std::move(pGameData)) {}

  // A window at (20, 20), 40 smaller than the screen, on half-transparent black.
  void Draw(float pScreenWidth) override;
  // The window's content: a scroll view, scaled by the menu's default scale, with one row per
  // field and the two buttons (the second on yellow); each button clears the keyboard focus.
  void DrawWindow(int pWindowId);
  void DrawAndUpdateResource(const std::string& idx, float pLineWidth, float pLineHeight);
  void Initialize();
  void Reset();
  void AddResources();
  void AddLotsOfResources();
  void AddResourcesToAccount(const std::vector<data::ResourceAmount>& resourcesToAdd);
  bool AreValidAmounts() const;

  library::OrderedMap<std::string, IntFieldHelper>& Fields() { return resourceAmountDictionary; }

 private:
  std::weak_ptr<network::IQuillonServerConnection> serverConnection;
  std::weak_ptr<IGameData> gameData;
  library::OrderedMap<std::string, IntFieldHelper> resourceAmountDictionary;
  engine::Vector2 scrollPosition;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
