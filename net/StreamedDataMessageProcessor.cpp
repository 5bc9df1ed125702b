/*
 * Cuts frames out of a receive queue and decodes them, and writes outgoing envelopes behind a
 * length prefix. DeserializeMessage peeks at the header, waits until the whole body is queued,
 * moves it into buffer and lets DecodeBody decompress it and choose the binary or JSON path.
 * Failures inside a frame go through RaiseMalformed and end as null, while a good container is
 * announced to subscribers and returned. SerializeMessage writes the body first and fills in the
 * prefix afterwards. In VYK_DEBUG builds both directions feed their own MetricsHelper.
 */
#include "net/StreamedDataMessageProcessor.h"

#include <fmt/format.h>
#include <liblzf/lzf.h>

#include <algorithm>
#include <exception>
#include <limits>

#include "log/Debug.h"
#include "net/ICustomSerialization.h"
#include "net/MessageLogging.h"

namespace vyk::quillon::network {

StreamedDataMessageProcessor::StreamedDataMessageProcessor()
    : StreamedDataMessageProcessor(INITIAL_BUFFER_SIZE, MAX_BUFFER_SIZE) {}

// pInitialBufferSize sizes only the frame buffer, which DeserializeMessage can grow. The
// decompression buffer has a fixed size whatever is passed here.
StreamedDataMessageProcessor::StreamedDataMessageProcessor(size_t pInitialBufferSize, size_t pMaxBufferSize,
                                                           std::string pModuleName)
    : JsonMessageProcessor(std::move(pModuleName)),
      buffer(pInitialBufferSize),
      decompressionBuffer(MAX_EXPECTED_DECOMPRESSION_BUFFER_SIZE),
      maxBufferSize(pMaxBufferSize) {}

void StreamedDataMessageProcessor::SubscribeOnMalformedMessageDetected(const MalformedDelegate& pSubscriber) {
  onMalformedMessageDetected.Subscribe(pSubscriber);
}

void StreamedDataMessageProcessor::UnsubscribeOnMalformedMessageDetected(const MalformedDelegate& pSubscriber) {
  onMalformedMessageDetected.Unsubscribe(pSubscriber);
}

void StreamedDataMessageProcessor::SubscribeMessageDeserialized(const DeserializedDelegate& pSubscriber) {
  messageDeserialized.Subscribe(pSubscriber);
}

void StreamedDataMessageProcessor::UnsubscribeMessageDeserialized(const DeserializedDelegate& pSubscriber) {
  messageDeserialized.Unsubscribe(pSubscriber);
}

void StreamedDataMessageProcessor::SetBinaryDocumentDecoder(std::shared_ptr<IBinaryDocumentDecoder> pDecoder) {
  std::lock_guard guard(decoderLock);
  binaryDecoder = std::move(pDecoder);
}

// Logs first, then raises the event, so the reason is recorded even when a listener throws. A
// listener's std::exception stops here, so the decoding caller still gets its null. When reached
// from DeserializeMessage, listeners run with the queue's lock held.
void StreamedDataMessageProcessor::RaiseMalformed(const MessageHeader* pHeader, std::string_view pWhy) {
  Debug::LogError(DebugFilterConsts::NETWORK,
                  fmt::format("Malformed frame {}: {}", pHeader ? pHeader->ToString() : std::string("?"), pWhy));
  try {
    onMalformedMessageDetected.Invoke();
  } catch (const std::exception& e) {
    Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("Malformed-frame listener failed: {}", e.what()));
  }
}

