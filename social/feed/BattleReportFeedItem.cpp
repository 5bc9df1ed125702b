/*
 * Turns the content of one battle into label texts, icon sprites and shown or hidden objects of a
 * feed row. SetSpecificData does the filling in one pass: it works out whether the attacker won,
 * and that one answer decides the title and both slashes. It also keeps the battle's id, which
 * OnSeeReportClicked needs to open the log window. The copy constructor serves rows cloned from
 * another row and puts off moving its references to a later fixup. The small helpers skip
 * references that resolve to null, so a row may lack some of its parts.
 */
#include "social/feed/BattleReportFeedItem.h"

#include <algorithm>
#include <charconv>

#include "core/TextMarkup.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "combat/reports/BattleLogUIData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::feed {
namespace {

void SetLabel(const engine::Ref<engine::Text>& pLabel, const std::string& pText) {
  if (engine::Text* label = pLabel.Get()) label->SetText(pText);
}

void SetActive(const engine::Ref<engine::GameObject>& pObject, bool pActive) {
  if (engine::GameObject* object = pObject.Get()) object->SetActive(pActive);
}

void SetIcon(const engine::Ref<SpriteChanger>& pIcon, const std::string& pSprite, bool pAllCollections) {
  if (SpriteChanger* icon = pIcon.Get()) icon->SetSprite(pSprite, pAllCollections);
}

// The whole text must be one 64-bit decimal integer: "42" and "-7" pass, while "42a" stops short
// of the end, "+7" fails because from_chars takes no plus sign, and a number too large for 64 bits
// comes back as an error.
bool IsNumber(const std::string& pText) {
  if (pText.empty()) return false;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
  return error == std::errc() && end == pText.data() + pText.size();
}

}  // namespace

BattleReportFeedItem::BattleReportFeedItem(const BattleReportFeedItem& pOther)
    : Cloneable(pOther),
      TitleLabel(pOther.TitleLabel),
      LeftPlayerIcon(pOther.LeftPlayerIcon),
      RightPlayerIcon(pOther.RightPlayerIcon),
      LeftPlayerIconSlash(pOther.LeftPlayerIconSlash),
      RightPlayerIconSlash(pOther.RightPlayerIconSlash),
      LeftPlayerPowerLabel(pOther.LeftPlayerPowerLabel),
      RightPlayerPowerLabel(pOther.RightPlayerPowerLabel),
      LeftPlayerNameLabel(pOther.LeftPlayerNameLabel),
      RightPlayerNameLabel(pOther.RightPlayerNameLabel),
      SharingRoot(pOther.SharingRoot),
      SharingPlayerIcon(pOther.SharingPlayerIcon),
      SharingPlayerNameLabel(pOther.SharingPlayerNameLabel),
      SharingCommentLabel(pOther.SharingCommentLabel),
      EmptyCommentFallbackLoc(pOther.EmptyCommentFallbackLoc),
      reportId(pOther.reportId) {
  // Outside a clone operation the copy keeps pointing at the same scene parts as its source.
  if (!engine::CloneRemap::IsCopying()) return;
  // The references copied above still name the source row's parts, so they are exchanged in a
  // fixup that has the clone's map. The new row can be destroyed before the fixup runs; without
  // the life token the lambda would then write through a dangling this.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (auto* label : {&TitleLabel, &LeftPlayerPowerLabel, &RightPlayerPowerLabel, &LeftPlayerNameLabel,
                        &RightPlayerNameLabel, &SharingPlayerNameLabel, &SharingCommentLabel}) {
      *label = pMap.CopyOfAs(label->Get());
    }
    for (auto* icon : {&LeftPlayerIcon, &RightPlayerIcon, &SharingPlayerIcon}) *icon = pMap.CopyOfAs(icon->Get());
    for (auto* object : {&LeftPlayerIconSlash, &RightPlayerIconSlash, &SharingRoot}) *object = pMap.CopyOf(object->Get());
  });
}

// A present list of victors decides alone, even when empty: with an empty list and Victor 7,
// player 7 has not won. The single Victor counts just when there is no list.
bool BattleReportFeedItem::IsVictor(const BattleReportFeedContent& pContent, int64_t pPlayerId) {
  if (!pContent.Victors) return pContent.Victor == pPlayerId;
  return std::find(pContent.Victors->begin(), pContent.Victors->end(), pPlayerId) != pContent.Victors->end();
}

