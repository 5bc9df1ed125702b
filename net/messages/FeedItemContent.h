#pragma once
// FeedItemContent: the body of a feed item, as the server sends it.
//
// The body is a JSON object of any shape. Reading keeps the whole object, member by member, in
// `RawData` (in the order of the text) and takes `Category` from its member "category": a JSON
// integer, or a text holding a decimal integer; anything else (missing, a fraction, a text that
// is not a number, a number outside 32 bits) counts as 0. A body that is not an object fails
// the message; null is no content.
//
// Writing puts `RawData` back as it was read (feed contents are only received; the message
// log and the local server render them this way).
//
// Content classes per category belong to the feed subsystem: they derive from this one, fill
// their members from the body (ReadMembers, by the reader's member rules) and are made by the
// factory the feed installs with SetContentFactory; without one the reader makes this base.
// The factory may be called on the connection's reader thread; it is set once at start-up.
//
// Thread safety: a plain value.

#include <atomic>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "net/JsonContract.h"

namespace vyk::quillon::network::servermessages {

struct FeedItemContent {
  // Makes the content of a body object; throws JsonContractError for a member of the wrong type.
  using ContentFactory = std::shared_ptr<FeedItemContent> (*)(const Json& pBody);

  FeedItemContent() = default;
  FeedItemContent(const FeedItemContent&) = default;
  FeedItemContent& operator=(const FeedItemContent&) = default;
  virtual ~FeedItemContent() = default;

  // The class name that stored contents record.
  virtual const char* ContentClassName() const { return "FeedItemContent"; }
  // Fills the typed members from an object by the reader's member rules (none here).
  virtual void ReadMembers(const Json&) {}
  // Writes the typed members under their wire keys (none here).
  virtual void WriteMembers(Json&) const {}

  static void SetContentFactory(ContentFactory pFactory) { Factory().store(pFactory); }
  static ContentFactory GetContentFactory() { return Factory().load(); }

  int32_t Category = 0;
  // The body object as received (an empty object for a content made locally).
  Json RawData = Json::object();

  // The category rule above, applied to a body object.
  static int32_t CategoryOf(const Json& pBody) {
    auto it = pBody.find("category");
    if (it == pBody.end()) return 0;
    if (it->is_number_integer()) {
      if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(v) : 0;
      }
      const auto v = it->get<int64_t>();
      return (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                 ? static_cast<int32_t>(v)
                 : 0;
    }
    if (it->is_string()) {
      const std::string& text = it->get_ref<const std::string&>();
      int32_t value = 0;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
    }
    return 0;
  }

 private:
  static std::atomic<ContentFactory>& Factory() {
    static std::atomic<ContentFactory> factory{nullptr};
    return factory;
  }
};
VYK_TYPE_NAME(FeedItemContent, "VYK.Quillon.Network.ServerMessages.FeedItemContent")

}  // namespace vyk::quillon::network::servermessages

namespace vyk::quillon::network {

template <>
struct JsonTraits<servermessages::FeedItemContent> {
  static void Write(const servermessages::FeedItemContent& pValue, JsonWriter& pWriter) {
    pWriter.RawValue(pValue.RawData.is_object() ? pValue.RawData.dump() : std::string("{}"));
  }
  static void Read(const Json& pJson, servermessages::FeedItemContent& pValue) {
    if (!pJson.is_object()) {
      throw JsonContractError("Cannot read " + DescribeJsonValue(pJson) + " as a feed item body.");
    }
    pValue.Category = servermessages::FeedItemContent::CategoryOf(pJson);
    pValue.RawData = pJson;
  }
};

template <>
struct JsonTraits<std::shared_ptr<servermessages::FeedItemContent>> {
  static void Write(const std::shared_ptr<servermessages::FeedItemContent>& pValue, JsonWriter& pWriter) {
    if (pValue) {
      JsonTraits<servermessages::FeedItemContent>::Write(*pValue, pWriter);
    } else {
      pWriter.Null();
    }
  }
  static void Read(const Json& pJson, std::shared_ptr<servermessages::FeedItemContent>& pValue) {
    if (pJson.is_null()) {
      pValue.reset();
      return;
    }
    if (!pJson.is_object()) {
      throw JsonContractError("Cannot read " + DescribeJsonValue(pJson) + " as a feed item body.");
    }
    if (auto factory = servermessages::FeedItemContent::GetContentFactory()) {
      pValue = factory(pJson);
      return;
    }
    auto item = std::make_shared<servermessages::FeedItemContent>();
    JsonTraits<servermessages::FeedItemContent>::Read(pJson, *item);
    pValue = std::move(item);
  }
};

}  // namespace vyk::quillon::network
