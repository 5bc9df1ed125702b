#pragma once
// Keeps hand-stepped engine time from running ahead of the loopback traffic. Tests give every
// frame a fixed slice of engine time, while the client's and the local server's socket threads
// run in real time; on a busy machine an answer can lag many frames behind its request and a
// client time-out of a few seconds of engine time fires before it lands. Settle(), called before
// a frame advances the clocks, waits (in real time, bounded) until the local server has handled
// every request the client wrote and the client has decoded every frame the server wrote.
//
// A deficit that outlasts the bound (a frame the server never parses, answers to another
// connection, a closed socket) is taken as settled, so it costs one bound and never more.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>

#include "net/QuillonServerConnection.h"
#include "tools/localserver/GameProtocol.h"

namespace vyk::quillon::testsupport {

class LoopbackTraffic {
 public:
  LoopbackTraffic(const localserver::GameProtocol& pProtocol, network::QuillonServerConnection& pConnection)
      : protocol(pProtocol) {
    // The counters outlive this object: the connection keeps its subscribers until it is gone.
    auto held = counts;
    pConnection.SubscribeMessageSentEvent(network::IQuillonServerConnection::MessageSentDelegate(
        [held](const std::shared_ptr<network::servermessages::BaseMessage>&) { held->sent.fetch_add(1); }));
    if (const auto& codec = pConnection.FrameCodec()) {
      codec->SubscribeMessageDeserialized(network::StreamedDataMessageProcessor::DeserializedDelegate(
          [held](const std::shared_ptr<network::MessageContainer>&) { held->decoded.fetch_add(1); }));
    }
  }

  // True while a request or an answer is still between the two ends. A deficit taken as
  // settled shrinks again as the late traffic lands.
  bool InFlight() {
    const size_t sentDeficit = Deficit(counts->sent.load(), protocol.HandledCount());
    const size_t writtenDeficit = Deficit(protocol.WrittenFrameCount(), counts->decoded.load());
    sentSlack = std::min(sentSlack, sentDeficit);
    writtenSlack = std::min(writtenSlack, writtenDeficit);
    return sentDeficit > sentSlack || writtenDeficit > writtenSlack;
  }

  void Settle(std::chrono::milliseconds pBound = std::chrono::milliseconds(200)) {
    const auto deadline = std::chrono::steady_clock::now() + pBound;
    while (InFlight()) {
      if (std::chrono::steady_clock::now() >= deadline) {
        sentSlack = Deficit(counts->sent.load(), protocol.HandledCount());
        writtenSlack = Deficit(protocol.WrittenFrameCount(), counts->decoded.load());
        return;
      }
      std::this_thread::yield();
    }
  }

 private:
  struct Counts {
    std::atomic<size_t> sent{0};
    std::atomic<size_t> decoded{0};
  };
  static size_t Deficit(size_t pAhead, size_t pBehind) { return pAhead > pBehind ? pAhead - pBehind : 0; }

  const localserver::GameProtocol& protocol;
  std::shared_ptr<Counts> counts = std::make_shared<Counts>();
  size_t sentSlack = 0;
  size_t writtenSlack = 0;
};

}  // namespace vyk::quillon::testsupport
