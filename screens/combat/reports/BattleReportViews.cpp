/*
 * Computes what the parts of a battle report show from the values in their model context. A
 * context change reaches HandleContextChanged, which points the bindings at the model and then
 * calls Refresh, where a label, colour, sprite, root or slider view works out one value from its
 * type and writes it out. BattleReportItemModelView instead maps a list to item objects and fills
 * the items' contexts, which feed the views inside them. Missing data mostly gives an empty text,
 * white or no image, so a view can be refreshed before its context is complete.
 */
#include "screens/combat/reports/BattleReportViews.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "app/services/GameColorDefinition.h"
#include "app/services/IGameColorDefinition.h"
#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/IUserInfo.h"
#include "core/StringFormat.h"
#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "heroes/cards/HeroRarityColorDefinition.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

using network::servermessages::BattleReportMercDetails;
using network::servermessages::MarchlessMissionReport;

namespace {

using Side = BattleReportModelViewBase::Side;

const engine::Vector4 WHITE{1, 1, 1, 1};
constexpr int32_t GEAR_OBTAINABLE_TYPE = 4;

// Null while the game systems or their data are not there. The callers test the result and fall
// back to an empty text, white or no image.
std::shared_ptr<IGameData> Data() {
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  return systems != nullptr ? systems->GameData() : nullptr;
}

std::shared_ptr<const DisplayPackageGameData> Packages() {
  const auto data = Data();
  return data ? data->DisplayPackages() : nullptr;
}

std::shared_ptr<library::IDataCenter> Center() {
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  return systems != nullptr ? systems->DataCenter() : nullptr;
}

// The local user's id, none before the user is known.
std::optional<int64_t> LocalUserId() {
  const auto center = Center();
  const auto user = center ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  const auto info = user ? user->CurrentUserInfo() : nullptr;
  // An empty result equals no player id, so while the user is unknown no player is taken for the
  // local one, not even id 0, which stands in for an opponent without player data.
  if (!info) return std::nullopt;
  return info->Id();
}

bool IsAlly(int64_t pPlayerId) {
  const auto center = Center();
  const auto alliance = center ? center->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  return alliance && alliance->IsUserAnAlly(pPlayerId);
}

// The colour definition of the running game systems comes first; the loaded one is the fallback
// when there are no systems or they have no definition yet.
engine::Vector4 Tint(std::string_view pColorId) {
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  if (systems != nullptr) {
    if (const auto& colours = systems->GameColorDefinition()) return colours->GetTintForColorID(pColorId);
  }
  return GameColorDefinition::Load()->GetTintForColorID(pColorId);
}

// The obtainable an element holds (a shared record or a boxed struct).
std::optional<data::Obtainable> ObtainableOf(const library::Value& pValue) {
  // Both forms are copied out, so the result does not depend on how long the value lives. A value
  // of another kind gives none, and MapLoot skips it.
  if (const auto record = pValue.AsRecord<data::Obtainable>()) return *record;
  if (const data::Obtainable* boxed = pValue.Unbox<data::Obtainable>()) return *boxed;
  return std::nullopt;
}

std::string Amount(int64_t pValue) { return GameText::GetAmountStringOf(pValue); }

// The plus sign is added above zero only: 250 goes through "POSITIVE_SYMBOL", while 0 and -250
// keep the plain amount text.
std::string SignedAmount(int64_t pValue) {
  const std::string text = Amount(pValue);
  return pValue > 0 ? GameText::FormatGet("POSITIVE_SYMBOL", text) : text;
}

std::string LevelText(int32_t pLevel) { return GameText::Get("LEVEL_SHORT_TEXT") + " " + std::to_string(pLevel); }

// The tag and the name are the players' own text: none of their mark-up or links is live.
std::string Header(const GenericPlayerData& pPlayer) {
  std::vector<GameText::HeaderSegment> segments;
  // A player without an alliance gets a header of the name segment alone.
  if (pPlayer.Alliance) {
    segments.push_back({static_cast<int32_t>(HeaderElement::TAG), library::TextMarkup::EscapeTags(pPlayer.Alliance->Tag)});
  }
  segments.push_back({static_cast<int32_t>(HeaderElement::NAME), library::TextMarkup::EscapeTags(pPlayer.Name)});
  return GameText::ConstructHeader(segments);
}

std::string Allegiance(int64_t pPlayerId) {
  // Self is tested before ally, so the local user reads as self even if the alliance data also
  // counts them as an ally. Whoever is neither is "other", including when no user or alliance data
  // is loaded.
  if (LocalUserId() == pPlayerId) return GameText::Get("ARMY_ALLEGIANCE_SELF");
  if (IsAlly(pPlayerId)) return GameText::Get("ARMY_ALLEGIANCE_ALLIANCE");
  return GameText::Get("ARMY_ALLEGIANCE_OTHER");
}

std::string Coord(const std::shared_ptr<network::servermessages::BattleReportLocation>& pLocation) {
  if (!pLocation) return {};
  // Both numbers are padded to three digits, so x = 7 and y = 45 are passed as "007" and "045".
  // The battle's own location label passes its numbers unpadded.
  return GameText::FormatGet("COORD_TEXT", library::StringFormat::Format("{0:D3}", pLocation->Coords.x),
                             library::StringFormat::Format("{0:D3}", pLocation->Coords.y));
}

// The text of a package's name; empty when the package names none.
std::string NameOf(const data::DisplayPackageData& pPackage) {
  const std::optional<std::string> name = pPackage["LocNameReference"];
  return name && !name->empty() ? GameText::Get(*name) : std::string();
}

std::string SummaryText(const std::shared_ptr<Side>& pSide, int32_t pMember) {
  if (!pSide || !pSide->Summary) return {};
  const auto& summary = *pSide->Summary;
  // The order must match the summary label types, because ComputeText passes a type's distance
  // from the first one as pMember. It must be 0 to 4: 0 reads TotalUnits and 4 reads TotalKills.
  const int32_t values[] = {summary.TotalUnits, summary.Survived, summary.Damaged, summary.Destroyed, summary.TotalKills};
  return Amount(values[pMember]);
}

bool HasPostRounds(const std::shared_ptr<network::servermessages::BattleReportPlayerData>& pSide) {
  return pSide && pSide->PostRoundArmy && !pSide->PostRoundArmy->empty();
}

}  // namespace

