/*
 * Holds its state in public fields that a test fills beforehand and reads afterwards. A scan
 * request gets the preset record at once, but waiting for its data only queues a callback, which
 * runs when the test calls AnswerAll; this lets a test look at the state between request and
 * answer. A FakeScanReport can serve as that record. Targets and rallies answer from their fields,
 * and whatever a fake does not model is reported as absent.
 */
#pragma once
// Fakes of the deployment window data's services: a scan service that records its calls and
// answers one record, a scan report of JSON entries by "info/data", a map target (optionally a
// resource tile) and a rally look-up.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logic/actions/MapWindowUIData.h"

namespace vyk::quillon::deploymenttest {

class FakeScans final : public IScanRecordLookup {
 public:
  bool IsMarchScanned(int64_t, int64_t) override { return false; }
  bool IsTileScanned(int32_t, library::Point2D) override { return false; }
  std::shared_ptr<IScanData> ScanMapTile(int32_t pRealmID, library::Point2D pCoord, const std::vector<std::string>& pInfoKeys,
                                         bool pForceRefresh, bool pAuthorizeCosts, const std::string& pCostsCondition) override {
    tileScans.push_back({pRealmID, pCoord, pInfoKeys, pForceRefresh, pAuthorizeCosts, pCostsCondition});
    // Every tile gets the same record, which is null until the test sets one.
    return record;
  }
  void WaitForScanData(std::shared_ptr<IScanData> pScanData, const std::vector<std::string>& pInfoKeys,
                       ScanCallback pCallback) override {
    waited.push_back({std::move(pScanData), pInfoKeys, std::move(pCallback)});
  }
  // Answers every wait with its record, oldest first.
  void AnswerAll() {
    // The queue is moved out before any callback runs. A callback may wait again, and adding to
    // the list being walked could invalidate the loop; such a new wait stays queued for the next
    // AnswerAll.
    auto pending = std::move(waited);
    waited.clear();
    // Passes the record stored with the wait, so setting another record on the fake in between
    // does not alter the answer.
    for (auto& wait : pending) wait.callback(wait.record);
  }
  struct TileScan {
    int32_t realm;
    library::Point2D cell;
    std::vector<std::string> keys;
    bool force;
    bool authorize;
    std::string condition;
  };
  struct Wait {
    std::shared_ptr<IScanData> record;
    std::vector<std::string> keys;
    ScanCallback callback;
  };
  std::shared_ptr<IScanData> record;
  std::vector<TileScan> tileScans;
  std::vector<Wait> waited;
};

class FakeScanReport final : public IScanData {
 public:
  std::optional<std::string> GetEntryJson(std::string_view pInfoKey, std::string_view pData) const override {
    const auto found = entries.find(std::string(pInfoKey) + "/" + std::string(pData));
    return found == entries.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  bool HasInfo(const std::string& pInfoKey) const override {
    for (const auto& [key, value] : entries) {
      // The slash is part of the prefix so that only whole keys match: an entry "troops/list"
      // answers for "troops" but not for "troop".
      if (key.starts_with(pInfoKey + "/")) return true;
    }
    // Lets a test mark an info as scanned without giving it entries. Only the presence of the key
    // counts, not the value stored with it.
    return infos.contains(pInfoKey);
  }
  // All infos share one timestamp. An info that was not scanned gives -1, which stays distinct
  // from the default time of 0.
  float GetInfoScanTimestamp(const std::string& pInfoKey) const override { return HasInfo(pInfoKey) ? timestamp : -1.0F; }
  std::map<std::string, std::string> entries;
  std::map<std::string, bool> infos;
  float timestamp = 0;
};

// Describes a fixed, unoccupied target without player, army or rally. It is left open for
// derivation so that special targets need to add only what differs.
class FakeTarget : public IRadialMenuTarget {
 public:
  FakeTarget(RadialTargetType pType, library::Point2D pCell, int32_t pRealm = 3) : type(pType), cell(pCell), realm(pRealm) {}
  RadialTargetType IdType() const override { return type; }
  int32_t RealmId() const override { return realm; }
  library::Point2D Location() const override { return cell; }
  engine::Vector2 Focus() const override { return {}; }
  bool IsMovingEntity() const override { return false; }
  std::optional<int64_t> PlayerId() const override { return std::nullopt; }
  std::optional<int64_t> ArmyId() const override { return std::nullopt; }
  std::optional<int64_t> RallyId() const override { return std::nullopt; }
  std::optional<library::Point2D> Origin() const override { return std::nullopt; }
  std::optional<library::Point2D> Destination() const override { return std::nullopt; }
  bool MarkForReturn() override { return false; }
  bool IsOccupied() const override { return false; }
  std::optional<Occupant> OccupyingArmy() const override { return std::nullopt; }
  std::optional<int32_t> RelicCityAllianceId() const override { return std::nullopt; }
  std::optional<bool> IsAvailableToTeleport() const override { return std::nullopt; }

  RadialTargetType type;
  library::Point2D cell;
  int32_t realm;
};

class FakeResourceTile final : public FakeTarget, public IMapResourceTile {
 public:
  // The type is fixed to Resource and the realm falls back to the base default of 3; a test that
  // needs another realm sets the field afterwards.
  FakeResourceTile(library::Point2D pCell, int32_t pResource, int64_t pAmount, int32_t pLevel)
      : FakeTarget(RadialTargetType::Resource, pCell), resource(pResource), amount(pAmount), level(pLevel) {}
  int32_t ResourceType() const override { return resource; }
  int64_t CurrentResourceAmount() const override { return amount; }
  int32_t Level() const override { return level; }
  int32_t resource;
  int64_t amount;
  int32_t level;
};

class FakeRallies final : public IRallyLookup {
 public:
  std::optional<RallyLookupInfo> GetRallyInfo(int64_t pRallyId) const override {
    const auto found = rallies.find(pRallyId);
    // An unknown id gives no value. A known one gives a copy, so later changes to the map do not
    // reach an answer already handed out.
    return found == rallies.end() ? std::nullopt : std::optional<RallyLookupInfo>(found->second);
  }
  std::map<int64_t, RallyLookupInfo> rallies;
};

}  // namespace vyk::quillon::deploymenttest
