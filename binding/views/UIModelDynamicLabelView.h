#pragma once
// UIModelDynamicLabelView: a label whose value is a text id, localised with placeholders made
// from the context's "Context" object by the generator of that object's exact type (for a
// Boost: "{Value}", "{Boost:Additive}", "{Boost:Percentage}", "{Boost:AdditiveShowOperation}",
// "{Boost:PercentShowOperation}"; for an item row "{ItemName}" and, by its kind, "{Amount}",
// "{TimeAmount}", "{Value}", "{Additive}", "{Percentage}"; for a mercenary row
// "{mercenaryName}" and "{mercenaryRarityColor}"); then put into TextFormat as its {0}. Types without a
// generator (derived types included) get no placeholders: the text id's plain localised text.
// A value that is not a known text id is shown escaped (its mark-up stays text).
//
// Main thread only.

#include <string>
#include <vector>

#include "binding/views/UIModelTextView.h"

namespace vyk::quillon {

class UIModelDynamicLabelView : public engine::Cloneable<UIModelDynamicLabelView, UIModelLabelView> {
 public:
  static constexpr std::string_view positiveOperation = "+";
  static constexpr std::string_view negativeOperation = "";

  std::string GetText(const BlackboardValueEventData& pEventData) override;
  // The placeholders of the context's "Context" object; false when it has none.
  virtual bool GenerateWildCards(std::vector<std::string>& pKeys, std::vector<std::string>& pValues);
};

}  // namespace vyk::quillon
