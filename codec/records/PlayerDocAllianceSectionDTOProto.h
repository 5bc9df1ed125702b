#pragma once
// The alliance section of the player document (root field 7, section
// "alliance"): the player's current alliance, applications and invitations.
//
// Plain records filled by the document codec: numbers 0, texts absent (not ""),
// `current` absent, lists empty when new; unknown fields kept in `Extensions`.
// No feature reads these records; they are kept in the merged document.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/records/ExtensionStore.h"

namespace vyk::quillon::network::playerdocument::protobuf {

// An alliance's identity and banner.
struct AllianceIdentificationDTOProto {
  int64_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> tag;
  int32_t bannerId = 0;
  int32_t colorId = 0;
  ExtensionStore Extensions;
  bool operator==(const AllianceIdentificationDTOProto&) const = default;
};

// One application of the player to an alliance.
struct AllianceApplicationDTOProto {
  int64_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> tag;
  int64_t timestamp = 0;
  ExtensionStore Extensions;
  bool operator==(const AllianceApplicationDTOProto&) const = default;
};

// One invitation of the player into an alliance.
struct AllianceInvitationDTOProto {
  int64_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> tag;
  int64_t playerId = 0;
  std::optional<std::string> playerName;
  int64_t timestamp = 0;
  ExtensionStore Extensions;
  bool operator==(const AllianceInvitationDTOProto&) const = default;
};

struct PlayerDocAllianceSectionDTOProto {
  std::optional<AllianceIdentificationDTOProto> current;  // optional: absent when no alliance
  std::vector<AllianceApplicationDTOProto> applications;
  std::vector<AllianceInvitationDTOProto> invitations;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocAllianceSectionDTOProto&) const = default;
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
