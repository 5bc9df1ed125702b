// The byte queue and the frame codec: header rules, partial frames, LZF, binary bodies.
#include <gtest/gtest.h>
#include <liblzf/lzf.h>

#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "net/ByteQueue.h"
#include "net/ErrorInfo.h"
#include "net/NetErrorCodes.h"
#include "net/ServerDisconnectedException.h"
#include "net/StreamedDataMessageProcessor.h"
#include "net/messages/CoreMessages.h"
#include "tests/net/NetTestSupport.h"

namespace vyk::nettest {
namespace {

using library::ByteQueue;

// Frames are built here from the header layout, independently of the codec.
std::vector<uint8_t> Frame(uint8_t pProtocol, uint8_t pCompression, uint16_t pType, int32_t pSeq,
                           const std::vector<uint8_t>& pBody, std::optional<int32_t> pDeclaredSize = std::nullopt) {
  // A declared size replaces the real body length, so a header can lie about its body. The cast to
  // unsigned keeps the bits of a negative size: -1 goes out as four 0xFF bytes.
  const auto size = static_cast<uint32_t>(pDeclaredSize ? *pDeclaredSize : static_cast<int32_t>(pBody.size()));
  const auto seq = static_cast<uint32_t>(pSeq);
  std::vector<uint8_t> f;
  // The header takes 12 bytes: protocol 1, compression 1, type 2, sequence id 4 and body size 4.
  f.reserve(12 + pBody.size());
  f.push_back(pProtocol);
  f.push_back(pCompression);
  f.push_back(static_cast<uint8_t>(pType >> 8));
  f.push_back(static_cast<uint8_t>(pType));
  // Highest byte first, for the size below as well: sequence id 41 becomes 0, 0, 0, 41. Shifting
  // the unsigned copy keeps negative values well defined.
  for (int shift = 24; shift >= 0; shift -= 8) f.push_back(static_cast<uint8_t>(seq >> shift));
  for (int shift = 24; shift >= 0; shift -= 8) f.push_back(static_cast<uint8_t>(size >> shift));
  for (uint8_t b : pBody) f.push_back(b);
  return f;
}

std::vector<uint8_t> Bytes(const std::string& pText) { return {pText.begin(), pText.end()}; }

// lzf_compress returns 0 when its output does not fit, which would leave an empty body here. The
// callers therefore pass long repetitive input.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& pBody) {
  std::vector<uint8_t> out(pBody.size() + 64);
  const unsigned n = lzf_compress(pBody.data(), static_cast<unsigned>(pBody.size()), out.data(),
                                  static_cast<unsigned>(out.size()));
  out.resize(n);
  return out;
}

std::string PingReply(int32_t pId) {
  return R"({"data":{"$type":")" + Tag("PingNetResponse") + R"(","id":)" + std::to_string(pId) + "}}";
}

// Traces one wrap and one growth. After six bytes in and four out, 5 and 6 remain at slots 4 and
// 5. The next five fill slots 6 and 7 and then 0 to 2, which puts the tail at 3 and the length at
// 7 of 8.
TEST(ByteQueueTest, WrapsAndGrowsToMultiplesOf2048KeepingOrder) {
  ByteQueue queue(8);
  const uint8_t six[6] = {1, 2, 3, 4, 5, 6};
  queue.Enqueue(six, 0, 6);
  uint8_t out[16] = {};
  EXPECT_EQ(queue.Dequeue(out, 0, 4), 4u);
  const uint8_t five[5] = {7, 8, 9, 10, 11};
  queue.Enqueue(five, 0, 5);
  EXPECT_EQ(queue.Head(), 4u);
  EXPECT_EQ(queue.Tail(), 3u);
  EXPECT_EQ(queue.Length(), 7u);
  EXPECT_EQ(queue.TotalLength(), 8u);
  const uint8_t three[3] = {12, 13, 14};
  // Ten bytes no longer fit into eight, so the buffer grows to 2048 and the wrapped content is
  // laid out again from slot 0.
  queue.Enqueue(three, 0, 3);
  EXPECT_EQ(queue.TotalLength(), 2048u);
  EXPECT_EQ(queue.Head(), 0u);
  EXPECT_EQ(queue.Length(), 10u);
  // Asks for more than is stored and gets the ten bytes there are. Peeking consumes nothing, as
  // the dequeue of the same ten below shows.
  EXPECT_EQ(queue.PeekBytes(out, 0, 16), 10u);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 10), (std::vector<uint8_t>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(queue.Dequeue(out, 0, 10), 10u);
  EXPECT_TRUE(queue.IsEmpty());
  // Emptying the queue brings head and tail back to 0, not to 10 where the reads ended.
  EXPECT_EQ(queue.Head(), 0u);
  EXPECT_EQ(queue.Tail(), 0u);
  EXPECT_EQ(queue.Dequeue(out, 0, 4), 0u);
}

// Runs the queue against std::deque as the model. The fixed seed makes a failure repeatable at the
// same step.
TEST(ByteQueueTest, BehavesLikeAFifoUnderRandomOperations) {
  ByteQueue queue(16);
  std::deque<uint8_t> model;
  std::mt19937 random(7);
  uint8_t next = 0;
  for (int step = 0; step < 5000; ++step) {
    // Serves as the input of an enqueue or as the buffer of a dequeue. Its size is 0 to 39, so
    // empty operations occur and a single chunk can exceed the starting capacity of 16.
    std::vector<uint8_t> chunk(random() % 40);
    if (random() % 2 == 0) {
      for (auto& b : chunk) {
        b = next++;
        model.push_back(b);
      }
      queue.Enqueue(chunk.data(), 0, chunk.size());
    } else {
      const size_t n = queue.Dequeue(chunk.data(), 0, chunk.size());
      // A dequeue larger than the content is a short read and not an error.
      ASSERT_EQ(n, std::min(chunk.size(), model.size()));
      for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(chunk[i], model.front());
        model.pop_front();
      }
    }
    ASSERT_EQ(queue.Length(), model.size());
    ASSERT_EQ(queue.TotalLength() % 16 == 0 || queue.TotalLength() % 2048 == 0, true);
  }
}

class FrameCodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // DeserializeMessage returns null both for an incomplete frame and for a bad one; this counter
    // is what tells the two apart in the tests.
    codec.SubscribeOnMalformedMessageDetected(library::LightweightAction<>::SimpleDelegate([this] { ++malformed; }));
  }
  void Feed(const std::vector<uint8_t>& pBytes) { queue.Enqueue(pBytes.data(), 0, pBytes.size()); }
  std::shared_ptr<MessageContainer> Next() { return codec.DeserializeMessage(queue); }

  StreamedDataMessageProcessor codec;
  // Smaller than the largest permitted frame (204800 bytes of body and the header), so the size
  // limit test also makes the queue grow.
  ByteQueue queue{102400};
  int malformed = 0;
};

TEST_F(FrameCodecTest, OutboundFrameIsBigEndianLengthThenJson) {
  auto ack = std::make_shared<SubscribeAckPushMessage>();
  ack->Topic = std::string(174, 't');  // makes the JSON exactly 300 bytes
  // The filler byte shows where writing stopped: index 304 must still hold 0xEE after a 304-byte
  // frame.
  std::vector<uint8_t> buffer(1024, 0xEE);
  EXPECT_EQ(codec.SerializeMessage(MessageContainer(ack), buffer.data(), buffer.size(), 0), 304);
  // The prefix counts the JSON without itself: 300 is 1 * 256 + 44. The return value includes the
  // prefix, hence 304.
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 4), (std::vector<uint8_t>{0, 0, 1, 44}));
  const std::string json(buffer.begin() + 4, buffer.begin() + 304);
  EXPECT_EQ(json.substr(0, 9), R"({"data":{)");
  EXPECT_EQ(json.substr(json.size() - 10), R"(,"id":-1}})");
  EXPECT_EQ(buffer[304], 0xEE);
  std::vector<uint8_t> tooSmall(200);
  // The 304 bytes do not fit into 200, and the codec answers with a negative number.
  EXPECT_LT(codec.SerializeMessage(MessageContainer(ack), tooSmall.data(), tooSmall.size(), 0), 0);
}

TEST_F(FrameCodecTest, PartialFrameSplitAtEveryByteYieldsOneMessage) {
  const auto frame = Frame(0, 0, 0, 0, Bytes(PingReply(6)));
  // Both ends are included: split 0 feeds nothing first, and the last split feeds the whole frame
  // at once, where no null result is expected.
  for (size_t split = 0; split <= frame.size(); ++split) {
    queue.Clear();
    Feed(std::vector<uint8_t>(frame.begin(), frame.begin() + static_cast<ptrdiff_t>(split)));
    if (split < frame.size()) {
      ASSERT_EQ(Next(), nullptr) << split;
      ASSERT_EQ(queue.Length(), split) << "nothing is consumed before the frame is whole";
      Feed(std::vector<uint8_t>(frame.begin() + static_cast<ptrdiff_t>(split), frame.end()));
    }
    auto message = Next();
    ASSERT_TRUE(message) << split;
    EXPECT_TRUE(std::dynamic_pointer_cast<PingNetResponse>(message->Data));
    EXPECT_EQ(message->Data->Id, 6);
    EXPECT_TRUE(queue.IsEmpty());
  }
  // Waiting for the rest of a frame must not be reported as a malformed message.
  EXPECT_EQ(malformed, 0);
}

