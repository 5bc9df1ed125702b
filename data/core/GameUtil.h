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
//   - GetEffectPower sums, at a level, the PowerScale of each of the effect's actions (and, for
//     an action that applies an effect, that effect's power at the same level) and of each of
//     its modifiers, in single precision; level 30 is calculated as the maximum level. Names
//     are looked up strictly (GameDataKeyNotFoundError). An effect that reaches itself through
//     its actions fails with GameDataRowError naming it, and so does a sum that visits more than
//     SkillGameData::MAX_EFFECTS_PER_SKILL effects; an action or modifier without a PowerScale
//     fails with GameDataRowError naming it. GetSkillPower is 0 at level 0 without reading the
//     table, else the power of its effects; GetGearPower the power of its skills at the gear's
//     level (an id the table lacks: 0).
//   - GetPlayerMercenariesPower is the shared power of one army of the given mercenaries; it
//     needs a current user (without one it logs an error and gives -1). GetMercenaryPower of a
//     player's mercenary builds its simulated mercenary with troops of the unit's tier and its
//     gear from the published gear record (none published: no gear).
//   - GetScannedTileArmiesPower is the "Power" entry of the scan's block (when it has one) plus
//     the Power of every army of its "Reinforcements" entry (a missing entry or null array adds
//     nothing), summed in 64 bits, saturating at the 64-bit range instead of wrapping.
//
// Squad members: GetSquadMember gives the mercenary's row (null for an id the table lacks), and
// when the player owns it, the player's mercenary and the troop limits at its level (else
// null, 0, 0); the troop tier is the unit's, 0 for a unit type the table lacks.
//
// Badges: a mercenary shows a badge when one of its skills can be unlocked or upgraded now:
// below the mercenary's level, unlocked by its level, below the skill's maximum, and its cost
// (the unlock cost at level 0, else the stored upgrade cost of the next level) held in the
// published inventory. A missing cost, skill, entry or inventory shows none; gear never shows
// one. The rescue badge asks the published mercenary record (none published: false).
//
// Free finishing, busy checks and items (times in seconds; null game data, data centre or
// prompts mean the service container's; a prompt is opened through IGamePrompts, logged when
// none is bound):
//   - GetFinishForFreeTime is the player variable raised by the player's boosts; a building or
//     research is finishable for free when its remaining time is at most that (as a float), and
//     the time until free is the rest (0 when already free).
//   - The construction queue is free while the base's busy buildings (an upgrade, construction or
//     demolition timer running) are fewer than the player variable
//     "MaxSimulataneousBuildingActions" raised by the player's boosts (truncated to 32 bits); no
//     published base counts as none busy, and without game data or a data centre the queue is
//     not free. The deployment slots in use are the player's own
//     outgoing marches plus the rallies the current user leads whose start countdown still runs
//     (no user: player id -1; a record not published adds nothing).
//   - A mercenary is busy while Hired. AbleToModifyMercenary is false for an id the player does
//     not hold (no prompt), true for null and for a free mercenary; a busy one opens the busy
//     prompt when asked and gives false. AbleToModifyGear is false, always with the busy-gear
//     prompt, only when the gear is equipped by a busy mercenary.
//   - GetItemForUseCase is the first item of the use case in table order that the player holds
//     (or simply the first one with pIncludeInventoryZero), -1 when there is none.
//   - ShowOverSpeedupWarning runs the action at once unless an amount item would waste much of
//     its time: |amount / remaining| above the ratio of the item's display value
//     "OverflowPercentageWarning" (2 when it is missing, empty or no number, the last logged).
//     Then it asks first, and the action runs only on "CONTINUE"; "CANCEL" closes the prompt.
//     A remaining time of 0 always asks.
//   - CheckAndPromptFailedCondition evaluates the condition sets in order, each with the level
//     set in the evaluation context for that evaluation only, and stops at the first that
//     fails: it opens the failed-condition prompt (the set's localised description, and "GO_TO_TEXT"
//     handing the set's row to HandleGoTo) and gives true; false when all hold. Without an
//     evaluator (none given, none bound) nothing is evaluated: false, logged. A set the
//     condition table lacks still prompts, with an empty description and a go-to that does
//     nothing.
//
// The map camera's centre: GetCenterGridVector is the (x, z) of the point where the ray through
// the centre of the camera's view meets the ground plane (y = 0), taken at the distance the
// plane reports even when the ground is behind the camera; GetCenterGridCell is that point's
// cell, (x - 0.5, z - 0.5) rounded half to even (saturating). No camera gives (0, 0).
//
// GetCanvasSpaceCoordOfTransform: the object's world position as seen by its canvas's camera
// (the nearest canvas at or above it), in the units of that canvas's rectangle: the screen
// point scaled by the rectangle's size over the canvas's pixel size. An overlay canvas (no
// camera) takes the world position as the screen point; no canvas gives (0, 0).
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
#include "app/services/IGamePrompts.h"
#include "app/services/IGoToNavigation.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IUIModelContext.h"
#include "core/MapPlayerSharedData.h"
#include "core/Point2D.h"
#include "core/Value.h"
#include "records/BoostableNumber.h"
#include "records/EnumNames.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"

