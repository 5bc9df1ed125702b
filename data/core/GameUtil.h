#pragma once
// GameUtil: game-wide rules that read the game data and the published player state.
//
// Boost aggregation (the boost overview):
//   - GetAggregateAppliedBoosts(list) returns one new boost per distinct id, in the order of
//     each id's first boost in the list; an id's additive parts are summed in 64 bits and its
//     percentages in single precision. The input is not changed.
//   - GetAggregateAppliedBoosts(data centre) aggregates every boost the player has now: the
//     published boost record's player boosts, then its alliance boosts. A null centre means
//     the service container's; no centre or no published record gives an empty list.
//
// Power and carry capacity:
//   - GetMercenaryPower(simulated mercenary) is the shared power calculation
//     (IArmyPowerCalculator, bound by the scripting bridge) of one army: the current user's id
//     (0 without a user), that one mercenary, every boost the player has now (own, then the
//     alliance's) and no damaged vehicles. Without a calculator bound it logs an error and
//     gives -1; a failed calculation gives -1.
//   - GetUnitCarryCapacity is the unit's Load raised by the player's boosts, times the
//     quantity, in 64 bits, saturating at the 64-bit range instead of wrapping. An unknown unit
//     type carries 0. Null game data or data centre means the service container's.
//   - GetScannedTileArmiesPower is the "Power" entry of the scan's block (when it has one) plus
//     the Power of every army of its "Reinforcements" entry (a missing entry or null array adds
//     nothing), summed in 64 bits, saturating at the 64-bit range instead of wrapping.
//
// Game contexts (the context manager is resolved from the service container at each call;
// without one, no context is current and every change does nothing):
//   - IsContext(name) is true when the current context's name equals the name (ordinal);
//     IsMapContext / IsPlayerBaseContext ask for "MapContext" / "MainBaseContext".
//   - PushContext and ReplaceContext go to the manager only while it is idle: a change asked
//     for while another is in progress is dropped silently (no callback). PopContext always
//     goes. The generic forms make a new T; PushContext<T> with a callback taking the T hands
//     the pushed context over as a T.
//   - GetCurrentHUD is "MainHud" in the player-base context, "MapHud" otherwise.
//
// Map navigation: GoToMapCoordinates keeps the cell as the pending go-to. In the map context it
// closes the current game stack down to its HUD and raises the camera move to the cell (with
// the cell selected). Elsewhere it opens the transition to the map for that cell on the system
// stack and waits for the map's first RESET_SELECTION, which raises the camera move to the
// latest pending cell once; later resets do nothing.
//
// Go-to requests: GoToAccess starts the navigation script GOTO_HANDLER_SCRIPT with
// "requirementType" = the simple class name of the request ("ConditionData", "Building",
// "Int32" ...) and "requirement" = the request itself; a null request does nothing; without a
// scripting manager it is logged. HandleGoTo takes the request from a model context's data or
// from a dictionary's "Context" entry (a dictionary without it is a KeyNotFoundError). GameGoTo
// is that navigation as IGoToNavigation, installed by the client at start-up.
//
// Chat positions: ChatCoordsToHyperlinks replaces every "R: 3 X: 120 Y: 45" (letters of either
// case, blanks after the colons) by SHARED_LOCATION_LINK with {0} the matched text and {1}, {2},
// {3} its realm, x and y digits; a text without one comes back unchanged. Matching is bounded
// (core Regex): a text that hits the match limits keeps the positions it has not reached.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/flow/IGameContext.h"
#include "app/flow/IGameContextManager.h"
#include "app/services/GoToAccess.h"
#include "app/services/IGoToNavigation.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IUIModelContext.h"
#include "core/MapPlayerSharedData.h"
#include "core/Point2D.h"
#include "core/Value.h"
#include "data/BoostableNumber.h"
#include "data/EnumNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"

namespace vyk::quillon {

class IArmyPowerCalculator;
class IGameData;
namespace data {
struct BuildingLevelData;
}
class IScanData;
struct SimMercenary;

class GameUtil {
 public:
  GameUtil() = delete;

  static std::vector<data::Boost> GetAggregateAppliedBoosts(const std::vector<data::Boost>& pBoosts);
  static std::vector<data::Boost> GetAggregateAppliedBoosts(library::IDataCenter* pDataCenter = nullptr);

  static double GetMercenaryPower(const SimMercenary& simMerc, library::IDataCenter* dataCenter = nullptr,
                                  IArmyPowerCalculator* sharedScriptingManager = nullptr);
  static int64_t GetUnitCarryCapacity(int32_t pUnitType, int64_t pUnitQuantity, const IGameData* pGameData = nullptr,
                                      library::IDataCenter* pDataCenter = nullptr);
  static int64_t GetScannedTileArmiesPower(const IScanData& pScanData, std::string_view mainInfoKey);

