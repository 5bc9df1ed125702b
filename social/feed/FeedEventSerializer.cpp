/*
 * Converts a FeedEvent to bytes and back in two stages: ToTree and FromTree map between the event
 * and a Json tree, Encode and Decode between the tree and a tagged binary form. SerializeInBuffer
 * and DeserializeFromBuffer chain the stages over the one member buffer, without taking the lock
 * themselves. Writer and Reader mirror each other, so a tag, width or order changed in one must
 * change in the other. Malformed input travels up as false or null.
 */
#include "social/feed/FeedEventSerializer.h"

#include <cstring>
#include <string>

#include "social/feed/FeedItemContents.h"
#include "social/feed/GenericFeedItemEvent.h"

namespace vyk::quillon::feed {

using network::Json;

namespace {

// Decode compares these four bytes before reading anything else. The tag numbers below are stored
// as well, so renumbering them would misread existing blobs.
constexpr char MAGIC[4] = {'V', 'F', 'E', '1'};
enum Tag : uint8_t { Null = 0, False = 1, True = 2, Int = 3, UInt = 4, Real = 5, Text = 6, Array = 7, Object = 8 };

// Appends to a block of fixed size owned by the caller. The count used never exceeds capacity.
// Once a call returns false the block may already hold part of the value, so the whole output must
// be dropped.
class Writer {
 public:
  Writer(uint8_t* pOut, size_t pCapacity) : out(pOut), capacity(pCapacity) {}
  bool Bytes(const void* pData, size_t pCount) {
    // Comparing with the room left avoids the overflow that used + pCount could have: with
    // capacity 10 and used 8, a count of 3 exceeds 2 and nothing is copied.
    if (pCount > capacity - used) return false;
    if (pCount > 0) std::memcpy(out + used, pData, pCount);
    used += pCount;
    return true;
  }
  bool Byte(uint8_t pValue) { return Bytes(&pValue, 1); }
  bool U64(uint64_t pValue) {
    uint8_t bytes[8];
    // Shifting fixes the byte order whatever the machine: 0x0102 is written as 02 01 and then
    // zeros.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(pValue >> (8 * i));
    return Bytes(bytes, 8);
  }
  bool U32(uint32_t pValue) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(pValue >> (8 * i));
    return Bytes(bytes, 4);
  }
  bool String(const std::string& pText) {
    return pText.size() <= UINT32_MAX && U32(static_cast<uint32_t>(pText.size())) && Bytes(pText.data(), pText.size());
  }
  bool Value(const Json& pValue, int pDepth) {
    // The root has depth 0, so a value at depth 64 still passes and one at 65 fails. Reader
    // applies the same bound, so a nesting accepted here is also accepted there.
    if (pDepth > FeedEventSerializer::MAX_DEPTH) return false;
    switch (pValue.type()) {
      case Json::value_t::null: return Byte(Null);
      case Json::value_t::boolean: return Byte(pValue.get<bool>() ? True : False);
      // A negative number travels as its two's complement bits: -1 becomes eight FF bytes, which
      // Reader casts back. Signed and unsigned have separate tags so that the Json number kind
      // survives the round trip.
      case Json::value_t::number_integer: return Byte(Int) && U64(static_cast<uint64_t>(pValue.get<int64_t>()));
      case Json::value_t::number_unsigned: return Byte(UInt) && U64(pValue.get<uint64_t>());
      case Json::value_t::number_float: {
        const double real = pValue.get<double>();
        uint64_t bits = 0;
        std::memcpy(&bits, &real, 8);
        return Byte(Real) && U64(bits);
      }
      case Json::value_t::string: return Byte(Text) && String(pValue.get_ref<const std::string&>());
      case Json::value_t::array:
        if (!Byte(Array) || !U32(static_cast<uint32_t>(pValue.size()))) return false;
        for (const auto& element : pValue) {
          if (!Value(element, pDepth + 1)) return false;
        }
        return true;
      case Json::value_t::object:
        if (!Byte(Object) || !U32(static_cast<uint32_t>(pValue.size()))) return false;
        for (const auto& [key, element] : pValue.items()) {
          if (!String(key) || !Value(element, pDepth + 1)) return false;
        }
        return true;
      default: return false;
    }
  }
  size_t Used() const { return used; }

