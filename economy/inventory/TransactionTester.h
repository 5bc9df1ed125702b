#pragma once
// TransactionTester: TransactionUtil's affordability test of a cost list as ITransactionTester,
// for the rules below the inventory (the radial menu's returns). The services are resolved from the
// game container at each test, as TransactionUtil does.
//
// Main thread only.

#include <vector>

#include "economy/inventory/TransactionUtil.h"
#include "logic/actions/ITransactionTester.h"

namespace vyk::quillon {

class TransactionTester final : public ITransactionTester {
 public:
  bool TestTransaction(const std::vector<data::Obtainable>& pCosts, bool pShowPrompt) override {
    return TransactionUtil::TestTransaction(pCosts, pShowPrompt);
  }
};

}  // namespace vyk::quillon
