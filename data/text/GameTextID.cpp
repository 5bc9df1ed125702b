/*
 * Turns enumeration values and flags into text ids, without holding any state. Where the choice is
 * a number, a constexpr table is read through one bounds-checked helper, so the place of an id in
 * its table must equal the number that asks for it. The other choices are made by branches. The
 * ids returned are views of string literals and stay valid for the whole run.
 */
#include "data/text/GameTextID.h"

#include <array>

namespace vyk::quillon {

namespace {
// The entry of pIndex in pTable, or the empty id outside it.
template <std::size_t N>
std::string_view Entry(const std::array<std::string_view, N>& pTable, int32_t pIndex) {
  // An enumeration with a fixed underlying type can hold numbers that have no enumerator, so the
  // index is checked even when it comes from one.
  return pIndex >= 0 && static_cast<std::size_t>(pIndex) < N ? pTable[static_cast<std::size_t>(pIndex)]
                                                             : std::string_view();
}
}  // namespace

std::string_view GameTextID::GetHeaderElementTextID(HeaderElement pType) {
  static constexpr std::array<std::string_view, 5> kIds = {"", HEADER_VIP_TEXT, HEADER_TAG_TEXT, HEADER_NAME_TEXT,
                                                           HEADER_MEMBERRANK_TEXT};
  return Entry(kIds, static_cast<int32_t>(pType));
}

std::string_view GameTextID::GetOwnerColorID(bool pIsSelf, bool pIsAlly) {
  if (pIsSelf) return "MAPTILE_OWNER_SELF_COLOR";
  return pIsAlly ? "MAPTILE_OWNER_ALLY_COLOR" : "MAPTILE_OWNER_OTHER_COLOR";
}

std::string_view GameTextID::GetAllegianceTextID(DeploymentAllegiance pType, bool pIsPrefix) {
  switch (pType) {
    // The prefix flag matters for this case alone.
    case DeploymentAllegiance::YOU:
      return pIsPrefix ? ARMY_ALLEGIANCE_SELF_PREFIX : ARMY_ALLEGIANCE_SELF;
    case DeploymentAllegiance::ALLY:
      return ARMY_ALLEGIANCE_ALLIANCE;
    case DeploymentAllegiance::ENEMY:
      return ARMY_ALLEGIANCE_OTHER;
    case DeploymentAllegiance::NONE:
      return TILE_UNOCCUPIED_TEXT;
  }
  // Reached by a number without an enumerator.
  return {};
}

std::string_view GameTextID::GetRankNumberTextID(AllianceMemberRank pRank) {
  static constexpr std::array<std::string_view, 6> kIds = {"", "RANK1_TEXT", "RANK2_TEXT", "RANK3_TEXT", "RANK4_TEXT",
                                                           "RANK5_TEXT"};
  return Entry(kIds, static_cast<int32_t>(pRank));
}

std::string_view GameTextID::GetRecruitTypeTextID(RecruitType pRecruitType) {
  // Public is 0, so this table has no empty first place.
  static constexpr std::array<std::string_view, 3> kIds = {"ALLIANCE_PUBLIC_TEXT", "ALLIANCE_PRIVATE_TEXT",
                                                           "ALLIANCE_INVITATION_TEXT"};
  return Entry(kIds, static_cast<int32_t>(pRecruitType));
}

std::string_view GameTextID::GetHeroRarityID(int32_t pType, bool pIsIncludingColorTagAndA) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "", "COMMON_RARITY_TEXT", "UNCOMMON_RARITY_TEXT", "RARE_RARITY_TEXT", "EPIC_RARITY_TEXT", "LEGENDARY_RARITY_TEXT"};
  // Must keep the same order as kNames, because one pType indexes either table.
  static constexpr std::array<std::string_view, 6> kSentences = {
      "",
      "COMMON_RARITY_SENTENCE_TEXT",
      "UNCOMMON_RARITY_SENTENCE_TEXT",
      "RARE_RARITY_SENTENCE_TEXT",
      "EPIC_RARITY_SENTENCE_TEXT",
      "LEGENDARY_RARITY_SENTENCE_TEXT"};
  return Entry(pIsIncludingColorTagAndA ? kSentences : kNames, pType);
}

std::string_view GameTextID::GetRadarTimePrefixID(RadarTimeType pType) {
  // The places follow RadarTimeType: Encamp is 5 and reads RESTING_ARMY_STATE_TEXT.
  static constexpr std::array<std::string_view, 10> kIds = {
      "PLAYER_ATTACKING_IN_TEXT", "REENFORCING_IN_TEXT", "SCOUTING_IN_TEXT", "ARRIVING_IN_TEXT",
      "COLLECTING_IN_TEXT",       "RESTING_ARMY_STATE_TEXT", "RALLY_ENDS_IN_TEXT", "RALLY_ATTACKING_IN_TEXT",
      "JOINING_IN_TEXT",          "RETURNING_IN_TEXT"};
  return Entry(kIds, static_cast<int32_t>(pType));
}

}  // namespace vyk::quillon
