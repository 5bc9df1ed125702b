#pragma once
// ByteQueue: a growable ring buffer of bytes, where the transport keeps received bytes until
// whole frames are there and bytes waiting to be written.
//
// Guarantees:
//   - Bytes come out in the order they went in. Enqueue never fails: when the queued bytes
//     and the new ones exceed the capacity, the ring grows to their sum rounded up to the next
//     multiple of 2048, keeping the queued bytes in order from index 0.
//   - An emptied queue (by Dequeue or Clear) has Head() == Tail() == 0.
//   - Every operation except ReadBytes, SetCapacity and the read-only properties takes the
//     queue's own re-entrant lock, so a caller may hold Lock() around several calls (the
//     transport peeks a header and takes a frame as one step).
//
// Thread safety: any thread, through the locked operations or while holding Lock().

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vyk::library {

class ByteQueue {
 public:
  static constexpr size_t GROWTH_STEP = 2048;

  explicit ByteQueue(size_t pCapacity);

  size_t Head() const { return m_Head; }
  size_t Tail() const { return m_Tail; }
  size_t Length() const { return m_Size; }
  size_t TotalLength() const { return m_Buffer.size(); }

  void Enqueue(const uint8_t* pBytes, size_t pOffset, size_t pCount);
  // Takes up to pCount bytes from the front; returns how many were taken.
  size_t Dequeue(uint8_t* pBytes, size_t pOffset, size_t pCount);
  // Copies up to pCount bytes from the front without removing them, inside the lock.
  size_t PeekBytes(uint8_t* pBytes, size_t pOffset, size_t pCount);
  // As PeekBytes without the lock: the caller holds Lock() or owns the queue alone.
  size_t ReadBytes(uint8_t* pBytes, size_t pOffset, size_t pCount) const;
  // Moves the queued bytes into a new ring of pCapacity bytes (never below Length()).
  void SetCapacity(size_t pCapacity);
  void Clear();
  bool IsEmpty() const;

  std::recursive_mutex& Lock() const { return lockObject; }

 private:
  mutable std::recursive_mutex lockObject;
  size_t m_Head = 0;
  size_t m_Tail = 0;
  size_t m_Size = 0;
  std::vector<uint8_t> m_Buffer;
};

}  // namespace vyk::library
