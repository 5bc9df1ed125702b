#pragma once
// IMercenaryRescuer: the rescue the server actions send for a captured mercenary (the instant
// hire). The mercenary service implements it; the task yields true for a success reply and false
// for a reply of another kind, and fails on an error reply, a connection failure and a time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

class IMercenaryRescuer {
 public:
  virtual ~IMercenaryRescuer() = default;
  virtual std::shared_ptr<library::ITask<bool>> RescueCapturedMercenary(int32_t pMercenaryId) = 0;
};

}  // namespace vyk::quillon