// Expects the body at the front of buffer, with MessageSize already range-checked by
// DeserializeMessage. Each path that returns null has raised the malformed event first, so the
// caller must not raise it again for a null result.
std::shared_ptr<MessageContainer> StreamedDataMessageProcessor::DecodeBody(const MessageHeader& pHeader) {
  const uint8_t* body = buffer.data();
  size_t bodySize = static_cast<size_t>(pHeader.MessageSize);
  if (pHeader.Compression != 0) {
    const unsigned int decompressed =
        lzf_decompress(buffer.data(), static_cast<unsigned int>(bodySize), decompressionBuffer.data(),
                       static_cast<unsigned int>(decompressionBuffer.size()));
    // lzf_decompress returns 0 on failure, which includes output that does not fit the buffer. Any
    // nonzero Compression value takes this path.
    if (decompressed == 0) {
      RaiseMalformed(&pHeader, "LZF body cannot be decompressed into 204800 bytes");
      return nullptr;
    }
    // From here body points into decompressionBuffer, which the next compressed frame overwrites.
    body = decompressionBuffer.data();
    bodySize = decompressed;
  }

  std::shared_ptr<MessageContainer> container;
  if (pHeader.Protocol == static_cast<int32_t>(ProtocolType::Custom)) {
    std::shared_ptr<IBinaryDocumentDecoder> decoder;
    {
      // Copies the pointer under the lock and decodes outside it. A decoder replaced in the
      // meantime stays alive until this call ends, and SetBinaryDocumentDecoder does not wait for
      // a decode.
      std::lock_guard guard(decoderLock);
      decoder = binaryDecoder;
    }
    if (!decoder) {
      RaiseMalformed(&pHeader, "no binary document decoder");
      return nullptr;
    }
    std::shared_ptr<servermessages::BaseResponseMessage> reply;
    try {
      reply = decoder->Decode(static_cast<uint16_t>(pHeader.MessageType), std::span<const uint8_t>(body, bodySize));
    } catch (const std::exception& e) {
      RaiseMalformed(&pHeader, fmt::format("binary body cannot be read: {}", e.what()));
      return nullptr;
    }
    if (!reply) {
      RaiseMalformed(&pHeader, "unknown binary message type");
      return nullptr;
    }
    // The header's sequence id replaces whatever id the decoder left, so the reply carries the id
    // its frame arrived with.
    reply->Id = pHeader.MessageSequenceId;
    // A reply that reports a decode failure is logged but still delivered, so whoever waits for
    // its id gets an answer instead of running into a time-out.
    if (const auto* document = dynamic_cast<const ICustomSerialization*>(reply.get());
        document != nullptr && document->DecodeFailure()) {
      Debug::LogError(DebugFilterConsts::NETWORK,
                      fmt::format("Binary document {} cannot be decoded ({}); {}(id={}) is delivered without it",
                                  pHeader.ToString(), *document->DecodeFailure(), reply->ClassName(), reply->Id));
    }
    container = std::make_shared<MessageContainer>(std::move(reply));
  } else if (pHeader.Protocol == static_cast<int32_t>(ProtocolType::Json)) {
    container = DeserializeJsonMessage(body, bodySize);
    if (!container) {
      RaiseMalformed(&pHeader, "JSON body cannot be read");
      return nullptr;
    }
  } else {
    RaiseMalformed(&pHeader, "unknown protocol");
    return nullptr;
  }

#if defined(VYK_DEBUG)
  // Rendering is diagnostic only; an exception from it must not cost the decoded message.
  try {
    // Rendered only for a line that is written, and only as far as the line shows.
    if (container->Data && MessageLogging::ShouldLog(container->Data->ClassName()) &&
        Debug::WouldWrite(LogLevel::Log, LOG_MESSAGE_JSON)) {
      Debug::Log(LOG_MESSAGE_JSON, "Received " + RenderForLog(*container->Data, LOG_RENDER_LIMIT));
    }
  } catch (const std::exception&) {
  }
#endif
  return container;
}