// A missing victor, or one without player data, means the owner has not won. OwnerSide, the
// outcome text, the slashes and MapMercs build on this answer, so they agree on who won.
bool BattleReportModelViewBase::OwnerWon(const Report& pReport) {
  return pReport.Victor && pReport.Victor->PlayerData && pReport.Victor->PlayerData->Id == pReport.OwnerId;
}

// Whatever is not a win gives the losing side, which may be null; callers test it. With owner 7, a
// victor with id 7 gives Victor and one with id 9 gives Loser.
std::shared_ptr<Side> BattleReportModelViewBase::OwnerSide(const Report& pReport) {
  return OwnerWon(pReport) ? pReport.Victor : pReport.Loser;
}

std::shared_ptr<Side> BattleReportModelViewBase::OpponentSide(const Report& pReport) {
  if (!pReport.Victor) return pReport.Loser;
  // Raider data marks the victor as the opponent before any id is compared, so a raider is found
  // whatever its player data holds.
  if (pReport.Victor->ReportRaiderData) return pReport.Victor;
  // A victor without player data counts as another player.
  if (!pReport.Victor->PlayerData || pReport.Victor->PlayerData->Id != pReport.OwnerId) return pReport.Victor;
  return pReport.Loser;
}

// The guard for views that index the round list. A returned round is at least 1 and at most the
// number of entries, so entry round - 1 exists: with 3 entries, rounds 1 to 3 pass and 0 or 4 give
// none.
std::optional<int32_t> BattleReportModelViewBase::RoundData() {
  if (!mercDataInitial.hasValue() || !mercDataPostRounds.hasValue() || !selectedRound.hasValue()) return std::nullopt;
  const int32_t round = selectedRound.Value();
  // Rounds are numbered from 1: a round below 1 has no data (it would read before the list).
  if (round < 1 || static_cast<size_t>(round) > PostRounds().size()) return std::nullopt;
  return round;
}

// The bindings are moved to the new model before Refresh, since Refresh may read any of them; one
// left out would still show the value of the old model. Without a model the bindings are updated
// too, but the component keeps what it last showed.
void BattleReportModelViewBase::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  UIModelContextBase* model = GetModel();
  battleReport.UpdateModel(model);
  selectedRound.UpdateModel(model);
  lootList.UpdateModel(model);
  mercDataInitial.UpdateModel(model);
  mercDataPostRounds.UpdateModel(model);
  mercOwner.UpdateModel(model);
  reportOwner.UpdateModel(model);
  mercRound.UpdateModel(model);
  lootItem.UpdateModel(model);
  skillID.UpdateModel(model);
  skillLevel.UpdateModel(model);
  gearID.UpdateModel(model);
  gearLevel.UpdateModel(model);
  missionChallenges.UpdateModel(model);
  if (model != nullptr) Refresh();
}

void BattleReportModelViewBase::StartView(bool pInvokedFromStart) {
  UIModelView::StartView(pInvokedFromStart);
  // A model that was already present when the view starts is read now, so the view does not wait
  // for the next change to draw.
  if (GetModel() != nullptr) HandleContextChanged();
}

// Callers check that mercDataPostRounds has a value first; a null list is handled here and gives
// no rounds. The entries are copied in list order, and readers take index i as round i + 1. Values
// that are not army records are left out.
std::vector<BattleReportModelViewBase::MercArmy> BattleReportModelViewBase::PostRounds() {
  std::vector<MercArmy> rounds;
  const library::ValueListPtr& list = mercDataPostRounds.Value();
  if (!list) return rounds;
  for (const library::Value& entry : *list) {
    if (const auto army = entry.AsRecord<MercArmy>()) rounds.push_back(*army);
  }
  return rounds;
}

// --- labels -------------------------------------------------------------------------------------

void BattleReportLabelModelView::QuickSetup() {
  // A component that was assigned beforehand is kept.
  if (!TextComponent.Get()) TextComponent = GetComponent<engine::Text>();
}

