/*
 * Turns a feed event into values that a row's bindings look up by name, and reads numbers back out
 * of such a context. Fill writes the event's fixed members first, then the body's raw JSON through
 * ToValue, then the display package, so a later step wins where names collide. DecimalOf and
 * MercenaryIdOf search a context that Fill has already filled. No state is kept here between
 * calls.
 */
#include "social/feed/entries/FeedEntryContext.h"

#include <charconv>
#include <limits>
#include <string>

#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "social/feed/FeedEventCategory.h"

namespace vyk::quillon::feed {

using library::Value;

Value FeedEntryContext::ToValue(const network::Json& pJson, int pDepth) {
  // A value at depth 32 is still converted and one at depth 33 becomes null, which bounds the
  // recursion on deeply nested input.
  if (pDepth > MAX_DEPTH) return Value();
  switch (pJson.type()) {
    case network::Json::value_t::boolean: return Value(pJson.get<bool>());
    case network::Json::value_t::number_integer: return Value(pJson.get<int64_t>());
    case network::Json::value_t::number_unsigned: {
      const auto value = pJson.get<uint64_t>();
      // 2^63 - 1 still fits and stays an integer; from 2^63 on the value becomes a double, which
      // keeps its size but may lose low digits.
      if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Value(static_cast<int64_t>(value));
      return Value(static_cast<double>(value));
    }
    case network::Json::value_t::number_float: return Value(pJson.get<double>());
    case network::Json::value_t::string: return Value(pJson.get<std::string>());
    case network::Json::value_t::object: {
      auto dictionary = std::make_shared<library::ValueDictionary>();
      for (auto it = pJson.begin(); it != pJson.end(); ++it) {
        dictionary->insert_or_assign(it.key(), ToValue(it.value(), pDepth + 1));
      }
      return Value(dictionary);
    }
    case network::Json::value_t::array: {
      auto list = std::make_shared<library::ValueList>();
      for (const auto& item : pJson) list->push_back(ToValue(item, pDepth + 1));
      return Value(list);
    }
    default: return Value();
  }
}

void FeedEntryContext::Fill(UIModelContextBase* pContext, const std::shared_ptr<FeedEvent>& pEvent,
                            const IGameData* pGameData) {
  if (pContext == nullptr || !pEvent) return;
  pContext->SetContextData(Value::Record(pEvent));
  pContext->SetContextInstanceData(Value::Record(pEvent->Body));
  const std::string categoryName = FeedEventCategoryName(pEvent->Category);
  pContext->SetValue("Id", Value(pEvent->Id));
  pContext->SetValue("Timestamp", Value::Box(pEvent->Timestamp));
  pContext->SetValue("ts", Value(pEvent->ts));
  pContext->SetValue("Group", Value::Box(pEvent->Group));
  pContext->SetValue("Category", Value::FromEnum(pEvent->Category, categoryName));
  pContext->SetValue("Body", Value::Record(pEvent->Body));
  pContext->SetValue("Sender", Value(pEvent->Sender));
  pContext->SetValue("Recipient", Value(pEvent->Recipient));
  if (auto* reports = dynamic_cast<const ReportsGroupEventDataClass*>(pEvent.get())) {
    auto ids = std::make_shared<library::ValueList>();
    for (int64_t reportId : reports->ReportIDs) ids->push_back(Value(reportId));
    pContext->SetValue("ReportIDs", Value(ids));
  }
  if (pEvent->Body && pEvent->Body->RawData.is_object()) {
    const auto& raw = pEvent->Body->RawData;
    // Members start at depth 1 because the body object itself counts as depth 0. A raw member
    // called "Id" would replace the event's own Id set above.
    for (auto it = raw.begin(); it != raw.end(); ++it) pContext->SetValue(it.key(), ToValue(it.value(), 1));
  }
  if (pGameData != nullptr && !categoryName.empty()) {
    if (auto packages = pGameData->DisplayPackages()) pContext->SetValues(&packages->GetFromName(categoryName));
  }
}

std::optional<int32_t> FeedEntryContext::DecimalOf(UIModelContextBase& pContext, const std::string& pKey) {
  std::string text;
  if (!pContext.SearchWithKey(pKey, text, true) || text.empty()) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "42" gives 42, while "42a", " 42" and "+42" give none, as does
  // "3000000000", which overflows 32 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int32_t> FeedEntryContext::MercenaryIdOf(UIModelContextBase& pContext, const IGameData* pGameData) {
  std::optional<int32_t> id = DecimalOf(pContext, "mercenaryId");
  // The second key is tried whenever the first gives no number, so a malformed value counts like a
  // missing one. A mercenaryId that parses but is not in the table does not fall back; the result
  // is none.
  if (!id) id = DecimalOf(pContext, "heroId");
  const auto table = pGameData != nullptr ? pGameData->Mercenaries() : nullptr;
  if (!id || !table || table->GetMercenaryFromId(*id) == nullptr) return std::nullopt;
  return id;
}

}  // namespace vyk::quillon::feed
