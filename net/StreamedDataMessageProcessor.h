#pragma once
// StreamedDataMessageProcessor: the frame codec of the game server's TCP stream.
//
// Outbound frame: a signed 32-bit big-endian length N, then N bytes of the envelope as compact
// UTF-8 JSON (net/JsonMessageProcessor.h).
// Inbound frame: the 12-byte header of net/MessageHeader.h, then MessageSize body bytes: JSON
// text of one envelope, or one binary document handed to the IBinaryDocumentDecoder;
// either may be LZF-compressed (liblzf's format, at most 204800 bytes once decompressed).
//
// Guarantees of DeserializeMessage (the caller holds the queue's lock):
//   - Fewer than 12 bytes, or a header whose body has not wholly arrived: null, nothing
//     consumed.
//   - A header whose size is outside 1 .. 204800: the whole queue is discarded (nothing
//     behind such a header can be trusted) and the malformed event is raised once.
//   - An unknown protocol byte, an unknown binary type, a missing decoder, failed
//     decompression, unreadable JSON, a decoder that throws: exactly that frame is consumed,
//     the malformed event is raised once, null is returned. Bytes behind it stay queued; the
//     caller sees that the queue shrank and may decode on.
//   - A binary body that is no valid document of its type is a sound frame: its reply comes
//     out without its document, carrying the reason (net/ICustomSerialization.h), and is
//     logged as an error; no malformed event.
//   - A decoded frame raises MessageDeserialized (a throwing subscriber is ignored).
//   - MessageSerialized (envelope, JSON text) can be subscribed to but is never raised: the
//     written frames are logged by the message log instead.
//   - Nothing that arrives from the network makes it throw.
//
// The read buffers are allocated once at the maximum frame size, so decoding allocates only
// the decoded objects.
//
// Thread affinity: decoding on the socket's receiving thread; encoding on the sending thread
// (the main thread, inside the connection's send lock); the two sides share no buffer. The
// decoder is set before connecting.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/LightweightAction.h"
#include "net/IBinaryDocumentDecoder.h"
#include "net/IStreamedDataMessageProcessor.h"
#include "net/JsonMessageProcessor.h"
#include "net/MessageHeader.h"

namespace vyk::quillon::network {

class StreamedDataMessageProcessor : public JsonMessageProcessor,
                                     public library::IStreamedDataMessageProcessor<MessageContainer> {
 public:
  static constexpr size_t INITIAL_BUFFER_SIZE = 204800;
  static constexpr size_t MAX_BUFFER_SIZE = 204800;
  static constexpr int32_t MAX_EXPECTED_MESSAGE_SIZE = 204800;
  static constexpr size_t MAX_EXPECTED_DECOMPRESSION_BUFFER_SIZE = 204800;
  static constexpr size_t HEADER_SIZE = MessageHeader::SIZE;
  static constexpr size_t INT_SIZE_IN_BYTES = 4;

  using DeserializedDelegate = LightweightAction<const std::shared_ptr<MessageContainer>&>::SimpleDelegate;
  using SerializedDelegate = LightweightAction<const MessageContainer&, const std::string&>::SimpleDelegate;

  // Diagnostic recorder: byte counts per message class and time spent. Recording happens
  // only in developer builds; elsewhere the recorders stay at zero.
  class MetricsHelper {
   public:
    struct ByteCountData {
      int32_t Total = 0;
      int32_t Min = 0;
      int32_t Max = 0;
      int32_t Count = 0;
      int32_t Average() const { return Count == 0 ? 0 : Total / Count; }
    };

    void StartMeasurement();
    void IncrementByteCount(const std::string& pName, int32_t pCount);
    void FinishMeasurement();
    void Reset();
    std::string PrintDetails() const;
    static std::string GetSizeString(double pBytes);

    double Millisecs() const { return millisecs; }
    int32_t MeasurementCount() const { return measurementCount; }
    int64_t TotalByteCount() const { return totalByteCount; }

   private:
    mutable std::mutex lock;
    std::chrono::steady_clock::time_point started{};
    double millisecs = 0;
    int32_t measurementCount = 0;
    int64_t totalByteCount = 0;
    std::map<std::string, ByteCountData> perMessage;
  };

  StreamedDataMessageProcessor();
  StreamedDataMessageProcessor(size_t pInitialBufferSize, size_t pMaxBufferSize,
                               std::string pModuleName = std::string(DEFAULT_MESSAGE_MODULE));

  std::shared_ptr<MessageContainer> DeserializeMessage(library::ByteQueue& pQueue) override;
  int64_t SerializeMessage(const MessageContainer& pMessage, uint8_t* pBytes, size_t pSize,
                           uint64_t pOffset) override;
  void SubscribeOnMalformedMessageDetected(const MalformedDelegate& pSubscriber) override;
  void UnsubscribeOnMalformedMessageDetected(const MalformedDelegate& pSubscriber) override;

  void SubscribeMessageDeserialized(const DeserializedDelegate& pSubscriber);
  void UnsubscribeMessageDeserialized(const DeserializedDelegate& pSubscriber);
  void SubscribeMessageSerialized(const SerializedDelegate& pSubscriber) { messageSerialized.Subscribe(pSubscriber); }
  void UnsubscribeMessageSerialized(const SerializedDelegate& pSubscriber) { messageSerialized.Unsubscribe(pSubscriber); }
  int32_t MessageSerializedSubscriberCount() const { return messageSerialized.Count(); }

  void SetBinaryDocumentDecoder(std::shared_ptr<IBinaryDocumentDecoder> pDecoder);

  std::string DebugPrintSerializationMetrics() const;
  void ResetSerializationMetrics();

 private:
  void RaiseMalformed(const MessageHeader* pHeader, std::string_view pWhy);
  std::shared_ptr<MessageContainer> DecodeBody(const MessageHeader& pHeader);

  std::vector<uint8_t> buffer;
  std::vector<uint8_t> decompressionBuffer;
  size_t maxBufferSize;
  LightweightAction<> onMalformedMessageDetected;
  LightweightAction<const std::shared_ptr<MessageContainer>&> messageDeserialized;
  LightweightAction<const MessageContainer&, const std::string&> messageSerialized;
  std::mutex decoderLock;
  std::shared_ptr<IBinaryDocumentDecoder> binaryDecoder;
  MetricsHelper serializationMetricsHelper;
  MetricsHelper deserializationMetricsHelper;
};

}  // namespace vyk::quillon::network
