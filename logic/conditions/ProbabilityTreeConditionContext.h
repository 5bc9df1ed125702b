#pragma once
// ProbabilityTreeConditionContext: what a condition judged during a probability draw may read:
// the tree node being tested and the results generated so far.
//
// SetData replaces both; GeneratedData is a view of the context's own list, valid until the next
// SetData. CountGeneratedData counts the generated results of one type and reference (exact,
// ordinal comparisons).
//
// Main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "records/ProbabilityData.h"
#include "records/ProbabilityTreeDataStorage.h"

namespace vyk::quillon {

class IProbabilityTreeConditionContext {
 public:
  virtual ~IProbabilityTreeConditionContext() = default;
  virtual const std::shared_ptr<const data::ProbabilityTreeData>& CurrentNodeData() const = 0;
  virtual const std::vector<data::ProbabilityData>& GeneratedData() const = 0;
  virtual int32_t CountGeneratedData(std::string_view pType, std::string_view pReference) const = 0;
};

class ProbabilityTreeConditionContext : public IProbabilityTreeConditionContext {
 public:
  void SetData(std::shared_ptr<const data::ProbabilityTreeData> pCurrentNodeData,
               const std::vector<data::ProbabilityData>& pGeneratedData);

  const std::shared_ptr<const data::ProbabilityTreeData>& CurrentNodeData() const override { return currentNodeData; }
  const std::vector<data::ProbabilityData>& GeneratedData() const override { return generatedDataMutable; }
  int32_t CountGeneratedData(std::string_view pType, std::string_view pReference) const override;

 protected:
  bool HasGeneratedData() const { return hasGeneratedData; }

 private:
  std::shared_ptr<const data::ProbabilityTreeData> currentNodeData;
  std::vector<data::ProbabilityData> generatedDataMutable;
  bool hasGeneratedData = false;
};

}  // namespace vyk::quillon
