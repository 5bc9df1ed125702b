#pragma once
// RelicCityReward: the rewards a relic city grants its holders, as a tile scan's "BasicInfo"
// carries them under "RelicCityRewards": the names of the boost list granted to the holding
// alliance, of the boost list granted to players and of its gift list in the relic city tables
// (empty for none). Read with IScanData::GetData (members by name,
// regardless of case).
//
// Any thread (a plain record).

#include <string>
#include <type_traits>

namespace vyk::quillon::data {

struct RelicCityReward {
  std::string AllianceBoostsReference;
  std::string GiftsReference;
  std::string PlayerBoostsReference;
};

template <class R, class V>
  requires std::same_as<std::remove_const_t<R>, RelicCityReward>
void VisitJsonMembers(R& r, V&& v) {
  v("AllianceBoostsReference", r.AllianceBoostsReference);
  v("GiftsReference", r.GiftsReference);
  v("PlayerBoostsReference", r.PlayerBoostsReference);
}

}  // namespace vyk::quillon::data
