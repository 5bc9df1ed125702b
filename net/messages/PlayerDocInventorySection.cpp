/*
 * Describes the inventory section and its production records for the JSON codec, and looks up one
 * production entry. The section's descriptor refers to its members, whose own types supply the
 * nested forms, down to the rate records.
 */
#include "net/messages/PlayerDocInventorySection.h"

namespace vyk::quillon::network::servermessages {

const ClassDescriptor<ProductionDocData>& ProductionDocData::JsonDescriptor() {
  using P = ProductionDocData;
  static const auto descriptor = MakeClassDescriptor<P>(
      TypeNameOf<P>(), nullptr,
      {JsonMember("hourlyProductionRate", &P::hourlyProductionRate), JsonMember("snapShotTime", &P::snapShotTime),
       JsonMember("boostIds", &P::boostIds)});
  return descriptor;
}

// Looks up the type first, then the sub type within it. With a single entry under type 1, sub type
// 2, Find(1, 2) returns it, while Find(1, 3) and Find(4, 2) return null, as does an absent table.
const ProductionDocData* InventoryProduction::Find(int32_t pType, int32_t pSubType) const {
  if (!productionByType) return nullptr;
  const auto type = productionByType->find(pType);
  if (type == productionByType->end()) return nullptr;
  const auto entry = type->second.find(pSubType);
  // The pointer leads into the table itself, so it must not outlive the table or be kept across
  // changes to it.
  return entry == type->second.end() ? nullptr : &entry->second;
}

const ClassDescriptor<InventoryProduction>& InventoryProduction::JsonDescriptor() {
  using P = InventoryProduction;
  static const auto descriptor = MakeClassDescriptor<P>(
      TypeNameOf<P>(), nullptr,
      {JsonMember("productionByType", &P::productionByType)});
  return descriptor;
}

const ClassDescriptor<PlayerDocInventorySection>& PlayerDocInventorySection::JsonDescriptor() {
  using S = PlayerDocInventorySection;
  static const auto descriptor = MakeClassDescriptor<S>(
      TypeNameOf<S>(), nullptr,
      {JsonMember("stackables", &S::stackables), JsonMember("gear", &S::gear),
       JsonMember("production", &S::production),
       JsonMember("energyLastRechargeMap", &S::energyLastRechargeMap)});
  return descriptor;
}

}  // namespace vyk::quillon::network::servermessages
