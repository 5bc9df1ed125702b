/*
 * Stands in for the services the social code asks for, so that a test steers their answers through
 * constructor arguments or public fields and reads back what was reported. The objectives fake
 * couples two calls: code writes Target and Value into the shared context, and the next event
 * takes both from there. The data fixture stores privilege conditions as text, in just the form
 * that the rank evaluator understands, so the two are meant to be used together.
 */
#pragma once
// Fixtures of the alliance and feed tests: an objective manager that records what it is told, a
// game data service with an alliance research table and a privileges table, and a condition
// evaluator that grants "Rank<N>+" from rank N on.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "data/core/AllianceGameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/PrivilegeGameData.h"
#include "logic/conditions/IObjectiveManager.h"
#include "net/startup/ILoginManager.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::socialtest {

class FakeObjectives final : public IObjectiveManager {
 public:
  struct Raised {
    std::string name;
    int64_t progress;
    library::Value target;
    library::Value value;
  };
  SimFluidContext& FluidContext() override { return context; }
  // Target and Value are read at the moment of the call, so they must be in the context before the
  // event is raised. Nothing here resets the context, so a key set for one event is still there
  // for the next unless the code under test clears it.
  void EvaluateEvent(const std::string& pEventName, int64_t pProgress) override {
    raised.push_back({pEventName, pProgress, context.Get(SimFluidContext::Key::Target),
                      context.Get(SimFluidContext::Key::Value)});
  }
  size_t Count(const std::string& pName) const {
    size_t n = 0;
    for (const auto& r : raised) n += r.name == pName ? 1 : 0;
    return n;
  }
  SimFluidContext context;
  std::vector<Raised> raised;
};

class RankConditions final : public ILevelConditionEvaluator {
 public:
  // Takes a single-digit rank only: "Rank4+" holds at level 4 and fails at level 3, while
  // "Rank10+" has seven characters and is refused at every level. The size check comes first
  // because the later tests index characters 4 and 5.
  bool EvaluateAtLevel(const std::string& pCondition, int32_t pLevel) override {
    if (pCondition.size() == 6 && pCondition.rfind("Rank", 0) == 0 && pCondition[5] == '+') {
      return pLevel >= pCondition[4] - '0';
    }
    return false;
  }
};

// Research ids in table order; promotion from rank 4 on, demotion from rank 5 on; kicking under
// pKickCondition, no rule when empty.
class AllianceData final : public testing::NullGameData {
 public:
  explicit AllianceData(const std::vector<int32_t>& pResearchIds = {}, const std::string& pKickCondition = "") {
    data::AllianceGameDataStorage storage;
    for (int32_t id : pResearchIds) {
      data::AllianceResearch research;
      research.Id = id;
      // A repeated id replaces its earlier entry, so the table holds one research per id.
      storage.researchById.insert_or_assign(id, research);
    }
    alliance = std::make_shared<const AllianceGameData>(std::move(storage));
    data::PrivilegeGameDataStorage privilegeStorage;
    privilegeStorage.conditionByPrivilege.insert_or_assign("Promote_Members", std::string("Rank4+"));
    privilegeStorage.conditionByPrivilege.insert_or_assign("Demote_Members", std::string("Rank5+"));
    // With an empty condition the key is left out altogether. Stored as an empty text it would be
    // a rule that RankConditions refuses at every level, which is a different case from no rule.
    if (!pKickCondition.empty()) privilegeStorage.conditionByPrivilege.insert_or_assign("Kick_Members", pKickCondition);
    // Unlike the alliance table, this one passes through the codec: the storage is encoded and
    // Create builds the game data from the bytes.
    privileges = PrivilegeGameData::Create(codec::EncodeTable(privilegeStorage));
  }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const AllianceGameData> alliance;
  std::shared_ptr<const PrivilegeGameData> privileges;
};

// A login state set by hand.
class FakeLogin final : public login::ILoginManager {
 public:
  // Delegates are dropped, so no login event ever reaches a subscriber; changing status is silent.
  void SubscribeLoginSucceeded(const LoginSucceededEvent::SimpleDelegate&) override {}
  void UnsubscribeLoginSucceeded(const LoginSucceededEvent::SimpleDelegate&) override {}
  void SubscribeLoginFailed(const LoginFailedEvent::SimpleDelegate&) override {}
  void UnsubscribeLoginFailed(const LoginFailedEvent::SimpleDelegate&) override {}
  void SubscribeTolvLoginSucceeded(const TolvLoginSucceededEvent::SimpleDelegate&) override {}
  void UnsubscribeTolvLoginSucceeded(const TolvLoginSucceededEvent::SimpleDelegate&) override {}
  const std::optional<VersioningData>& CurrentVersioning() const override { return versioning; }
  // Derived from status, so this answer and GetConnectionStatus cannot disagree.
  bool IsLoggedIn() const override { return status == ConnectionStatus::LoggedIn; }
  ConnectionStatus GetConnectionStatus() const override { return status; }
  void ClearLoginData() override {}
  std::optional<std::string> GetAuthKey() const override { return std::nullopt; }
  std::shared_ptr<network::ResponseTask> Login(const login::LoginParameters&) override { return nullptr; }
  bool IsTolvLogin() const override { return false; }
  ConnectionStatus status = ConnectionStatus::LoggedIn;
  std::optional<VersioningData> versioning;
};

}  // namespace vyk::quillon::socialtest
