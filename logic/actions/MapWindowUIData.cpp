/*
 * Fills the deployment window's data from map scans. One path counts the mercenaries already at a
 * cell to be reinforced; the other scans the target and turns the report into simulated enemies
 * and their power. Both first work out the logistics reference that names the scan's cost, ask the
 * scan service for a tile record, then wait for its keys to load. The results are written in the
 * wait's callback, so until then the fields hold their earlier values.
 */
#include "logic/actions/MapWindowUIData.h"

#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/GameUtil.h"
#include "data/core/LogisticsGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/ScanArmyData.h"

namespace vyk::quillon {

namespace {

// The row value of a scanned mercenary without a fixed row; OnReceivedScanData replaces it after
// the conversion.
constexpr int32_t ANY_POSITION = 3;

// The mercenary of a scan entry: its definition at the scanned level with the scanned troops in
// the scanned row, the scanned skills at their levels (in place of those its level would give)
// and the scanned gear, each piece in the first free slot it fits. None for a mercenary the
// table lacks.
std::optional<SimMercenary> FromScan(const data::ScanAssignedMercenaryData& pScanned, const IGameData& pGameData) {
  const auto table = pGameData.Mercenaries();
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(pScanned.MercenaryInfo.Id) : nullptr;
  if (row == nullptr) return std::nullopt;
  // The constructor fills in what the definition gives at this level; the lines below overwrite
  // the parts the scan knows better.
  SimMercenary made(*row, pScanned.MercenaryInfo.Level, pGameData, nullptr, false);
  made.unit.unitId = pScanned.TroopType;
  made.unit.amount = pScanned.TroopCount;
  made.position = pScanned.Slot;
  // Without this the skills the level gives would stand beside the scanned ones.
  made.skills.clear();
  for (const auto& [key, skill] : pScanned.MercenaryInfo.Skills) made.skills.push_back(SimMercenarySkill{skill.Id, skill.Level});
  if (pGameData.Gear()) {
    for (const auto& [key, gear] : pScanned.MercenaryInfo.Gear) {
      made.Equip(SimMercenaryGear{gear.Id, gear.Level, gear.UId}, pGameData);  // a piece that fits no free slot is left out
    }
  }
  return made;
}

}  // namespace

std::string NewDeploymentUIData::CostsConditionTo(library::Point2D pEnd, const IGameData* pGameData,
                                                  library::IDataCenter* pDataCenter) {
  // All three sources are needed for a reference, so a missing one ends in the empty text before
  // anything is looked up.
  if (pGameData == nullptr || pDataCenter == nullptr || !pGameData->Logistics()) return {};
  std::optional<library::Point2D> start;
  if (auto map = pDataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY)) start = map->GetPlayerBaseCell();
  return pGameData->Logistics()->GetLogisticsReferenceBetween(start.value_or(library::Point2D()), pEnd, *pDataCenter);
}

NewDeploymentUIData& NewDeploymentUIData::SetReinforce(int32_t pRealmId, library::Point2D pDestination,
                                                       const IGameData* pGameData, library::IDataCenter* pDataCenter,
                                                       IScanRecordLookup* pScanManager) {
  DeployReason = DeployReason::Reinforce;
  RealmId = pRealmId;
  Destination = pDestination;
  DeploymentDoesHaveMarchTime = true;
  if (pScanManager == nullptr) return *this;
  const std::vector<std::string> keys{IScanRecordLookup::SCANNED_INFO, BASIC_INFO};
  const std::string condition = CostsConditionTo(pDestination, pGameData, pDataCenter);
  auto record = pScanManager->ScanMapTile(pRealmId, pDestination, keys, true, false, condition);
  if (!record) return *this;
  // The callback holds only the shared counter, not this object, so it can still write once the
  // window data is destroyed. With 3 defenders and two armies of 2 and 4 mercenaries the count is
  // 9. A null record gives 0 and still sets the flag, which tells an answered scan from the
  // initial -1.
  pScanManager->WaitForScanData(record, keys, [scan = reinforcementScan](const std::shared_ptr<IScanData>& pData) {
    int32_t count = 0;
    if (pData) {
      const std::string info = IScanRecordLookup::SCANNED_INFO;
      count += static_cast<int32_t>(pData->GetData<std::vector<data::ScanAssignedMercenaryData>>(info, "Defenders").size());
      for (const auto& army : pData->GetData<std::vector<data::ScanArmyData>>(info, "Reinforcements")) {
        count += static_cast<int32_t>(army.Mercenaries.size());
      }
    }
    scan->MercsCurrentlyReinforcing = count;
    scan->DidScanForReinforcements = true;
  });
  return *this;
}

bool NewDeploymentUIData::CheckHasScanned(IScanRecordLookup* pScanManager, const IGameData* /*pGameData*/,
                                          library::IDataCenter* /*pDataCenter*/) {
  if (!MapEntity || pScanManager == nullptr) return false;
  // With no keys and no forced refresh there is nothing to request. The record is kept in
  // DeployTargetScanData even when the answer is false.
  DeployTargetScanData = pScanManager->ScanMapTile(MapEntity->RealmId(), MapEntity->Location(), {}, false, false, "");
  return DeployTargetScanData && DeployTargetScanData->HasInfo(IScanRecordLookup::SCANNED_INFO);
}

