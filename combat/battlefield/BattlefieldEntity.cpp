#include "combat/battlefield/BattlefieldEntity.h"

#include "app/runtime/FrameRoutines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "combat/battlefield/ChangePropPerObjectExp.h"
#include "core/SaturatingCast.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

// The sibling indices from pRoot down to pNode (empty when pNode is not below pRoot).
std::vector<int> PathBelow(const engine::Transform* pRoot, engine::Transform* pNode) {
  std::vector<int> path;
  for (engine::Transform* at = pNode; at; at = at->parent()) {
    if (at == pRoot) return path;
    path.insert(path.begin(), at->GetSiblingIndex());
  }
  return {};
}

}  // namespace

BattlefieldEntity::BattlefieldEntity(const BattlefieldEntity& pOther)
    : Cloneable(pOther), VehicleCount(pOther.VehicleCount), VehicleTemplate(pOther.VehicleTemplate) {
  // The template's vehicle sits below the template: a copy uses the vehicle at the same place
  // below itself, found when it is set up.
  if (pOther.gameObject() && VehicleTemplate.Get()) {
    vehicleTemplatePath = PathBelow(pOther.transform(), VehicleTemplate->transform());
  }
}

BattlefieldEntity* BattlefieldEntity::CreateTemplate(engine::Transform* pParent) {
  engine::GameObject* object = engine::GameObject::Create("BattlefieldEntityTemplate");
  object->SetActive(false);
  if (pParent) object->transform()->SetParent(pParent, false);
  auto* entity = object->AddComponent<BattlefieldEntity>();
  engine::GameObject* vehicle = engine::GameObject::Create("Vehicle");
  vehicle->SetActive(false);
  vehicle->transform()->SetParent(object->transform(), false);
  vehicle->AddComponent<VehicleModelController>();
  vehicle->AddComponent<ChangePropPerObjectExp>();
  entity->VehicleTemplate = vehicle;
  return entity;
}

int32_t BattlefieldEntity::ScaledCount(int32_t pCount, const std::string& pModifier) {
  if (pModifier.empty()) return pCount;
  size_t begin = pModifier.find_first_not_of(" \t");
  size_t end = pModifier.find_last_not_of(" \t");
  float modifier = 0;
  const char* first = begin == std::string::npos ? pModifier.data() : pModifier.data() + begin;
  const char* last = begin == std::string::npos ? first : pModifier.data() + end + 1;
  auto [stop, error] = std::from_chars(first, last, modifier);
  if (error != std::errc{} || stop != last || first == last || !std::isfinite(modifier)) {
    throw std::invalid_argument("device scaling: BattleEntityCountModifier \"" + pModifier + "\" is not a decimal number");
  }
  return std::max(0, library::RoundToInt<int32_t>(static_cast<float>(pCount) * modifier));
}

int32_t BattlefieldEntity::ScaledCount(int32_t pCount, const std::optional<data::DeviceScalerDataEntry>& pScaling) {
  if (!pScaling || !pScaling->BattleEntityCountModifier) return pCount;
  return ScaledCount(pCount, *pScaling->BattleEntityCountModifier);
}

void BattlefieldEntity::SetVehiclesActive(bool pActive) {
  for (engine::GameObject* vehicle : vehicleInstances) {
    if (vehicle != nullptr) vehicle->SetActive(pActive);
  }
}

