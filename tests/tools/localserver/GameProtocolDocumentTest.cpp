// The local server's binary document answers: frame layout, sequence ids, compression and
// the default answers to the three document requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <liblzf/lzf.h>

#include <mutex>
#include <string>
#include <vector>

#include "codec/DocumentCodec.h"
#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

// Records what the protocol sends instead of a socket.
class RecordingConnection final : public TcpConnection {
 public:
  uint64_t Id() const override { return 1; }
  void Send(std::vector<uint8_t> pBytes) override { sent.insert(sent.end(), pBytes.begin(), pBytes.end()); }
  void SendAfter(std::chrono::milliseconds, std::vector<uint8_t> pBytes, std::function<void()> pQueued) override {
    Send(std::move(pBytes));
    if (pQueued) pQueued();
  }
  void Close() override { closed = true; }
  std::vector<uint8_t> sent;
  bool closed = false;
};

struct ServerFrame {
  uint8_t protocol = 0;
  uint8_t compression = 0;
  uint16_t messageType = 0;
  int32_t sequenceId = 0;
  std::vector<uint8_t> body;
};

// Reads the 12-byte header by its layout (big-endian fields).
std::vector<ServerFrame> ParseFrames(const std::vector<uint8_t>& pBytes) {
  std::vector<ServerFrame> frames;
  size_t at = 0;
  auto u32 = [&](size_t i) {
    return (uint32_t{pBytes[i]} << 24) | (uint32_t{pBytes[i + 1]} << 16) | (uint32_t{pBytes[i + 2]} << 8) |
           uint32_t{pBytes[i + 3]};
  };
  while (at + 12 <= pBytes.size()) {
    ServerFrame f;
    f.protocol = pBytes[at];
    f.compression = pBytes[at + 1];
    f.messageType = static_cast<uint16_t>((pBytes[at + 2] << 8) | pBytes[at + 3]);
    f.sequenceId = static_cast<int32_t>(u32(at + 4));
    const uint32_t size = u32(at + 8);
    f.body.assign(pBytes.begin() + static_cast<std::ptrdiff_t>(at + 12),
                  pBytes.begin() + static_cast<std::ptrdiff_t>(at + 12 + size));
    at += 12 + size;
    frames.push_back(std::move(f));
  }
  EXPECT_EQ(at, pBytes.size());
  return frames;
}

std::vector<uint8_t> ClientFrame(const std::string& pClass, int32_t pId) {
  Json envelope;
  envelope["data"] = {{"$type", "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages"},
                      {"id", pId}};
  const std::string text = envelope.dump();
  const auto n = static_cast<uint32_t>(text.size());
  std::vector<uint8_t> frame;
  frame.reserve(4 + text.size());
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<uint8_t>(n >> shift));
  for (char c : text) frame.push_back(static_cast<uint8_t>(c));
  return frame;
}

std::vector<uint8_t> Decompress(const std::vector<uint8_t>& pBody) {
  std::vector<uint8_t> out(204800);
  const unsigned n = lzf_decompress(pBody.data(), static_cast<unsigned>(pBody.size()), out.data(),
                                    static_cast<unsigned>(out.size()));
  out.resize(n);
  return out;
}

std::string AsText(const std::vector<uint8_t>& pBytes) { return {pBytes.begin(), pBytes.end()}; }

TEST(GameProtocolDocumentTest, DefaultAnswersAreTheSampleDocumentsWithTheRequestId) {
  struct Case {
    const char* request;
    uint16_t type;
  };
  const Case cases[] = {{"MapForViewNetRequest", 1}, {"PlayerDocumentNetRequest", 2}, {"GetRelicCitiesNetRequest", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    GameProtocol protocol;
    RecordingConnection connection;
    protocol.OnReceived(connection, ClientFrame(c.request, 17));
    const auto frames = ParseFrames(connection.sent);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].protocol, 1);
    EXPECT_EQ(frames[0].compression, 0);
    EXPECT_EQ(frames[0].messageType, c.type);
    EXPECT_EQ(frames[0].sequenceId, 17);
    const std::string body = AsText(frames[0].body);
    switch (c.type) {
      case 1: {
        auto decoded = codec::DecodeMapView(body);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.value(), GameProtocol::SampleMapView());
        EXPECT_FALSE(decoded.value().BaseBuildings.empty());
        break;
      }
      case 2: {
        auto decoded = codec::DecodePlayerDocument(body);
        ASSERT_TRUE(decoded.ok());
        // A request naming no sections gets the root members only.
        EXPECT_EQ(decoded.value(), GameProtocol::SamplePlayerDocumentSections(nullptr));
        EXPECT_FALSE(decoded.value().profile);
        EXPECT_EQ(decoded.value().userId, 42);
        break;
      }
      default: {
        auto decoded = codec::DecodeRelicCities(body);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.value(), GameProtocol::SampleRelicCities());
        EXPECT_EQ(decoded.value().cities.size(), 2u) << "a request naming no city gets the realm's two";
      }
    }
  }
}

