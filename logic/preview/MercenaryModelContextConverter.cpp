/*
 * Passes a mercenary on to the UI binding's shared conversion, adding nothing but the power
 * calculation held here, so that preview and UI dictionaries come from the same code.
 */
#include "logic/preview/MercenaryModelContextConverter.h"

#if defined(VYK_DEBUG)

#include "binding/converters/ModelContextExtensions.h"

namespace vyk::quillon::demo {

library::ValueDictionaryPtr MercenaryModelContextConverter::ToModelContext(SimMercenary& pMercenary,
                                                                           const IGameData& pGameData,
                                                                           library::IDataCenter& pDataCenter,
                                                                           bool pExpandedSkills) {
  // power stays the owner; the plain pointer is null when the constructor got no calculation.
  return ModelContextExtensions::ToModelContext(pMercenary, &pGameData, &pDataCenter, power.get(), pExpandedSkills);
}

}  // namespace vyk::quillon::demo

#endif  // VYK_DEBUG