void BattleReportLabelModelView::Refresh() {
  engine::Text* text = TextComponent.Get();
  // The component found here is used for this refresh and not stored, so a view copied from a
  // template does not carry a reference to the template's component.
  if (text == nullptr) text = GetComponent<engine::Text>();
  if (text == nullptr) return;
  text->SetText(ComputeText());
}

// The milliseconds are counted from the first day of year 1, and the year is then raised by 1969.
// So 0 gives "01/01/1970 00:00:00", and 90061000, which is one day plus 3661 seconds, gives
// "01/02/1970 01:01:01", month first. Values outside the calendar give an empty text.
std::string BattleReportLabelModelView::DateText(int64_t pTimestamp) {
  using namespace std::chrono;
  // The calendar's last instant: 31 December 9999, 23:59:59.999, counted from the first day of year 1.
  constexpr int64_t LAST_MILLISECOND = 315537897599999;
  if (pTimestamp < 0 || pTimestamp > LAST_MILLISECOND) return {};
  constexpr int64_t DAY = 86400000;
  const sys_days first = year{1} / January / 1;
  const year_month_day date{first + days{pTimestamp / DAY}};
  // The range check above has ruled out negative values, so this remainder lies between 0 and DAY
  // - 1 and the hour between 0 and 23.
  const int64_t inDay = pTimestamp % DAY;
  const int32_t shifted = static_cast<int32_t>(date.year()) + 1969;
  // The shift can leave the four-digit years although the timestamp passed the first check: year
  // 8030 becomes 9999 and is shown, year 8031 would become 10000 and gives an empty text.
  if (shifted > 9999) return {};
  uint32_t day = static_cast<unsigned>(date.day());
  // 29 February of a year whose shifted year is no leap year becomes the 28th.
  if (static_cast<unsigned>(date.month()) == 2 && day == 29 && !year{shifted}.is_leap()) day = 28;
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()), day, shifted, inDay / 3600000,
                     inDay / 60000 % 60, inDay / 1000 % 60);
}

