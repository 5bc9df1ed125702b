/*
 * Builds a player variable from its name alone, hashing pName in the initialiser list before the
 * body moves it away.
 */
#include "records/GameVariablesDataStorage.h"

#include "records/CSVToJSONUtil.h"

namespace vyk::quillon::data {

PlayerVariable::PlayerVariable(std::string pName, std::shared_ptr<::vyk::quillon::data::BoostableLong> pBoostableLong)
    : Id(CSVToJSONUtil::GetStringHash(pName)), BoostableLong(std::move(pBoostableLong)) {
  Name = std::move(pName);
}

}  // namespace vyk::quillon::data