void NewDeploymentUIData::ScanTarget(IScanRecordLookup* pScanManager, const IGameData* pGameData,
                                     library::IDataCenter* pDataCenter, const IRallyLookup* pRallies,
                                     std::function<void()> pCompletion) {
  const bool scanned = DeployReason == DeployReason::Deploy || DeployReason == DeployReason::Rally ||
                       DeployReason == DeployReason::RallyJoin || DeployReason == DeployReason::Collect;
  if (!scanned) {
    if (pCompletion) pCompletion();
    return;
  }
  // For a rally join without an entity this is the cell the rally attacks, not Destination, which
  // SetRallyJoin sets to the leader's base.
  std::optional<library::Point2D> target;
  if (MapEntity) {
    target = MapEntity->Location();
  } else if (DeployReason == DeployReason::RallyJoin && pRallies != nullptr) {
    if (const auto rally = pRallies->GetRallyInfo(RallyId)) target = rally->TargetCell;
  }
  if (!target || pScanManager == nullptr) return;
  const std::string condition = CostsConditionTo(*target, pGameData, pDataCenter);
  // Without an entity the realm is the player's current one, or 0 while the shared map data is
  // absent.
  int32_t realm = 0;
  if (MapEntity) {
    realm = MapEntity->RealmId();
  } else if (pDataCenter != nullptr) {
    if (auto map = pDataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY)) realm = map->GetPlayerCurrentRealm();
  }
  const std::vector<std::string> keys{IScanRecordLookup::SCANNED_INFO};
  DeployTargetScanData = pScanManager->ScanMapTile(realm, *target, keys, true, true, condition);
  // Without a record there is nothing to wait for, and pCompletion is not called.
  if (!DeployTargetScanData) return;
  // The answer may come after the window and its data are gone: data held by a window (shared)
  // is followed weakly and an answer for a released one is dropped.
  std::weak_ptr<NewDeploymentUIData> self = weak_from_this();
  // Taken now because a later failed lock is ambiguous: the data was released, or no shared_ptr
  // ever owned it. In the second case the callback uses the plain this pointer, so such an object
  // must outlive the wait.
  const bool shared = !self.expired();
  pScanManager->WaitForScanData(
      DeployTargetScanData, keys,
      [this, self, shared, pGameData, pCompletion = std::move(pCompletion)](const std::shared_ptr<IScanData>& pRecord) {
        // Holding the data for the whole callback keeps it alive even if pCompletion releases the
        // window's own reference.
        const auto held = self.lock();
        if (shared && !held) return;
        // The conversion comes first, so pCompletion already sees the new enemies and power.
        OnReceivedScanData(pRecord, pGameData);
        if (pCompletion) pCompletion();
      });
}

void NewDeploymentUIData::OnReceivedScanData(const std::shared_ptr<IScanData>& pScanData, const IGameData* pGameData) {
  // The old results are reset before the null check, so a null report leaves no enemies and a
  // power of 0 instead of those of an earlier scan.
  SimEnemies.clear();
  ScanData = pScanData;
  cachedEnemyPower = 0;
  if (!pScanData) return;
  const std::string info = IScanRecordLookup::SCANNED_INFO;
  if (pScanData->HasInfo(info) && pScanData->HasData(info, "Defenders")) {
    AddScannedMercs(SimEnemies, pScanData->GetData<std::vector<data::ScanAssignedMercenaryData>>(info, "Defenders"), pGameData);
  }
  // The power is computed from the report itself, so mercenaries left out of SimEnemies for want
  // of a table row do not change how it is called.
  cachedEnemyPower = GameUtil::GetScannedTileArmiesPower(*pScanData, info);
  if (pScanData->HasInfo(info) && pScanData->HasData(info, "Reinforcements")) {
    for (const auto& army : pScanData->GetData<std::vector<data::ScanArmyData>>(info, "Reinforcements")) {
      AddScannedMercs(SimEnemies, army.Mercenaries, pGameData);
    }
  }
  const auto table = pGameData != nullptr ? pGameData->Mercenaries() : nullptr;
  // Runs after both groups are added, so defenders and reinforcements are treated alike. An enemy
  // at row 3 whose definition prefers row 1 ends at 1; without the table it stays at 3.
  for (SimMercenary& enemy : SimEnemies) {
    if (enemy.position != ANY_POSITION || !table) continue;
    if (const data::MercenaryData* row = table->GetMercenaryFromId(enemy.mercenaryId)) enemy.position = row->PreferredPosition;
  }
}

// Appends without clearing, which lets the defenders and each army build up one list in order.
// Entries unknown to the mercenary table are skipped: three scanned with one unknown add two.
void NewDeploymentUIData::AddScannedMercs(std::vector<SimMercenary>& pList,
                                          const std::vector<data::ScanAssignedMercenaryData>& pScanned,
                                          const IGameData* pGameData) {
  if (pGameData == nullptr) return;
  for (const auto& scanned : pScanned) {
    if (auto made = FromScan(scanned, *pGameData)) pList.push_back(std::move(*made));
  }
}

}  // namespace vyk::quillon