TEST(GameProtocolDocumentTest, PlayerDocumentRequestGetsOnlyItsNamedSections) {
  GameProtocol protocol;
  RecordingConnection connection;
  Json envelope;
  envelope["data"] = {{"$type", "VYK.Quillon.Network.ServerMessages.PlayerDocumentNetRequest, VYK.Quillon.ServerMessages"},
                      {"sections", {"buildings", "power", "nosuchsection"}},
                      {"id", 3}};
  const std::string text = envelope.dump();
  std::vector<uint8_t> frame(4 + text.size());
  for (size_t i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(text.size() >> (24 - 8 * i));
  std::copy(text.begin(), text.end(), frame.begin() + 4);
  protocol.OnReceived(connection, frame);
  const auto frames = ParseFrames(connection.sent);
  ASSERT_EQ(frames.size(), 1u);
  auto decoded = codec::DecodePlayerDocument(AsText(frames[0].body));
  ASSERT_TRUE(decoded.ok());
  const auto sample = GameProtocol::SamplePlayerDocument();
  EXPECT_EQ(decoded.value().buildings, sample.buildings);
  EXPECT_EQ(decoded.value().power, sample.power);
  EXPECT_TRUE(decoded.value().buildings);
  EXPECT_FALSE(decoded.value().profile);
  EXPECT_FALSE(decoded.value().tech);
  EXPECT_FALSE(decoded.value().leaderBoards);
  EXPECT_EQ(decoded.value().userId, sample.userId);
  EXPECT_EQ(decoded.value().assignedInventory, sample.assignedInventory);
}

// The relic city answer holds the sample cities the request names (reference and realm id), in
// the sample's order, whatever order they were asked in; unknown ids and other realms get nothing.
TEST(GameProtocolDocumentTest, RelicCityRequestGetsTheSampleCitiesItNames) {
  struct Case {
    const char* name;
    Json ids;
    std::vector<int32_t> references;
  };
  const Case cases[] = {
      {"both, asked in reverse", Json::array({{{"referenceId", 2}, {"realmId", 1}}, {{"referenceId", 1}, {"realmId", 1}}}), {1, 2}},
      {"one and an unknown id", Json::array({{{"referenceId", 9}, {"realmId", 1}}, {{"referenceId", 2}, {"realmId", 1}}}), {2}},
      {"another realm", Json::array({{{"referenceId", 1}, {"realmId", 7}}}), {}},
      {"ids that are no numbers", Json::array({{{"referenceId", "1"}, {"realmId", 1}}, 5}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameProtocol protocol;
    RecordingConnection connection;
    Json envelope;
    envelope["data"] = {{"$type", "VYK.Quillon.Network.ServerMessages.GetRelicCitiesNetRequest, VYK.Quillon.ServerMessages"},
                        {"relicCityIds", c.ids},
                        {"id", 4}};
    const std::string text = envelope.dump();
    std::vector<uint8_t> frame(4 + text.size());
    for (size_t i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(text.size() >> (24 - 8 * i));
    std::copy(text.begin(), text.end(), frame.begin() + 4);
    protocol.OnReceived(connection, frame);
    const auto frames = ParseFrames(connection.sent);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].messageType, 3);
    auto decoded = codec::DecodeRelicCities(AsText(frames[0].body));
    ASSERT_TRUE(decoded.ok());
    std::vector<int32_t> references;
    for (const auto& city : decoded.value().cities) {
      ASSERT_TRUE(city.id.has_value());
      EXPECT_EQ(city.id->realmId, 1);
      references.push_back(city.id->referenceId);
    }
    EXPECT_EQ(references, c.references);
  }
}

TEST(GameProtocolDocumentTest, ScriptedBinaryRepliesPlainCompressedAndRaw) {
  GameProtocol protocol;
  protocol.Script("PlayerDocumentNetRequest", {ScriptedAction::ReplyDocument(GameProtocol::SamplePlayerDocument(), true)},
                  GameProtocol::Use::Once);
  protocol.Script("PlayerDocumentNetRequest", {ScriptedAction::ReplyBinary(2, {0x12, 0x05})}, GameProtocol::Use::Once);
  protocol.Script("PlayerDocumentNetRequest", {ScriptedAction::ReplyBinary(7, {1, 2, 3}, true)}, GameProtocol::Use::Once);
  RecordingConnection connection;
  protocol.OnReceived(connection, ClientFrame("PlayerDocumentNetRequest", 1));
  protocol.OnReceived(connection, ClientFrame("PlayerDocumentNetRequest", 2));
  protocol.OnReceived(connection, ClientFrame("PlayerDocumentNetRequest", 3));
  protocol.OnReceived(connection, ClientFrame("PlayerDocumentNetRequest", 4));  // back to the default
  const auto frames = ParseFrames(connection.sent);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].compression, 1);
  EXPECT_EQ(frames[0].sequenceId, 1);
  EXPECT_EQ(AsText(Decompress(frames[0].body)), codec::EncodePlayerDocument(GameProtocol::SamplePlayerDocument()));
  EXPECT_EQ(frames[1].compression, 0);
  EXPECT_EQ(frames[1].body, (std::vector<uint8_t>{0x12, 0x05}));
  EXPECT_EQ(frames[2].messageType, 7);
  EXPECT_EQ(frames[2].compression, 1);
  EXPECT_EQ(Decompress(frames[2].body), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(frames[3].sequenceId, 4);
  EXPECT_EQ(AsText(frames[3].body), codec::EncodePlayerDocument(GameProtocol::SamplePlayerDocumentSections(nullptr)));
  EXPECT_FALSE(connection.closed);
}

TEST(GameProtocolDocumentTest, IncompressibleBodiesStillCompress) {
  // liblzf can grow incompressible input; the compressor leaves room for that.
  std::vector<uint8_t> noise(50000);
  uint32_t x = 12345;
  for (auto& b : noise) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 24);
  }
  const auto compressed = GameProtocol::LzfCompress(noise);
  EXPECT_EQ(Decompress(compressed), noise);
  const auto frame = GameProtocol::MakeBinaryFrame(3, 5, noise, true);
  ASSERT_GE(frame.size(), 12u);
  EXPECT_EQ(frame[0], 1);
  EXPECT_EQ(frame[1], 1);
}

}  // namespace
}  // namespace vyk::localserver