TEST_F(FrameCodecTest, ByteByByteStreamOfSeveralFrames) {
  std::vector<uint8_t> stream;
  for (int id = 0; id < 3; ++id) {
    const auto f = Frame(0, 0, 0, 0, Bytes(PingReply(id)));
    stream.insert(stream.end(), f.begin(), f.end());
  }
  std::vector<int32_t> ids;
  // After each byte the queue is drained until null, so a message must appear with the last byte
  // of its own frame and not wait for the next one.
  for (uint8_t b : stream) {
    Feed({b});
    while (auto message = Next()) ids.push_back(message->Data->Id);
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(FrameCodecTest, BodySizeLimits) {
  // 204800 bytes: a JSON reply padded with blanks up to the limit.
  std::string body = PingReply(1);
  // Blanks after the JSON do not change its meaning, so the body reaches exactly the largest
  // accepted size and still parses.
  body.resize(204800, ' ');
  Feed(Frame(0, 0, 0, 0, Bytes(body)));
  auto message = Next();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->Data->Id, 1);

  // The size is refused from the header alone, as the frames carry no body. The values are one
  // past the limit, zero, and two negatives, which must not pass as small or wrap to a large
  // unsigned size.
  for (int32_t bad : {204801, 0, -1, std::numeric_limits<int32_t>::min()}) {
    malformed = 0;
    queue.Clear();
    Feed(Frame(0, 0, 0, 0, {}, bad));
    Feed(Frame(0, 0, 0, 0, Bytes(PingReply(2))));  // lost with the queue: nothing behind can be trusted
    EXPECT_EQ(Next(), nullptr) << bad;
    // One report for the whole queue, although a second frame was dropped with the first.
    EXPECT_EQ(malformed, 1) << bad;
    EXPECT_TRUE(queue.IsEmpty()) << bad;
  }
}

TEST_F(FrameCodecTest, JsonFrameTakesItsIdFromTheJson) {
  // The header says sequence id 0 and the JSON says 17; for a JSON body the header's id is
  // ignored.
  Feed(Frame(0, 0, 0, 0, Bytes(PingReply(17))));
  auto message = Next();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->Data->Id, 17);
}

TEST_F(FrameCodecTest, AnyNonZeroCompressionMeansLzf) {
  for (uint8_t compression : {uint8_t{1}, uint8_t{7}, uint8_t{255}}) {
    std::string text = PingReply(3);
    text += std::string(300, ' ');  // compressible
    Feed(Frame(0, compression, 0, 0, Compress(Bytes(text))));
    auto message = Next();
    ASSERT_TRUE(message) << int(compression);
    EXPECT_EQ(message->Data->Id, 3);
  }
  EXPECT_EQ(malformed, 0);
}

// A bad frame is consumed alone; the next whole frame behind it decodes on the next call.
TEST_F(FrameCodecTest, BadBodiesAreConsumedOneFrameAtATime) {
  // One byte over the limit once unpacked, but far below it on the wire, so the check on the
  // header's size passes and the one on the decompressed size has to catch it.
  std::vector<uint8_t> tooLarge(204801, 'a');
  // These headers state their body sizes correctly, which lets the codec step over exactly one
  // frame. A bad size, as in BodySizeLimits, leaves no such boundary and costs the whole queue.
  const std::vector<std::vector<uint8_t>> bad = {
      Frame(2, 0, 0, 0, Bytes(PingReply(1))),                      // unknown protocol
      Frame(0, 1, 0, 0, {0xFF, 0xFF, 0xFF, 0xFF}),                 // corrupt LZF
      Frame(0, 1, 0, 0, Compress(tooLarge)),                       // decompresses past 204800
      Frame(0, 0, 0, 0, Bytes("{not json")),                       // unreadable JSON
      Frame(0, 0, 0, 0, Bytes(R"({"data":{"$type":"X.Y, Z"}})")),  // unknown class
      Frame(1, 0, 2, 41, {1, 2, 3}),                               // binary, no decoder
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    malformed = 0;
    queue.Clear();
    Feed(bad[i]);
    Feed(Frame(0, 0, 0, 0, Bytes(PingReply(9))));
    EXPECT_EQ(Next(), nullptr) << i;
    EXPECT_EQ(malformed, 1) << i;
    auto next = Next();
    ASSERT_TRUE(next) << i;
    EXPECT_EQ(next->Data->Id, 9) << i;
  }
}