std::string BattleReportLabelModelView::ComputeText() {
  const int32_t type = static_cast<int32_t>(LabelType);
  const std::shared_ptr<Report> report = battleReport.hasValue() ? battleReport.Value() : nullptr;
  // Types up to OpponentBattleTotalKills describe the whole battle and need the report. Later ones
  // read an item's own values and work without it. The split rests on the order of the
  // enumerators, so a new battle label has to go before that one.
  if (type <= static_cast<int32_t>(ReportLabelType::OpponentBattleTotalKills)) {
    if (!report) return {};
    const std::shared_ptr<Side> owner = OwnerSide(*report);
    const std::shared_ptr<Side> opponent = OpponentSide(*report);
    // A raider opponent has its own fixed name, counts as "other" and has no VIP rank, so its
    // player data is not read for these labels.
    const bool raider = opponent && opponent->ReportRaiderData;
    switch (LabelType) {
      case ReportLabelType::BattleOutcome: return GameText::Get(OwnerWon(*report) ? "OUTCOME_WIN" : "OUTCOME_LOSE");
      case ReportLabelType::BattleDate: return DateText(report->Timestamp);
      case ReportLabelType::BattleLocationCoord:
        return report->Location ? GameText::FormatGet("COORD_TEXT", report->Location->Coords.x, report->Location->Coords.y) : std::string();
      case ReportLabelType::OwnerName: return owner && owner->PlayerData ? Header(*owner->PlayerData) : std::string();
      case ReportLabelType::OwnerAllegiance: return Allegiance(report->OwnerId);
      case ReportLabelType::OwnerPowerDelta: return owner ? SignedAmount(owner->PowerDelta) : std::string();
      case ReportLabelType::OwnerVIP: return owner && owner->PlayerData ? std::to_string(owner->PlayerData->VipRank) : std::string();
      case ReportLabelType::OwnerCoord: return owner ? Coord(owner->Location) : std::string();
      case ReportLabelType::OpponentName:
        if (raider) return "<RAIDER>";
        return opponent && opponent->PlayerData ? Header(*opponent->PlayerData) : std::string();
      case ReportLabelType::OpponentAllegiance:
        if (raider) return GameText::Get("ARMY_ALLEGIANCE_OTHER");
        // An opponent without player data is looked up as id 0.
        return Allegiance(opponent && opponent->PlayerData ? opponent->PlayerData->Id : 0);
      case ReportLabelType::OpponentPowerDelta: return opponent ? SignedAmount(opponent->PowerDelta) : std::string();
      case ReportLabelType::OpponentVIP:
        if (raider) return {};
        return opponent && opponent->PlayerData ? std::to_string(opponent->PlayerData->VipRank) : std::string();
      case ReportLabelType::OpponentCoord: return opponent ? Coord(opponent->Location) : std::string();
      default: break;
    }
    // The distance from the first summary type becomes the member number for SummaryText. For the
    // opponent's types a lower bound is enough, since the outer test has already excluded anything
    // past the last one.
    if (type >= static_cast<int32_t>(ReportLabelType::OwnerBattleTotalUnits) && type <= static_cast<int32_t>(ReportLabelType::OwnerBattleTotalKills)) {
      return SummaryText(owner, type - static_cast<int32_t>(ReportLabelType::OwnerBattleTotalUnits));
    }
    if (type >= static_cast<int32_t>(ReportLabelType::OpponentBattleTotalUnits)) {
      return SummaryText(opponent, type - static_cast<int32_t>(ReportLabelType::OpponentBattleTotalUnits));
    }
    return {};
  }
  // The packages may be null. The name labels then stay empty, while amounts and levels are still
  // shown.
  const auto packages = Packages();
  const std::shared_ptr<MercArmy> initial = mercDataInitial.hasValue() ? mercDataInitial.Value() : nullptr;
  switch (LabelType) {
    case ReportLabelType::LootAmount: {
      const std::optional<data::Obtainable> loot = lootItem.hasValue() ? ObtainableOf(lootItem.Value()) : std::nullopt;
      return loot ? Amount(loot->Amount) : std::string();
    }
    case ReportLabelType::MercName:
      if (!initial || !initial->Mercenary || !packages) return {};
      return DisplayPackageDataExtensions::GetColorizedName(packages->GetFromMercenaryId(initial->Mercenary->Id));
    case ReportLabelType::RoundTroopName:
      if (!initial || !packages) return {};
      // The troop type comes from the army before the fight, so this name needs no selected round.
      return NameOf(packages->GetFromUnitId(initial->TroopType));
    case ReportLabelType::MercLevel:
    case ReportLabelType::MercExpGain:
    case ReportLabelType::RoundTotalUnits:
    case ReportLabelType::RoundSurvived:
    case ReportLabelType::RoundDestroyed: {
      // These labels stay empty for a round the mercenary has no entry for, unlike the kills label
      // below, which falls back to the last entry.
      const std::optional<int32_t> round = RoundData();
      if (!round || !initial) return {};
      const std::vector<MercArmy> rounds = PostRounds();
      const MercArmy& entry = rounds[static_cast<size_t>(*round) - 1];
      // A round starts with what the one before it left, and round 1 with the initial troops. With
      // 100 troops at first and entries of 80 and 50, round 2 has 80 in total, 50 survived and 80
      // - 50 = 30 destroyed. RoundData guarantees that both indexes exist.
      const int64_t atStart = *round == 1 ? initial->TroopCount : rounds[static_cast<size_t>(*round) - 2].TroopCount;
      switch (LabelType) {
        case ReportLabelType::MercLevel: return entry.Mercenary ? LevelText(entry.Mercenary->Level) : std::string();
        case ReportLabelType::MercExpGain:
          return entry.Mercenary ? GameText::FormatGet("POSITIVE_SYMBOL", entry.Mercenary->AcquiredXP) : std::string();
        case ReportLabelType::RoundTotalUnits: return Amount(atStart);
        case ReportLabelType::RoundSurvived: return Amount(entry.TroopCount);
        default: return Amount(atStart - entry.TroopCount);
      }
    }
    case ReportLabelType::RoundTotalKills: {
      if (!mercDataInitial.hasValue() || !mercDataPostRounds.hasValue() || !selectedRound.hasValue()) return {};
      const std::vector<MercArmy> rounds = PostRounds();
      const int32_t round = selectedRound.Value();
      // Below round 1, or without entries, the text is the amount 0 and not empty.
      if (round < 1 || rounds.empty()) return Amount(int64_t{0});
      // A round past the last entry uses the last one: with 3 entries, round 5 shows the kills of
      // round 3. The test above keeps the index from going below 0.
      return Amount(rounds[std::min(static_cast<size_t>(round), rounds.size()) - 1].Kills);
    }
    case ReportLabelType::SkillName:
      if (!skillID.hasValue() || !packages) return {};
      return NameOf(packages->GetFromSkillId(skillID.Value()));
    case ReportLabelType::SkillLevel: return skillLevel.hasValue() ? LevelText(skillLevel.Value()) : std::string();
    case ReportLabelType::GearName:
      if (!gearID.hasValue() || !packages) return {};
      // Gear has no lookup of its own in the packages; it is found as an obtainable of the gear
      // type, with the gear id as the subtype.
      return NameOf(packages->GetFromObtainable(GEAR_OBTAINABLE_TYPE, gearID.Value()));
    case ReportLabelType::GearLevel: return gearLevel.hasValue() ? LevelText(gearLevel.Value()) : std::string();
    default: return {};
  }
}

// --- colours ------------------------------------------------------------------------------------

void BattleReportColorModelView::QuickSetup() {
  if (!GraphicComponent.Get()) GraphicComponent = GetComponent<engine::Graphic>();
}

void BattleReportColorModelView::Refresh() {
  engine::Graphic* graphic = GraphicComponent.Get();
  if (graphic == nullptr) graphic = GetComponent<engine::Graphic>();
  if (graphic == nullptr) return;
  graphic->SetColor(ComputeColor());
}

