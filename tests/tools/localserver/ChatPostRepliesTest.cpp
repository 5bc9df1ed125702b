// The sample world's answers to chat posts over a real loopback connection: each post is answered
// with its own reply class under the post's id, carrying the new item, and the item is then pushed
// to the feed (an alliance post is followed by another member's answer); a post without a line, or
// a private post without a recipient, is answered with an error under its id and pushes nothing.
// A battle report shared is answered and pushed the same way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LocalServer.h"
#include "tools/localserver/SampleWorld.h"
#include "tools/localserver/SocialScript.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;
using asio::ip::tcp;

std::string Tag(const std::string& pClass) { return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages"; }

// A client's frame: the 4-byte big-endian length and the JSON envelope.
std::vector<uint8_t> ClientFrame(const Json& pMessage) {
  const std::string body = Json{{"data", pMessage}}.dump();
  std::vector<uint8_t> frame;
  const auto length = static_cast<uint32_t>(body.size());
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<uint8_t>(length >> shift));
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

class ChatPostReplies : public ::testing::Test {
 protected:
  void SetUp() override {
    world = InstallSampleWorld(protocol);
    server.Start();
    socket.connect({asio::ip::make_address("127.0.0.1"), server.TcpPort()});
  }
  void TearDown() override {
    asio::error_code ignored;
    socket.close(ignored);
    server.Stop();
  }

  // Sends the request and reads pFrames whole server frames (their JSON "data"); fewer when they
  // have not all come within the guard (10 s, a guard against a server that never answers, not a
  // pause: the reads end as soon as the frames are in).
  std::vector<Json> Exchange(const Json& pRequest, size_t pFrames) {
    asio::write(socket, asio::buffer(ClientFrame(pRequest)));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<Json> frames;
    while (frames.size() < pFrames) {
      while (buffer.size() < 12 || buffer.size() < 12 + BodyLength()) {
        if (!ReadSome(deadline)) return frames;
      }
      const size_t length = BodyLength();
      EXPECT_EQ(buffer[0], 0) << "a JSON frame";
      EXPECT_EQ(buffer[1], 0) << "uncompressed";
      frames.push_back(Json::parse(buffer.begin() + 12, buffer.begin() + 12 + static_cast<std::ptrdiff_t>(length))["data"]);
      buffer.erase(buffer.begin(), buffer.begin() + 12 + static_cast<std::ptrdiff_t>(length));
    }
    return frames;
  }
  // Appends what the socket has next to the buffer; false at the deadline or when the connection ends.
  bool ReadSome(std::chrono::steady_clock::time_point pDeadline) {
    uint8_t chunk[4096];
    bool done = false;
    asio::error_code error;
    size_t read = 0;
    socket.async_read_some(asio::buffer(chunk), [&](const asio::error_code& pError, size_t pRead) {
      done = true;
      error = pError;
      read = pRead;
    });
    io.restart();
    io.run_until(pDeadline);
    if (!done) {
      socket.cancel();
      io.restart();
      io.run();
      return false;
    }
    if (error || read == 0) return false;
    buffer.insert(buffer.end(), chunk, chunk + read);
    return true;
  }
  size_t BodyLength() const {
    if (buffer.size() < 12) return 0;
    return (size_t{buffer[8]} << 24) | (size_t{buffer[9]} << 16) | (size_t{buffer[10]} << 8) | size_t{buffer[11]};
  }

  GameProtocol protocol;
  std::shared_ptr<SampleWorldScripts> world;
  LocalServer server{{.onTcpReceived = [this](TcpConnection& pConnection,
                                              std::span<const uint8_t> pBytes) { protocol.OnReceived(pConnection, pBytes); },
                      .log = [](std::string_view) {}}};
  asio::io_context io;
  tcp::socket socket{io};
  std::vector<uint8_t> buffer;
};

TEST_F(ChatPostReplies, EachPostIsAnsweredUnderItsIdWithItsItemThenPushed) {
  const struct {
    const char* request;
    Json fields;
    const char* reply;
    const char* channel;
    size_t frames;  // the reply, the push, and the alliance member's answer to the first alliance post
  } posts[] = {
      {"AllianceFeedPostNetRequest", {{"message", "Hello alliance"}}, "AllianceFeedPostNetResponse", "/feed/alliance/4242/chat", 3},
      {"RealmFeedPostNetRequest", {{"message", "Hello realm"}}, "RealmFeedPostNetResponse", "/feed/realm/1", 2},
      {"PlayerFeedPostNetRequest", {{"message", "Hello ally"}, {"recipient", SAMPLE_ALLY_ID}}, "PlayerFeedPostNetResponse",
       "/feed/player/", 2},
  };
  int32_t id = 40;
  for (const auto& post : posts) {
    Json request = post.fields;
    request["$type"] = Tag(post.request);
    request["id"] = ++id;
    const std::vector<Json> frames = Exchange(request, post.frames);
    ASSERT_EQ(frames.size(), post.frames) << post.request;
    const Json& reply = frames[0];
    EXPECT_EQ(reply.value("$type", ""), Tag(post.reply)) << reply.dump();
    EXPECT_EQ(reply.value("id", -1), id) << "the reply answers the post's id";
    ASSERT_TRUE(reply.contains("item") && reply["item"].is_object()) << reply.dump();
    EXPECT_EQ(reply["item"]["body"].value("message", ""), post.fields["message"].get<std::string>());
    EXPECT_EQ(reply["item"].value("sender", int64_t{0}), SAMPLE_PLAYER_ID);
    EXPECT_EQ(reply["item"].value("channel", "").rfind(post.channel, 0), 0u) << reply["item"].dump();
    const Json& pushed = frames[1];
    EXPECT_EQ(pushed.value("$type", ""), Tag("FeedItemNetResponse"));
    EXPECT_EQ(pushed["item"], reply["item"]) << "the feed gets the item the reply carries";
  }
  EXPECT_EQ(protocol.Received("AllianceFeedPostNetRequest").size(), 1u);
}

TEST_F(ChatPostReplies, APostWithoutALineOrARecipientIsRefusedUnderItsIdAndPushesNothing) {
  const struct {
    const char* request;
    Json fields;
    const char* why;
  } refused[] = {
      {"AllianceFeedPostNetRequest", {{"message", ""}}, "EMPTY_MESSAGE"},
      {"RealmFeedPostNetRequest", Json::object(), "EMPTY_MESSAGE"},
      {"AllianceFeedPostNetRequest", {{"message", 12}}, "EMPTY_MESSAGE"},
      {"PlayerFeedPostNetRequest", {{"message", "Hello"}}, "NO_RECIPIENT"},
      {"PlayerFeedPostNetRequest", {{"message", "Hello"}, {"recipient", 0}}, "NO_RECIPIENT"},
  };
  int32_t id = 70;
  for (const auto& post : refused) {
    Json request = post.fields;
    request["$type"] = Tag(post.request);
    request["id"] = ++id;
    const std::vector<Json> frames = Exchange(request, 1);
    ASSERT_EQ(frames.size(), 1u) << post.request << " " << post.fields.dump();
    EXPECT_EQ(frames[0].value("$type", ""), Tag("ErrorNetResponse")) << frames[0].dump();
    EXPECT_EQ(frames[0].value("id", -1), id);
    EXPECT_EQ(frames[0].value("errorCode", 0), SocialScript::POST_REFUSED_CODE);
    EXPECT_EQ(frames[0].value("errorMsg", ""), post.why);
    EXPECT_EQ(frames[0].value("clazz", ""), post.request);
  }
  // Nothing was pushed after the refusals: the next post's reply is the next frame.
  Json request = {{"$type", Tag("RealmFeedPostNetRequest")}, {"id", 99}, {"message", "now a line"}};
  const std::vector<Json> frames = Exchange(request, 2);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].value("$type", ""), Tag("RealmFeedPostNetResponse"));
  EXPECT_EQ(frames[0].value("id", -1), 99);
}

