#pragma once
// The addresses of the feed: FeedGroup (which stream: its category, the realm, alliance or
// partner id, and optionally a filter name), FeedGroupIndex (a paging position in a group) and
// FeedRange (an inclusive span of event ids). Plain values.
//
// Equality of groups: category and subcategory equal and the filter names equal by ordinal
// comparison, an absent and an empty name counting as the same. The hash leaves the filter name
// out (groups differing only by filter share a bucket and are told apart by equality).

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace vyk::quillon::feed {

enum class FeedGroupCategory : int32_t {
  Invalid = -1,
  None = 0,
  Global = 1,
  Realm = 2,
  Alliance = 3,
  AllianceChat = 4,
  PlayerChat = 5,
  PlayerNotification = 6,
};

// The enumerator's name, or its number for a value outside the enumeration.
std::string ToString(FeedGroupCategory pCategory);

struct FeedGroup {
  FeedGroupCategory Category = FeedGroupCategory::None;
  int64_t SubCategory = 0;
  // Absent for the unfiltered stream.
  std::optional<std::string> Filtering;

  FeedGroup() = default;
  FeedGroup(FeedGroupCategory pCategory, int64_t pSubCategory, std::optional<std::string> pFiltering)
      : Category(pCategory), SubCategory(pSubCategory), Filtering(std::move(pFiltering)) {}

  static FeedGroup None() { return {FeedGroupCategory::None, 0, std::nullopt}; }
  static FeedGroup Invalid() { return {FeedGroupCategory::Invalid, -1, std::nullopt}; }
  static FeedGroup Global() { return {FeedGroupCategory::Global, 0, std::nullopt}; }
  static FeedGroup Realm(int64_t pRealmId, std::optional<std::string> pFilter = std::nullopt) {
    return {FeedGroupCategory::Realm, pRealmId, std::move(pFilter)};
  }
  static FeedGroup Alliance(int64_t pAllianceId, std::optional<std::string> pFilter = std::nullopt) {
    return {FeedGroupCategory::Alliance, pAllianceId, std::move(pFilter)};
  }
  static FeedGroup AllianceChat(int64_t pAllianceId, std::optional<std::string> pFilter = std::nullopt) {
    return {FeedGroupCategory::AllianceChat, pAllianceId, std::move(pFilter)};
  }
  static FeedGroup PlayerChat(int64_t pPartnerId) { return {FeedGroupCategory::PlayerChat, pPartnerId, std::nullopt}; }
  static FeedGroup PlayerNotification(std::optional<std::string> pFilter = std::nullopt) {
    return {FeedGroupCategory::PlayerNotification, 0, std::move(pFilter)};
  }

  FeedGroup CloneWithFilteringName(std::optional<std::string> pName) const {
    return {Category, SubCategory, std::move(pName)};
  }
  // The filter name, empty for the unfiltered stream.
  const std::string& FilterName() const;
  bool HasFilter() const { return !FilterName().empty(); }

  bool Equals(const FeedGroup& pOther) const {
    return Category == pOther.Category && SubCategory == pOther.SubCategory && FilterName() == pOther.FilterName();
  }
  friend bool operator==(const FeedGroup& a, const FeedGroup& b) { return a.Equals(b); }
  int32_t GetHashCode() const {
    const auto bits = static_cast<uint64_t>(SubCategory);
    return static_cast<int32_t>(static_cast<uint32_t>(Category) ^ static_cast<uint32_t>(bits) ^
                                static_cast<uint32_t>(bits >> 32));
  }
  // "[Category={0}, SubCategory={1}, Filtering={2}]".
  std::string ToString() const;
};

struct FeedGroupHash {
  size_t operator()(const FeedGroup& pGroup) const { return static_cast<size_t>(static_cast<uint32_t>(pGroup.GetHashCode())); }
};

struct FeedGroupIndex {
  int64_t Index = std::numeric_limits<int64_t>::max();
  FeedGroup Group;

  FeedGroupIndex() = default;
  FeedGroupIndex(int64_t pIndex, FeedGroup pGroup) : Index(pIndex), Group(std::move(pGroup)) {}
  // From the newest event on.
  explicit FeedGroupIndex(FeedGroup pGroup) : Group(std::move(pGroup)) {}
  // "[Index={0}, Group={1}]".
  std::string ToString() const;
};

struct FeedRange {
  int64_t Start = std::numeric_limits<int64_t>::max();
  int64_t End = std::numeric_limits<int64_t>::min();

  FeedRange() = default;
  FeedRange(int64_t pStart, int64_t pEnd) : Start(pStart), End(pEnd) {}
  // The absence of a range.
  static FeedRange Invalid() { return {}; }

  bool IsValid() const { return !(Start == Invalid().Start && End == Invalid().End); }
  bool IsInside(int64_t pValue) const { return Start <= pValue && pValue <= End; }
  friend bool operator==(const FeedRange& a, const FeedRange& b) { return a.Start == b.Start && a.End == b.End; }
  int32_t GetHashCode() const {
    const auto s = static_cast<uint64_t>(Start);
    const auto e = static_cast<uint64_t>(End);
    return static_cast<int32_t>(static_cast<uint32_t>(s) ^ static_cast<uint32_t>(s >> 32) ^ static_cast<uint32_t>(e) ^
                                static_cast<uint32_t>(e >> 32));
  }
  // "[{0} -> {1}]".
  std::string ToString() const;
};

enum class ChannelType : int32_t { Unknown = 0, Realm = 1, Alliance = 2, Global = 3, Player = 4 };

struct ChannelData {
  ChannelType Type = ChannelType::Unknown;
  int64_t Data = 0;
};

// Reads the channel path every feed item carries.
class FeedChannelUrlDecoder {
 public:
  static constexpr const char* CHANNEL_REALM_PREFIX = "/feed/realm/";
  static constexpr const char* CHANNEL_ALLIANCE_PREFIX = "/feed/alliance/";
  static constexpr const char* CHANNEL_GLOBAL_PREFIX = "/feed/global";
  static constexpr const char* CHANNEL_PLAYER_PREFIX = "/feed/player/";
  static constexpr const char* CHANNEL_CHAT_SUFFIX = "/chat";

  static ChannelData DecodeChannelUrl(const std::string& pChannel);
  // The decimal id after the prefix with every "/chat" removed; -1 when it does not parse.
  static int64_t GetIdAfterFeedUrl(const std::string& pChannel, const std::string& pPrefix);
};

}  // namespace vyk::quillon::feed