namespace vyk::library {
class INotificationCenter;
}  // namespace vyk::library

namespace vyk::quillon {

class IArmyPowerCalculator;
class IGameData;
namespace data {
struct BuildingLevelData;
}
class IScanData;
class ILevelConditionEvaluator;
class IPlayerMercenary;
class SkillGameData;
struct SimMercenary;
struct SquadMember;
namespace data {
struct DisplayPackageData;
struct EffectData;
enum class ItemUseCase : int32_t;
struct MercenaryData;
struct MercenaryGearSlotData;
struct UnitData;
}  // namespace data
namespace network::servermessages {
struct HeroArmy;
struct Platoon;
enum class HeroArmyPosition : int32_t;
}  // namespace network::servermessages

class GameUtil {
 public:
  GameUtil() = delete;

  // The three services most helpers use. dataAssets() takes them from the game container's
  // resolve cache: looked up on first use, kept until the container changes, so a restarted
  // session never sees the services of the one before. Members are null while unbound (or
  // without a container).
  struct DataAssets {
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<library::INotificationCenter> noticationCenter;
  };
  static DataAssets dataAssets();

  static std::vector<data::Boost> GetAggregateAppliedBoosts(const std::vector<data::Boost>& pBoosts);
  static std::vector<data::Boost> GetAggregateAppliedBoosts(library::IDataCenter* pDataCenter = nullptr);

  static double GetMercenaryPower(const SimMercenary& simMerc, library::IDataCenter* dataCenter = nullptr,
                                  IArmyPowerCalculator* sharedScriptingManager = nullptr);
  static int64_t GetUnitCarryCapacity(int32_t pUnitType, int64_t pUnitQuantity, const IGameData* pGameData = nullptr,
                                      library::IDataCenter* pDataCenter = nullptr);
  static int64_t GetScannedTileArmiesPower(const IScanData& pScanData, std::string_view mainInfoKey);

  // ---- power of game data, squad members and badges ----

  static constexpr int32_t MAX_SKILL_LEVEL = 30;

  static float GetGearPower(int32_t pGearID, int32_t pGearLevel, const IGameData* gameData = nullptr);
  static float GetSkillPower(int32_t pSkillID, int32_t pSkillLevel, const IGameData* gameData = nullptr);
  static float GetEffectPower(const std::string& effectName, int32_t level, const IGameData* gameData = nullptr);
  static double GetPlayerMercenariesPower(const std::vector<SimMercenary>& pSimMercs,
                                          library::IDataCenter* dataCenter = nullptr,
                                          IArmyPowerCalculator* sharedScriptingManager = nullptr);
  static double GetMercenaryPower(const IPlayerMercenary& playerMerc, const data::UnitData& unitData, int64_t unitAmount,
                                  const IGameData* gameData = nullptr, library::IDataCenter* dataCenter = nullptr,
                                  IArmyPowerCalculator* sharedScriptingManager = nullptr);

  static SquadMember GetSquadMember(int32_t pMercID, const network::servermessages::Platoon& pTroop,
                                    network::servermessages::HeroArmyPosition pPosition,
                                    const IGameData* pGameData = nullptr, library::IDataCenter* pDataCenter = nullptr);
  static SquadMember GetSquadMember(int32_t pHeroId, int32_t pTroopID, int64_t pAmount,
                                    network::servermessages::HeroArmyPosition pPosition,
                                    const IGameData* pGameData = nullptr, library::IDataCenter* pDataCenter = nullptr);
  static SquadMember GetSquadMemberFromHeroArmy(const network::servermessages::HeroArmy& pHeroArmy,
                                                const IGameData* pGameData = nullptr,
                                                library::IDataCenter* pDataCenter = nullptr);

  static bool GetMercenaryBreadCrumbState(const IPlayerMercenary& playerMercenary, const IGameData* pGameData = nullptr,
                                          library::IDataCenter* pDataCenter = nullptr);
  static bool GetMercenarySkillsBreadCrumbState(const IPlayerMercenary& playerMercenary,
                                                const IGameData* pGameData = nullptr,
                                                library::IDataCenter* pDataCenter = nullptr);
  static bool GetSkillBreadCrumbState(int32_t skillID, int32_t skillLevel, const data::MercenaryData& mercData,
                                      int32_t mercLevel, const IGameData* pGameData = nullptr,
                                      library::IDataCenter* pDataCenter = nullptr);
  static bool GetGearBreadCrumbState(const data::MercenaryGearSlotData& gearSlotData, int64_t gearUniqueID,
                                     int32_t mercLevel) {
    (void)gearSlotData;
    (void)gearUniqueID;
    (void)mercLevel;
    return false;
  }
  static bool GetRescueBreadCrumbState(int32_t mercenaryId, library::IDataCenter* pDataCenter = nullptr);

  // ---- free finishing, busy checks with prompts and items ----