std::shared_ptr<MessageContainer> StreamedDataMessageProcessor::DeserializeMessage(library::ByteQueue& pQueue) {
  // The lock is re-entrant, so a caller that already holds it can call this. It keeps the peek,
  // the length check and both dequeues one step for other users of the queue.
  std::lock_guard<std::recursive_mutex> guard(pQueue.Lock());
  uint8_t headerBytes[HEADER_SIZE];
  // Peeks rather than dequeues: if the body is still on its way, the header must stay queued for
  // the next call to read again.
  if (pQueue.PeekBytes(headerBytes, 0, HEADER_SIZE) < HEADER_SIZE) return nullptr;
  const MessageHeader header = MessageHeader::Parse(headerBytes);
  // Must come before the cast to size_t below, where a negative size would turn into a huge one.
  if (header.MessageSize < 1 || header.MessageSize > MAX_EXPECTED_MESSAGE_SIZE) {
    // The size is the only pointer to where the next frame starts. Without a usable one, no later
    // frame boundary can be found in the queued bytes.
    pQueue.Clear();
    RaiseMalformed(&header, "body size outside 1..204800; receive queue discarded");
    return nullptr;
  }
  const size_t bodySize = static_cast<size_t>(header.MessageSize);
  // With MessageSize 100, the queue needs 112 bytes; at 111 nothing is consumed and null is
  // returned.
  if (pQueue.Length() < HEADER_SIZE + bodySize) return nullptr;

#if defined(VYK_DEBUG)
  deserializationMetricsHelper.StartMeasurement();
#endif
  pQueue.Dequeue(headerBytes, 0, HEADER_SIZE);
  // Doubles until the body fits: a buffer of 1000 and a body of 5000 give 2000, 4000, 8000.
  // Starting from at least 1 keeps an empty buffer from looping forever. assign drops the old
  // contents, so this must happen before the body is read in.
  if (buffer.size() < bodySize) {
    size_t grown = std::max<size_t>(buffer.size(), 1);
    while (grown < bodySize) grown *= 2;
    buffer.assign(grown, 0);
  }
  // The whole frame has now left the queue. Whatever DecodeBody makes of it, the next call starts
  // at the following header.
  pQueue.Dequeue(buffer.data(), 0, bodySize);

  std::shared_ptr<MessageContainer> container;
  // Catches exceptions that DecodeBody lets through, for which no malformed event has been raised
  // yet.
  try {
    container = DecodeBody(header);
  } catch (const std::exception& e) {
    RaiseMalformed(&header, e.what());
    container = nullptr;
  }
  if (!container) return nullptr;

#if defined(VYK_DEBUG)
  // Counts the body as it arrived, still compressed if it was, and without the header. Frames that
  // failed have returned above, so they add neither bytes nor time.
  deserializationMetricsHelper.IncrementByteCount(
      container->Data ? std::string(container->Data->ClassName()) : std::string("(empty)"), header.MessageSize);
  deserializationMetricsHelper.FinishMeasurement();
#endif
  // The frame is already consumed, so a throwing subscriber must not keep the container from the
  // caller.
  try {
    messageDeserialized.Invoke(container);
  } catch (const std::exception&) {
  }
  return container;
}

// Returns the bytes written including the prefix, -1 when the space from pOffset to pSize is too
// small, or 0 when the message cannot be written at all. On -1 or 0 the bytes behind pOffset may
// be partly overwritten and must not be sent.
int64_t StreamedDataMessageProcessor::SerializeMessage(const MessageContainer& pMessage, uint8_t* pBytes,
                                                       size_t pSize, uint64_t pOffset) {
  // The first test protects the second: with pOffset above pSize the unsigned subtraction would
  // wrap around. With pSize 10 and pOffset 7, only 3 bytes remain and the result is -1.
  if (pOffset > pSize || pSize - pOffset < INT_SIZE_IN_BYTES) return -1;
#if defined(VYK_DEBUG)
  serializationMetricsHelper.StartMeasurement();
#endif
  size_t written = 0;
  try {
    // The body goes in behind a four-byte gap, because its length is known only once it has been
    // written.
    written = SerializeJsonMessage(pMessage, pBytes, static_cast<size_t>(pOffset) + INT_SIZE_IN_BYTES, pSize);
  } catch (const JsonBufferFullError&) {
    return -1;
  } catch (const std::exception& e) {
    Debug::LogError(DebugFilterConsts::NETWORK, fmt::format("A message cannot be written: {}", e.what()));
    return 0;
  }
  // Keeps body plus prefix within a signed 32-bit count.
  if (written > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - INT_SIZE_IN_BYTES) return 0;
  const auto length = static_cast<uint32_t>(written);
  uint8_t* prefix = pBytes + pOffset;
  // Most significant byte first: a body of 300 bytes gives 0, 0, 1, 44, and the method returns
  // 304.
  prefix[0] = static_cast<uint8_t>(length >> 24);
  prefix[1] = static_cast<uint8_t>(length >> 16);
  prefix[2] = static_cast<uint8_t>(length >> 8);
  prefix[3] = static_cast<uint8_t>(length);
#if defined(VYK_DEBUG)
  serializationMetricsHelper.IncrementByteCount(
      pMessage.Data ? std::string(pMessage.Data->ClassName()) : std::string("(empty)"), static_cast<int32_t>(written));
  serializationMetricsHelper.FinishMeasurement();
  try {
    if (pMessage.Data && MessageLogging::ShouldLog(pMessage.Data->ClassName()) &&
        Debug::WouldWrite(LogLevel::Log, LOG_MESSAGE_JSON)) {
      Debug::Log(LOG_MESSAGE_JSON, "Sent " + RenderForLog(*pMessage.Data, LOG_RENDER_LIMIT));
    }
  } catch (const std::exception&) {
  }
#endif
  return static_cast<int64_t>(written + INT_SIZE_IN_BYTES);
}

