#pragma once
// UIMercenaryModelContext: the model context of one mercenary card. Its typed context is the
// mercenary's table row; it also knows the player's own mercenary or a detailed mercenary record
// of an army when it is given one, and derives what the card's views show.
//
//   - The Setup forms store what they are given (the other references keep their earlier values,
//     so a pooled card reused for another mercenary keeps its roster), write "Display" from the
//     row's display package, then set the typed context (which notifies the views at once).
//   - MercenaryInstanceLevel: the detailed record's level, else the player mercenary's, else 1.
//   - MaxTroopLimit: the level row's troop limit, 1 when there is no row. Look-ups that miss never
//     throw: they give the fallbacks.
//   - OnBodyClicked: SelectForSquad raises DeployUINotifications::SELECT_HERO_FOR_SQUAD with this
//     context; OpenDetails opens the hero detail window on the current game stack (nothing
//     without a window manager).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContext.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "heroes/cards/DeployUINotifications.h"
#include "net/messages/SharedMessages.h"
#include "platform/engine/Object.h"
#include "records/MercenariesData.h"

namespace vyk::quillon {

enum class BodyClickFunction : int32_t { OpenDetails = 0, SelectForSquad = 1 };

class UIMercenaryModelContext : public engine::Cloneable<UIMercenaryModelContext, UIModelContext<const data::MercenaryData>> {
 public:
  using DetailedMercenaryData = network::servermessages::DetailedMercenaryData;

  BodyClickFunction bodyClickFunction = BodyClickFunction::OpenDetails;

  UIMercenaryModelContext() = default;
  // A copy (a card copied from its list's template) starts empty with the template's body click.
  UIMercenaryModelContext(const UIMercenaryModelContext& pOther) : Cloneable(), bodyClickFunction(pOther.bodyClickFunction) {}
  UIMercenaryModelContext& operator=(const UIMercenaryModelContext&) = delete;

  void Setup(std::shared_ptr<const data::MercenaryData> pContext, std::shared_ptr<const MercenarySharedData> pHeroSharedData,
             std::shared_ptr<IWindowUIManager> pWindowUIManager);
  void Setup(std::shared_ptr<const data::MercenaryData> pContext, std::shared_ptr<const IPlayerMercenary> pPlayerHero,
             std::shared_ptr<const MercenarySharedData> pHeroSharedData);
  void Setup(std::shared_ptr<const data::MercenaryData> pContext, std::optional<DetailedMercenaryData> pDetailedMercenaryData,
             std::shared_ptr<const MercenarySharedData> pHeroSharedData);
  // The services the derived values read (the shared game systems when not given).
  void SetServices(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IDataCenter> pDataCenter,
                   std::shared_ptr<library::INotificationCenter> pNotificationCenter);

  void OnBodyClicked();

  int32_t MercenaryID() const { return Context() ? Context()->Id : -1; }
  const std::shared_ptr<const IPlayerMercenary>& PlayerHero() const { return playerHero; }
  const std::optional<DetailedMercenaryData>& DetailedMercenary() const { return detailedMercenaryData; }
  int32_t MercenaryInstanceLevel() const;
  bool IsOwned() const;
  bool IsRescuable() const;
  MercenaryStatus DeploymentStatus() const { return playerHero ? playerHero->Status() : MercenaryStatus::Idle; }
  int64_t IntelProgress() const;
  int64_t RequiredIntel() const;
  int64_t MinTroopLimit() const;
  int64_t MaxTroopLimit() const;
  // The level row's experience bounds: (row of level - 1, 0 when missing; row of level, 1 when
  // missing).
  std::pair<int64_t, int64_t> GetXPForLevelRange() const;
  // The level row of the mercenary's current level, null when there is none.
  const data::MercenaryLevelData* LevelRow() const;
  int32_t MaxLevel() const;
  // The display value of a key of the row's package ("" when absent).
  std::string DisplayValue(std::string_view pKey) const;

  IGameData* Game() const;
  library::IDataCenter* Data() const;

 private:
  void WriteDisplayOf(const std::shared_ptr<const data::MercenaryData>& pRecord);

  std::optional<DetailedMercenaryData> detailedMercenaryData;
  std::shared_ptr<const IPlayerMercenary> playerHero;
  std::shared_ptr<const MercenarySharedData> heroSharedData;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
};

}  // namespace vyk::quillon
