#pragma once
// RallySharedData: the rallies the server told the client about, published by the rally
// service under KEY. RallySharedDataInternal is the service's writable store. The record is the
// game data rules' view of the rallies a player leads (data/core/PlayerActivityViews.h).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/OrderedMap.h"
#include "core/TypeName.h"
#include "data/core/PlayerActivityViews.h"
#include "map/armies/RallyData.h"

namespace vyk::quillon {

class RallySharedData : public IRallyLeadersView {
 public:
  static constexpr const char* KEY = "VYK.Quillon.RallySharedData";
  static_assert(std::string_view(KEY) == IRallyLeadersView::KEY);
  virtual ~RallySharedData() = default;
  // Appends every stored record (store order; the list is not cleared first).
  virtual void GetRallies(std::vector<std::shared_ptr<IRallyData>>& pRally) const = 0;
  virtual std::shared_ptr<IRallyData> GetRally(int64_t pRallyId) const = 0;
  int32_t GetStartingRalliesLedBy(int64_t pPlayerId) const override {
    std::vector<std::shared_ptr<IRallyData>> rallies;
    GetRallies(rallies);
    int32_t count = 0;
    for (const auto& rally : rallies) {
      if (rally && rally->Leader() && rally->Leader()->Id() == pPlayerId && !rally->StartTime().IsFinished()) ++count;
    }
    return count;
  }
};
VYK_TYPE_NAME(RallySharedData, "VYK.Quillon.RallySharedData")

namespace rally {

class RallySharedDataInternal final : public RallySharedData {
 public:
  void GetRallies(std::vector<std::shared_ptr<IRallyData>>& pRally) const override {
    for (const auto& [id, record] : rallyMap) pRally.push_back(record);
  }
  std::shared_ptr<IRallyData> GetRally(int64_t pRallyId) const override {
    const auto it = rallyMap.find(pRallyId);
    return it == rallyMap.end() ? nullptr : it->second;
  }
  void Reset() { rallyMap.clear(); }
  // Replaces a record of the same id; whether one was there.
  bool AddRally(std::shared_ptr<RallyData> pData) {
    const int64_t id = pData->RallyId();
    const bool had = rallyMap.contains(id);
    rallyMap.insert_or_assign(id, std::move(pData));
    return had;
  }
  bool RemoveRally(int64_t pId) { return rallyMap.erase(pId) > 0; }
  std::vector<std::shared_ptr<IRallyData>> GetRallyDataList() const {
    std::vector<std::shared_ptr<IRallyData>> list;
    GetRallies(list);
    return list;
  }
  size_t Count() const { return rallyMap.size(); }

 private:
  library::OrderedMap<int64_t, std::shared_ptr<RallyData>> rallyMap;
};

}  // namespace rally
}  // namespace vyk::quillon
