#pragma once
// IRelicCityGifts: the relic city gift collection the server actions send. The gifting service
// implements it; the task yields what was acquired (empty for a reply of another kind) and fails
// on an error reply, a connection failure and a time-out.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "records/Obtainable.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon {

class IRelicCityGifts {
 public:
  using GiftsTask = library::ITask<std::vector<data::Obtainable>>;
  virtual ~IRelicCityGifts() = default;
  virtual std::shared_ptr<GiftsTask> CollectRelicCityGifts(const network::servermessages::RelicCityId& pRelicCityId,
                                                           const std::vector<std::string>& pGiftTreeNames) = 0;
};

}  // namespace vyk::quillon