  // Free finishing: a remaining time of at most the player variable "FinishForFreeBuildingSeconds"
  // (buildings) or "FinishForFreeResearchSeconds" (research) finishes for free; the time until a
  // construction does is the remaining time minus the building limit, 0 when already within it.
  // Without game data or a data centre the limits read 0 (unboosted without a data centre).
  static bool IsBuildingFinishableForFree(float pRemainingTime, const IGameData* pGameData = nullptr,
                                          library::IDataCenter* pDataCenter = nullptr);
  static bool IsResearchFinishableForFree(float pRemainingTime, const IGameData* pGameData = nullptr,
                                          library::IDataCenter* pDataCenter = nullptr);
  static float GetTimeUntilFreeConstruction(float pRemainingTime, const IGameData* pGameData = nullptr,
                                            library::IDataCenter* pDataCenter = nullptr);

  // ---- game contexts, navigation and shared helpers ----

  static constexpr int32_t FOB_SQUAD_SIZE = 5;
  static constexpr std::string_view COORD_MATCH = R"([rR]:\s*\d+\s*[xX]:\s*\d+\s*[yY]:\s*\d+)";
  static constexpr std::string_view MAP_CONTEXT = "MapContext";
  static constexpr std::string_view MAIN_BASE_CONTEXT = "MainBaseContext";
  static constexpr std::string_view MAIN_HUD = "MainHud";
  static constexpr std::string_view MAP_HUD = "MapHud";
  static constexpr std::string_view GOTO_HANDLER_SCRIPT = quillon::GoToAccess::GOTO_HANDLER_SCRIPT;
  static constexpr std::string_view SHARED_LOCATION_LINK =
      "<hyperlink:GoToSharedLocation({1},{2},{3})>{0}</hyperlink>";

  using ContextCallback = library::IGameContextManager::OperationCallback;

  static bool IsContext(std::string_view pContextName);
  static bool IsMapContext() { return IsContext(MAP_CONTEXT); }
  static bool IsPlayerBaseContext() { return IsContext(MAIN_BASE_CONTEXT); }
  static bool CanSwitchContexts();
  static void PushContext(std::shared_ptr<library::IGameContext> context, ContextCallback pushCompleteCallback = nullptr);
  static void ReplaceContext(std::shared_ptr<library::IGameContext> pContext, ContextCallback pSwicthCallback = nullptr);
  static void PopContext();
  template <class T>
  static void PushContext() {
    PushContext(std::make_shared<T>());
  }
  // The callback takes the context as an IGameContext, or as a T.
  template <class T, class F>
  static void PushContext(F&& pCallback) {
    PushContext(std::make_shared<T>(), AsContextCallback<T>(std::forward<F>(pCallback)));
  }
  template <class T>
  static void ReplaceContext(ContextCallback pCallback = nullptr) {
    ReplaceContext(std::make_shared<T>(), std::move(pCallback));
  }
  static std::string GetCurrentHUD();

  static void GoToMapCoordinates(library::Point2D pCoords);
  // The realm of the player's base from the map's published player record (0 before it is
  // published or without a data centre).
  static int32_t GetPlayerCurrentRealm(library::IDataCenter* dataCenter) {
    return MapPlayerSharedData::CurrentRealmOf(dataCenter);
  }
  // The cell the pending (or last) map go-to focuses.
  static library::Point2D CachedMapGoToLocation() { return cachedMapGoToLocation; }

  static void GoToAccess(const library::Value& contextData);
  static void HandleGoTo(const std::shared_ptr<library::IUIModelContext>& pRequirementContext);
  static void HandleGoTo(const library::ValueDictionaryPtr& context);
  // The simple class name GoToAccess hands the script: a record's or enumeration's declared
  // name after its last '.', the framework name of a plain kind ("Int32", "String" ...).
  static std::string SimpleClassName(const library::Value& pValue);

  static std::string ChatCoordsToHyperlinks(std::string_view pChatText);

  // Registers the callback for changes of the record under the key; with pCallCallbackImmediately
  // it is also called at once with the record's current value (null when none is published).
  // Without a data centre (none given, none in the container) nothing happens.
  template <class T>
  static void RegisterOnDataChanged(std::string_view pKey, const typename library::DataContainer<T>::Callback& pOnChangedCallback,
                                    bool pCallCallbackImmediately, library::IDataCenter* pDataCenter = nullptr) {
    std::shared_ptr<library::IDataCenter> held;
    library::IDataCenter* center = ResolveDataCenter(pDataCenter, held);
    if (center == nullptr) return;
    center->RegisterOnDataChanged<T>(pKey, pOnChangedCallback);
    if (pOnChangedCallback && pCallCallbackImmediately) pOnChangedCallback(center->GetData<T>(pKey));
  }
  template <class T>
  static void UnregisterOnDataChanged(std::string_view pKey, const typename library::DataContainer<T>::Callback& pOnChangedCallback,
                                      library::IDataCenter* pDataCenter = nullptr) {
    std::shared_ptr<library::IDataCenter> held;
    library::IDataCenter* center = ResolveDataCenter(pDataCenter, held);
    if (center == nullptr) return;
    center->UnregisterOnDataChanged<T>(pKey, pOnChangedCallback);
  }

