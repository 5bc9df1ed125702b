#pragma once
// IStreamedDataMessageProcessor<TMessage>: what the transport needs of a frame codec.
//
//   DeserializeMessage(queue)  decodes at most one frame from the front of the queue; null
//                              when no whole frame is there yet, and also when the frame at
//                              the front was malformed (then it has been consumed and the
//                              malformed event raised). The caller holds the queue's lock.
//   SerializeMessage(...)      writes one whole frame into the buffer from pOffset; returns
//                              its length, a negative number when the buffer is too small, 0
//                              when the message cannot be written at all.
//
// Thread affinity: decoding on the receiving thread, encoding on the sending thread.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/LightweightAction.h"
#include "net/ByteQueue.h"

namespace vyk::library {

template <class TMessage>
class IStreamedDataMessageProcessor {
 public:
  using MalformedDelegate = LightweightAction<>::SimpleDelegate;

  virtual ~IStreamedDataMessageProcessor() = default;
  virtual std::shared_ptr<TMessage> DeserializeMessage(ByteQueue& pQueue) = 0;
  virtual int64_t SerializeMessage(const TMessage& pMessage, uint8_t* pBytes, size_t pSize, uint64_t pOffset) = 0;
  virtual void SubscribeOnMalformedMessageDetected(const MalformedDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnMalformedMessageDetected(const MalformedDelegate& pSubscriber) = 0;
};

}  // namespace vyk::library