  static constexpr int32_t INVENTORY_ITEM_OBTAINABLE = 0;
  static constexpr float DEFAULT_OVERFLOW_WARNING_RATIO = 2.0F;
  static constexpr std::string_view OVERFLOW_PERCENTAGE_WARNING = "OverflowPercentageWarning";

  static int64_t GetFinishForFreeTime(std::string_view pKey, const IGameData* pGameData = nullptr,
                                      library::IDataCenter* pDataCenter = nullptr);
  static bool IsBuildingFinishableForFree(float pRemainingTime, const IGameData* pGameData = nullptr,
                                          library::IDataCenter* pDataCenter = nullptr);
  static bool IsResearchFinishableForFree(float pRemainingTime, const IGameData* pGameData = nullptr,
                                          library::IDataCenter* pDataCenter = nullptr);
  static float GetTimeUntilFreeConstruction(float pRemainingTime, const IGameData* pGameData = nullptr,
                                            library::IDataCenter* pDataCenter = nullptr);
  static float GetTimeUntilFreeResearch(float pRemainingTime, const IGameData* pGameData = nullptr,
                                        library::IDataCenter* pDataCenter = nullptr);

  static bool IsConstructionQueueFree(const IGameData* pGameData = nullptr, library::IDataCenter* pDataCenter = nullptr);
  static int32_t GetDeploySlotsUsedCount(library::IDataCenter* pDataCenter = nullptr);

  static bool AbleToModifyMercenary(int32_t pMercId, bool pDoShowPromptIfBusy, const IGameData* pGameData = nullptr,
                                    library::IDataCenter* pDataCenter = nullptr, IGamePrompts* pPrompts = nullptr);
  static bool AbleToModifyMercenary(const IPlayerMercenary* pMercenary, bool pDoShowPromptIfBusy,
                                    const IGameData* pGameData = nullptr, IGamePrompts* pPrompts = nullptr);
  static bool AbleToModifyGear(int64_t pGearUniqueId, const IGameData* pGameData = nullptr,
                               library::IDataCenter* pDataCenter = nullptr, IGamePrompts* pPrompts = nullptr);
  static void OpenUnderConstructionPopup(IGamePrompts* pPrompts = nullptr);

  static int32_t GetItemForUseCase(data::ItemUseCase pUseCase, bool pIncludeInventoryZero,
                                   const IGameData* pGameData = nullptr, library::IDataCenter* pDataCenter = nullptr);
  static void PromptBuyItem(int32_t itemId, const IGameData* pGameData = nullptr, IGamePrompts* pPrompts = nullptr);
  static void ShowOverSpeedupWarning(int32_t pSpeedUpItemID, float pRemainingTime, std::function<void()> pAction,
                                     const IGameData* pGameData = nullptr, IGamePrompts* pPrompts = nullptr);
  static bool CheckAndPromptFailedCondition(const std::vector<std::string>& pConditions, int32_t pLevel,
                                            ILevelConditionEvaluator* pConditionEvaluator = nullptr,
                                            IGamePrompts* pPrompts = nullptr, const IGameData* pGameData = nullptr);
  // The same, with the condition names (a list of texts) and the level (an integer) found in the
  // model context under the keys by its key search, recursive search allowed. False, with
  // nothing evaluated, when either is missing, the list is null or not all texts, or the level
  // does not convert to a 32-bit integer; a null context finds nothing.
  static bool CheckAndPromptFailedCondition(const std::string& pConditionKey, const std::string& pLevelKey,
                                            library::IUIModelContext* pContext,
                                            ILevelConditionEvaluator* pConditionEvaluator = nullptr,
                                            IGamePrompts* pPrompts = nullptr, const IGameData* pGameData = nullptr);
  // The ratio of a display package's "OverflowPercentageWarning": the value read as a float;
  // 2 when the package or value is missing or empty, and 2, logged, when it is no number.
  static float OverflowWarningRatio(const data::DisplayPackageData* pDisplayPackage);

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
  // True while a push or a replace brings in the named context: from its start until it is current.
  static bool IsStartingContext(std::string_view pContextName);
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
  static engine::Vector2 GetCanvasSpaceCoordOfTransform(const engine::Transform* pObj);
  static library::Point2D GetCenterGridCell(const engine::Camera* pCamera);
  static engine::Vector2 GetCenterGridVector(const engine::Camera* pCamera);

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
  static const IGameData* ResolveGameData(const IGameData* pGiven, std::shared_ptr<IGameData>& pHolder);
  static void OpenPrompt(IGamePrompts* pPrompts, const std::string& pTitle, const std::string& pContent,
                         std::vector<GamePromptButton> pButtons);
  static double CalculateArmyPower(std::vector<SimMercenary> pMercenaries, library::IDataCenter* pDataCenter,
                                   IArmyPowerCalculator* pCalculator, bool pRequireUser);
  static float SumEffectPower(const SkillGameData& pSkills, const std::string& pEffectName, int32_t pLevel,
                              std::vector<std::string>& pPath, size_t& pVisited);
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
