#pragma once
// The records of a scan result (a scouted base, raider camp, relic city, resource tile or march):
// the defending mercenaries with their troops, skills and gear, the armies that reinforce or
// joined the target, and a player summary. The scan service converts one raw entry of a result
// into one of these by writing it as JSON and reading it back: no type names, members matched
// by name regardless of case (ReadScanRecord). Under "ScannedInfo": "Defenders" and
// "Mercenaries" hold arrays of ScanAssignedMercenaryData, "Reinforcements" and "JoinedArmies"
// arrays of ScanArmyData, "Power" the target's own power.
//
// Guarantees: ReadScanRecord returns the whole record or throws library::JsonSettingsError (or
// the JSON parser's error) with the reason; integer map keys must be decimal text.
//
// Any thread (plain records).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonHelpers.h"
#include "records/RecordTypes.h"
#include "data/core/GameDataJson.h"

namespace vyk::quillon::data {

struct ScanPlayerData {
  int64_t OwnerId = 0;
  std::string OwnerName;
  int64_t AllianceId = 0;
  std::string AllianceTag;
};

struct ScanSkillData {
  int32_t Id = 0;
  int32_t Level = 0;
};

struct ScanGearData {
  int32_t Id = 0;
  int64_t UId = 0;
  int32_t Level = 0;
};

struct ScanMercenaryData {
  int32_t Id = 0;
  int32_t Level = 0;
  Map<int32_t, ScanSkillData> Skills;
  Map<int32_t, ScanGearData> Gear;
};

struct ScanAssignedMercenaryData {
  int32_t Id = 0;
  int64_t TroopCount = 0;
  int32_t TroopType = 0;
  int32_t Slot = 0;
  ScanMercenaryData MercenaryInfo;
};

struct ScanArmyData {
  int64_t marchId = 0;
  int64_t OwnerId = 0;
  std::string OwnerName;
  int64_t AllianceId = 0;
  std::string AllianceTag;
  int64_t Power = 0;
  std::vector<ScanAssignedMercenaryData> Mercenaries;
};

template <class R, class V>
  requires std::same_as<std::remove_const_t<R>, ScanPlayerData>
void VisitJsonMembers(R& r, V&& v) {
  v("OwnerId", r.OwnerId); v("OwnerName", r.OwnerName); v("AllianceId", r.AllianceId); v("AllianceTag", r.AllianceTag);
}
template <class R, class V>
  requires std::same_as<std::remove_const_t<R>, ScanSkillData>
void VisitJsonMembers(R& r, V&& v) { v("Id", r.Id); v("Level", r.Level); }
template <class R, class V>
  requires std::same_as<std::remove_const_t<R>, ScanGearData>
void VisitJsonMembers(R& r, V&& v) { v("Id", r.Id); v("UId", r.UId); v("Level", r.Level); }
template <class R, class V>
  requires std::same_as<std::remove_const_t<R>, ScanMercenaryData>
void VisitJsonMembers(R& r, V&& v) { v("Id", r.Id); v("Level", r.Level); v("Skills", r.Skills); v("Gear", r.Gear); }
template <class R, class V>
  requires std::same_as<std::remove_const_t<R>, ScanAssignedMercenaryData>
void VisitJsonMembers(R& r, V&& v) {
  v("Id", r.Id); v("TroopCount", r.TroopCount); v("TroopType", r.TroopType); v("Slot", r.Slot);
  v("MercenaryInfo", r.MercenaryInfo);
}
template <class R, class V>
  requires std::same_as<std::remove_const_t<R>, ScanArmyData>
void VisitJsonMembers(R& r, V&& v) {
  v("marchId", r.marchId); v("OwnerId", r.OwnerId); v("OwnerName", r.OwnerName); v("AllianceId", r.AllianceId);
  v("AllianceTag", r.AllianceTag); v("Power", r.Power); v("Mercenaries", r.Mercenaries);
}

// One scan record of type T from the JSON text of a raw entry.
template <class T>
T ReadScanRecord(std::string_view pJson) {
  return library::JsonHelpers::ServerCompatibleSerializationHelper().DeserializeJson<T>(pJson);
}

}  // namespace vyk::quillon::data
