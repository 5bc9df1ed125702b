/*
 * Chooses one builder job from the base and zone records and publishes it to a model context.
 * Awake gathers the services, creates the trigger, does a first rebuild and subscribes; from then
 * on a change of either record, or the trigger firing, leads back to CheckConstructions, which
 * works everything out anew. That method leaves the job's kind, id and countdown in the slot,
 * where Update reads the countdown each frame and the click handlers read the kind and id.
 * TearDown ends the subscriptions and is reached from both OnDestroy and the destructor.
 */
#include "screens/economy/production/ProgressTrackerConstructionSlot.h"

#include <stdexcept>

#include <cmath>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "app/services/IGamePrompts.h"
#include "app/services/IScriptingManager.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/SlotZoneGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/IBuildingCommands.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "screens/economy/production/ProductionWindowActions.h"

namespace vyk::quillon {

using library::Value;

namespace {

// Keeps a service that was set beforehand and asks the container only for a missing one. Without a
// container the pointer stays null, so users of the services have to check them.
template <class T>
void Resolve(std::shared_ptr<T>& pService) {
  if (pService) return;
  if (di::Container* container = library::GameContainer::Container()) pService = container->TryResolve<T>();
}

// A missing row or display package gives an empty name, so the caller's sentence is still built,
// only without the name.
std::string NameOf(const data::BuildingData* pRow) {
  return pRow != nullptr && pRow->DisplayPackage ? GameText::Get(pRow->DisplayPackage->Get("LocNameReference")) : std::string();
}

}  // namespace

// Copies just the scene settings. Services, listeners, countdown, trigger and the subscribed flag
// start fresh, so a copy subscribes in its own Awake and does not unregister the original's
// listeners.
ProgressTrackerConstructionSlot::ProgressTrackerConstructionSlot(const ProgressTrackerConstructionSlot& pOther)
    : Cloneable(),
      modelContext(pOther.modelContext),
      OpenStateKey(pOther.OpenStateKey),
      InprogressStateKey(pOther.InprogressStateKey),
      FinishFreeStateKey(pOther.FinishFreeStateKey),
      SlotStateKey(pOther.SlotStateKey),
      TimeRemainingTextKey(pOther.TimeRemainingTextKey),
      ProgressValueKey(pOther.ProgressValueKey),
      ContructionInfoTextKey(pOther.ContructionInfoTextKey),
      DisplayPackageKey(pOther.DisplayPackageKey) {
  // The copied reference still points at the original's context until this fixup swaps in its
  // counterpart from the clone map. The life token covers a slot destroyed before the fixup runs,
  // when the captured this would dangle.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) modelContext = pMap.CopyOfAs(modelContext.Get());
  });
}

ProgressTrackerConstructionSlot::~ProgressTrackerConstructionSlot() {
  // A slot destroyed with its scene after the container's teardown finds the bus and the data
  // centre disposed: their listeners went with them.
  try {
    TearDown();
  } catch (const std::logic_error&) {
  }
}

// The reference set in the scene comes first, then a context on the slot's own object. The result
// can be null, so callers check it.
UIModelContextBase* ProgressTrackerConstructionSlot::Context() {
  return modelContext ? modelContext.Get() : GetComponent<UIModelContextBase>();
}

void ProgressTrackerConstructionSlot::Awake() {
  Resolve(services.dataCenter);
  Resolve(services.gameData);
  Resolve(services.windowManager);
  Resolve(services.playerBaseManager);
  Resolve(services.scriptingManager);
  Resolve(services.prompts);
  Resolve(services.mainLoop);
  // Needs the main loop resolved above, and must exist before the first CheckConstructions, which
  // skips arming a missing trigger; the slot would then not turn to its free state without a
  // record change.
  freeBuildingTrigger = std::make_unique<TriggerTime>([this] { OnBecameFree(); }, services.mainLoop);
  // Both listeners are kept as members because TearDown has to pass the same ones when it
  // unregisters.
  baseListener = decltype(baseListener)::From(this, &ProgressTrackerConstructionSlot::OnBaseDataChanged);
  zoneListener = decltype(zoneListener)::From(this, &ProgressTrackerConstructionSlot::OnZoneDataChanged);
  if (!services.dataCenter) return;
  CheckConstructions(services.dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::KEY),
                     services.dataCenter->GetData<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY));
  services.dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, baseListener);
  services.dataCenter->RegisterOnDataChanged<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY, zoneListener);
  subscribed = true;
}

void ProgressTrackerConstructionSlot::OnDestroy() {
  try {
    TearDown();
  } catch (const std::logic_error&) {
    // At shut-down the data centre or the bus may go first: their listeners went with them.
  }
}

