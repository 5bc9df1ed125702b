#include "net/CustomSerializationIndex.h"

#include <map>
#include <mutex>
#include <shared_mutex>

#include "net/messages/BinaryDocumentReplies.h"
#include "net/messages/PlayerDocumentMessages.h"

namespace vyk::quillon::network {

namespace {

struct Table {
  std::shared_mutex lock;
  std::map<int32_t, CustomSerializationIndex::Entry> entries;  // nodes never move
};

}  // namespace

// The table, made on first use with the server's three binary replies already in it, so no
// later registration can displace them.
static Table& Instance() {
  static Table* table = [] {
    auto* made = new Table();
    auto add = [made](const CustomSerializationIndex::Entry& pEntry) { made->entries.try_emplace(pEntry.messageId, pEntry); };
    add(CustomSerializationIndex::EntryOf<servermessages::MapForViewNetResponse>());
    add(CustomSerializationIndex::EntryOf<servermessages::PlayerDocumentNetResponse>());
    add(CustomSerializationIndex::EntryOf<servermessages::GetRelicCitiesNetResponse>());
    return made;
  }();
  return *table;
}


void CustomSerializationIndex::Add(const Entry& pEntry) {
  Table& table = Instance();
  std::unique_lock guard(table.lock);
  table.entries.try_emplace(pEntry.messageId, pEntry);
}

const CustomSerializationIndex::Entry* CustomSerializationIndex::GetTypeForMessageId(int32_t pMessageId) {
  Table& table = Instance();
  std::shared_lock guard(table.lock);
  auto it = table.entries.find(pMessageId);
  return it == table.entries.end() ? nullptr : &it->second;
}

}  // namespace vyk::quillon::network
