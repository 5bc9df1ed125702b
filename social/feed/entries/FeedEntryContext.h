#pragma once
// The model context of a feed row: the event as the context data ("Context"), its body as the
// context instance data ("ContextInstance"), the event's members as values ("Id", "Timestamp",
// "ts", "Group", "Category", "Body", "Sender", "Recipient", then the members of a client-made
// event's own class), every member of the body's JSON object as a value, and the display
// package named after the category under "Display". Later values replace earlier ones.
//
// JSON objects become shared dictionaries (member order kept), arrays lists, integers 64-bit
// numbers (an unsigned one beyond the 64-bit signed range a double), fractions doubles. The
// walk is bounded: members nested deeper than MAX_DEPTH become null.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Value.h"
#include "net/JsonContract.h"
#include "social/feed/FeedEvent.h"

namespace vyk::quillon {
class IGameData;
class UIModelContextBase;
}  // namespace vyk::quillon

namespace vyk::quillon::feed {

struct FeedEntryContext {
  static constexpr int MAX_DEPTH = 32;

  static library::Value ToValue(const network::Json& pJson, int pDepth = 0);
  // Fills pContext from the event (nothing for a null event or context).
  static void Fill(UIModelContextBase* pContext, const std::shared_ptr<FeedEvent>& pEvent, const IGameData* pGameData);
  // pKey of the context read as text and then as a decimal 32-bit number (recursive search);
  // none when absent, empty or not such a number.
  static std::optional<int32_t> DecimalOf(UIModelContextBase& pContext, const std::string& pKey);
  // The mercenary the row's event names: "mercenaryId", or when absent "heroId"; none when the
  // event names none or the mercenary table lacks it.
  static std::optional<int32_t> MercenaryIdOf(UIModelContextBase& pContext, const IGameData* pGameData);
};

}  // namespace vyk::quillon::feed
