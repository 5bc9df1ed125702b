/*
 * Turns a JSON text into lookup tables from a group category and a filter name to a set of event
 * categories. Control runs one way: Load fetches the text, FromJson checks its shape and copies it
 * into plain entries, and FromGroupFilters refuses duplicates and fills the tables. Each step
 * gives null at the first problem, so a half-filled object never reaches a caller.
 */
#include "social/feed/FeedFiltering.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/BundleIndex.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon::feed {

namespace {

// The unsigned branch comes first because the parser stores non-negative integers as unsigned
// 64-bit: read as int64_t, 18446744073709551615 would become -1 and pass. A float such as 3.0 is
// refused.
bool IsInt32(const nlohmann::json& pValue) {
  if (!pValue.is_number_integer()) return false;
  if (pValue.is_number_unsigned()) return pValue.get<uint64_t>() <= INT32_MAX;
  const auto v = pValue.get<int64_t>();
  return v >= INT32_MIN && v <= INT32_MAX;
}
}  // namespace

std::shared_ptr<FeedFiltering> FeedFiltering::Load(std::string& pError) {
  auto asset = engine::Resources::Load(RESOURCE_PATH);
  if (!asset) {
    pError = fmt::format("the built-in resource \"{}\" is missing", RESOURCE_PATH);
    return nullptr;
  }
  std::string error;
  auto filtering = FromJson(asset->text(), error);
  if (!filtering) pError = fmt::format("\"{}\": {}", RESOURCE_PATH, error);
  return filtering;
}

std::shared_ptr<FeedFiltering> FeedFiltering::FromJson(std::string_view pText, std::string& pError) {
  // Checked on the raw text, before a tree is built from it. The expected form nests six levels,
  // under the bound of 16.
  if (!engine::JsonDepthAtMost(pText, MAX_DEPTH)) {
    pError = "it nests too deep";
    return nullptr;
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(pText);
  } catch (const nlohmann::json::exception& e) {
    pError = e.what();
    return nullptr;
  }
  // The tests run left to right so that the list is indexed only once it is known to exist; a
  // throw here would escape, being past the try block.
  if (!document.is_object() || !document.contains("groupFilters") || !document["groupFilters"].is_array()) {
    pError = "it has no list \"groupFilters\"";
    return nullptr;
  }
  std::vector<GroupFilter> groups;
  size_t groupIndex = 0;
  for (const auto& entry : document["groupFilters"]) {
    const std::string where = fmt::format("groupFilters[{}]", groupIndex++);
    // The entry is const, and indexing a missing key of a const object is undefined, so each
    // contains must stay ahead of its index.
    if (!entry.is_object() || !entry.contains("FeedType") || !IsInt32(entry["FeedType"]) ||
        !entry.contains("filters") || !entry["filters"].is_array()) {
      pError = where + " needs a number \"FeedType\" and a list \"filters\"";
      return nullptr;
    }
    GroupFilter group;
    // A number outside the enumeration is kept too: 42 passes and shows as "42" in messages.
    group.FeedType = static_cast<FeedGroupCategory>(entry["FeedType"].get<int32_t>());
    size_t filterIndex = 0;
    for (const auto& filter : entry["filters"]) {
      const std::string at = fmt::format("{}.filters[{}]", where, filterIndex++);
      if (!filter.is_object() || !filter.contains("Name") || !filter["Name"].is_string() ||
          !filter.contains("FeedEventCategories") || !filter["FeedEventCategories"].is_array()) {
        pError = at + " needs a text \"Name\" and a list \"FeedEventCategories\"";
        return nullptr;
      }
      Filter made;
      made.Name = filter["Name"].get<std::string>();
      for (const auto& category : filter["FeedEventCategories"]) {
        if (!IsInt32(category)) {
          pError = at + " lists a category that is not a 32-bit number";
          return nullptr;
        }
        made.FeedEventCategories.push_back(category.get<int32_t>());
      }
      group.filters.push_back(std::move(made));
    }
    groups.push_back(std::move(group));
  }
  return FromGroupFilters(std::move(groups), pError);
}

std::shared_ptr<FeedFiltering> FeedFiltering::FromGroupFilters(std::vector<GroupFilter> pGroupFilters,
                                                               std::string& pError) {
  auto made = std::make_shared<FeedFiltering>();
  std::set<int32_t> seenGroups;
  for (const auto& group : pGroupFilters) {
    const auto number = static_cast<int32_t>(group.FeedType);
    if (!seenGroups.insert(number).second) {
      pError = "Multiple filtering data for FeedGroup " + ToString(group.FeedType) +
               ". There must be only one filtering data entry per FeedGroup.";
      return nullptr;
    }
    for (const auto& filter : group.filters) {
      // The set drops repeats, so a smaller size reveals one: [301, 303, 301] gives 2 against 3.
      // An empty list passes and registers a filter with no categories.
      std::set<int32_t> categories(filter.FeedEventCategories.begin(), filter.FeedEventCategories.end());
      if (categories.size() != filter.FeedEventCategories.size()) {
        pError = "Repeated FeedCategoryEvent for feed filtering " + filter.Name + " from group " +
                 ToString(group.FeedType);
        return nullptr;
      }
      // The key is the pair, so two group categories may each have a filter of the same name.
      if (!made->groupFiltersDict.emplace(std::make_pair(number, filter.Name), std::move(categories)).second) {
        pError = fmt::format("Keys '{}' and '{}' are listed twice.", number, filter.Name);
        return nullptr;
      }
      // The name set is created by a category's first filter, so an entry with an empty filter
      // list leaves GetFilteringNames returning null.
      made->groupFilterNames[number].insert(filter.Name);
    }
  }
  // Moved last, since the loop above reads the entries by reference.
  made->groupFilters = std::move(pGroupFilters);
  return made;
}

bool FeedFiltering::IsThereFiltering(FeedGroupCategory pGroupCategory, const std::string& pFilterName) const {
  return groupFiltersDict.contains({static_cast<int32_t>(pGroupCategory), pFilterName});
}

// The reference points into the table and holds while this object lives; asking IsThereFiltering
// first avoids the throw.
const std::set<int32_t>& FeedFiltering::GetFiltering(FeedGroupCategory pGroupCategory,
                                                      const std::string& pFilterName) const {
  auto it = groupFiltersDict.find({static_cast<int32_t>(pGroupCategory), pFilterName});
  if (it == groupFiltersDict.end()) {
    throw std::out_of_range(
        fmt::format("Keys '{}' and '{}' not found.", static_cast<int32_t>(pGroupCategory), pFilterName));
  }
  return it->second;
}

const std::set<std::string>* FeedFiltering::GetFilteringNames(FeedGroupCategory pGroupCategory) const {
  auto it = groupFilterNames.find(static_cast<int32_t>(pGroupCategory));
  return it == groupFilterNames.end() ? nullptr : &it->second;
}

}  // namespace vyk::quillon::feed