engine::Vector4 BattleReportColorModelView::ComputeColor() {
  switch (ColorType) {
    case BattleColorType::OwnerAllegiance:
      if (!battleReport.hasValue() || !battleReport.Value()) return WHITE;
      // The owner gets the self tint when it is the local user and the ally tint otherwise, also
      // while the local user is unknown.
      return Tint(LocalUserId() == battleReport.Value()->OwnerId ? "PlayerSelf" : "PlayerAlly");
    case BattleColorType::OpponentAllegiance: return Tint("PlayerEnemy");
    case BattleColorType::LootAmountColor: {
      const std::optional<data::Obtainable> loot = lootItem.hasValue() ? ObtainableOf(lootItem.Value()) : std::nullopt;
      // An amount below zero gets the enemy tint; zero, a gain and a missing item stay white.
      return loot && loot->Amount < 0 ? Tint("PlayerEnemy") : WHITE;
    }
    case BattleColorType::MercRarity: {
      const std::shared_ptr<MercArmy> initial = mercDataInitial.hasValue() ? mercDataInitial.Value() : nullptr;
      const auto data = Data();
      const auto mercenaries = data ? data->Mercenaries() : nullptr;
      if (!initial || !initial->Mercenary || !mercenaries) return WHITE;
      const data::MercenaryData* row = mercenaries->GetMercenaryFromId(initial->Mercenary->Id);
      // A mercenary without a data row is tinted as rarity 0, while missing game data has already
      // returned white above.
      return HeroRarityColorDefinition::Instance()->GetTintForRarity(row != nullptr ? row->Rarity : 0);
    }
    case BattleColorType::MercLevel: {
      const std::shared_ptr<MercArmy> initial = mercDataInitial.hasValue() ? mercDataInitial.Value() : nullptr;
      // The colour reads the entry from before the fight and so does not change with the selected
      // round; the level-up arrow reads the selected round's entry.
      return initial && initial->Mercenary && initial->Mercenary->LevelledUp ? Tint("PlayerSelf") : WHITE;
    }
    case BattleColorType::SelectedMercAllegianceBacking:
      if (!mercOwner.hasValue() || !reportOwner.hasValue()) return WHITE;
      // MapMercs writes the two ids compared here into the item: equal ids give the ally backing,
      // different ones the enemy backing.
      return Tint(mercOwner.Value() == reportOwner.Value() ? "AllyUIBacking" : "EnemyUIBacking");
  }
  return WHITE;
}

// --- sprites ------------------------------------------------------------------------------------

void BattleReportSpriteModelView::QuickSetup() {
  if (!ImageComponent.Get()) ImageComponent = GetComponent<engine::Image>();
}

void BattleReportSpriteModelView::Refresh() {
  engine::Image* image = ImageComponent.Get();
  if (image == nullptr) image = GetComponent<engine::Image>();
  if (image == nullptr) return;
  UIUtils::ChangeImageSprite(image, ComputeSpriteName());
}

// The first number is the owner's avatar and the second the opponent's, whichever side won. With
// owner 7 and a loser with id 7, the loser's avatar comes first and the victor's second. A side
// without player data gives NO_PLAYER_AVATAR.
std::pair<int32_t, int32_t> BattleReportSpriteModelView::AvatarIds(const Report& pReport) {
  const auto avatar = [](const std::shared_ptr<Side>& pSide) {
    return pSide && pSide->PlayerData ? pSide->PlayerData->Avatar : NO_PLAYER_AVATAR;
  };
  const auto owns = [&](const std::shared_ptr<Side>& pSide) {
    return pSide && pSide->PlayerData && pSide->PlayerData->Id == pReport.OwnerId;
  };
  if (owns(pReport.Victor)) return {avatar(pReport.Victor), avatar(pReport.Loser)};
  if (owns(pReport.Loser)) return {avatar(pReport.Loser), avatar(pReport.Victor)};
  return {avatar(pReport.Victor), avatar(pReport.Victor)};
}

