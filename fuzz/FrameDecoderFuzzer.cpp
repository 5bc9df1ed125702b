// The inbound byte stream of the server connection: the receive queue and the frame codec
// (header, size rules, LZF, JSON and binary bodies), decoded the way the transport does:
// after each arrival, decode while a message comes out or the queue shrinks.
//
// Properties, from the codec's contract:
//   - a call that returns no message and leaves the queue as it was raised no malformed
//     event (the frame is just incomplete);
//   - a malformed frame with a size in 1..204800 costs exactly its own bytes and one event;
//     a size outside that range discards the whole queue;
//   - how the bytes are split into arrivals does not change what is decoded, up to the first
//     discarded queue (what arrives after a discard depends on the split by design).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "net/BinaryDocumentDecoder.h"
#include "net/ByteQueue.h"
#include "net/StreamedDataMessageProcessor.h"

namespace {

using vyk::library::ByteQueue;
using vyk::quillon::network::BinaryDocumentDecoder;
using vyk::quillon::network::StreamedDataMessageProcessor;

int32_t ReadSize(const uint8_t* pHeader) {
  return static_cast<int32_t>((uint32_t{pHeader[8]} << 24) | (uint32_t{pHeader[9]} << 16) |
                              (uint32_t{pHeader[10]} << 8) | uint32_t{pHeader[11]});
}

struct Run {
  std::vector<std::string> events;  // one per decoded message or malformed frame
  bool discarded = false;           // events after the first discard are not comparable
};

// One codec for every run, as one connection decodes frame after frame: it allocates its
// read buffers at the maximum frame size once, and nothing a frame leaves in them may change
// how the next one decodes.
StreamedDataMessageProcessor& Codec(int*& pMalformedCounter) {
  static int malformed = 0;
  static StreamedDataMessageProcessor* codec = [] {
    auto* made = new StreamedDataMessageProcessor();
    made->SetBinaryDocumentDecoder(std::make_shared<BinaryDocumentDecoder>());  // the connection's own
    made->SubscribeOnMalformedMessageDetected(vyk::library::LightweightAction<>::SimpleDelegate([] { ++malformed; }));
    return made;
  }();
  pMalformedCounter = &malformed;
  return *codec;
}

Run Decode(const uint8_t* pData, size_t pSize, size_t pChunk) {
  int* counter = nullptr;
  StreamedDataMessageProcessor& codec = Codec(counter);
  const int& malformed = *counter;

  ByteQueue queue(64);
  Run run;
  size_t fed = 0;
  while (fed < pSize) {
    const size_t count = std::min(pChunk, pSize - fed);
    queue.Enqueue(pData, fed, count);
    fed += count;
    for (;;) {
      const size_t before = queue.Length();
      const size_t at = fed - before;  // stream offset of the front of the queue
      const int malformedBefore = malformed;
      const auto message = codec.DeserializeMessage(queue);
      const size_t after = queue.Length();
      if (message) {
        VYK_FUZZ_CHECK(malformed == malformedBefore, "a decoded frame raised the malformed event");
        // An envelope without a message ({"data":null}) is a frame too; the connection drops it.
        const std::string name = message->Data ? std::string(message->Data->FullClassName()) : "(empty)";
        const int32_t id = message->Data ? message->Data->Id : 0;
        if (!run.discarded) run.events.push_back(name + "#" + std::to_string(id));
        continue;
      }
      if (after == before) {
        VYK_FUZZ_CHECK(malformed == malformedBefore, "an incomplete frame raised the malformed event");
        break;
      }
      VYK_FUZZ_CHECK(malformed == malformedBefore + 1, "a malformed frame raised the event other than once");
      VYK_FUZZ_CHECK(before >= StreamedDataMessageProcessor::HEADER_SIZE, "bytes consumed without a header");
      const int32_t size = ReadSize(pData + at);
      if (size < 1 || size > StreamedDataMessageProcessor::MAX_EXPECTED_MESSAGE_SIZE) {
        VYK_FUZZ_CHECK(after == 0, "a bad frame size did not discard the queue");
        if (!run.discarded) run.events.push_back("discard@" + std::to_string(at));
        run.discarded = true;
      } else {
        VYK_FUZZ_CHECK(before - after == StreamedDataMessageProcessor::HEADER_SIZE + static_cast<size_t>(size),
                       "a malformed frame cost other bytes than its own");
        if (!run.discarded) run.events.push_back("malformed@" + std::to_string(at));
      }
    }
  }
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  if (pSize == 0) return 0;
  const Run whole = Decode(pData, pSize, pSize);
  // The split comes from the last byte so the stream itself keeps its layout.
  const size_t chunk = 1 + pData[pSize - 1] % 97;
  const Run split = Decode(pData, pSize, chunk);
  if (whole.events != split.events) {
    std::string detail = " (chunk " + std::to_string(chunk) + ")\n  whole:";
    for (const auto& e : whole.events) detail += " " + e;
    detail += "\n  split:";
    for (const auto& e : split.events) detail += " " + e;
    VYK_FUZZ_FAIL("the split of arrivals changed what was decoded", detail);
  }
  return 0;
}
