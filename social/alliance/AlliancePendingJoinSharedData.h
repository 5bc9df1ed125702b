#pragma once
// AlliancePendingJoinSharedData: the record of the player's pending alliance joins (the player's
// applications and the invitations received, the applications to the player's alliance and the
// invitations it sent). One record stands under four data-centre keys; the container of a key is
// signalled when the list that key names changes. The badge service listens to all four.
//
// AlliancePendingJoinSharedDataInternal is the pending-join service's own writable form: its
// four lists start empty; an Update empties its list and appends the given entries in order
// (none for a missing list).
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "core/TypeName.h"
#include "net/messages/ApplicationsMessages.h"

namespace vyk::quillon {

class AlliancePendingJoinSharedData {
 public:
  using PlayerApplications = std::vector<network::servermessages::PlayerApplicationData>;
  using AllianceApplications = std::vector<network::servermessages::AllianceApplicationData>;
  using PlayerInvitations = std::vector<network::servermessages::PlayerInvitationData>;
  using AllianceInvitations = std::vector<network::servermessages::AllianceInvitationData>;

  static constexpr const char* PERSONAL_APPLICATIONS_KEY = "AlliancePendingJoinSharedData.Personal.Applications";
  static constexpr const char* PERSONAL_INVITATIONS_KEY = "AlliancePendingJoinSharedData.Personal.Invitations";
  static constexpr const char* ALLIANCE_APPLICATIONS_KEY = "AlliancePendingJoinSharedData.Alliance.Applications";
  static constexpr const char* ALLIANCE_INVITATIONS_KEY = "AlliancePendingJoinSharedData.Alliance.Invitations";
  virtual ~AlliancePendingJoinSharedData() = default;

  virtual const PlayerApplications& GetPlayerApplications() const = 0;
  virtual int32_t GetPlayerApplicationsCount() const = 0;
  virtual const AllianceApplications& GetAllianceApplications() const = 0;
  virtual int32_t GetAllianceApplicationsCount() const = 0;
  virtual const PlayerInvitations& GetPlayerInvitations() const = 0;
  virtual int32_t GetPlayerInvitationsCount() const = 0;
  virtual const AllianceInvitations& GetAllianceInvitations() const = 0;
  virtual int32_t GetAllianceInvitationsCount() const = 0;
};
VYK_TYPE_NAME(AlliancePendingJoinSharedData, "VYK.Quillon.AlliancePendingJoinSharedData")

class AlliancePendingJoinSharedDataInternal final : public AlliancePendingJoinSharedData {
 public:
  const PlayerApplications& GetPlayerApplications() const override { return playerApplications; }
  int32_t GetPlayerApplicationsCount() const override { return Count(playerApplications); }
  const AllianceApplications& GetAllianceApplications() const override { return allianceApplications; }
  int32_t GetAllianceApplicationsCount() const override { return Count(allianceApplications); }
  const PlayerInvitations& GetPlayerInvitations() const override { return playerInvitations; }
  int32_t GetPlayerInvitationsCount() const override { return Count(playerInvitations); }
  const AllianceInvitations& GetAllianceInvitations() const override { return allianceInvitations; }
  int32_t GetAllianceInvitationsCount() const override { return Count(allianceInvitations); }

  template <class L>
  void UpdatePlayerApplications(const L& pList) { Assign(playerApplications, pList); }
  template <class L>
  void UpdateAllianceApplications(const L& pList) { Assign(allianceApplications, pList); }
  template <class L>
  void UpdatePlayerInvitations(const L& pList) { Assign(playerInvitations, pList); }
  template <class L>
  void UpdateAllianceInvitations(const L& pList) { Assign(allianceInvitations, pList); }
  void ClearAllianceLists() {
    allianceInvitations.clear();
    allianceApplications.clear();
  }

  bool AllianceContainsApplication(int64_t pPlayerId) const {
    for (const auto& entry : allianceApplications) {
      if (entry.UserId == pPlayerId) return true;
    }
    return false;
  }
  bool AllianceContainsInvitation(int64_t pPlayerId) const {
    for (const auto& entry : allianceInvitations) {
      if (entry.UserId == pPlayerId) return true;
    }
    return false;
  }

 private:
  template <class T>
  static int32_t Count(const std::vector<T>& pList) {
    return static_cast<int32_t>(pList.size());
  }
  // pList: an optional or pointer-like list of entries (a missing one empties).
  template <class T, class L>
  static void Assign(std::vector<T>& pOut, const L& pList) {
    pOut.clear();
    if (!pList) return;
    for (const auto& entry : *pList) pOut.push_back(entry);
  }

  PlayerApplications playerApplications;
  AllianceApplications allianceApplications;
  PlayerInvitations playerInvitations;
  AllianceInvitations allianceInvitations;
};

}  // namespace vyk::quillon