std::string BattleReportSpriteModelView::ComputeSpriteName() {
  const auto data = Data();
  const auto packages = Packages();
  // An empty name means that the package has no such image, and NO_IMAGE takes its place, so the
  // caller gets a name in either case.
  const auto orNone = [](std::string pName) { return pName.empty() ? std::string(NO_IMAGE) : pName; };
  const auto key = [&](const data::DisplayPackageData& pPackage, std::string_view pKey) {
    return orNone(pPackage.Get(pKey));
  };
  const std::shared_ptr<MercArmy> initial = mercDataInitial.hasValue() ? mercDataInitial.Value() : nullptr;
  switch (SpriteType) {
    case ReportSpriteType::OwnerPlayerIcon:
    case ReportSpriteType::OpponentPlayerIcon: {
      if (!battleReport.hasValue() || !battleReport.Value()) return NO_IMAGE;
      const auto commanders = data ? data->Commander() : nullptr;
      const auto [owner, opponent] = AvatarIds(*battleReport.Value());
      if (SpriteType == ReportSpriteType::OwnerPlayerIcon) {
        return orNone(commanders ? commanders->GetHeadShotIconNameForCommander(owner) : std::string());
      }
      std::string name = commanders ? commanders->GetHeadShotIconNameForCommander(opponent) : std::string();
      // An opponent without a head shot gets a default icon, where the owner would get no image.
      return name.empty() ? std::string(DEFAULT_OPPONENT_ICON) : name;
    }
    case ReportSpriteType::MercIcon:
    case ReportSpriteType::MercIconBacking:
      if (!initial || !initial->Mercenary || !packages) return NO_IMAGE;
      // Icon and backing come from the same package under different keys; the skill and gear cases
      // below work the same way.
      return key(packages->GetFromMercenaryId(initial->Mercenary->Id), SpriteType == ReportSpriteType::MercIcon ? "Icon" : "Background");
    case ReportSpriteType::MercUnitIcon:
    case ReportSpriteType::UnitIcon:
      if (!initial || !packages) return NO_IMAGE;
      // Both types look up the same troop type: UnitIcon takes the unit's own icon, MercUnitIcon
      // the icon of its class.
      return key(packages->GetFromUnitId(initial->TroopType), SpriteType == ReportSpriteType::UnitIcon ? "Icon" : "ClassIcon");
    case ReportSpriteType::SkillIcon:
    case ReportSpriteType::SkillIconBacking:
      if (!skillID.hasValue() || !packages) return NO_IMAGE;
      return key(packages->GetFromSkillId(skillID.Value()), SpriteType == ReportSpriteType::SkillIcon ? "Icon" : "Background");
    case ReportSpriteType::GearIcon:
    case ReportSpriteType::GearIconBacking:
      if (!gearID.hasValue() || !packages) return NO_IMAGE;
      return key(packages->GetFromObtainable(GEAR_OBTAINABLE_TYPE, gearID.Value()), SpriteType == ReportSpriteType::GearIcon ? "Icon" : "Background");
    default: return NO_IMAGE;
  }
}

// --- roots --------------------------------------------------------------------------------------

void BattleReportRootModelView::Refresh() {
  engine::GameObject* target = sceneobjectComponent.Get();
  // Without an assigned target the view switches its own object.
  if (target == nullptr) target = gameObject();
  bool active = false;
  switch (RootType) {
    case ReportRootType::OwnerDefeatedSlash:
      // The two slashes are opposites, so with a report present exactly one side is marked. A
      // report without a victor marks the owner.
      active = battleReport.hasValue() && battleReport.Value() && !OwnerWon(*battleReport.Value());
      break;
    case ReportRootType::OpponentDefeatedSlash:
      active = battleReport.hasValue() && battleReport.Value() && OwnerWon(*battleReport.Value());
      break;
    case ReportRootType::LootWidgetRoot:
      active = lootList.hasValue() && lootList.Value() && !lootList.Value()->empty();
      break;
    case ReportRootType::MercLevelUpArrow: {
      if (!selectedRound.hasValue() || !mercDataPostRounds.hasValue()) break;
      const auto rounds = PostRounds();
      // The round becomes a list index here, so round 0 gives -1 and is rejected below before the
      // list is read. A round past the last entry leaves the arrow off.
      const int32_t index = selectedRound.Value() - 1;
      active = index >= 0 && static_cast<size_t>(index) < rounds.size() && rounds[static_cast<size_t>(index)].Mercenary &&
               rounds[static_cast<size_t>(index)].Mercenary->LevelledUp;
      break;
    }
    case ReportRootType::HasRounds:
      active = battleReport.hasValue() && battleReport.Value() &&
               (HasPostRounds(battleReport.Value()->Victor) || HasPostRounds(battleReport.Value()->Loser));
      break;
    case ReportRootType::MercIsDead: {
      // Without post-round entries (a report without rounds) the mercenary is not shown as dead.
      const auto rounds = mercDataPostRounds.hasValue() ? PostRounds() : std::vector<MercArmy>{};
      // The last entry decides, not the selected round: a mercenary whose entries are 80, 30 and 0
      // is marked as dead even while round 1 is selected.
      active = !rounds.empty() && rounds.back().TroopCount <= 0;
      break;
    }
    case ReportRootType::ChallengesRoot:
      // Having the value is enough; whether it holds any challenge is not looked at.
      active = missionChallenges.hasValue();
      break;
  }
  target->SetActive(active);
}

void BattleReportSliderModelView::QuickSetup() {
  if (!SliderComponent.Get()) SliderComponent = GetComponent<engine::Slider>();
}

void BattleReportSliderModelView::Refresh() {
  engine::Slider* slider = SliderComponent.Get();
  if (slider == nullptr) slider = GetComponent<engine::Slider>();
  if (slider == nullptr) return;
  float value = 0.0F;
  // The test for a troop count of 0 protects the division below. In that case, for MercExp and
  // while a value is missing, the slider is set to 0.
  if (SliderType != ReportSliderType::MercExp && mercDataInitial.hasValue() && mercDataPostRounds.hasValue() &&
      selectedRound.hasValue() && mercDataInitial.Value() && mercDataInitial.Value()->TroopCount != 0) {
    const auto rounds = PostRounds();
    int32_t round = selectedRound.Value();
    // The start of a round is the end of the one before it. For round 1 this gives 0, and the
    // initial count is kept, so the bar is full.
    if (SliderType == ReportSliderType::MercSurvivingTroopsRoundStart) --round;
    int64_t troops = mercDataInitial.Value()->TroopCount;
    // With 200 troops at first and entries of 150 and 60, round 2 starts at 150 / 200 = 0.75 and
    // ends at 60 / 200 = 0.3. A round past the last entry keeps the last count, so the bar stays
    // where the mercenary's entries end.
    if (round > 0 && !rounds.empty()) troops = rounds[std::min(static_cast<size_t>(round), rounds.size()) - 1].TroopCount;
    value = static_cast<float>(troops) / static_cast<float>(mercDataInitial.Value()->TroopCount);
  }
  slider->SetValue(value);
}

