#pragma once
// The news table ("News.bytes"): the news items that the news popup lists,
// each a text reference and an id, in file order.
//
// Fresh state: the storage holds an empty list; a news item holds an absent
// reference and id 0.

#include <cstdint>
#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct NewsData {
  Text LocReference;
  int32_t Id = 0;

  friend bool operator==(const NewsData&, const NewsData&) = default;
};

struct NewsGameDataStorage {
  std::vector<NewsData> news;
};

}  // namespace vyk::quillon::data