TEST_F(ChatPostReplies, EachShareOfABattleReportIsAnsweredWithTheReportsCopyThenPushedToItsFeed) {
  const struct {
    const char* request;
    Json fields;
    const char* reply;
    const char* channel;
    int32_t category;
  } shares[] = {
      {"ShareBattleReportToAllianceNetRequest", {{"reportId", "sample-raid"}, {"comment", "well fought"}},
       "ShareBattleReportToAllianceNetResponse", "/feed/alliance/4242/chat", 343},
      {"ShareBattleReportToRealmNetRequest", {{"reportId", "sample-raid"}, {"comment", ""}},
       "ShareBattleReportToRealmNetResponse", "/feed/realm/1", 209},
      {"ShareBattleReportToPlayerNetRequest", {{"reportId", "sample-defense"}, {"target", SAMPLE_ALLY_ID}, {"comment", "look"}},
       "ShareBattleReportToPlayerNetResponse", "/feed/player/", 462},
  };
  int32_t id = 120;
  for (const auto& share : shares) {
    Json request = share.fields;
    request["$type"] = Tag(share.request);
    request["id"] = ++id;
    const std::vector<Json> frames = Exchange(request, 2);
    ASSERT_EQ(frames.size(), 2u) << share.request;
    const Json& reply = frames[0];
    EXPECT_EQ(reply.value("$type", ""), Tag(share.reply)) << reply.dump();
    EXPECT_EQ(reply.value("id", -1), id) << "the reply answers the share's id";
    ASSERT_TRUE(reply.contains("item") && reply["item"].is_object()) << reply.dump();
    const Json& item = reply["item"];
    EXPECT_EQ(item.value("category", 0), share.category) << item.dump();
    EXPECT_EQ(item.value("channel", "").rfind(share.channel, 0), 0u) << item.dump();
    EXPECT_EQ(item.value("sender", int64_t{0}), SAMPLE_PLAYER_ID);
    const Json& body = item["body"];
    EXPECT_EQ(body.value("battleId", ""), share.fields["reportId"].get<std::string>());
    EXPECT_EQ(body.value("comment", "?"), share.fields["comment"].get<std::string>());
    EXPECT_EQ(body["player"].value("id", int64_t{0}), SAMPLE_PLAYER_ID) << "the sharing player";
    ASSERT_TRUE(body.contains("attacker") && body.contains("defender")) << body.dump();
    EXPECT_EQ(body.value("victor", int64_t{0}), SAMPLE_PLAYER_ID) << "the report's outcome is copied";
    const Json& pushed = frames[1];
    EXPECT_EQ(pushed.value("$type", ""), Tag("FeedItemNetResponse"));
    EXPECT_EQ(pushed["item"], item) << "the feed gets the item the reply carries";
  }
  // A report no feed holds, and a private share without a player, are refused and push nothing.
  const struct {
    const char* request;
    Json fields;
    const char* why;
  } refused[] = {
      {"ShareBattleReportToAllianceNetRequest", {{"reportId", "no-such-battle"}}, "UNKNOWN_REPORT"},
      {"ShareBattleReportToRealmNetRequest", Json::object(), "UNKNOWN_REPORT"},
      {"ShareBattleReportToPlayerNetRequest", {{"reportId", "sample-raid"}}, "NO_RECIPIENT"},
  };
  for (const auto& share : refused) {
    Json request = share.fields;
    request["$type"] = Tag(share.request);
    request["id"] = ++id;
    const std::vector<Json> frames = Exchange(request, 1);
    ASSERT_EQ(frames.size(), 1u) << share.request;
    EXPECT_EQ(frames[0].value("$type", ""), Tag("ErrorNetResponse")) << frames[0].dump();
    EXPECT_EQ(frames[0].value("id", -1), id);
    EXPECT_EQ(frames[0].value("errorMsg", ""), share.why);
    EXPECT_EQ(frames[0].value("clazz", ""), share.request);
  }
  Json request = {{"$type", Tag("RealmFeedPostNetRequest")}, {"id", 199}, {"message", "after the refusals"}};
  const std::vector<Json> frames = Exchange(request, 1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].value("id", -1), 199) << "nothing was pushed after the refusals";
}

}  // namespace
}  // namespace vyk::localserver
