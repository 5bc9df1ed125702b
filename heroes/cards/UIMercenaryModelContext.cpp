/*
 * Feeds one mercenary card from its table row, the player's roster and the game services, and
 * handles a tap on the card. A Setup call stores the references, writes the display values and
 * then publishes the row as the context. The getters compute their answers on each call from those
 * references, with Game and Data choosing between given services and the shared game systems.
 * Level-dependent values all go through MercenaryInstanceLevel, so they follow the same choice of
 * level. Missing inputs lead to fallback values rather than errors.
 */
#include "heroes/cards/UIMercenaryModelContext.h"

#include <exception>

#include "binding/context/ModelContextGameSystems.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/MercenariesGameData.h"
#include "logic/actions/GameWindowUIData.h"

namespace vyk::quillon {

void UIMercenaryModelContext::Setup(std::shared_ptr<const data::MercenaryData> pContext,
                                    std::shared_ptr<const MercenarySharedData> pHeroSharedData,
                                    std::shared_ptr<IWindowUIManager> pWindowUIManager) {
  heroSharedData = std::move(pHeroSharedData);
  windowUIManager = std::move(pWindowUIManager);
  // This must come before SetContext: pContext is moved from there, and views notified by it would
  // otherwise read the display values of the previous row.
  WriteDisplayOf(pContext);
  SetContext(std::move(pContext));
}

void UIMercenaryModelContext::Setup(std::shared_ptr<const data::MercenaryData> pContext,
                                    std::shared_ptr<const IPlayerMercenary> pPlayerHero,
                                    std::shared_ptr<const MercenarySharedData> pHeroSharedData) {
  playerHero = std::move(pPlayerHero);
  heroSharedData = std::move(pHeroSharedData);
  WriteDisplayOf(pContext);
  SetContext(std::move(pContext));
}

// Passing an empty optional clears an earlier detailed record, after which the level comes from
// the player's mercenary again, if there is one.
void UIMercenaryModelContext::Setup(std::shared_ptr<const data::MercenaryData> pContext,
                                    std::optional<DetailedMercenaryData> pDetailedMercenaryData,
                                    std::shared_ptr<const MercenarySharedData> pHeroSharedData) {
  detailedMercenaryData = std::move(pDetailedMercenaryData);
  heroSharedData = std::move(pHeroSharedData);
  WriteDisplayOf(pContext);
  SetContext(std::move(pContext));
}

void UIMercenaryModelContext::SetServices(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IDataCenter> pDataCenter,
                                          std::shared_ptr<library::INotificationCenter> pNotificationCenter) {
  gameData = std::move(pGameData);
  dataCenter = std::move(pDataCenter);
  notificationCenter = std::move(pNotificationCenter);
}

void UIMercenaryModelContext::WriteDisplayOf(const std::shared_ptr<const data::MercenaryData>& pRecord) {
  if (pRecord && pRecord->DisplayPackage) SetValues(&*pRecord->DisplayPackage);
}

// A service given through SetServices wins over the shared systems. The returned pointer carries
// no ownership and is null when neither source has the service, so callers check it.
IGameData* UIMercenaryModelContext::Game() const {
  if (gameData) return gameData.get();
  ModelContextGameSystems* systems = GameSystems();
  return systems ? systems->GameData().get() : nullptr;
}

library::IDataCenter* UIMercenaryModelContext::Data() const {
  if (dataCenter) return dataCenter.get();
  ModelContextGameSystems* systems = GameSystems();
  return systems ? systems->DataCenter().get() : nullptr;
}

void UIMercenaryModelContext::OnBodyClicked() {
  if (bodyClickFunction == BodyClickFunction::SelectForSquad) {
    // A local copy, so that the fallback found below serves this tap only and is not stored as if
    // it had been given through SetServices.
    auto notifications = notificationCenter;
    if (!notifications) {
      if (ModelContextGameSystems* systems = GameSystems()) notifications = systems->NotificationCenter();
    }
    // The card belongs to its scene object: the parameter does not own it.
    if (notifications) {
      // The aliasing constructor with an empty owner yields a non-null pointer with a use count of
      // zero. Copies of it do not keep the card alive, and a weak_ptr made from it is expired at
      // once, so a listener must not hold on to it beyond the card's life.
      notifications->Notify(DeployUINotifications::SELECT_HERO_FOR_SQUAD,
                            std::shared_ptr<UIMercenaryModelContext>(std::shared_ptr<void>(), this));
    }
    // Selection mode ends here even when no notification center was found; it never falls through
    // to the detail window.
    return;
  }
  if (!windowUIManager || !Context()) return;
  if (IWindowUIStack* stack = windowUIManager->CurrentGameStack()) {
    // playerHero may be null here, for a card that was never given a player mercenary.
    stack->OpenWindow(std::make_shared<HeroDetailUIData>(Context().get(), playerHero));
  }
}

// A detailed record outranks the player's own mercenary: with a record at level 12 and an own
// mercenary at level 7, the card reads 12.
int32_t UIMercenaryModelContext::MercenaryInstanceLevel() const {
  if (detailedMercenaryData) return detailedMercenaryData->Level;
  if (playerHero) return playerHero->Level();
  return 1;
}

bool UIMercenaryModelContext::IsOwned() const {
  return Context() && heroSharedData && heroSharedData->HasMercenary(Context()->Id);
}

bool UIMercenaryModelContext::IsRescuable() const {
  return Context() && heroSharedData && heroSharedData->IsMercenaryReadyToRescue(Context()->Id, Data());
}

int64_t UIMercenaryModelContext::IntelProgress() const {
  library::IDataCenter* center = Data();
  // The inventory is looked up only when a row is set, so a non-null inventory also guarantees the
  // Context() used on the next line.
  const auto inventory = center && Context() ? center->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  return inventory ? inventory->GetIntelForMerc(Context()->Id) : 0;
}

int64_t UIMercenaryModelContext::RequiredIntel() const {
  return Context() && Context()->Acquisition ? Context()->Acquisition->requiredIntel : 0;
}

// Level rows are found by the row's ProgressionId together with the level, not by the mercenary's
// Id.
const data::MercenaryLevelData* UIMercenaryModelContext::LevelRow() const {
  IGameData* game = Game();
  const auto table = game ? game->Mercenaries() : nullptr;
  if (!table || !Context()) return nullptr;
  return table->GetLevelDataFromProgessionId(Context()->ProgressionId, MercenaryInstanceLevel());
}

int64_t UIMercenaryModelContext::MinTroopLimit() const {
  IGameData* game = Game();
  const auto table = game ? game->Mercenaries() : nullptr;
  // A non-null table implies a non-null game, which is why game is dereferenced below without a
  // check of its own. An id that the table does not know gives 0 before the capacity is computed.
  if (!table || !Context() || !table->DoesMercenaryExist(Context()->Id)) return 0;
  try {
    return table->GetMinUnitCapacityForMercenary(Context()->Id, MercenaryInstanceLevel(), game->GameVariables().get());
  } catch (const std::exception&) {
    return 0;
  }
}

int64_t UIMercenaryModelContext::MaxTroopLimit() const {
  const data::MercenaryLevelData* row = LevelRow();
  return row ? row->troopLimit : 1;
}

// Each row holds the experience for leaving its level, so the row before the current one gives the
// lower bound. At level 4, rows 3 and 4 holding 300 and 450 give {300, 450}. Without a table or
// context the result is {0, 1}, a range of width one rather than zero.
std::pair<int64_t, int64_t> UIMercenaryModelContext::GetXPForLevelRange() const {
  IGameData* game = Game();
  const auto table = game ? game->Mercenaries() : nullptr;
  if (!table || !Context()) return {0, 1};
  const int32_t level = MercenaryInstanceLevel();
  const auto* lower = table->GetLevelDataFromProgessionId(Context()->ProgressionId, level - 1);
  const auto* upper = table->GetLevelDataFromProgessionId(Context()->ProgressionId, level);
  return {lower ? lower->expForNextLevel : 0, upper ? upper->expForNextLevel : 1};
}

int32_t UIMercenaryModelContext::MaxLevel() const {
  IGameData* game = Game();
  const auto table = game ? game->Mercenaries() : nullptr;
  if (!table || !Context()) return 1;
  // An exception from the table becomes level 1, the same answer as for a missing table or row, so
  // views reading this value need no handler.
  try {
    return table->GetMaxLevelFromMerc(*Context());
  } catch (const std::exception&) {
    return 1;
  }
}

std::string UIMercenaryModelContext::DisplayValue(std::string_view pKey) const {
  return Context() && Context()->DisplayPackage ? Context()->DisplayPackage->Get(pKey) : std::string();
}

}  // namespace vyk::quillon