// Clearing the flag makes the destructor's call skip the unregistering that OnDestroy has already
// done.
void ProgressTrackerConstructionSlot::TearDown() {
  if (subscribed && services.dataCenter) {
    services.dataCenter->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, baseListener);
    services.dataCenter->UnregisterOnDataChanged<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY, zoneListener);
  }
  subscribed = false;
  if (freeBuildingTrigger) freeBuildingTrigger->Dispose();
}

// The notice brings only the base record, so the zone record is read from the data centre: the
// choice of job always needs both.
void ProgressTrackerConstructionSlot::OnBaseDataChanged(const std::shared_ptr<PlayerBaseSharedData>& pBaseData) {
  CheckConstructions(pBaseData, services.dataCenter
                                    ? services.dataCenter->GetData<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY)
                                    : nullptr);
}

void ProgressTrackerConstructionSlot::OnZoneDataChanged(const std::shared_ptr<SlotZoneRubbleSharedData>& pZoneData) {
  CheckConstructions(services.dataCenter ? services.dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::KEY) : nullptr,
                     pZoneData);
}

// Here the clock has moved on and not the records: the same job gives a smaller remaining time,
// which can now fall inside the free window.
void ProgressTrackerConstructionSlot::OnBecameFree() {
  if (!services.dataCenter) return;
  CheckConstructions(services.dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::KEY),
                     services.dataCenter->GetData<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY));
}

void ProgressTrackerConstructionSlot::CheckConstructions(const std::shared_ptr<PlayerBaseSharedData>& pBaseData,
                                                         const std::shared_ptr<SlotZoneRubbleSharedData>& pZoneData) {
  const auto upgrade = pBaseData ? pBaseData->GetNextCompletedBuilding() : nullptr;
  const auto demolition = pBaseData ? pBaseData->GetNextDemolishedBuilding() : nullptr;
  const auto zone = pZoneData ? pZoneData->GetNextUnlockedZone() : nullptr;
  // The kind is reset on every pass but uniqueID is not, so the id means something only while the
  // kind is not None.
  constructionType = ConstructionType::None;
  std::string text;
  const data::DisplayPackageData* package = nullptr;
  float remaining = 0.0F;
  float total = 0.0F;
  // One clock reading serves all three jobs. Their end timestamps must be on this clock; a job
  // past its end gives a negative remaining time.
  const float now = library::Time::Default().RealTime();
  const auto buildingTable = services.gameData ? services.gameData->Building() : nullptr;
  const auto packages = services.gameData ? services.gameData->DisplayPackages() : nullptr;
  const std::string levelText = GameText::Get("LEVEL_SHORT_TEXT");

  // The jobs are tested in rising priority, and a later one overwrites the kind, id, times and
  // text of an earlier one. Reordering these blocks changes which job is shown.
  if (upgrade) {
    constructionType = ConstructionType::Building;
    uniqueID = upgrade->UniqueId();
    const data::BuildingData* row = buildingTable ? buildingTable->GetBuildingByType(upgrade->BuildingType()) : nullptr;
    // The duration belongs to the level being reached: a building at level 3 takes it from the
    // data of level 4, and a first construction at level 0 from level 1.
    const data::BuildingLevelData* next = row != nullptr ? row->GetLevelData(upgrade->BuildingLevel() + 1) : nullptr;
    total = next != nullptr && next->RequirementToUpgrade ? static_cast<float>(next->RequirementToUpgrade->Duration) : 0.0F;
    remaining = upgrade->UpgradeTimestamp() - now;
    if (packages) package = &packages->GetFromBuildingId(upgrade->BuildingType());
    if (upgrade->BuildingLevel() >= 1) {
      text = GameText::Get("UPGRADING_TRACKER_TEXT") + " " + NameOf(row) + " " + levelText + " " +
             std::to_string(upgrade->BuildingLevel());
    } else {
      // Below level 1 there is no level to show. A row with Quantity 1 is worded as a repair; any
      // other quantity, or a missing row, as a new building.
      const bool single = row != nullptr && row->Quantity == 1;
      text = GameText::Get(single ? "REPAIRING_TRACKER_TEXT" : "BUILDING_TRACKER_TEXT") + " " + NameOf(row);
    }
  }
  if (demolition) {
    constructionType = ConstructionType::Demolish;
    uniqueID = demolition->UniqueId();
    const data::BuildingData* row = buildingTable ? buildingTable->GetBuildingByType(demolition->BuildingType()) : nullptr;
    // Unlike the upgrade, this reads the data of the recorded level itself: a record at level 3
    // uses level 3.
    const data::BuildingLevelData* current = row != nullptr ? row->GetLevelData(demolition->BuildingLevel()) : nullptr;
    total = current != nullptr ? static_cast<float>(current->DestructionSeconds) : 0.0F;
    remaining = demolition->DemolitionTimestamp() - now;
    if (packages) package = &packages->GetFromBuildingId(demolition->BuildingType());
    text = GameText::Get("DESTROYING_TRACKER_TEXT") + " " + NameOf(row) + " " + levelText + " " +
           std::to_string(demolition->BuildingLevel() + 1);
  }
  if (zone) {
    constructionType = ConstructionType::Zone;
    uniqueID = zone->ZoneId();
    const auto zones = services.gameData ? services.gameData->SlotZone() : nullptr;
    const data::SlotZoneData* row = zones ? zones->GetZoneData(zone->ZoneId()) : nullptr;
    total = row != nullptr ? static_cast<float>(row->UnlockDurationSeconds) : 0.0F;
    remaining = zone->UnlockTimestamp() - now;
    text = GameText::Get("UNLOCK_TRACKER_TEXT") + " " + (row != nullptr ? GameText::Get(row->NameTextID.value_or("")) : std::string());
  }
  // A job whose time is up keeps its kind but gets no countdown, so GetStateKey answers with the
  // open state and Update writes nothing.
  if (remaining > 0.0F) {
    countdown.emplace(total, remaining);
  } else {
    countdown.reset();
  }
  // Without a job this is asked with 0 seconds left; the answer then does not reach the display,
  // as GetStateKey ignores it when there is no countdown.
  const bool free = GameUtil::IsBuildingFinishableForFree(remaining, services.gameData.get(), services.dataCenter.get());
  if (freeBuildingTrigger) {
    if (free) {
      // Stops a wait armed by an earlier pass, which would only cause a needless rebuild.
      freeBuildingTrigger->Stop();
    } else {
      // When the wait ends, OnBecameFree runs this method again, which either stops the trigger or
      // arms it with a newly computed wait.
      freeBuildingTrigger->SetTrigger(
          GameUtil::GetTimeUntilFreeConstruction(remaining, services.gameData.get(), services.dataCenter.get()));
    }
  }
  // Looked up last, so the countdown and trigger are up to date even when there is no context to
  // write to.
  UIModelContextBase* context = Context();
  if (context == nullptr) return;
  context->SetValue(SlotStateKey, Value(GetStateKey(constructionType, elapsedTime(), free)));
  context->SetValue(ContructionInfoTextKey, Value(text));
  context->SetValue(DisplayPackageKey, package != nullptr ? package->ContentsView() : Value());
}