std::string BattleReportFeedItem::PlayerHeader(const GenericPlayerData& pPlayer) {
  // The name and the tag are the players' own text: none of their mark-up is live.
  const std::string name = library::TextMarkup::EscapeTags(pPlayer.Name);
  const std::string tag = pPlayer.Alliance ? library::TextMarkup::EscapeTags(pPlayer.Alliance->Tag) : std::string();
  std::vector<GameText::HeaderSegment> segments;
  if (!tag.empty()) segments.push_back({static_cast<int32_t>(HeaderElement::TAG), tag});
  segments.push_back({static_cast<int32_t>(HeaderElement::NAME), name});
  std::string header = GameText::ConstructHeader(segments);
  // Empty formats join into blanks only: that is no header either.
  if (header.find_first_not_of(' ') != std::string::npos) return header;
  // Before the texts are loaded the header formats are empty: the tag and the name as they are.
  return !tag.empty() ? "[" + tag + "] " + name : name;
}

std::string BattleReportFeedItem::HeadShot(int32_t pAvatar) const {
  if (!gameData || !gameData->Commander()) return {};
  return gameData->Commander()->GetHeadShotIconNameForCommander(pAvatar);
}

void BattleReportFeedItem::SetSpecificData(const BattleReportFeedContent& pContent) {
  ResolveServices();
  // 1. The sharing player and the comment of a shared report.
  SetActive(SharingRoot, false);
  // The parameter is the base type, so a shared report is recognised by its dynamic type. The root
  // is hidden beforehand because a row can be filled again, and the block of an earlier shared
  // report would otherwise stay visible.
  if (const auto* shared = dynamic_cast<const SharedBattleReportFeedContent*>(&pContent)) {
    SetActive(SharingRoot, true);
    if (shared->Player) {
      SetIcon(SharingPlayerIcon, HeadShot(shared->Player->Avatar), false);
      SetLabel(SharingPlayerNameLabel, PlayerHeader(*shared->Player));
    }
    SetLabel(SharingCommentLabel, shared->Comment.empty() ? GameText::Get(EmptyCommentFallbackLoc)
                                                          : library::TextMarkup::EscapeTags(shared->Comment));
  }
  // 2. The title.
  const bool attackerWon = pContent.Attacker && IsVictor(pContent, pContent.Attacker->Id);
  SetLabel(TitleLabel, GameText::Get(GetTitleTextId(attackerWon)));
  // 3. The attacker.
  if (pContent.Attacker) {
    SetLabel(LeftPlayerNameLabel, PlayerHeader(*pContent.Attacker));
    SetIcon(LeftPlayerIcon, HeadShot(pContent.Attacker->Avatar), true);
  }
  SetLabel(LeftPlayerPowerLabel, GameText::GetAmountStringOf(pContent.AttackerPowerLoss));
  // Both slashes follow one flag with opposite values, so one side is always struck out. If nobody
  // is listed as victor, or there is no attacker, it is the left side.
  SetActive(LeftPlayerIconSlash, !attackerWon);
  // 4. and 5. The defender: a player, or a computer side named by a display package.
  SetLabel(RightPlayerPowerLabel, GameText::GetAmountStringOf(pContent.DefenderPowerLoss));
  SetActive(RightPlayerIconSlash, attackerWon);
  if (pContent.Defender) {
    bool shown = false;
    if (IsNumber(pContent.Defender->Name) && gameData && gameData->DisplayPackages()) {
      const data::DisplayPackageData& package = gameData->DisplayPackages()->GetFromName(pContent.Defender->Name);
      const std::string reference = package.Get("LocNameReference");
      if (!reference.empty()) {
        SetLabel(RightPlayerNameLabel, GameText::Get(reference));
        SetIcon(RightPlayerIcon, package.Get("Headshot"), true);
        shown = true;
      }
    }
    // Reached for ordinary players, and also for a package without a "LocNameReference", where the
    // number itself is shown as the name.
    if (!shown) {
      SetLabel(RightPlayerNameLabel, PlayerHeader(*pContent.Defender));
      SetIcon(RightPlayerIcon, HeadShot(pContent.Defender->Avatar), true);
    }
  }
  // 6.
  reportId = pContent.BattleId;
}

void BattleReportFeedItem::OnSeeReportClicked() {
  if (!reportId) return;
  IWindowUIStack* stack = CurrentGameStack();
  if (stack) stack->ShuffleOpen(std::make_shared<BattleLogUIData>(*reportId, ReportType::Battle));
}

}  // namespace vyk::quillon::feed
