#include "screens/combat/reports/BattleReportViews.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Slider.h"

namespace vyk::quillon {
namespace {

bool OwnerWon(const BattleReportModelViewBase::Report& pReport) {
  return pReport.Victor && pReport.Victor->PlayerData && pReport.Victor->PlayerData->Id == pReport.OwnerId;
}

bool HasPostRounds(const std::shared_ptr<network::servermessages::BattleReportPlayerData>& pSide) {
  return pSide && pSide->PostRoundArmy && !pSide->PostRoundArmy->empty();
}

}  // namespace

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

std::vector<BattleReportModelViewBase::MercArmy> BattleReportModelViewBase::PostRounds() {
  std::vector<MercArmy> rounds;
  const library::ValueListPtr& list = mercDataPostRounds.Value();
  if (!list) return rounds;
  for (const library::Value& entry : *list) {
    if (const auto army = entry.AsRecord<MercArmy>()) rounds.push_back(*army);
  }
  return rounds;
}

void BattleReportRootModelView::Refresh() {
  engine::GameObject* target = sceneobjectComponent.Get();
  if (target == nullptr) return;
  bool active = false;
  switch (RootType) {
    case ReportRootType::OwnerDefeatedSlash:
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
      // Without post-round entries the mercenary is not shown as dead.
      const auto rounds = mercDataPostRounds.hasValue() ? PostRounds() : std::vector<MercArmy>{};
      active = !rounds.empty() && rounds.back().TroopCount <= 0;
      break;
    }
    case ReportRootType::ChallengesRoot:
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
  if (slider == nullptr) return;
  float value = 0.0F;
  if (SliderType != ReportSliderType::MercExp && mercDataInitial.hasValue() && mercDataPostRounds.hasValue() &&
      selectedRound.hasValue() && mercDataInitial.Value() && mercDataInitial.Value()->TroopCount != 0) {
    const auto rounds = PostRounds();
    int32_t round = selectedRound.Value();
    if (SliderType == ReportSliderType::MercSurvivingTroopsRoundStart) --round;
    int64_t troops = mercDataInitial.Value()->TroopCount;
    if (round > 0 && !rounds.empty()) troops = rounds[std::min(static_cast<size_t>(round), rounds.size()) - 1].TroopCount;
    value = static_cast<float>(troops) / static_cast<float>(mercDataInitial.Value()->TroopCount);
  }
  slider->SetValue(value);
}

}  // namespace vyk::quillon
