// The inbound pipeline of the server connection: a mixed stream of small JSON replies and
// LZF-compressed bodies, fed in 2048-byte chunks through the byte queue, the frame codec and
// the listener dispatch, against the bare cost of lzf_decompress plus nlohmann::json::parse
// of the same bodies. Target: the pipeline within 2x of the bare cost.
#include <benchmark/benchmark.h>
#include <liblzf/lzf.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "log/Debug.h"
#include "net/ByteQueue.h"
#include "net/MessageDelegator.h"
#include "net/MessageTypeRegistry.h"
#include "net/StreamedDataMessageProcessor.h"
#include "net/messages/CoreMessages.h"

namespace {

using namespace vyk::quillon::network;
using namespace vyk::quillon::network::servermessages;

// The large message of the stream. MixedStream gives each one 300 numbers and 60 names.
class BenchReportNetResponse final : public BaseResponseMessage {
  VYK_NET_MESSAGE(BenchReportNetResponse)
 public:
  std::string Title;
  std::vector<int64_t> Values;
  std::vector<std::string> Names;
};

// Links to the base class's descriptor, so only the three fields added here are listed. The static
// is built on the first call and then shared.
const ClassDescriptor<BaseMessage>& BenchReportNetResponse::JsonDescriptor() {
  using T = BenchReportNetResponse;
  static const auto d = MakeClassDescriptor<T>(
      "VYK.Quillon.Network.ServerMessages.BenchReportNetResponse", &BaseResponseMessage::JsonDescriptor(),
      {JsonMember("Title", &T::Title), JsonMember("Values", &T::Values), JsonMember("Names", &T::Names)});
  return d;
}

// Completes each "$type" value: the class name, then a comma and this module name.
constexpr const char* kModule = ", VYK.Quillon.ServerMessages";

// Holds the same messages in two forms: bytes is the framed stream for the pipeline, and bodies
// keeps each payload without its header for the bare loop.
struct Stream {
  std::vector<uint8_t> bytes;
  struct Body {
    std::vector<uint8_t> wire;
    bool compressed;
    size_t rawSize;
  };
  std::vector<Body> bodies;
};

void AppendFrame(Stream& pStream, const std::string& pJson, bool pCompress) {
  std::vector<uint8_t> body(pJson.begin(), pJson.end());
  if (pCompress) {
    // Leaves 64 bytes of spare room for the compressor. lzf_compress returns the bytes it wrote,
    // and the resize trims the vector to that.
    std::vector<uint8_t> out(body.size() + 64);
    out.resize(lzf_compress(body.data(), static_cast<unsigned>(body.size()), out.data(), static_cast<unsigned>(out.size())));
    body.swap(out);
  }
  // Taken after compression, so the header states the length on the wire and not that of the JSON.
  const auto size = static_cast<uint32_t>(body.size());
  // Byte 1 flags compression and the last four bytes hold the size, highest byte first. A body of
  // 300 bytes ends the header with 0, 0, 1, 44.
  const uint8_t header[12] = {0, static_cast<uint8_t>(pCompress ? 1 : 0), 0, 0, 0, 0, 0, 0,
                              static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                              static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
  pStream.bytes.insert(pStream.bytes.end(), header, header + 12);
  pStream.bytes.insert(pStream.bytes.end(), body.begin(), body.end());
  pStream.bodies.push_back({body, pCompress, pJson.size()});
}

// Built once for both benchmarks, so they work on identical messages: 200 rounds of two small
// replies plus 50 reports, 450 in all.
const Stream& MixedStream() {
  static const Stream stream = [] {
    // The report type exists only in this benchmark, so it is registered here, before a pipeline
    // can meet its type name.
    MessageTypeRegistry::Default().Register<BenchReportNetResponse>();
    Stream s;
    for (int i = 0; i < 200; ++i) {
      AppendFrame(s, R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.PingNetResponse)" + std::string(kModule) +
                         R"(","id":)" + std::to_string(i) + "}}",
                  false);
      AppendFrame(s, R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.ErrorNetResponse)" + std::string(kModule) +
                         R"(","errorCode":8003,"errorMsg":"BUILDING_NOT_FOUND","clazz":"UpgradeBuildingNetRequest","id":)" +
                         std::to_string(i) + "}}",
                  false);
      if (i % 4 == 0) {
        // ordered_json keeps the insertion order, so "$type" comes first and "id" last, as in the
        // handwritten replies.
        nlohmann::ordered_json report = {
            {"$type", "VYK.Quillon.Network.ServerMessages.BenchReportNetResponse" + std::string(kModule)},
            {"title", "Battle report " + std::to_string(i)}};
        // The first push_back turns the missing entry into an array.
        for (int v = 0; v < 300; ++v) report["values"].push_back(int64_t{1000000} * v + i);
        // Only 12 different names, each repeated five times, which gives LZF something to
        // compress.
        for (int n = 0; n < 60; ++n) report["names"].push_back("Mercenary_" + std::to_string(n % 12));
        report["id"] = i;
        AppendFrame(s, nlohmann::ordered_json{{"data", report}}.dump(), true);
      }
    }
    return s;
  }();
  return stream;
}