void BattlefieldEntity::Setup(const SimMercenary& pMercenary, int32_t pTeamId, std::shared_ptr<const IGameData> pGameData,
                              const std::optional<data::DeviceScalerDataEntry>& pScaling) {
  const int32_t target = ScaledCount(VehicleCount, pScaling);
  simMercenaryReference = pMercenary;
  teamId = pTeamId;
  gameData = std::move(pGameData);
  if (!gameData) {
    if (di::Container* container = library::GameContainer::Container()) gameData = container->TryResolve<IGameData>();
  }
  engine::GameObject* vehicleTemplate = OwnVehicleTemplate();
  if (vehicleTemplate) vehicleTemplate->SetActive(false);
  int created = 0;
  while (vehicleTemplate && static_cast<int32_t>(vehicleInstances.size()) < target) {
    engine::GameObject* vehicle = engine::Instantiate(vehicleTemplate, transform(), false);
    if (!vehicle) break;
    vehicle->SetName(gameObject()->name() + " [" + std::to_string(created++) + "]");
    vehicle->SetTag(vehicleInstances.empty() ? "MainVehicle" : "SecondaryVehicle");
    vehicleInstances.push_back(vehicle);
  }
  for (engine::GameObject* vehicle : vehicleInstances) {
    vehicle->transform()->SetLocalPosition({});
    vehicle->SetActive(true);
  }
  ClearAllStatus();
  isAlive = true;
}

engine::GameObject* BattlefieldEntity::OwnVehicleTemplate() {
  engine::GameObject* vehicle = VehicleTemplate.Get();
  if (vehicle && vehicle->transform()->IsChildOf(transform())) return vehicle;
  if (vehicleTemplatePath.empty()) return vehicle;
  engine::Transform* at = transform();
  for (int index : vehicleTemplatePath) {
    if (index < 0 || index >= at->childCount()) return nullptr;
    at = at->GetChild(index);
  }
  VehicleTemplate = at->gameObject();
  return at->gameObject();
}

std::vector<BattlefieldEntity::StatusInstance>::iterator BattlefieldEntity::FindStatus(const std::string& pStatusId) {
  return std::find_if(statusInstances.begin(), statusInstances.end(),
                      [&](const StatusInstance& pStatus) { return pStatus.statusId == pStatusId; });
}

int32_t BattlefieldEntity::GetStatusCount(const std::string& pStatusId) const {
  for (const StatusInstance& status : statusInstances) {
    if (status.statusId == pStatusId) return status.stackCount;
  }
  return 0;
}

void BattlefieldEntity::AddStatus(const std::string& pStatusId) {
  auto found = FindStatus(pStatusId);
  if (found == statusInstances.end()) {
    statusInstances.push_back({pStatusId, 0});
    found = statusInstances.end() - 1;
  }
  const size_t at = static_cast<size_t>(found - statusInstances.begin());
  UpdateModelEffects();
  ++statusInstances[at].stackCount;
}

void BattlefieldEntity::RemoveStatus(const std::string& pStatusId) {
  auto found = FindStatus(pStatusId);
  if (found == statusInstances.end()) return;
  if (--found->stackCount <= 0) statusInstances.erase(found);
  UpdateModelEffects();
}

void BattlefieldEntity::ClearStatus(const std::string& pStatusId) {
  auto found = FindStatus(pStatusId);
  if (found == statusInstances.end()) return;
  statusInstances.erase(found);
  UpdateModelEffects();
}

void BattlefieldEntity::ClearAllStatus() {
  std::vector<std::string> ids;
  for (const StatusInstance& status : statusInstances) ids.push_back(status.statusId);
  for (const std::string& id : ids) ClearStatus(id);
}

void BattlefieldEntity::UpdateModelEffects() {
  std::vector<std::string> ids;
  ids.reserve(statusInstances.size());
  for (const StatusInstance& status : statusInstances) ids.push_back(status.statusId);
  for (engine::GameObject* vehicle : vehicleInstances) {
    if (!vehicle) continue;
    if (auto* looks = vehicle->GetComponentInChildren<ChangePropPerObjectExp>(true)) looks->UpdateStatusNames(ids, gameData);
  }
}

void BattlefieldEntity::OnDeath() {
  isAlive = false;
  if (!gameObject()->activeInHierarchy()) return;
  engine::Ref<BattlefieldEntity> self(this);
  StartCoroutine(library::FrameRoutines::DelayAfterTime(DEATH_HIDE_DELAY, [self] {
    if (BattlefieldEntity* entity = self.Get(); entity != nullptr && !entity->IsAlive()) entity->gameObject()->SetActive(false);
  }));
}

}  // namespace vyk::quillon
