/*
 * Shows an invite box to members who may use it and sends the invitation typed there. Setup
 * remembers an alliance id and subscribes OnChanged to the alliance record; OnChanged then decides
 * from the player's rank whether the body is visible. The button handler keeps no state from
 * OnChanged: it reads the record anew and hands the number to the pending-join service. Services
 * come from the container through Inject and may be null, so the methods check them before use.
 */
#include "screens/alliance/AllianceApplicationsAndInviteWidget.h"

#include <charconv>
#include <string>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/GameUtil.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

namespace {

using Callback = library::DataContainer<AllianceSharedData>::Callback;

}  // namespace

void AllianceApplicationsAndInviteWidget::Inject() {
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  dataCenter = container->TryResolve<library::IDataCenter>();
  gameData = container->TryResolve<IGameData>();
  alliancePendingJoinManager = container->TryResolve<IAlliancePendingJoinManager>();
  conditionEvaluator = container->TryResolve<ILevelConditionEvaluator>();
}

void AllianceApplicationsAndInviteWidget::Setup(int64_t pAllianceId) {
  // The old subscription is dropped before Inject, because Inject can replace the data center it
  // has to be removed from.
  TearDown();
  Inject();
  allianceId = pAllianceId;
  if (!dataCenter) return;
  GameUtil::RegisterOnDataChanged<AllianceSharedData>(
      AllianceSharedData::KEY, Callback::From(this, &AllianceApplicationsAndInviteWidget::OnChanged), true,
      dataCenter.get());
  registered = true;
}

void AllianceApplicationsAndInviteWidget::TearDown() {
  if (!registered || !dataCenter) return;
  // The callback is built from the same object and method as in Setup, so that it names the
  // subscription made there.
  GameUtil::UnregisterOnDataChanged<AllianceSharedData>(
      AllianceSharedData::KEY, Callback::From(this, &AllianceApplicationsAndInviteWidget::OnChanged), dataCenter.get());
  registered = false;
}

void AllianceApplicationsAndInviteWidget::OnDestroy() { TearDown(); }

bool AllianceApplicationsAndInviteWidget::HasPermission(AllianceMemberRank pRank, const char* pPrivilege) const {
  if (!conditionEvaluator || !gameData) return false;  // no rules: denied
  return AllianceGameData::HasPermission(pRank, pPrivilege, *conditionEvaluator, *gameData);
}

void AllianceApplicationsAndInviteWidget::OnChanged(const std::shared_ptr<AllianceSharedData>& pData) {
  bool show = false;
  // A null record, a player without an alliance or another alliance's id hides the body: after
  // Setup(7), a record with alliance 9 gives false.
  if (pData && dataCenter && pData->MyAllianceInfo() && pData->MyAllianceId() == allianceId) {
    const AllianceMemberRank rank = pData->GetMyRank(*dataCenter);
    show = HasPermission(rank, INVITE_PLAYERS) && HasPermission(rank, ACCEPT_MEMBERS);
  }
  if (engine::GameObject* contents = Contents.Get()) contents->SetActive(show);
}

void AllianceApplicationsAndInviteWidget::OnInvitePressed() {
  // Without a Setup call the services have not been resolved yet, so the first press fetches them.
  if (!dataCenter) Inject();
  if (!dataCenter || !alliancePendingJoinManager) return;
  const auto record = dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  if (!record || !record->MyAllianceInfo()) return;
  engine::InputField* input = InviteInput.Get();
  if (input == nullptr || input->text().empty()) return;
  const std::string& text = input->text();
  int64_t playerId = 0;
  // The whole text has to be one number that fits 64 bits. For "12a" the parse stops at the "a",
  // so end is not the end of the text and nothing is sent; a number too large sets error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), playerId);
  if (error != std::errc() || end != text.data() + text.size()) return;
  alliancePendingJoinManager->AllianceSendInvite(record->MyAllianceId(), playerId);
}

}  // namespace vyk::quillon
