#pragma once
// PlayerDocumentSharedData: the published form of the merged player document (data centre key
// "VYK.Quillon.PlayerDocumentSharedData"), and PlayerDocumentSharedDataInternal, its writable
// form, which holds the one merged document and the section callbacks.
//
// Section names are the vocabulary of the document request: the same lower-case strings go to
// the server in "sections" and key the merge table and the callbacks here (compared exactly).
//
// Guarantees of the merge (UpdatePlayerDocument):
//   - The first document received is held whole, every member included (user id, assigned
//     inventory, version). Later replies replace only the sections their request named and the
//     merge table knows; a named section absent from the reply becomes absent. The held
//     document stays the same object, so references to it stay valid.
//   - After the merge, every requested name that has callbacks runs them, in registration
//     order, with the held document (also on the first reply, also for names the table does
//     not know). A callback that throws does not stop the others: each failure is logged and
//     the first one is rethrown once all have run; the merge itself stands.
//   - A reply without a document while one is held fails before anything changes when the
//     request names a known section.
//
// Main thread only: registrations, merges and callbacks all run there, so readers never see a
// document half merged.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Delegate.h"
#include "core/TypeName.h"
#include "codec/records/PlayerBaseDocumentDTOProto.h"
#include "codec/records/PlayerDocumentSections.h"

namespace vyk::quillon {

using PlayerBaseDocumentDTOProto = network::playerdocument::protobuf::PlayerBaseDocumentDTOProto;

class PlayerDocumentSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.PlayerDocumentSharedData";
  using SectionCallback = library::Delegate<void(const std::shared_ptr<PlayerBaseDocumentDTOProto>&)>;

  virtual ~PlayerDocumentSharedData() = default;
  // The held document; null before the first reply.
  virtual std::shared_ptr<PlayerBaseDocumentDTOProto> GetPlayerDocument() const = 0;
  // Adds the callback at the end of the section's list; with pInvokeImmediately and a held
  // document, calls only this callback at once.
  virtual void RegisterForSectionChange(const std::string& pSectionKey, const SectionCallback& pCallback,
                                        bool pInvokeImmediately) = 0;
  // Removes the most recently added occurrence of the callback; the entry stays (maybe empty).
  virtual void UnregisterForSectionChange(const std::string& pSectionKey, const SectionCallback& pCallback) = 0;
};
VYK_TYPE_NAME(PlayerDocumentSharedData, "VYK.Quillon.PlayerDocumentSharedData")

class PlayerDocumentSharedDataInternal final : public PlayerDocumentSharedData {
 public:
  // The merge table: the twenty section names with their copy functions.
  using Sections = network::playerdocument::protobuf::PlayerDocumentSections;

  std::shared_ptr<PlayerBaseDocumentDTOProto> GetPlayerDocument() const override { return playerDocument; }
  void RegisterForSectionChange(const std::string& pSectionKey, const SectionCallback& pCallback,
                                bool pInvokeImmediately) override;
  void UnregisterForSectionChange(const std::string& pSectionKey, const SectionCallback& pCallback) override;

  // The merge (see above); returns the held document, or null when there is none.
  std::shared_ptr<PlayerBaseDocumentDTOProto> UpdatePlayerDocument(const std::vector<std::string>& pSections,
                                                                   std::shared_ptr<PlayerBaseDocumentDTOProto> pUpdated);
  // Drops the document and every callback.
  void Clear();

 private:
  std::shared_ptr<PlayerBaseDocumentDTOProto> playerDocument;
  std::map<std::string, std::vector<SectionCallback>> playerDocumentChangeEvents;
};

}  // namespace vyk::quillon
