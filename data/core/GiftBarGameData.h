#pragma once
// GiftBarGameData ("GiftBar.bytes"): the gift bars of calendar events: the objectives that earn
// points, the reward steps (carried: the rewards shown come from the server) and the calendar
// that frames each bar.
//
// Guarantees:
//   - GetGiftBar answers the first bar in file order whose reference equals the given one
//     exactly; null when none.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/GiftBarGameDataStorage.h"

namespace vyk::quillon {

class GiftBarGameData {
 public:
  explicit GiftBarGameData(data::GiftBarGameDataStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const GiftBarGameData> Create(const std::string& pBinaryData);

  const std::vector<data::GiftBarData>& GetGiftBars() const { return storage.giftBars; }
  const data::GiftBarData* GetGiftBar(std::string_view pReference) const;
  size_t RowCount() const { return storage.giftBars.size(); }

  const data::GiftBarGameDataStorage storage;
};

}  // namespace vyk::quillon
