/*
 * Looks up a variable's base value in the GameVariables table and lets BoostableUtil raise it,
 * either from the data centre's records or from an explicit list of boosts.
 */
#include "data/core/PlayerVariableUtil.h"

#include "data/core/BoostableUtil.h"
#include "data/core/GameVariablesGameData.h"

namespace vyk::quillon {

namespace {

// Gives null while the table is not loaded; both GetValue forms pass that null on to BoostableUtil
// without a check of their own.
std::shared_ptr<const data::BoostableLong> VariableValue(std::string_view pVariableName, const IGameData& pGameData) {
  auto table = pGameData.GameVariables();
  if (!table) return nullptr;
  return table->GetPlayerVariable(pVariableName).BoostableLong;
}

}  // namespace

int64_t PlayerVariableUtil::GetValue(std::string_view pVariableName, const IGameData& pGameData,
                                     library::IDataCenter& pDataCenter) {
  return BoostableUtil::GetValue(VariableValue(pVariableName, pGameData), pDataCenter);
}

int64_t PlayerVariableUtil::GetValue(std::string_view pVariableName, const IGameData& pGameData,
                                     const std::vector<data::Boost>& pBoosts) {
  return BoostableUtil::GetValue(VariableValue(pVariableName, pGameData), pBoosts);
}

}  // namespace vyk::quillon
