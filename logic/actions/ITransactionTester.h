#pragma once
// ITransactionTester: the affordability test of a cost list (each kind's amounts summed first);
// when the player is short and pShowPrompt is set, the insufficient-resources prompt opens. The
// inventory rules implement it.
//
// Main thread only.

#include <vector>

#include "records/Obtainable.h"

namespace vyk::quillon {

class ITransactionTester {
 public:
  virtual ~ITransactionTester() = default;
  virtual bool TestTransaction(const std::vector<data::Obtainable>& pCosts, bool pShowPrompt) = 0;
};

}  // namespace vyk::quillon