  // A manager's IsInitialized; true for null and for any object that is not a game manager.
  template <class T>
  static bool CheckIfManagerIsInitialized(const T* pTarget) {
    if (pTarget == nullptr) return true;
    if constexpr (std::is_base_of_v<BaseGameManager, T>) {
      return pTarget->IsInitialized();
    } else if constexpr (std::is_polymorphic_v<T>) {
      if (const auto* manager = dynamic_cast<const BaseGameManager*>(pTarget)) return manager->IsInitialized();
    }
    return true;
  }

  // ---- building level comparison and UI helpers ----

  // The rows the building windows show for what the next level changes, each a dictionary of
  // "DifferenceName", "Value" (current level) and "NextValue", in this order: level, power,
  // hourly production, boosts, gift trees, manufacturing (see the .cpp for each rule). Null
  // game data or data centre means the service container's; without game data only the level
  // and power rows are made, without a data centre amounts read unboosted.
  static std::vector<library::ValueDictionaryPtr> GetStatDifferentialValues(const data::BuildingLevelData& levelData,
                                                                           const data::BuildingLevelData& nextLevelData,
                                                                           const IGameData* pGameData = nullptr,
                                                                           library::IDataCenter* pDataCenter = nullptr);
  // Sets "DataType" (the simple class name of data), "Level" and "Context" = data, in that order.
  static void SetLevelupTableContext(int32_t level, const library::Value& data, library::IUIModelContext& context);
  // The same entries added to a dictionary; one already holding a key is an ArgumentError.
  static void SetLevelupTableContext(int32_t level, const library::Value& data, library::ValueDictionary& context);
  // The value under a "/" path of nested dictionaries, where a dictionary key may itself hold
  // "/" (the shorter key is tried first, then extended by the next part while it is absent).
  // False with a null value for an empty key or any missing step; never throws.
  static bool GetValueFromContextDictionary(std::string_view key, const library::ValueDictionary& context,
                                            library::Value& value);
  // Scroll a scroll view so that the point pItemTarget (0 to 1 along the item's height or
  // width) of pItem comes to rest at pNormalizedPosition (0 to 1) of the visible area;
  // pItemRoot is the scrolled content. Nothing when a part is missing, when the content is no
  // larger than the view or the view does not scroll that way. The horizontal form places by
  // the content's anchored position and pivot (not the item's) and takes no absolute value.
  static void SetVerticalPositionOfScrollItemInView(float pNormalizedPosition, engine::ScrollRect* pScrollRect,
                                                    engine::RectTransform* pItemRoot, engine::RectTransform* pItem,
                                                    float pItemTarget);
  static void SetHorizonalPositionOfScrollItemInView(float pNormalizedPosition, engine::ScrollRect* pScrollRect,
                                                     engine::RectTransform* pItemRoot, engine::RectTransform* pItem,
                                                     float pItemTarget);
  // Sets the render layer of the object and of every active object below it (inactive ones and
  // their children keep theirs).
  static void ChangeLayer(engine::GameObject* pObject, int pLayer);

  // Every member of E in declaration order (its EnumNames table).
  template <class E>
  static std::vector<E> GetEnumList() {
    std::vector<E> values;
    values.reserve(EnumNames<E>::kMembers.size());
    for (const EnumMember& member : EnumNames<E>::kMembers) values.push_back(static_cast<E>(member.value));
    return values;
  }

 private:
  static library::IDataCenter* ResolveDataCenter(library::IDataCenter* pGiven, std::shared_ptr<library::IDataCenter>& pHolder);
  static void OnMapDidFinishTransitioning();

  template <class T, class F>
  static ContextCallback AsContextCallback(F&& pCallback) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_invocable_v<Fn&, const std::shared_ptr<library::IGameContext>&>) {
      return ContextCallback(std::forward<F>(pCallback));
    } else {
      static_assert(std::is_invocable_v<Fn&, const std::shared_ptr<T>&>,
                    "the callback takes the context as an IGameContext or as the pushed type");
      return [callback = Fn(std::forward<F>(pCallback))](const std::shared_ptr<library::IGameContext>& pContext) mutable {
        callback(std::dynamic_pointer_cast<T>(pContext));
      };
    }
  }

  static inline library::Point2D cachedMapGoToLocation{};
};

// The game's go-to navigation (IGoToNavigation) over GameUtil::HandleGoTo.
class GameGoTo final : public IGoToNavigation {
 public:
  void HandleGoTo(const std::shared_ptr<library::IUIModelContext>& pRequirementContext) override {
    GameUtil::HandleGoTo(pRequirementContext);
  }
  void HandleGoTo(const library::ValueDictionaryPtr& pContext) override { GameUtil::HandleGoTo(pContext); }
};

}  // namespace vyk::quillon
