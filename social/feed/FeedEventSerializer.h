#pragma once
// FeedEventSerializer: writes a FeedEvent whole (its class, every field, the body's class, its
// typed members and its raw map with the kind of every value) into one reusable buffer of
// exactly 32768 bytes, and reads it back into an equal object graph.
//
// Encoding (ours alone): the bytes "VFE1", then one value tree: a tag byte per value (null,
// false, true, signed 64-bit, unsigned 64-bit, double, text, array, object) with fixed-width
// little-endian numbers and 32-bit lengths; objects carry their member names and a "$class"
// member naming the class. Reading accepts only the classes of a closed list, bounds nesting
// at 64 levels and every length by the bytes left, so a corrupt blob gives nothing, never a
// crash.
//
// An event whose form is longer than the buffer cannot be serialized (false). The buffer is
// shared: callers hold Lock() around a serialize-and-copy or a copy-and-deserialize.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "net/JsonContract.h"
#include "social/feed/FeedEvent.h"

namespace vyk::quillon::feed {

class IFeedEventSerializer {
 public:
  virtual ~IFeedEventSerializer() = default;
  virtual uint8_t* Buffer() = 0;
  virtual bool SerializeInBuffer(const FeedEvent& pEvent, int64_t& pPos, int64_t& pLength) = 0;
  virtual std::shared_ptr<FeedEvent> DeserializeFromBuffer(int64_t pPos, int64_t pLength) = 0;
};

class FeedEventSerializer final : public IFeedEventSerializer {
 public:
  static constexpr size_t DEFAULT_CAPACITY = 32768;
  static constexpr int MAX_DEPTH = 64;

  uint8_t* Buffer() override { return buffer->data(); }
  bool SerializeInBuffer(const FeedEvent& pEvent, int64_t& pPos, int64_t& pLength) override;
  std::shared_ptr<FeedEvent> DeserializeFromBuffer(int64_t pPos, int64_t pLength) override;
  std::mutex& Lock() { return lock; }

  // The value tree of an event and back (the tree is what the bytes hold).
  static network::Json ToTree(const FeedEvent& pEvent);
  static std::shared_ptr<FeedEvent> FromTree(const network::Json& pTree);
  // The bytes of a tree into pOut (false when they do not fit), and a tree from bytes.
  static bool Encode(const network::Json& pTree, uint8_t* pOut, size_t pCapacity, size_t& pLength);
  static bool Decode(const uint8_t* pBytes, size_t pLength, network::Json& pTree);

 private:
  std::unique_ptr<std::array<uint8_t, DEFAULT_CAPACITY>> buffer = std::make_unique<std::array<uint8_t, DEFAULT_CAPACITY>>();
  std::mutex lock;
};

}  // namespace vyk::quillon::feed