std::string ProgressTrackerConstructionSlot::GetStateKey(ConstructionType pType, const library::ElapsedTime* pElapsedTime,
                                                         bool pIsFree) const {
  if (pType != ConstructionType::None && pElapsedTime != nullptr) return pIsFree ? FinishFreeStateKey : InprogressStateKey;
  return OpenStateKey;
}

void ProgressTrackerConstructionSlot::Update() {
  if (!countdown) return;
  UIModelContextBase* context = Context();
  if (context == nullptr) return;
  context->SetValue(ProgressValueKey, Value(countdown->ElapsedPercentage()));
  // Rounding up makes 0.4 s left read as 1 s, so the text does not show zero while time remains.
  context->SetValue(TimeRemainingTextKey,
                    Value(GameText::GetTimeStringFrom(static_cast<int32_t>(std::ceil(countdown->Remaining())))));
}

void ProgressTrackerConstructionSlot::OnGotoClicked() {
  if (!services.scriptingManager) return;
  auto parameters = std::make_shared<library::ValueDictionary>();
  parameters->insert_or_assign("requirementType", Value(std::string("AvailableBuilder")));
  // Stays 0 when the game data or data centre is missing; the script is started all the same.
  int32_t supply = 0;
  if (services.gameData && services.dataCenter) {
    supply = static_cast<int32_t>(
        PlayerVariableUtil::GetValue(PlayerVariableUtil::BASE_SUPPLY, *services.gameData, *services.dataCenter));
  }
  parameters->insert_or_assign("requirement", Value(supply));
  services.scriptingManager->StartScriptProcess(GOTO_SCRIPT, parameters, {});
}

void ProgressTrackerConstructionSlot::OnSpeedUpClicked() {
  // The kind is that of the job shown, so an upgrade hidden behind a running demolition cannot be
  // sped up from here. An empty slot also gets the prompt.
  if (constructionType != ConstructionType::Building) {
    GameUtil::OpenUnderConstructionPopup(services.prompts.get());
    return;
  }
  ProductionWindowActions::OpenSpeedUps(services.windowManager.get(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Building,
                                        uniqueID);
}

void ProgressTrackerConstructionSlot::OnFinishNowClicked() {
  if (constructionType != ConstructionType::Building) {
    GameUtil::OpenUnderConstructionPopup(services.prompts.get());
    return;
  }
  // With the kind Building no later block has replaced uniqueID, so it is the id of the upgrade.
  if (services.playerBaseManager) services.playerBaseManager->FinishFreeBuildingConstruction(uniqueID);
}

}  // namespace vyk::quillon
