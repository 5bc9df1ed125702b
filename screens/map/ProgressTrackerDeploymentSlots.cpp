#include "screens/map/ProgressTrackerDeploymentSlots.h"

#include <algorithm>
#include <limits>

#include "app/services/IGameData.h"
#include "binding/context/IModelContextServices.h"
#include "binding/context/ModelContextGameSystems.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/PlayerVariableUtil.h"
#include "map/armies/IArmyManager.h"
#include "map/armies/IRallyManager.h"
#include "platform/engine/CloneRemap.h"
#include "screens/map/DeploymentSlotEntries.h"

namespace vyk::quillon {

using library::Value;

ProgressTrackerDeploymentSlots::ProgressTrackerDeploymentSlots(const ProgressTrackerDeploymentSlots& pOther)
    : Cloneable(), ModelContext(pOther.ModelContext) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) ModelContext = pMap.CopyOfAs(ModelContext.Get());
  });
}

ProgressTrackerDeploymentSlots::~ProgressTrackerDeploymentSlots() { TearDown(); }

void ProgressTrackerDeploymentSlots::OnDestroy() { TearDown(); }

void ProgressTrackerDeploymentSlots::Init(std::shared_ptr<library::IDataCenter> pDataCenter,
                                          std::shared_ptr<IGameData> pGameData, std::shared_ptr<army::IArmyManager> pArmyManager,
                                          std::shared_ptr<IRallyManager> pRallyManager) {
  TearDown();
  dataCenter = std::move(pDataCenter);
  gameData = std::move(pGameData);
  armyManager = std::move(pArmyManager);
  rallyManager = std::move(pRallyManager);
  armyListener = decltype(armyListener)([this](const std::shared_ptr<army::ArmySharedData>&) { Refresh(); });
  rallyListener = decltype(rallyListener)([this](const std::shared_ptr<RallySharedData>&) { Refresh(); });
  baseListener = decltype(baseListener)([this](const std::shared_ptr<PlayerBaseSharedData>&) { Refresh(); });
  boostListener = decltype(boostListener)([this](const std::shared_ptr<BoostSharedData>&) { Refresh(); });
  if (!dataCenter) return;
  subscribed = true;
  dataCenter->RegisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, armyListener);
  dataCenter->RegisterOnDataChanged<RallySharedData>(RallySharedData::KEY, rallyListener);
  dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, baseListener);
  dataCenter->RegisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, boostListener);
  Refresh();
}

void ProgressTrackerDeploymentSlots::TearDown() {
  if (!subscribed || !dataCenter) return;
  subscribed = false;
  dataCenter->UnregisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, armyListener);
  dataCenter->UnregisterOnDataChanged<RallySharedData>(RallySharedData::KEY, rallyListener);
  dataCenter->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, baseListener);
  dataCenter->UnregisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, boostListener);
}

void ProgressTrackerDeploymentSlots::Refresh() {
  UIModelContextBase* context = ModelContext ? ModelContext.Get() : GetComponent<UIModelContextBase>();
  if (context == nullptr || !dataCenter) return;
  int32_t capacity = 0;
  if (gameData) {
    const int64_t value = PlayerVariableUtil::GetValue(PlayerVariableUtil::MAX_MARCH_NUMBER, *gameData, *dataCenter);
    capacity = static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
  }
  std::shared_ptr<IGameObjectConverters> converters;
  if (ModelContextGameSystems* systems = UIModelContextBase::GameSystems()) converters = systems->GameObjectConverters();
  const DeploymentSlotEntries made = DeploymentSlotEntries::Build(dataCenter.get(), capacity, [converters](const Value& pRecord) {
    return converters != nullptr ? converters->ToModelContext(pRecord) : nullptr;
  });
  context->SetValue(SLOTS_KEY, Value(made.entries));
  context->SetValue(IDLE_KEY, Value(made.idle));
}

}  // namespace vyk::quillon
