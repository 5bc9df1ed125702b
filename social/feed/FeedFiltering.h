#pragma once
// FeedFiltering: the named filters that narrow a feed group to some event categories, read from
// the built-in resource "ScriptableObjects/FeedFiltering" (our JSON form):
//
//   {"groupFilters": [{"FeedType": 3, "filters": [{"Name": "AllianceFilter",
//                                                  "FeedEventCategories": [301, 303]}]}]}
//
// FeedType is a feed group category number, FeedEventCategories event category numbers.
// Loading fails (null, with an error naming the entry) for text that is not such a document,
// a second filter of one name in a group category, a second entry for a group category or a
// filter listing a category twice. The tables are read-only once loaded.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "social/feed/FeedGroup.h"

namespace vyk::quillon::feed {

class FeedFiltering {
 public:
  static constexpr const char* RESOURCE_PATH = "ScriptableObjects/FeedFiltering";
  static constexpr int MAX_DEPTH = 16;

  struct Filter {
    std::string Name;
    std::vector<int32_t> FeedEventCategories;
  };
  struct GroupFilter {
    FeedGroupCategory FeedType = FeedGroupCategory::None;
    std::vector<Filter> filters;
  };

  // From the built-in resource; null with the reason in pError when it is missing or bad.
  static std::shared_ptr<FeedFiltering> Load(std::string& pError);
  // From the JSON text; null with the reason in pError when bad.
  static std::shared_ptr<FeedFiltering> FromJson(std::string_view pText, std::string& pError);
  // From the asset's entries; null with the reason in pError when they break the rules above.
  static std::shared_ptr<FeedFiltering> FromGroupFilters(std::vector<GroupFilter> pGroupFilters, std::string& pError);

  bool IsThereFiltering(FeedGroupCategory pGroupCategory, const std::string& pFilterName) const;
  // Throws std::out_of_range "Keys '<category>' and '<name>' not found." for an unknown pair.
  const std::set<int32_t>& GetFiltering(FeedGroupCategory pGroupCategory, const std::string& pFilterName) const;
  // Null when the group category has no filters.
  const std::set<std::string>* GetFilteringNames(FeedGroupCategory pGroupCategory) const;

  const std::vector<GroupFilter>& GroupFilters() const { return groupFilters; }

 private:
  std::vector<GroupFilter> groupFilters;
  std::map<std::pair<int32_t, std::string>, std::set<int32_t>> groupFiltersDict;
  std::map<int32_t, std::set<std::string>> groupFilterNames;
};

}  // namespace vyk::quillon::feed
