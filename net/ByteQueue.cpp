/*
 * Implements a ring of bytes over a vector: Enqueue writes at the tail, Dequeue and PeekBytes copy
 * from the head through ReadBytes, and both indexes wrap at the end of the array. When the ring is
 * full, head and tail are equal, just as when it is empty, so the stored size decides how much can
 * be read. Growth goes through SetCapacity, which straightens the content.
 */
#include "net/ByteQueue.h"

#include <algorithm>
#include <cstring>

namespace vyk::library {

ByteQueue::ByteQueue(size_t pCapacity) : m_Buffer(pCapacity) {}

void ByteQueue::Enqueue(const uint8_t* pBytes, size_t pOffset, size_t pCount) {
  if (pCount == 0) return;
  std::lock_guard<std::recursive_mutex> guard(lockObject);
  if (m_Size + pCount > m_Buffer.size()) {
    const size_t needed = m_Size + pCount;
    // With 2000 bytes queued in a 2048-byte ring, adding 100 needs 2100, which rounds up to 4096.
    SetCapacity((needed + GROWTH_STEP - 1) / GROWTH_STEP * GROWTH_STEP);
  }
  // Read after the growth, which changes both the capacity and the tail.
  const size_t capacity = m_Buffer.size();
  const uint8_t* source = pBytes + pOffset;
  const size_t roomToEnd = capacity - m_Tail;
  if (pCount > roomToEnd) {
    // The free space wraps: fill up to the end of the array, then from index 0.
    std::memcpy(m_Buffer.data() + m_Tail, source, roomToEnd);
    std::memcpy(m_Buffer.data(), source + roomToEnd, pCount - roomToEnd);
  } else {
    std::memcpy(m_Buffer.data() + m_Tail, source, pCount);
  }
  m_Tail = (m_Tail + pCount) % capacity;
  m_Size += pCount;
}

size_t ByteQueue::ReadBytes(uint8_t* pBytes, size_t pOffset, size_t pCount) const {
  const size_t n = std::min(pCount, m_Size);
  if (n == 0) return 0;
  uint8_t* target = pBytes + pOffset;
  const size_t toEnd = m_Buffer.size() - m_Head;
  if (n > toEnd) {
    std::memcpy(target, m_Buffer.data() + m_Head, toEnd);
    std::memcpy(target + toEnd, m_Buffer.data(), n - toEnd);
  } else {
    std::memcpy(target, m_Buffer.data() + m_Head, n);
  }
  return n;
}

size_t ByteQueue::PeekBytes(uint8_t* pBytes, size_t pOffset, size_t pCount) {
  std::lock_guard<std::recursive_mutex> guard(lockObject);
  return ReadBytes(pBytes, pOffset, pCount);
}

size_t ByteQueue::Dequeue(uint8_t* pBytes, size_t pOffset, size_t pCount) {
  std::lock_guard<std::recursive_mutex> guard(lockObject);
  const size_t n = ReadBytes(pBytes, pOffset, pCount);
  if (n == 0) return 0;
  m_Head = (m_Head + n) % m_Buffer.size();
  m_Size -= n;
  // IsEmpty tests the indexes as well as the size, so a drained ring must return to 0.
  if (m_Size == 0) {
    m_Head = 0;
    m_Tail = 0;
  }
  return n;
}

void ByteQueue::SetCapacity(size_t pCapacity) {
  std::lock_guard<std::recursive_mutex> guard(lockObject);
  pCapacity = std::max(pCapacity, m_Size);
  std::vector<uint8_t> next(pCapacity);
  // Copies while head and buffer still describe the old ring; the swap must come after.
  ReadBytes(next.data(), 0, m_Size);
  m_Buffer.swap(next);
  m_Head = 0;
  // A completely filled new ring wraps the tail to 0.
  m_Tail = pCapacity == 0 ? 0 : m_Size % pCapacity;
}

void ByteQueue::Clear() {
  std::lock_guard<std::recursive_mutex> guard(lockObject);
  m_Head = 0;
  m_Tail = 0;
  m_Size = 0;
}

bool ByteQueue::IsEmpty() const {
  std::lock_guard<std::recursive_mutex> guard(lockObject);
  return m_Head == 0 && m_Tail == 0 && m_Size == 0;
}

}  // namespace vyk::library
