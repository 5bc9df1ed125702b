#pragma once
// Fakes of the services the idle-march, realm, relic-city and bookmark services stand on: a
// server clock moved by hand, a telemetry recorder, and a game data service with the display
// packages and conditions of an idle-march option whose conversions record the fluid context's
// Value at each draw.

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/ITime.h"
#include "app/services/ITelemetryManager.h"
#include "data/core/DisplayPackageGameData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/startup/IServerTimeManager.h"
#include "records/CSVToJSONUtil.h"
#include "records/ConditionDataStorage.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::armiestest {

class HandClock final : public servertime::IServerTimeManager {
 public:
  void SubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  void UnsubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  Clock::time_point GetCurrentServerTime() const override { return Clock::time_point(std::chrono::milliseconds(nowMs)); }
  int64_t GetCurrentServerEpochTime() const override { return nowMs; }
  Clock::time_point GetClientTimeFromServerEpoch(int64_t pEpoch) const override {
    return Clock::time_point(std::chrono::milliseconds(pEpoch));
  }
  std::chrono::milliseconds GetClientServerTimeDifference() const override { return std::chrono::milliseconds(0); }
  int64_t nowMs = 1'700'000'000'000;
};

// Real time moved by hand.
class HandTime final : public library::ITime {
 public:
  int CurrentFrame() const override { return 0; }
  float DeltaTime() const override { return 0; }
  float Time() const override { return realTime; }
  float RealTime() const override { return realTime; }
  float TimeScale() const override { return 1; }
  float realTime = 100.0F;
};

class TelemetryLog final : public ITelemetryManager {
 public:
  void SendData(const std::string& pMetricName, const library::Value&) override { sent.emplace_back(pMetricName, EventData{}); }
  void SendData(const std::string& pMetricName, EventData& pData) override { sent.emplace_back(pMetricName, pData); }
  void PreLoginSendData(const std::string&, const EventData&) override {}
  void SendPurchaseData(const std::string&, double, int32_t, const EventData&) override {}
  void SetUserData(const EventData&) override {}
  std::vector<std::pair<std::string, EventData>> sent;
};

// Named display packages and condition sets; each conversion of a draw gives one obtainable of
// type 1 whose amount is the fluid context's Value at that moment (-1 when unset), and throws
// once the conversions reach throwAtDraw (1-based; 0 never).
class IdleGameData final : public testing::NullGameData {
 public:
  explicit IdleGameData(IConditionEvaluator& pConditions) : conditions(&pConditions) {}

  void AddPackage(const std::string& pName, std::vector<std::pair<std::string, std::string>> pContents) {
    data::DisplayPackageData package;
    for (auto& [key, value] : pContents) package.contents.try_emplace(key, value);
    storage.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash(pName), package);
    packages = std::make_shared<const DisplayPackageGameData>(storage);
  }
  // A condition set of one condition.
  void AddCondition(const std::string& pName, const std::string& pType, const std::string& pOperation, float pValue) {
    data::Condition condition;
    condition.Type = pType;
    condition.ValueOperation = pOperation;
    condition.Value = pValue;
    auto set = std::make_shared<data::ConditionData>();
    set->Reference = pName;
    set->conditions = std::vector<data::Condition>{condition};
    sets.insert_or_assign(pName, set);
  }

  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const override {
    const auto found = sets.find(pReference);
    return found == sets.end() ? nullptr : found->second;
  }
  std::vector<data::Obtainable> ConvertToObtainables(const std::vector<data::ProbabilityData>&, int32_t) const override {
    ++draws;
    if (throwAtDraw != 0 && draws >= throwAtDraw) throw std::runtime_error("draw failed");
    const library::Value value = conditions->Context().Get(SimFluidContext::Key::Value);
    const int64_t amount = value.IsNull() ? -1 : value.ToInt64();
    seenValues.push_back(amount);
    return {data::Obtainable{1, 0, amount}};
  }

  mutable std::vector<int64_t> seenValues;
  mutable int draws = 0;
  int throwAtDraw = 0;

 private:
  IConditionEvaluator* conditions;
  data::DisplayPackageDataStorage storage;
  std::shared_ptr<const DisplayPackageGameData> packages = std::make_shared<const DisplayPackageGameData>(storage);
  std::map<std::string, std::shared_ptr<const data::ConditionData>> sets;
};

}  // namespace vyk::quillon::armiestest