 private:
  uint8_t* out;
  size_t capacity;
  size_t used = 0;
};

// Walks a borrowed block of bytes. The position never passes length, which keeps length - at from
// wrapping. Outputs count only after true: Value may leave a half-filled tree behind when it
// fails.
class Reader {
 public:
  Reader(const uint8_t* pBytes, size_t pLength) : bytes(pBytes), length(pLength) {}
  bool Bytes(void* pOut, size_t pCount) {
    if (pCount > length - at) return false;
    if (pCount > 0) std::memcpy(pOut, bytes + at, pCount);
    at += pCount;
    return true;
  }
  bool U64(uint64_t& pValue) {
    uint8_t b[8];
    if (!Bytes(b, 8)) return false;
    pValue = 0;
    for (int i = 0; i < 8; ++i) pValue |= static_cast<uint64_t>(b[i]) << (8 * i);
    return true;
  }
  bool U32(uint32_t& pValue) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    pValue = 0;
    for (int i = 0; i < 4; ++i) pValue |= static_cast<uint32_t>(b[i]) << (8 * i);
    return true;
  }
  bool String(std::string& pText) {
    uint32_t size = 0;
    // The stored length is compared with the bytes left before assign, so a corrupt prefix cannot
    // make it read past the end or allocate for data that is not there.
    if (!U32(size) || size > length - at) return false;
    pText.assign(reinterpret_cast<const char*>(bytes + at), size);
    at += size;
    return true;
  }
  bool Value(Json& pValue, int pDepth) {
    if (pDepth > FeedEventSerializer::MAX_DEPTH) return false;
    uint8_t tag = 0;
    if (!Bytes(&tag, 1)) return false;
    uint64_t number = 0;
    uint32_t count = 0;
    switch (tag) {
      case Null: pValue = nullptr; return true;
      case False: pValue = false; return true;
      case True: pValue = true; return true;
      case Int:
        if (!U64(number)) return false;
        pValue = static_cast<int64_t>(number);
        return true;
      case UInt:
        if (!U64(number)) return false;
        pValue = number;
        return true;
      case Real: {
        if (!U64(number)) return false;
        double real = 0;
        std::memcpy(&real, &number, 8);
        pValue = real;
        return true;
      }
      case Text: {
        std::string text;
        if (!String(text)) return false;
        pValue = std::move(text);
        return true;
      }
      case Array:
        // Every element takes at least one byte, so a count above the bytes left is corrupt.
        if (!U32(count) || count > length - at) return false;
        pValue = Json::array();
        for (uint32_t i = 0; i < count; ++i) {
          Json element;
          if (!Value(element, pDepth + 1)) return false;
          pValue.push_back(std::move(element));
        }
        return true;
      case Object:
        // A member needs at least five bytes, four for the key length and one for the tag, so this
        // bound is loose; the reads inside the loop catch the rest.
        if (!U32(count) || count > length - at) return false;
        pValue = Json::object();
        for (uint32_t i = 0; i < count; ++i) {
          std::string key;
          Json element;
          if (!String(key) || !Value(element, pDepth + 1)) return false;
          // If a key is repeated, the later value replaces the earlier one.
          pValue[key] = std::move(element);
        }
        return true;
      default: return false;
    }
  }
  bool AtEnd() const { return at == length; }

 private:
  const uint8_t* bytes;
  size_t length;
  size_t at = 0;
};

Json GroupTree(const FeedGroup& pGroup) {
  return {{"Category", static_cast<int32_t>(pGroup.Category)},
          {"SubCategory", pGroup.SubCategory},
          {"Filtering", pGroup.Filtering ? Json(*pGroup.Filtering) : Json(nullptr)}};
}

// The member of an object with the expected kind, or null.
const Json* Member(const Json& pObject, const char* pName, Json::value_t pKind) {
  if (!pObject.is_object()) return nullptr;
  auto it = pObject.find(pName);
  if (it == pObject.end()) return nullptr;
  // is_number_integer is true for signed and unsigned numbers, while type() tells them apart.
  // Integers need their own test, or a value stored with the UInt tag would be refused.
  const bool integer = pKind == Json::value_t::number_integer;
  if (integer ? !it->is_number_integer() : it->type() != pKind) return nullptr;
  return &*it;
}

bool ReadInt(const Json& pObject, const char* pName, int64_t& pOut) {
  const Json* value = Member(pObject, pName, Json::value_t::number_integer);
  if (!value) return false;
  pOut = value->get<int64_t>();
  return true;
}

