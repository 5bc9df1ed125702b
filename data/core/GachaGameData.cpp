#include "data/core/GachaGameData.h"

#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const GachaGameData> GachaGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const GachaGameData>(DecodeTableFile<data::GachaDataStorage>(pBinaryData));
}

const data::Gacha* GachaGameData::GetGacha(std::string_view pName) const {
  auto found = storage.gachaByName.find(pName);
  return found != storage.gachaByName.end() && found->second ? &*found->second : nullptr;
}

std::vector<const data::Gacha*> GachaGameData::GetAllGacha() const {
  std::vector<const data::Gacha*> draws;
  for (const auto& [name, gacha] : storage.gachaByName) {
    if (gacha) draws.push_back(&*gacha);
  }
  return draws;
}

std::vector<data::Obtainable> GachaGameData::GetCosts(const data::Gacha& pGacha) {
  std::vector<data::Obtainable> costs;
  costs.reserve(pGacha.costs.size());
  for (const auto& cost : pGacha.costs) {
    if (cost) costs.push_back(*cost);
  }
  return costs;
}

}  // namespace vyk::quillon