// Offers the codec the three outcomes a decoder can have: a message for type 2, an exception for
// type 9 and null for any other type.
class FakeDocumentDecoder final : public IBinaryDocumentDecoder {
 public:
  std::shared_ptr<BaseResponseMessage> Decode(uint16_t pType, std::span<const uint8_t> pBody) override {
    lastType = pType;
    // Copied because a span does not own its bytes and the test compares them after the call.
    lastBody.assign(pBody.begin(), pBody.end());
    if (pType == 9) throw std::runtime_error("truncated document");
    if (pType != 2) return nullptr;
    return std::make_shared<SuccessNetResponse>();
  }
  uint16_t lastType = 0;
  std::vector<uint8_t> lastBody;
};

TEST_F(FrameCodecTest, BinaryBodiesGoToTheDocumentDecoderWithTheSequenceId) {
  auto decoder = std::make_shared<FakeDocumentDecoder>();
  codec.SetBinaryDocumentDecoder(decoder);
  Feed(Frame(1, 0, 2, 41, {8, 1, 0x10, 2}));
  auto message = Next();
  ASSERT_TRUE(message);
  // The decoder left the id alone; 41 was put in by the codec from the frame header.
  EXPECT_EQ(message->Data->Id, 41);
  EXPECT_EQ(decoder->lastType, 2);
  EXPECT_EQ(decoder->lastBody, (std::vector<uint8_t>{8, 1, 0x10, 2}));

  std::vector<uint8_t> doc(500, 0x42);
  Feed(Frame(1, 1, 2, 5, Compress(doc)));
  message = Next();
  ASSERT_TRUE(message);
  // The decoder receives the 500 unpacked bytes, so decompression happens before it is called.
  EXPECT_EQ(decoder->lastBody, doc);

  Feed(Frame(1, 0, 3, 1, {1}));  // a type the decoder does not know
  Feed(Frame(1, 0, 9, 1, {1}));  // a body it cannot read
  EXPECT_EQ(Next(), nullptr);
  EXPECT_EQ(Next(), nullptr);
  // Null and an exception end the same way: no message, one report, and the next frame still gets
  // its turn. The exception does not leave the codec.
  EXPECT_EQ(malformed, 2);
}

TEST(MessageHeaderTest, TextForm) {
  // In header order: protocol 1, compression 1, type 0x0002, sequence id 41 and size 0x00001000,
  // which is 4096.
  const uint8_t bytes[12] = {1, 1, 0, 2, 0, 0, 0, 41, 0, 0, 0x10, 0};
  EXPECT_EQ(MessageHeader::Parse(bytes).ToString(),
            "[Protocol=Custom, Compression=LZF, MessageType=2, MessageSequenceId=41, MessageSize=4096]");
}

TEST(ErrorTypesTest, TextFormsAndCodes) {
  using namespace library::networkconsts;
  EXPECT_EQ(ErrorInfo(ErrorSubType::ConnectionRefused, ErrorType::OnConnectError).ToString(),
            "[ErrorInfo: SubType=ConnectionRefused, Type=OnConnectError]");
  EXPECT_STREQ(quillon::ServerDisconnectedException().what(), "Server disconnected");
  EXPECT_EQ(NetErrorCodeCount(), 121);
  EXPECT_EQ(NetErrorCodeName(24), "SERVER_QUEUE_FULL_BACKOFF");
  EXPECT_EQ(NetErrorCodeName(-2), "CLIENT_UNKNOWN");
  EXPECT_EQ(NetErrorCodeName(23002), "PLAYER_KVS_UPSERT_FAILED");
  // A number without an entry gives an empty optional, not the name of the unknown-error code.
  EXPECT_FALSE(NetErrorCodeName(4004).has_value());
}

TEST(MetricsHelperTest, SizeStrings) {
  using M = StreamedDataMessageProcessor::MetricsHelper;
  // 1024 is still printed as a plain number; the unit starts above it. 1536 / 1024 gives 1.5,
  // shown with one decimal.
  EXPECT_EQ(M::GetSizeString(1024), "1024");
  EXPECT_EQ(M::GetSizeString(1536), "1.5kb");
  EXPECT_EQ(M::GetSizeString(3 * 1048576.0), "3.0mb");
}

}  // namespace
}  // namespace vyk::nettest
