/*
 * Keeps the tested node and a copy of the results drawn so far, so later changes to the caller's
 * list do not reach the counts made here.
 */
#include "logic/conditions/ProbabilityTreeConditionContext.h"

namespace vyk::quillon {

void ProbabilityTreeConditionContext::SetData(std::shared_ptr<const data::ProbabilityTreeData> pCurrentNodeData,
                                              const std::vector<data::ProbabilityData>& pGeneratedData) {
  currentNodeData = std::move(pCurrentNodeData);
  generatedDataMutable.assign(pGeneratedData.begin(), pGeneratedData.end());
  // Set for an empty list too: it records that SetData has run, not that there are results.
  hasGeneratedData = true;
}

int32_t ProbabilityTreeConditionContext::CountGeneratedData(std::string_view pType, std::string_view pReference) const {
  int32_t count = 0;
  for (const auto& entry : generatedDataMutable) {
    if (entry.Reference.value_or("") == pReference && entry.Type.value_or("") == pType) ++count;
  }
  return count;
}

}  // namespace vyk::quillon