Json BodyTree(const network::servermessages::FeedItemContent& pBody) {
  Json members = Json::object();
  pBody.WriteMembers(members);
  return {{"$class", pBody.ContentClassName()},
          {"Category", pBody.Category},
          {"Members", std::move(members)},
          {"RawData", pBody.RawData}};
}

// The member "Body" of an object: none for null or a missing member; false when it is corrupt.
bool ReadBody(const Json& pOwner, std::shared_ptr<network::servermessages::FeedItemContent>& pBody) {
  // Cleared first, so neither a false return nor an absent body leaves the caller's old content in
  // place.
  pBody.reset();
  auto bodyTree = pOwner.find("Body");
  if (bodyTree == pOwner.end() || bodyTree->is_null()) return true;
  const Json* bodyClass = Member(*bodyTree, "$class", Json::value_t::string);
  const Json* members = Member(*bodyTree, "Members", Json::value_t::object);
  int64_t bodyCategory = 0;
  if (!bodyClass || !members || !ReadInt(*bodyTree, "Category", bodyCategory)) return false;
  auto body = FeedItemContentJsonConverter::CreateByClassName(bodyClass->get<std::string>());
  if (!body) return false;
  try {
    // An exception from ReadMembers becomes the same false as other corrupt input, so bad members
    // reject the event instead of escaping to the caller.
    body->ReadMembers(*members);
  } catch (const std::exception&) {
    return false;
  }
  body->Category = static_cast<int32_t>(bodyCategory);
  auto raw = bodyTree->find("RawData");
  // A raw map that is missing or not an object is tolerated and becomes an empty object, while a
  // missing class, category or member object rejects the body.
  body->RawData = raw != bodyTree->end() && raw->is_object() ? *raw : Json::object();
  pBody = std::move(body);
  return true;
}

}  // namespace

Json FeedEventSerializer::ToTree(const FeedEvent& pEvent) {
  Json tree = {{"$class", pEvent.EventClassName()},
               {"Id", pEvent.Id},
               {"Timestamp", pEvent.Timestamp.time_since_epoch().count()},
               {"ts", pEvent.ts},
               {"Group", GroupTree(pEvent.Group)},
               {"Category", static_cast<int32_t>(pEvent.Category)},
               {"Body", nullptr},
               {"Sender", pEvent.Sender},
               {"Recipient", pEvent.Recipient}};
  if (pEvent.Body) tree["Body"] = BodyTree(*pEvent.Body);
  // Extra fields are found by dynamic type, "$class" comes from EventClassName, and FromTree picks
  // its branch by that name. A new event class needs all three to agree.
  if (const auto* group = dynamic_cast<const ReportsGroupEventDataClass*>(&pEvent)) tree["ReportIDs"] = group->ReportIDs;
  if (const auto* itemEvent = dynamic_cast<const GenericFeedItemEvent*>(&pEvent)) {
    const auto& item = itemEvent->Item;
    tree["Item"] = {{"Id", item.Id},         {"Timestamp", item.Timestamp}, {"Channel", item.Channel},
                    {"Category", item.Category}, {"Sender", item.Sender},  {"Recipient", item.Recipient},
                    {"Body", item.Body ? BodyTree(*item.Body) : Json(nullptr)}};
  }
  return tree;
}

