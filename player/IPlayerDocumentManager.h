#pragma once
// IPlayerDocumentManager: the merged player document and the request for fresh sections.
//
//   playerDoc()             the held document (null before the first successful reply); the
//                           same object PlayerDocumentSharedData::GetPlayerDocument returns.
//   UpdateDocument(names)   asks for the named sections and merges the reply; the task
//                           completes with the held document, or fails (no connection, error
//                           reply, time-out, wrong reply, failed callback) with nothing merged
//                           but what the merge itself did.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "player/PlayerDocumentSharedData.h"

namespace vyk::quillon {

class IPlayerDocumentManager {
 public:
  virtual ~IPlayerDocumentManager() = default;
  virtual std::shared_ptr<PlayerBaseDocumentDTOProto> playerDoc() const = 0;
  // nullopt is an empty list (an empty "sections" array goes out).
  virtual std::shared_ptr<library::ITask<std::shared_ptr<PlayerBaseDocumentDTOProto>>> UpdateDocument(
      std::optional<std::vector<std::string>> pSections) = 0;
};

}  // namespace vyk::quillon
