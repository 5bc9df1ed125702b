#pragma once
// TechSharedData: the shared-data record of the player's research, published in the data centre
// under KEY by the research service. Its key carries no namespace, unlike most shared-data keys.
// Here only as far as the readers of its change notifications need it; the research service
// derives the record with its queries.
//
// Main thread only (it is a shared-data record).

#include "core/TypeName.h"

namespace vyk::quillon {

class TechSharedData {
 public:
  static constexpr const char* KEY = "TechSharedData";
  static constexpr float INVALID_TIMESTAMP = -1.0F;

  virtual ~TechSharedData() = default;
};
VYK_TYPE_NAME(TechSharedData, "VYK.Quillon.TechSharedData")

}  // namespace vyk::quillon