std::shared_ptr<FeedEvent> FeedEventSerializer::FromTree(const Json& pTree) {
  const Json* className = Member(pTree, "$class", Json::value_t::string);
  const Json* group = Member(pTree, "Group", Json::value_t::object);
  int64_t id = 0, time = 0, ticks = 0, category = 0, sender = 0, recipient = 0, groupCategory = 0, subCategory = 0;
  if (!className || !group || !ReadInt(pTree, "Id", id) || !ReadInt(pTree, "Timestamp", time) ||
      !ReadInt(pTree, "ts", ticks) || !ReadInt(pTree, "Category", category) || !ReadInt(pTree, "Sender", sender) ||
      !ReadInt(pTree, "Recipient", recipient) || !ReadInt(*group, "Category", groupCategory) ||
      !ReadInt(*group, "SubCategory", subCategory)) {
    return nullptr;
  }
  std::optional<std::string> filtering;
  if (const Json* name = Member(*group, "Filtering", Json::value_t::string)) filtering = name->get<std::string>();
  const FeedTime timestamp = FromEpochMilliseconds(time);
  std::shared_ptr<FeedEvent> event;
  const std::string& name = className->get_ref<const std::string&>();
  if (name == "FeedEvent") {
    event = std::make_shared<FeedEvent>();
  } else if (name == "TimeDividerEventDataClass") {
    event = std::make_shared<TimeDividerEventDataClass>(timestamp);
  } else if (name == "ReportsGroupEventDataClass") {
    std::vector<int64_t> ids;
    // A missing list gives a group without reports, but a single entry that is not an integer
    // rejects the event.
    if (const Json* list = Member(pTree, "ReportIDs", Json::value_t::array)) {
      for (const auto& entry : *list) {
        if (!entry.is_number_integer()) return nullptr;
        ids.push_back(entry.get<int64_t>());
      }
    }
    event = std::make_shared<ReportsGroupEventDataClass>(std::move(ids), timestamp);
  } else if (name == "GenericFeedItemEvent") {
    const Json* item = Member(pTree, "Item", Json::value_t::object);
    const Json* channel = item ? Member(*item, "Channel", Json::value_t::string) : nullptr;
    network::servermessages::FeedItem feedItem;
    int64_t itemCategory = 0;
    if (!channel || !ReadInt(*item, "Id", feedItem.Id) || !ReadInt(*item, "Timestamp", feedItem.Timestamp) ||
        !ReadInt(*item, "Category", itemCategory) || !ReadInt(*item, "Sender", feedItem.Sender) ||
        !ReadInt(*item, "Recipient", feedItem.Recipient) || !ReadBody(*item, feedItem.Body)) {
      return nullptr;
    }
    feedItem.Channel = channel->get<std::string>();
    feedItem.Category = static_cast<int32_t>(itemCategory);
    // The group is not filled in here, because SetContent below receives the stored one whichever
    // class was built.
    event = std::make_shared<GenericFeedItemEvent>(std::move(feedItem), FeedGroup());
  } else {
    return nullptr;
  }
  std::shared_ptr<network::servermessages::FeedItemContent> body;
  // The event's body and the body inside its item are stored separately, so they come back as two
  // objects even if they were one before.
  if (!ReadBody(pTree, body)) return nullptr;
  event->SetContent(id, timestamp,
                    FeedGroup(static_cast<FeedGroupCategory>(groupCategory), subCategory, std::move(filtering)),
                    static_cast<FeedEventCategory>(category), sender, recipient, std::move(body), ticks);
  return event;
}

bool FeedEventSerializer::Encode(const Json& pTree, uint8_t* pOut, size_t pCapacity, size_t& pLength) {
  Writer writer(pOut, pCapacity);
  if (!writer.Bytes(MAGIC, sizeof MAGIC) || !writer.Value(pTree, 0)) return false;
  pLength = writer.Used();
  return true;
}

bool FeedEventSerializer::Decode(const uint8_t* pBytes, size_t pLength, Json& pTree) {
  Reader reader(pBytes, pLength);
  char magic[4];
  if (!reader.Bytes(magic, 4) || std::memcmp(magic, MAGIC, 4) != 0) return false;
  // Bytes left over after the root value count as corruption, so the caller must pass the exact
  // length that Encode gave, not the size of the buffer.
  return reader.Value(pTree, 0) && reader.AtEnd();
}

// The caller must hold Lock() from before this call until the bytes are copied out, as the next
// call overwrites the same buffer from its start. The method does not lock by itself: the mutex is
// not recursive and the storage already holds it here.
bool FeedEventSerializer::SerializeInBuffer(const FeedEvent& pEvent, int64_t& pPos, int64_t& pLength) {
  size_t length = 0;
  pPos = 0;
  pLength = 0;
  if (!Encode(ToTree(pEvent), buffer->data(), buffer->size(), length)) return false;
  pLength = static_cast<int64_t>(length);
  return true;
}

std::shared_ptr<FeedEvent> FeedEventSerializer::DeserializeFromBuffer(int64_t pPos, int64_t pLength) {
  // Two non-negative 64-bit values cannot wrap when added as unsigned, so a huge position is
  // caught too. Position 32760 with length 10 gives 32770, above 32768, and yields null.
  if (pPos < 0 || pLength < 0 || static_cast<uint64_t>(pPos) + static_cast<uint64_t>(pLength) > buffer->size()) {
    return nullptr;
  }
  Json tree;
  if (!Decode(buffer->data() + pPos, static_cast<size_t>(pLength), tree)) return nullptr;
  return FromTree(tree);
}

}  // namespace vyk::quillon::feed
