#pragma once
// MercenaryModelContextConverter: the skill preview's mercenary converter: the UI binding's
// mercenary dictionary (ModelContextExtensions) with the power of the bound shared power
// calculation (none bound: the power the game data's own fallback gives).
//
// Developer builds only (VYK_DEBUG). Main thread only.

#if defined(VYK_DEBUG)

#include <memory>

#include "data/core/SimMercenary.h"
#include "logic/preview/SkillDemo.h"

namespace vyk::quillon::demo {

class MercenaryModelContextConverter final : public IMercenaryModelContextConverter {
 public:
  explicit MercenaryModelContextConverter(std::shared_ptr<IArmyPowerCalculator> pPower) : power(std::move(pPower)) {}
  library::ValueDictionaryPtr ToModelContext(SimMercenary& pMercenary, const IGameData& pGameData,
                                             library::IDataCenter& pDataCenter, bool pExpandedSkills) override;

 private:
  std::shared_ptr<IArmyPowerCalculator> power;
};

}  // namespace vyk::quillon::demo

#endif  // VYK_DEBUG