void BM_InboundPipeline(benchmark::State& pState) {
  // Discards log lines, so writing them out does not count towards the pipeline's time.
  vyk::Debug::SetSink([](vyk::LogLevel, std::string_view, std::string_view) {});
  const Stream& stream = MixedStream();
  StreamedDataMessageProcessor codec;
  MessageDelegator<BaseMessage> delegator;
  int64_t delivered = 0;
  // One generic lambda serves all three message types, and delivered is the total over them.
  auto count = [&delivered](const auto&) { ++delivered; };
  delegator.RegisterListener<PingNetResponse>(vyk::library::Delegate<void(const std::shared_ptr<PingNetResponse>&)>(count));
  delegator.RegisterListener<ErrorNetResponse>(vyk::library::Delegate<void(const std::shared_ptr<ErrorNetResponse>&)>(count));
  delegator.RegisterListener<BenchReportNetResponse>(
      vyk::library::Delegate<void(const std::shared_ptr<BenchReportNetResponse>&)>(count));
  vyk::library::ByteQueue queue(102400);
  for (auto _ : pState) {
    // Chunks ignore frame borders: one may end inside a header or body, or complete several
    // messages. Hence the inner loop takes messages until none is left, and an unfinished frame
    // waits in the queue. The stream ends with a whole frame, so each iteration starts afresh.
    for (size_t offset = 0; offset < stream.bytes.size(); offset += 2048) {
      const size_t n = std::min<size_t>(2048, stream.bytes.size() - offset);
      queue.Enqueue(stream.bytes.data(), offset, n);
      while (auto message = codec.DeserializeMessage(queue)) delegator.FireListeners(message->Data);
    }
  }
  // Every iteration must deliver all 450 messages. A frame that was lost, or a type without a
  // listener, fails the benchmark instead of making it look fast.
  if (delivered != static_cast<int64_t>(stream.bodies.size() * pState.iterations())) pState.SkipWithError("lost messages");
  pState.counters["messages_per_second"] =
      benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InboundPipeline)->Unit(benchmark::kMicrosecond);

void BM_BareLzfAndJsonParse(benchmark::State& pState) {
  const Stream& stream = MixedStream();
  // Allocated once outside the loop and reused. A decompressed report is under 5 KB, so it fits
  // easily.
  std::vector<uint8_t> out(204800);
  int64_t parsed = 0;
  for (auto _ : pState) {
    for (const auto& body : stream.bodies) {
      // Plain bodies are parsed where they lie. For compressed ones, text and size are switched to
      // the decompressed copy in out.
      const uint8_t* text = body.wire.data();
      size_t size = body.wire.size();
      if (body.compressed) {
        size = lzf_decompress(body.wire.data(), static_cast<unsigned>(body.wire.size()), out.data(),
                              static_cast<unsigned>(out.size()));
        text = out.data();
      }
      // Stops at the generic JSON tree: no message object is built and no listener is called. That
      // extra work is what the pipeline's result adds.
      auto json = nlohmann::json::parse(text, text + size);
      benchmark::DoNotOptimize(json);
      ++parsed;
    }
  }
  pState.counters["messages_per_second"] = benchmark::Counter(static_cast<double>(parsed), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareLzfAndJsonParse)->Unit(benchmark::kMicrosecond);

}  // namespace
