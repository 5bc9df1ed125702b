#pragma once
// The messages that move the player document, and the two JSON records of the document family
// still in use.
//
//   PlayerDocumentNetRequest   asks for named sections ("profile", "tech", "buildings" ...); an
//                              empty list is allowed and always written as [].
//   PlayerDocumentNetResponse  the document as a binary body (message type 2). A body that is
//                              not a valid document gives a reply with no `doc` and its
//                              DecodeFailure set (its request's task fails with that reason);
//                              `version` is never set from the body.
//   PlayerDocFlushNetRequest   empty; sent without callbacks after timers completed locally.
//   PlayerDocBuildingsSection::BuildingDocData
//                              one building as the player base takes it.
//   DocumentGearData           one gear piece in march and rally messages (wire names "id",
//                              "uId" with a capital I, "level", "xp", "assignee"); `Level` is
//                              virtual so the gear instance of the hero screens can derive.
//
// JSON follows the wire codec (net/JsonContract.h): members in declaration order, first letter
// lower-cased, "id" of the message base last; a member missing from the JSON reads as 0, an
// empty text or an empty list.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/TypeName.h"
#include "net/BaseMessage.h"
#include "net/ICustomSerialization.h"
#include "net/MessageTypeRegistry.h"
#include "codec/records/PlayerBaseDocumentDTOProto.h"

namespace vyk::quillon::network::servermessages {

class PlayerDocumentNetRequest final : public BaseMessage {
  VYK_NET_MESSAGE(PlayerDocumentNetRequest)
 public:
  PlayerDocumentNetRequest() = default;
  // An absent list is an empty one.
  explicit PlayerDocumentNetRequest(std::optional<std::vector<std::string>> pSections)
      : sections(pSections ? std::move(*pSections) : std::vector<std::string>{}) {}

  std::vector<std::string> sections;
};
VYK_TYPE_NAME(PlayerDocumentNetRequest, "VYK.Quillon.Network.ServerMessages.PlayerDocumentNetRequest")

class PlayerDocumentNetResponse final : public BaseResponseMessage, public ICustomSerialization {
  VYK_NET_MESSAGE(PlayerDocumentNetResponse)
 public:
  static constexpr int32_t CUSTOM_SERIALIZATION_MESSAGE_ID = 2;

  std::shared_ptr<playerdocument::protobuf::PlayerBaseDocumentDTOProto> doc;
  int32_t version = 0;

  void Serialize(std::string& pStream) const override;
  // Always a new document; throws BinaryDocumentDecodeError for an invalid body.
  void Deserialize(std::span<const uint8_t> pStream) override;
};
VYK_TYPE_NAME(PlayerDocumentNetResponse, "VYK.Quillon.Network.ServerMessages.PlayerDocumentNetResponse")

class PlayerDocFlushNetRequest final : public BaseMessage {
  VYK_NET_MESSAGE(PlayerDocFlushNetRequest)
};
VYK_TYPE_NAME(PlayerDocFlushNetRequest, "VYK.Quillon.Network.ServerMessages.PlayerDocFlushNetRequest")

// Only its nested building record is in use.
class PlayerDocBuildingsSection {
 public:
  // One building: copied from BuildingInstanceDTOProto when the player base is set up;
  // the player base keys the records by slot. Times are server epoch milliseconds, 0 when
  // no upgrade or demolition runs.
  struct BuildingDocData {
    using JsonRoot = BuildingDocData;

    int32_t buildingType = 0;
    int32_t currentLevel = 0;
    int32_t slot = 0;
    int64_t lastCollectTimestamp = 0;
    int64_t upgradeCompletionTime = 0;
    int64_t destroyCompletionTime = 0;

    bool operator==(const BuildingDocData&) const = default;
    static const ClassDescriptor<BuildingDocData>& JsonDescriptor();
  };
};
VYK_TYPE_NAME(PlayerDocBuildingsSection::BuildingDocData,
              "VYK.Quillon.Network.ServerMessages.PlayerDocBuildingsSection+BuildingDocData")

class DocumentGearData {
 public:
  using JsonRoot = DocumentGearData;

  DocumentGearData() = default;
  DocumentGearData(const DocumentGearData&) = default;
  DocumentGearData& operator=(const DocumentGearData&) = default;
  virtual ~DocumentGearData() = default;

  int32_t Id = 0;        // gear type id
  int64_t UId = 0;       // unique id of the piece
  int64_t Xp = 0;
  int32_t Assignee = 0;  // the mercenary wearing it; 0 is nobody

  virtual int32_t Level() const { return level; }
  virtual void SetLevel(int32_t pLevel) { level = pLevel; }

  static const ClassDescriptor<DocumentGearData>& JsonDescriptor();

 protected:
  int32_t level = 0;
};
VYK_TYPE_NAME(DocumentGearData, "VYK.Quillon.Network.ServerMessages.DocumentGearData")

// Lists the three messages in the "$type" registry. The reply is listed without a factory:
// it comes only as a binary body, never as JSON.
void RegisterPlayerDocumentMessages(MessageTypeRegistry& pRegistry);

}  // namespace vyk::quillon::network::servermessages
