#pragma once
// Squads: up to MAX_MEMBER_AMOUNT mercenaries under an emblem, each standing in one row of the
// formation (PlayerSquad over its PlayerSquadData), and their saved form (SquadServerData inside
// PlayerSquadsDataContainer, the body of the squad blobs).
//
// Guarantees:
//   - The row map always holds exactly Front, Middle and Rear, in that order; every member id is
//     in the member list once and in exactly one row. Any never names a row: placing with Any
//     takes the least populated row (ties keep the earlier row, so an empty squad gives Front).
//   - Every Try... operation answers false and changes nothing when it refuses.
//   - Saved form (JSON, the blob store's member naming): {"iD", "memberIDs",
//     "positionsWithMercs": {"Front": [...], "Middle": [...], "Rear": [...]}, "icon", "power",
//     "capacity"} per squad, inside {"squadsData": [...]}. Unknown members are skipped; a
//     missing member reads 0 or empty; a row name that is not one of the three is skipped.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/JsonSettings.h"
#include "data/core/IPlayerSquad.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon {
class IGameData;
}
namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon::mercenary {

using network::servermessages::HeroArmyPosition;
class MercenarySharedDataInternal;

// The rows of a squad, each with its members in order of placement.
using SquadRows = std::vector<std::pair<HeroArmyPosition, std::vector<int32_t>>>;
SquadRows EmptySquadRows();

struct SquadServerData {
  int32_t ID = 0;
  std::vector<int32_t> MemberIDs;
  SquadRows PositionsWithMercs = EmptySquadRows();
  int32_t Icon = 0;
  double Power = 0;
  int64_t Capacity = 0;
};
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const SquadServerData& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, SquadServerData& pValue);

struct PlayerSquadsDataContainer {
  std::vector<std::shared_ptr<SquadServerData>> SquadsData;
};
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut,
               const PlayerSquadsDataContainer& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn,
              PlayerSquadsDataContainer& pValue);

// The data of one squad as its readers see it: emblem, estimates, members and rows.
class IPlayerSquadData {
 public:
  virtual ~IPlayerSquadData() = default;
  virtual int32_t Icon() const = 0;
  virtual double PotentialPower() const = 0;
  virtual int64_t PotentialCapacity() const = 0;
  virtual const std::vector<int32_t>& MemberMercIDs() const = 0;
  // Replaces the member list.
  virtual void SetMemberMercIDs(std::vector<int32_t> pIds) = 0;
  virtual const SquadRows& SquadPositionsWithMercID() const = 0;
  virtual bool HasSetIcon() const = 0;
  virtual void SetIcon(int32_t pNewIcon) = 0;
  virtual void SetPotentialPower(double pPower) = 0;
  virtual void SetPotentialCapacity(int64_t pCapacity) = 0;
};

class PlayerSquadData final : public IPlayerSquadData {
 public:
  PlayerSquadData() = default;
  explicit PlayerSquadData(const SquadServerData& pRecord)
      : icon(pRecord.Icon),
        potentialPower(pRecord.Power),
        potentialCapacity(pRecord.Capacity),
        memberMercIDs(pRecord.MemberIDs),
        rows(pRecord.PositionsWithMercs) {}

  int32_t Icon() const override { return icon; }
  double PotentialPower() const override { return potentialPower; }
  int64_t PotentialCapacity() const override { return potentialCapacity; }
  const std::vector<int32_t>& MemberMercIDs() const override { return memberMercIDs; }
  std::vector<int32_t>& MemberMercIDs() { return memberMercIDs; }
  void SetMemberMercIDs(std::vector<int32_t> pIds) override { memberMercIDs = std::move(pIds); }
  const SquadRows& SquadPositionsWithMercID() const override { return rows; }
  SquadRows& SquadPositionsWithMercID() { return rows; }
  bool HasSetIcon() const override { return icon != 0; }
  void SetIcon(int32_t pNewIcon) override { icon = pNewIcon; }
  void SetPotentialPower(double pPower) override { potentialPower = pPower; }
  void SetPotentialCapacity(int64_t pCapacity) override { potentialCapacity = pCapacity; }

 private:
  int32_t icon = 0;
  double potentialPower = 0;
  int64_t potentialCapacity = 0;
  std::vector<int32_t> memberMercIDs;
  SquadRows rows = EmptySquadRows();
};

class PlayerSquad : public IPlayerSquad {
 public:
  static constexpr int16_t MAX_MEMBER_AMOUNT = 5;

  explicit PlayerSquad(int32_t pId) : id(pId), squadData(std::make_shared<PlayerSquadData>()) {}
  PlayerSquad(int32_t pId, std::shared_ptr<PlayerSquadData> pData) : id(pId), squadData(std::move(pData)) {}
  explicit PlayerSquad(const SquadServerData& pRecord)
      : id(pRecord.ID), squadData(std::make_shared<PlayerSquadData>(pRecord)) {}