// --- item lists ---------------------------------------------------------------------------------

void BattleReportItemModelView::StartView(bool pInvokedFromStart) {
  UICollectionModelViewBase::StartView(pInvokedFromStart);
  // As in the single-value views, a model that was there before the start is mapped at once.
  if (GetModel() != nullptr) HandleContextChanged();
}

// The bindings are updated first, then the item type picks the list to map. A handled type returns
// from its case, and a type without a case falls through to ClearItems at the end. Without a model
// the items stay as they are.
void BattleReportItemModelView::HandleContextChanged() {
  UICollectionModelViewBase::HandleContextChanged();
  UIModelContextBase* model = GetModel();
  battleReport.UpdateModel(model);
  selectedRound.UpdateModel(model);
  lootList.UpdateModel(model);
  mercDataInitial.UpdateModel(model);
  missionChallenges.UpdateModel(model);
  challengeLoot.UpdateModel(model);
  if (model == nullptr) return;
  const auto packages = Packages();
  switch (ItemType) {
    case ReportItemType::Loot:
      // A missing loot list is passed on as null, which clears the items. The challenge loot below
      // differs: without a value its items are left alone.
      MapLoot(lootList.hasValue() ? lootList.Value() : nullptr);
      return;
    case ReportItemType::ChallengeLoot:
      if (challengeLoot.hasValue()) MapLoot(challengeLoot.Value());
      return;
    case ReportItemType::OwnerMercs:
    case ReportItemType::OpponentMercs:
      MapMercs(ItemType == ReportItemType::OwnerMercs);
      return;
    case ReportItemType::SelectedMercSkills: {
      const std::shared_ptr<BattleReportModelViewBase::MercArmy> initial = mercDataInitial.hasValue() ? mercDataInitial.Value() : nullptr;
      if (!initial) {
        ClearItems();
        return;
      }
      using Skill = network::servermessages::BattleReportMercSkill;
      // A mercenary without skills maps an empty list, while a missing mercenary entry clears the
      // items above.
      const std::vector<Skill> skills = initial->Mercenary && initial->Mercenary->Skills ? *initial->Mercenary->Skills : std::vector<Skill>{};
      MapItems<Skill>(skills, [&](UIModelContextBase* pItem, const Skill& pSkill, int32_t) {
        if (pItem == nullptr) return;
        // The item's old values are removed first, so that nothing from an earlier skill stays
        // under a key the new one does not set.
        pItem->ClearValues();
        pItem->SetValue("SkillID", library::Value(pSkill.Id));
        pItem->SetValue("SkillLevel", library::Value(pSkill.Level));
        if (packages) pItem->SetValues(&packages->GetFromSkillId(pSkill.Id));
        // The template is kept inactive, so the items are switched on here once their values are
        // set; the other lists do the same.
        pItem->gameObject()->SetActive(true);
      });
      return;
    }
    case ReportItemType::SelectedMercGear: {
      const std::shared_ptr<BattleReportModelViewBase::MercArmy> initial = mercDataInitial.hasValue() ? mercDataInitial.Value() : nullptr;
      if (!initial) {
        ClearItems();
        return;
      }
      using Gear = network::servermessages::BattleReportMercGear;
      const std::vector<Gear> gear = initial->Mercenary && initial->Mercenary->Gear ? *initial->Mercenary->Gear : std::vector<Gear>{};
      MapItems<Gear>(gear, [&](UIModelContextBase* pItem, const Gear& pGear, int32_t) {
        if (pItem == nullptr) return;
        pItem->ClearValues();
        pItem->SetValue("GearID", library::Value(pGear.GearId));
        pItem->SetValue("GearLevel", library::Value(pGear.Level));
        // The same lookup as for the gear labels: the gear type, with the gear id as the subtype.
        if (packages) pItem->SetValues(&packages->GetFromObtainable(GEAR_OBTAINABLE_TYPE, pGear.GearId));
        pItem->gameObject()->SetActive(true);
      });
      return;
    }
    case ReportItemType::Challenge: {
      if (!missionChallenges.hasValue()) return;
      // A value that is not a mission report, or a report without challenges, maps an empty list;
      // without any value the items stay unchanged.
      const auto report = missionChallenges.Value().AsRecord<MarchlessMissionReport>();
      using Challenge = network::servermessages::MissionChallenge;
      const std::vector<Challenge> challenges = report && report->Challenges ? *report->Challenges : std::vector<Challenge>{};
      MapItems<Challenge>(challenges, [](UIModelContextBase* pItem, const Challenge& pChallenge, int32_t) {
        if (pItem == nullptr) return;
        pItem->ClearValues();
        // The description is wrapped in a rich-text colour tag, green when completed and maroon
        // otherwise, so the text component has to interpret such tags.
        pItem->SetValue("ChallengeDescription", library::Value(std::string("<color=") + (pChallenge.Completed ? "green" : "maroon") + ">" +
                                                               pChallenge.Description + "</color>"));
        // Every challenge gets a new list, empty when it has no obtainables. The elements are
        // records of copies, a form that ObtainableOf can read back.
        auto loot = std::make_shared<library::ValueList>();
        if (pChallenge.Obtainables) {
          for (const data::Obtainable& each : *pChallenge.Obtainables) loot->push_back(library::Value::Record(std::make_shared<data::Obtainable>(each)));
        }
        pItem->SetValue("ChallengeLoot", library::Value(loot));
        pItem->gameObject()->SetActive(true);
      });
      return;
    }
  }
  ClearItems();
}