std::string StreamedDataMessageProcessor::DebugPrintSerializationMetrics() const {
  std::string text = "Serialization:" + serializationMetricsHelper.PrintDetails() + "\nDeserialization:" +
                     deserializationMetricsHelper.PrintDetails();
  Debug::Log(DebugFilterConsts::NETWORK, text);
  return text;
}

void StreamedDataMessageProcessor::ResetSerializationMetrics() {
  serializationMetricsHelper.Reset();
  deserializationMetricsHelper.Reset();
}

// --- MetricsHelper -----------------------------------------------------------------------

void StreamedDataMessageProcessor::MetricsHelper::StartMeasurement() {
  std::lock_guard guard(lock);
  started = std::chrono::steady_clock::now();
}

// The first sample of a name sets both Min and Max; otherwise Min would stay at its initial 0.
void StreamedDataMessageProcessor::MetricsHelper::IncrementByteCount(const std::string& pName, int32_t pCount) {
  std::lock_guard guard(lock);
  totalByteCount += pCount;
  auto [it, inserted] = perMessage.try_emplace(pName);
  ByteCountData& data = it->second;
  if (inserted) {
    data.Min = pCount;
    data.Max = pCount;
  } else {
    data.Min = std::min(data.Min, pCount);
    data.Max = std::max(data.Max, pCount);
  }
  data.Total += pCount;
  data.Count += 1;
}

// Measures from the latest StartMeasurement. Only one start time is kept, so measurements on one
// helper cannot nest or overlap; a start without a finish is simply replaced by the next one.
void StreamedDataMessageProcessor::MetricsHelper::FinishMeasurement() {
  std::lock_guard guard(lock);
  millisecs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  measurementCount += 1;
}

void StreamedDataMessageProcessor::MetricsHelper::Reset() {
  std::lock_guard guard(lock);
  millisecs = 0;
  measurementCount = 0;
  totalByteCount = 0;
  perMessage.clear();
}

// The limits are strict: 1024 prints as 1024, 1536 as 1.5kb, and exactly 1048576 as 1024.0kb.
std::string StreamedDataMessageProcessor::MetricsHelper::GetSizeString(double pBytes) {
  if (pBytes > 1048576.0) return fmt::format("{:.1f}mb", pBytes / 1048576.0);
  if (pBytes > 1024.0) return fmt::format("{:.1f}kb", pBytes / 1024.0);
  return fmt::format("{}", static_cast<int64_t>(pBytes));
}

std::string StreamedDataMessageProcessor::MetricsHelper::PrintDetails() const {
  // Held for the whole report so totals and per-name entries match. The mutex is not re-entrant,
  // so nothing called below may lock it again.
  std::lock_guard guard(lock);
  // Averages over no measurement are 0 rather than a division by zero.
  const double count = measurementCount;
  std::string text = fmt::format(
      "\n\tTotal Time ms: {:.2f}\n\tAvg Time ms: {:.2f}\n\tTotal Bytes: {:.2f}\n\tAvg Size: {:.2f}\n\tCount: "
      "{}\n\tTotal byte Count per message:",
      millisecs, count > 0 ? millisecs / count : 0.0, static_cast<double>(totalByteCount),
      count > 0 ? static_cast<double>(totalByteCount) / count : 0.0, measurementCount);
  std::vector<std::pair<std::string, ByteCountData>> entries(perMessage.begin(), perMessage.end());
  // Largest total first. The map hands over its entries in name order, and the stable sort keeps
  // that order among equal totals.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.second.Total > b.second.Total; });
  if (entries.size() > 20) entries.resize(20);
  for (const auto& [name, data] : entries) {
    // The share is of all bytes, including names cut off after the first 20, so the printed shares
    // can add up to less than 100. 250 of 1000 bytes gives 25.0%.
    const double share = totalByteCount > 0 ? data.Total * 100.0 / static_cast<double>(totalByteCount) : 0.0;
    text += fmt::format("\n\t\t{}: {} | Avg({}) x {} | ({:.1f}%)", name, GetSizeString(data.Total),
                        GetSizeString(data.Average()), GetSizeString(data.Count), share);
  }
  return text;
}

}  // namespace vyk::quillon::network
