/*
 * Gives the feed's addresses their text forms and reads channel paths into a type and an id.
 * DecodeChannelUrl picks the type by prefix and leaves the number to GetIdAfterFeedUrl; nothing
 * here changes a group or carries results from one call to the next.
 */
#include "social/feed/FeedGroup.h"

#include <fmt/format.h>

#include <charconv>

namespace vyk::quillon::feed {

std::string ToString(FeedGroupCategory pCategory) {
  switch (pCategory) {
    case FeedGroupCategory::Invalid: return "Invalid";
    case FeedGroupCategory::None: return "None";
    case FeedGroupCategory::Global: return "Global";
    case FeedGroupCategory::Realm: return "Realm";
    case FeedGroupCategory::Alliance: return "Alliance";
    case FeedGroupCategory::AllianceChat: return "AllianceChat";
    case FeedGroupCategory::PlayerChat: return "PlayerChat";
    case FeedGroupCategory::PlayerNotification: return "PlayerNotification";
  }
  return std::to_string(static_cast<int32_t>(pCategory));
}

// The static string lets a reference be returned when no filter is set; otherwise the result
// refers to the group's own text and lasts no longer than that.
const std::string& FeedGroup::FilterName() const {
  static const std::string empty;
  return Filtering ? *Filtering : empty;
}

std::string FeedGroup::ToString() const {
  // The qualifier is needed: a plain ToString would find this member, which hides the free
  // function.
  return fmt::format("[Category={}, SubCategory={}, Filtering={}]", feed::ToString(Category), SubCategory, FilterName());
}

std::string FeedGroupIndex::ToString() const { return fmt::format("[Index={}, Group={}]", Index, Group.ToString()); }

std::string FeedRange::ToString() const { return fmt::format("[{} -> {}]", Start, End); }

ChannelData FeedChannelUrlDecoder::DecodeChannelUrl(const std::string& pChannel) {
  const auto starts = [&pChannel](const char* pPrefix) { return pChannel.rfind(pPrefix, 0) == 0; };
  // The type is kept even when the id is unreadable: "/feed/realm/abc" gives Realm with -1.
  if (starts(CHANNEL_REALM_PREFIX)) return {ChannelType::Realm, GetIdAfterFeedUrl(pChannel, CHANNEL_REALM_PREFIX)};
  if (starts(CHANNEL_ALLIANCE_PREFIX)) {
    return {ChannelType::Alliance, GetIdAfterFeedUrl(pChannel, CHANNEL_ALLIANCE_PREFIX)};
  }
  if (starts(CHANNEL_PLAYER_PREFIX)) return {ChannelType::Player, GetIdAfterFeedUrl(pChannel, CHANNEL_PLAYER_PREFIX)};
  // No id is read here, so text after the prefix is ignored: "/feed/global/chat" gives Global with
  // 0.
  if (starts(CHANNEL_GLOBAL_PREFIX)) return {ChannelType::Global, 0};
  return {ChannelType::Unknown, 0};
}

int64_t FeedChannelUrlDecoder::GetIdAfterFeedUrl(const std::string& pChannel, const std::string& pPrefix) {
  const std::string after = pChannel.size() >= pPrefix.size() ? pChannel.substr(pPrefix.size()) : std::string();
  // Every occurrence of the chat suffix goes, in one pass: what the removals join up is kept.
  const std::string suffix = CHANNEL_CHAT_SUFFIX;
  std::string rest;
  size_t from = 0;
  // "42/chat" leaves "42", while "/ch/chatat" leaves "/chat", which then fails to parse.
  for (size_t at = after.find(suffix); at != std::string::npos; at = after.find(suffix, from)) {
    rest.append(after, from, at - from);
    from = at + suffix.size();
  }
  rest.append(after, from, std::string::npos);
  int64_t value = 0;
  const char* begin = rest.data();
  const char* end = rest.data() + rest.size();
  // A leading '+' is read as .NET's integer parse reads it.
  if (begin != end && *begin == '+') ++begin;
  auto [stop, error] = std::from_chars(begin, end, value);
  // Trailing text as in "42x", an empty rest and a number beyond 64 bits all end here.
  if (error != std::errc() || stop != end || begin == end) return -1;
  return value;
}

}  // namespace vyk::quillon::feed