void BattleReportItemModelView::MapLoot(const library::ValueListPtr& pList) {
  std::vector<data::Obtainable> loot;
  if (pList) {
    for (const library::Value& element : *pList) {
      if (const std::optional<data::Obtainable> each = ObtainableOf(element)) loot.push_back(*each);
    }
  }
  // The test comes after the filtering, so a list that holds nothing but unreadable elements also
  // clears the items.
  if (loot.empty()) {
    ClearItems();
    return;
  }
  const auto packages = Packages();
  MapItems<data::Obtainable>(loot, [&](UIModelContextBase* pItem, const data::Obtainable& pLoot, int32_t) {
    if (pItem == nullptr) return;
    pItem->ClearValues();
    // The item gets its own copy, because the vector that pLoot refers to ends with this method.
    pItem->SetValue("LootItem", library::Value::Record(std::make_shared<data::Obtainable>(pLoot)));
    if (packages) pItem->SetValues(&packages->GetFromObtainable(pLoot.Type, pLoot.SubType));
    pItem->gameObject()->SetActive(true);
  });
}

void BattleReportItemModelView::MapMercs(bool pOwner) {
  const std::shared_ptr<BattleReportModelViewBase::Report> report = battleReport.hasValue() ? battleReport.Value() : nullptr;
  // The selected round is copied into the items below, so there is nothing to map until both it
  // and the report are known.
  if (!report || !selectedRound.hasValue()) {
    ClearItems();
    return;
  }
  // A side is the owner's when (it is the victor) equals (the owner won).
  const bool ownerWon = BattleReportModelViewBase::OwnerWon(*report);
  // When the owner lost, the owner's list compares true with false and takes the loser, and the
  // opponent's list compares false with false and takes the victor.
  const std::shared_ptr<Side> side = pOwner == ownerWon ? report->Victor : report->Loser;
  std::vector<BattleReportModelViewBase::MercArmy> initial;
  if (side && side->InitialArmy && side->InitialArmy->Mercenaries) initial = *side->InitialArmy->Mercenaries;
  int64_t mercOwnerId = report->OwnerId;
  // The opponent's mercenaries carry their player's id, or 0 without player data. The owner's side
  // uses the report's owner id even when the side itself is missing.
  if (!pOwner) mercOwnerId = side && side->PlayerData ? side->PlayerData->Id : 0;
  const int32_t round = selectedRound.Value();
  const auto packages = Packages();
  using MercArmy = BattleReportModelViewBase::MercArmy;
  MapItems<MercArmy>(initial, [&](UIModelContextBase* pItem, const MercArmy& pEntry, int32_t) {
    if (pItem == nullptr) return;
    pItem->ClearValues();
    pItem->SetValue("MercDataInitial", library::Value::Record(std::make_shared<MercArmy>(pEntry)));
    auto rounds = std::make_shared<library::ValueList>();
    // Collects this mercenary's entries from the post-round armies by id. If the armies hold it
    // with 80 and then 50 troops, the list is 80, 50. Readers take entry i as round i + 1, so the
    // armies must be in round order and list the mercenary without gaps up to its last round. An
    // entry without a mercenary gets an empty list.
    if (side && side->PostRoundArmy && pEntry.Mercenary) {
      for (const auto& state : *side->PostRoundArmy) {
        if (!state.Mercenaries) continue;
        for (const MercArmy& each : *state.Mercenaries) {
          if (each.Mercenary && each.Mercenary->Id == pEntry.Mercenary->Id) rounds->push_back(library::Value::Record(std::make_shared<MercArmy>(each)));
        }
      }
    }
    pItem->SetValue("MercDataPostRounds", library::Value(rounds));
    pItem->SetValue("ReportOwnerID", library::Value(report->OwnerId));
    pItem->SetValue("MercOwnerID", library::Value(mercOwnerId));
    // The item holds its own copy of the round, so a new selection reaches the views inside it
    // when this list is mapped again.
    pItem->SetValue("SelectedRound", library::Value(round));
    if (packages && pEntry.Mercenary) pItem->SetValues(&packages->GetFromMercenaryId(pEntry.Mercenary->Id));
    pItem->gameObject()->SetActive(true);
  });
}

}  // namespace vyk::quillon
