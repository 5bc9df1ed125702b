#pragma once
// AllianceMapState: the local player's alliance as the map's owner helpers ask for it, read from
// the alliance shared data at each question (so it follows the record as it changes).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "map/model/MapEntityExtensions.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::quillon {

class AllianceMapState final : public map::IMapAllianceState {
 public:
  explicit AllianceMapState(std::shared_ptr<const AllianceSharedData> pData) : data(std::move(pData)) {}

  std::optional<int64_t> MyAllianceId() const override {
    const auto info = data ? data->MyAllianceInfo() : nullptr;
    if (!info) return std::nullopt;
    return info->AllianceId;
  }
  bool IsUserAnAlly(int64_t pPlayerId) const override { return data && data->IsUserAnAlly(pPlayerId); }

 private:
  std::shared_ptr<const AllianceSharedData> data;
};

}  // namespace vyk::quillon
