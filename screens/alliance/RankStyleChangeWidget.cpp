/*
 * Runs a three-entry style chooser that reports only a confirmed pick. Init gives each entry its
 * style number and a callback; a tab click then travels through TabClicked and that callback into
 * selectedStyleID. Nothing leaves the widget until ChangeStyleToSelected compares that pick with
 * currentStyleID. Init comes before Show, because Show finds the entry to select by the StyleID
 * that Init stored.
 */
#include "screens/alliance/RankStyleChangeWidget.h"

#include "data/core/AllianceGameData.h"
#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

engine::Ref<engine::Text>& RankStyle::RankLabel(int32_t pRank) {
  switch (pRank) {
    case 5: return Rank5Label;
    case 4: return Rank4Label;
    case 3: return Rank3Label;
    case 2: return Rank2Label;
    default: return Rank1Label;
  }
}

void RankStyle::Set(int32_t pStyle, Callback pCallback, const AllianceGameData* pGameData) {
  StyleID = pStyle;
  callback = std::move(pCallback);
  const std::string name = pGameData ? GameText::Get(pGameData->GetRankStyleTextID(pStyle)) : std::string();
  if (engine::Text* label = StyleNameOn.Get()) label->SetText(name);
  if (engine::Text* label = StyleNameOff.Get()) label->SetText(name);
  for (int32_t rank = 5; rank >= 1; --rank) {
    engine::Text* label = RankLabel(rank).Get();
    if (label != nullptr) label->SetText(pGameData ? GameText::Get(pGameData->GetRankTextID(pStyle, rank)) : std::string());
  }
  // The tab's callback holds a bare this, so the entry has to live as long as its tab can be
  // clicked.
  if (UITab* tab = Tab.Get()) tab->SetCallback([this] { TabClicked(); });
}

void RankStyle::Select() {
  if (UITab* tab = Tab.Get()) tab->SelectTab();
}

void RankStyle::TabClicked() {
  if (callback) callback(StyleID);
}

void RankStyleChangeWidget::Init(const AllianceGameData* pGameData, Callback pCallback) {
  if (UITabGroup* group = TabGroup.Get()) group->Init();
  callback = std::move(pCallback);
  const int32_t ids[] = {0, 1, 2};
  RankStyle* styles[] = {Style1.Get(), Style2.Get(), Style3.Get()};
  for (int i = 0; i < 3; ++i) {
    if (styles[i] != nullptr) styles[i]->Set(ids[i], [this](int32_t pStyle) { SelectRankStyle(pStyle); }, pGameData);
  }
}

void RankStyleChangeWidget::ChangeStyleToSelected() {
  // With current 0 and selected 2 the callback gets 2; with both 0 nothing is called.
  // currentStyleID does not move here, so it takes SetCurrent to make the pick the current style.
  if (selectedStyleID != currentStyleID && callback) callback(selectedStyleID);
}

void RankStyleChangeWidget::Show() {
  gameObject()->SetActive(true);
  // After Init the ids are 0, 1 and 2, so at most one entry matches. A current style of 3 matches
  // none and no tab is selected.
  if (Style1.Get() && Style1->StyleID == currentStyleID) {
    Style1->Select();
  } else if (Style2.Get() && Style2->StyleID == currentStyleID) {
    Style2->Select();
  }
  if (Style3.Get() && Style3->StyleID == currentStyleID) Style3->Select();
}

void RankStyleChangeWidget::Hide() { gameObject()->SetActive(false); }

bool RankStyleChangeWidget::isShowing() const { return gameObject()->activeSelf(); }

}  // namespace vyk::quillon