  int32_t ID() const override { return id; }
  const std::shared_ptr<PlayerSquadData>& SquadData() const { return squadData; }
  int32_t GetSquadSize() const override { return static_cast<int32_t>(squadData->MemberMercIDs().size()); }
  int32_t GetSquadIcon() const override { return squadData->Icon(); }
  const std::vector<int32_t>& GetMemberMercIDs() const override { return squadData->MemberMercIDs(); }
  // The "Icon" entry of the emblem's display package (global type "SquadRepresentation"); none
  // without one (a warning is logged).
  std::optional<std::string> GetSquadIconName(const IGameData* pGameData) const override;
  void GetAllSquadMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput,
                              const ISquadRoster& pMercenaryManager) const override;
  using MercenariesByID = std::map<int32_t, std::shared_ptr<const IPlayerMercenary>>;
  // The held members that are neither marching nor defending, in member order; appended.
  void GetAvailableMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput,
                               const ISquadRoster& pMercenaryManager) const;
  // The same selection, added by mercenary id.
  void GetAvailableMercenariesWithIDMap(MercenariesByID& pOutput, const ISquadRoster& pMercenaryManager) const;
  // Every member id with its held mercenary, null for a member the player does not hold.
  void GetAllSquadMercenariesMappedByID(MercenariesByID& pOutput, const ISquadRoster& pMercenaryManager) const;
  // The held mercenary of a member; null for a non-member.
  std::shared_ptr<const IPlayerMercenary> GetSquadMemberByID(int32_t pMercID,
                                                            const ISquadRoster& pMercenaryManager) const;
  double GetSquadPotentialPower() const override { return squadData->PotentialPower(); }
  int64_t GetSquadPotentialCapacity() const override { return squadData->PotentialCapacity(); }
  bool HasMember(int32_t pMercID) const override;
  bool IsEmpty() const override { return squadData->MemberMercIDs().empty(); }
  bool CanAddMember(int32_t pMercID) const { return GetSquadSize() < MAX_MEMBER_AMOUNT && !HasMember(pMercID); }

  // The id's preferred row comes from the mercenary table; the roster is told of the change
  // (when it holds this squad).
  bool TryAddMemberAtPreferredPosition(int32_t pMercIDToAdd, MercenarySharedDataInternal* pRoster,
                                       const IGameData* pGameData);
  bool TryAddMemberAtPreferredPosition(const IPlayerMercenary& pMercToAdd, MercenarySharedDataInternal* pRoster,
                                       const IGameData* pGameData);
  bool TryAddMemberAtPosition(int32_t pMercID, HeroArmyPosition pPosition, MercenarySharedDataInternal* pRoster,
                              const IGameData* pGameData);
  bool TryAddMemberAtPosition(const IPlayerMercenary& pMerc, HeroArmyPosition pPosition,
                              MercenarySharedDataInternal* pRoster, const IGameData* pGameData);
  // At the first empty row (GetRandomUnoccupiedPosition), the preferred row when none is empty.
  bool TryAddMemberAtRandomPosition(const IPlayerMercenary& pMerc, MercenarySharedDataInternal* pRoster,
                                    const IGameData* pGameData);
  bool TryRemoveMember(int32_t pMercIDToRemove, MercenarySharedDataInternal* pRoster);
  bool TryRemoveMember(const IPlayerMercenary& pMercToRemove, MercenarySharedDataInternal* pRoster);
  // Squad names are taken as typed.
  static std::string SanitizeNameInput(std::string pInput) { return pInput; }
  void DisbandSquad();
  void SetIcon(int32_t pNewIcon) { squadData->SetIcon(pNewIcon); }
  void SetMercsDefaultPositions(const IGameData* pGameData);
  void SetMercPosition(int32_t pMercID, HeroArmyPosition pPosition);
  // Throws std::out_of_range for a non-member or a member in no row.
  HeroArmyPosition GetMercCurrentPosition(int32_t pMercID) const override;
  void SetRandomUnoccupiedPositionForMerc(int32_t pMercID);
  void SetMercPositionToPrefered(int32_t pMercID, const IGameData* pGameData);
  void SetPotentialPower(double pPower) { squadData->SetPotentialPower(pPower); }
  void SetPotentialCapacity(int64_t pCapacity) { squadData->SetPotentialCapacity(pCapacity); }
  void SwitchMercPlaces(int32_t pMercOneID, int32_t pMercTwoID);
  // The first empty row, Any when every row holds someone.
  HeroArmyPosition GetRandomUnoccupiedPosition() const;
  HeroArmyPosition GetLeastPopulatedPosition() const;
  // The saved form of the squad.
  std::shared_ptr<SquadServerData> ToServerData() const;
  static HeroArmyPosition PreferredPositionOf(int32_t pMercID, const IGameData* pGameData);

 private:
  int32_t id;
  std::shared_ptr<PlayerSquadData> squadData;
};

}  // namespace vyk::quillon::mercenary
