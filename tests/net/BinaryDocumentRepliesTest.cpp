// Binary replies: the type table, the decoder over the document codec, and binary frames
// through the frame codec. Bodies are written byte by byte from the wire rules (each one
// checked with `protoc --decode_raw`), not produced by the codec under test.
#include <gtest/gtest.h>
#include <liblzf/lzf.h>

#include <string>
#include <utility>
#include <vector>

#include "net/BinaryDocumentDecoder.h"
#include "net/ByteQueue.h"
#include "net/CustomSerializationIndex.h"
#include "net/QuillonProtobufSerializer.h"
#include "net/StreamedDataMessageProcessor.h"
#include "net/messages/BinaryDocumentReplies.h"
#include "net/messages/PlayerDocumentMessages.h"
#include "tests/net/NetTestSupport.h"

namespace vyk::nettest {
namespace {

using library::ByteQueue;
namespace doc = quillon::network::playerdocument::protobuf;
namespace map = quillon::network::servermessages::protobuf;

// Map view: UpdateType 3, one base {Basic {EntityId 5, CellX 10, CellY 20}, PlayerId 99,
// PlayerName "Ann", BaseLevel 4}, KingdomId 7.
const std::vector<uint8_t> kMapViewBody = {0x08, 0x03, 0x12, 0x11, 0x0a, 0x06, 0x08, 0x05, 0x10, 0x0a, 0x18, 0x14,
                                           0x10, 0x63, 0x1a, 0x03, 0x41, 0x6e, 0x6e, 0x20, 0x04, 0x38, 0x07};
// Player document: userId 42, profile {name "Bo", level 9}, tech {techList [{techId 3,
// levelWhenDone 2}]}, version 7 (field 50: tag bytes 0x90 0x03).
const std::vector<uint8_t> kPlayerDocumentBody = {0x08, 0x2a, 0x12, 0x06, 0x0a, 0x02, 0x42, 0x6f, 0x20, 0x09, 0x22,
                                                  0x06, 0x0a, 0x04, 0x08, 0x03, 0x10, 0x02, 0x90, 0x03, 0x07};
// Relic cities: one city {id {referenceId 11, realmId 2}, allianceId 0, protectedTimestamp
// 1000}.
const std::vector<uint8_t> kRelicCitiesBody = {0x0a, 0x0b, 0x0a, 0x04, 0x08, 0x0b, 0x10,
                                               0x02, 0x18, 0x00, 0x20, 0xe8, 0x07};

// Builds one frame: protocol, compression, a two-byte type, a four-byte sequence id and a
// four-byte body size, high byte first, then the body. That is a 12-byte header. For example, the
// 21-byte player document sent as type 2 with sequence id 41 starts 01 00 00 02 00 00 00 29 00 00
// 00 15. The size is that of pBody as passed, so for a compressed frame it is the compressed size.
std::vector<uint8_t> Frame(uint8_t pProtocol, uint8_t pCompression, uint16_t pType, int32_t pSeq,
                           const std::vector<uint8_t>& pBody) {
  const auto size = static_cast<uint32_t>(pBody.size());
  const auto seq = static_cast<uint32_t>(pSeq);
  std::vector<uint8_t> f = {pProtocol, pCompression, static_cast<uint8_t>(pType >> 8), static_cast<uint8_t>(pType)};
  for (int shift = 24; shift >= 0; shift -= 8) f.push_back(static_cast<uint8_t>(seq >> shift));
  for (int shift = 24; shift >= 0; shift -= 8) f.push_back(static_cast<uint8_t>(size >> shift));
  f.insert(f.end(), pBody.begin(), pBody.end());
  return f;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& pBody) {
  // Short bodies can grow, since LZF puts a control byte before each run of literal bytes. The 64
  // spare bytes leave room for that; lzf_compress returns 0 when the output does not fit, and the
  // result would then be empty.
  std::vector<uint8_t> out(pBody.size() + 64);
  const unsigned n = lzf_compress(pBody.data(), static_cast<unsigned>(pBody.size()), out.data(),
                                  static_cast<unsigned>(out.size()));
  out.resize(n);
  return out;
}

// Holds the values written into kMapViewBody. There 0x12 0x11 opens field 2 with 17 bytes, which
// hold the whole base, and 0x38 0x07 after them is field 7, the kingdom. A failed ASSERT leaves
// this helper only, and the calling test goes on.
void ExpectSampleMapView(const map::MapViewData& pView) {
  EXPECT_EQ(pView.UpdateType, 3);
  EXPECT_EQ(pView.KingdomId, 7);
  ASSERT_EQ(pView.BaseBuildings.size(), 1u);
  const auto& base = pView.BaseBuildings[0];
  ASSERT_TRUE(base.Basic);
  EXPECT_EQ(base.Basic->EntityId, 5);
  EXPECT_EQ(base.Basic->CellX, 10);
  EXPECT_EQ(base.Basic->CellY, 20);
  EXPECT_EQ(base.PlayerId, 99);
  EXPECT_EQ(base.PlayerName, "Ann");
  EXPECT_EQ(base.BaseLevel, 4);
  // A record missing from the body stays a null pointer, and a missing list stays empty.
  EXPECT_FALSE(base.Alliance);
  EXPECT_TRUE(pView.ResourceBuildings.empty());
  EXPECT_TRUE(pView.RelicCities.empty());
}

// The version proves that two-byte tags are read: 0x90 0x03 is 16 + 3 * 128 = 400, and 400 / 8
// gives field 50 with wire type 0. A decoder that took the tag as one byte would lose the 7 that
// follows.
void ExpectSamplePlayerDocument(const doc::PlayerBaseDocumentDTOProto& pDocument) {
  EXPECT_EQ(pDocument.userId, 42);
  EXPECT_EQ(pDocument.version, 7);
  ASSERT_TRUE(pDocument.profile);
  EXPECT_EQ(pDocument.profile->name, "Bo");
  EXPECT_EQ(pDocument.profile->level, 9);
  ASSERT_TRUE(pDocument.tech);
  ASSERT_EQ(pDocument.tech->techList.size(), 1u);
  EXPECT_EQ(pDocument.tech->techList[0].techId, 3);
  EXPECT_EQ(pDocument.tech->techList[0].levelWhenDone, 2);
  EXPECT_FALSE(pDocument.location);
  EXPECT_FALSE(pDocument.inventory);
}

void ExpectSampleRelicCities(const map::RelicCityServerDataProto& pCities) {
  ASSERT_EQ(pCities.cities.size(), 1u);
  const auto& city = pCities.cities[0];
  ASSERT_TRUE(city.id);
  EXPECT_EQ(city.id->referenceId, 11);
  EXPECT_EQ(city.id->realmId, 2);
  // A two-byte varint with the low seven bits first: 0xe8 0x07 is 104 + 7 * 128 = 1000.
  EXPECT_EQ(city.protectedTimestamp, 1000);
  EXPECT_FALSE(city.location);
  EXPECT_TRUE(city.raiders.empty());
}

TEST(CustomSerializationIndexTest, TheThreeBinaryRepliesByNumber) {
  struct Case {
    int32_t number;
    const ClassDescriptor<BaseMessage>* descriptor;
  };
  // Descriptors are compared by address, so each class must hand out the same object on every
  // call. The numbers without a class include both neighbours of the range 1 to 3 and 65535, the
  // largest value the two type bytes of a frame can hold.
  const Case cases[] = {{1, &MapForViewNetResponse::JsonDescriptor()},
                        {2, &PlayerDocumentNetResponse::JsonDescriptor()},
                        {3, &GetRelicCitiesNetResponse::JsonDescriptor()},
                        {0, nullptr},
                        {4, nullptr},
                        {-1, nullptr},
                        {65535, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const auto* entry = CustomSerializationIndex::GetTypeForMessageId(c.number);
    if (c.descriptor == nullptr) {
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->messageId, c.number);
    EXPECT_EQ(entry->descriptor, c.descriptor);
  }
  // The full names are part of the contract too: BinaryRepliesCannotArriveAsJson looks one of them
  // up in the message registry.
  EXPECT_EQ(MapForViewNetResponse::JsonDescriptor().typeName,
            "VYK.Quillon.Network.ServerMessages.MapForViewNetResponse");
  EXPECT_EQ(PlayerDocumentNetResponse::JsonDescriptor().typeName,
            "VYK.Quillon.Network.ServerMessages.PlayerDocumentNetResponse");
  EXPECT_EQ(GetRelicCitiesNetResponse::JsonDescriptor().typeName,
            "VYK.Quillon.Network.ServerMessages.GetRelicCitiesNetResponse");
}

// A reply of the tests' own that claims number 2 (taken) and number 40 (free).
template <int32_t N>
class TestBinaryNetResponse final : public BaseResponseMessage, public ICustomSerialization {
  VYK_NET_MESSAGE(TestBinaryNetResponse)
 public:
  // RegisterType takes no argument, so the number has to come from the class itself.
  static constexpr int32_t CUSTOM_SERIALIZATION_MESSAGE_ID = N;
  void Serialize(std::string&) const override { throw NeverSerializedError(); }
  // Keeps the length alone, which is enough to show that the body reached this object.
  void Deserialize(std::span<const uint8_t> pStream) override { size = pStream.size(); }
  size_t size = 0;
};
template <int32_t N>
const ClassDescriptor<BaseMessage>& TestBinaryNetResponse<N>::JsonDescriptor() {
  // A static inside the function is built once for each N, so its address stays the same and can
  // be compared. Adding N to the name keeps the instances apart.
  static const auto d = MakeClassDescriptor<TestBinaryNetResponse>(
      "VYK.Quillon.Network.ServerMessages.TestBinaryNetResponse" + std::to_string(N),
      &BaseResponseMessage::JsonDescriptor(), {});
  return d;
}

// The index is shared by the whole process and nothing here takes number 40 out again. The tests
// that need a number without a class use others, such as 0, 4 and 9, so the order in which tests
// run does not matter.
TEST(CustomSerializationIndexTest, FirstRegistrationWins) {
  CustomSerializationIndex::RegisterType<TestBinaryNetResponse<2>>();
  EXPECT_EQ(CustomSerializationIndex::GetTypeForMessageId(2)->descriptor, &PlayerDocumentNetResponse::JsonDescriptor());
  CustomSerializationIndex::RegisterType<TestBinaryNetResponse<40>>();
  CustomSerializationIndex::RegisterType<PlayerDocumentNetResponse>();  // a second listing is harmless
  const auto* entry = CustomSerializationIndex::GetTypeForMessageId(40);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->descriptor, &TestBinaryNetResponse<40>::JsonDescriptor());
  BinaryDocumentDecoder decoder;
  const std::vector<uint8_t> body = {1, 2, 3};
  // The decoder finds the class through the index, so a newly registered reply needs no change in
  // the decoder.
  auto reply = std::dynamic_pointer_cast<TestBinaryNetResponse<40>>(decoder.Decode(40, body));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->size, 3u);
}

TEST(BinaryDocumentDecoderTest, DecodesEachDocumentIntoItsReply) {
  BinaryDocumentDecoder decoder;
  // The cast gives null for a reply of another class as well as for no reply, so the next check
  // covers both.
  auto view = std::dynamic_pointer_cast<MapForViewNetResponse>(decoder.Decode(1, kMapViewBody));
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->ViewData);
  ExpectSampleMapView(*view->ViewData);

  auto player = std::dynamic_pointer_cast<PlayerDocumentNetResponse>(decoder.Decode(2, kPlayerDocumentBody));
  ASSERT_TRUE(player);
  ASSERT_TRUE(player->doc);
  ExpectSamplePlayerDocument(*player->doc);
  // The body carries version 7, and that value goes to doc->version. The reply has a member of the
  // same name, which stays at 0.
  EXPECT_EQ(player->version, 0) << "version of the reply is never taken from the body";

  auto relic = std::dynamic_pointer_cast<GetRelicCitiesNetResponse>(decoder.Decode(3, kRelicCitiesBody));
  ASSERT_TRUE(relic);
  ASSERT_TRUE(relic->RelicCityServerData);
  ExpectSampleRelicCities(*relic->RelicCityServerData);

  // Ids are the frame codec's business: a fresh reply has none and no request.
  EXPECT_EQ(view->Id, -1);
  EXPECT_FALSE(view->Request);
}

// In protobuf a message of zero bytes is valid and has no fields set. The document must therefore
// exist with its default values, unlike after a failed decode, where the pointer is null.
TEST(BinaryDocumentDecoderTest, EmptyBodyGivesRootsWithConstructorValues) {
  BinaryDocumentDecoder decoder;
  const std::vector<uint8_t> empty;
  auto view = std::dynamic_pointer_cast<MapForViewNetResponse>(decoder.Decode(1, empty));
  ASSERT_TRUE(view && view->ViewData);
  EXPECT_EQ(*view->ViewData, map::MapViewData{});
  auto player = std::dynamic_pointer_cast<PlayerDocumentNetResponse>(decoder.Decode(2, empty));
  ASSERT_TRUE(player && player->doc);
  EXPECT_EQ(*player->doc, doc::PlayerBaseDocumentDTOProto{});
  auto relic = std::dynamic_pointer_cast<GetRelicCitiesNetResponse>(decoder.Decode(3, empty));
  ASSERT_TRUE(relic && relic->RelicCityServerData);
  EXPECT_TRUE(relic->RelicCityServerData->cities.empty());
}

// The reply without its document (null, never an empty one) whose decode failure names the
// reason; the codec's own failure also still throws for callers that read a body directly.
bool HasDocument(uint16_t pType, const std::shared_ptr<BaseResponseMessage>& pReply) {
  // Expects a type from 1 to 3 and a reply of the matching class, because the result of the cast
  // is dereferenced at once. Type 3 is handled by the default branch.
  switch (pType) {
    case 1: return std::dynamic_pointer_cast<MapForViewNetResponse>(pReply)->ViewData != nullptr;
    case 2: return std::dynamic_pointer_cast<PlayerDocumentNetResponse>(pReply)->doc != nullptr;
    default: return std::dynamic_pointer_cast<GetRelicCitiesNetResponse>(pReply)->RelicCityServerData != nullptr;
  }
}

TEST(BinaryDocumentDecoderTest, InvalidBodiesGiveTheReplyWithoutItsDocumentAndTheReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> body;
  };
  // Each body is broken at the wire level, so it must fail whatever the document's fields are. In
  // the first, 0x80 announces another byte that never comes; in the third, field 2 claims 5 bytes
  // and one is left. A 64-bit varint takes at most ten bytes, so the last one is too long by one.
  const Case common[] = {
      {"truncated varint", {0x08, 0x80}},
      {"tag without value", {0x08}},
      {"length past the end", {0x12, 0x05, 0x08}},
      {"field number 0", {0x00, 0x01}},
      {"eleven-byte varint", {0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}},
  };
  // A known record field sent as a varint: field 2 of the map view and of the player
  // document, field 1 of the relic-city document.
  const std::vector<uint8_t> wrongKind[] = {{0x10, 0x01}, {0x10, 0x01}, {0x08, 0x01}};
  BinaryDocumentDecoder decoder;
  for (uint16_t type = 1; type <= 3; ++type) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> bodies;
    for (const Case& c : common) bodies.emplace_back(c.what, c.body);
    bodies.emplace_back("record as varint", wrongKind[type - 1]);
    for (const auto& [what, body] : bodies) {
      SCOPED_TRACE(what + ", type " + std::to_string(type));
      const auto reply = decoder.Decode(type, body);
      // A known type gives a reply even when its body is bad, so the caller still has an object
      // that can carry the request's id.
      ASSERT_TRUE(reply);
      // DecodeFailure is reached through the serialization interface, which is a separate base of
      // the reply, hence the dynamic cast.
      const auto* document = dynamic_cast<const ICustomSerialization*>(reply.get());
      ASSERT_TRUE(document && document->DecodeFailure());
      EXPECT_NE(document->DecodeFailure()->find("body cannot be decoded"), std::string::npos) << *document->DecodeFailure();
      EXPECT_FALSE(HasDocument(type, reply));
    }
  }
  // Uses the "length past the end" body. Called directly, the serializer throws, while the decoder
  // above turns the same failure into a reason stored on the reply.
  EXPECT_THROW(QuillonProtobufSerializer::Default().Deserialize<map::MapViewData>(common[2].body),
               BinaryDocumentDecodeError);
  // A body that decodes leaves no failure.
  const auto decoded = decoder.Decode(1, kMapViewBody);
  const auto* good = dynamic_cast<const ICustomSerialization*>(decoded.get());
  ASSERT_TRUE(good);
  EXPECT_FALSE(good->DecodeFailure());
}

// The body is a valid map view, so the null comes from the number alone. Null means that no class
// exists, which differs from a reply whose document failed to decode; the frame tests count only
// the former as malformed.
TEST(BinaryDocumentDecoderTest, UnknownTypesGiveNull) {
  BinaryDocumentDecoder decoder;
  for (uint16_t type : {uint16_t{0}, uint16_t{4}, uint16_t{0xffff}}) {
    EXPECT_EQ(decoder.Decode(type, kMapViewBody), nullptr) << type;
  }
}

TEST(BinaryDocumentRepliesTest, RepliesAreNeverWritten) {
  MapForViewNetResponse view;
  PlayerDocumentNetResponse player;
  GetRelicCitiesNetResponse relic;
  // Calling through the interface checks the override of each class.
  const ICustomSerialization* replies[] = {&view, &player, &relic};
  for (const ICustomSerialization* reply : replies) {
    std::string out;
    try {
      reply->Serialize(out);
      // ADD_FAILURE records the failure without throwing, so the handler below does not swallow
      // it.
      ADD_FAILURE() << "Serialize must throw";
    } catch (const NeverSerializedError& e) {
      EXPECT_STREQ(e.what(), "Never expected to serialize this message!");
    }
    // The throw has to come before anything is written, so a caller's buffer is left as it was.
    EXPECT_TRUE(out.empty());
  }
}

TEST(QuillonProtobufSerializerTest, DecodesNewRootsAndWritesThemBack) {
  const auto& serializer = QuillonProtobufSerializer::Default();
  // Default hands out one shared serializer, so what it returns must not be tied to an earlier
  // call; the two decodes below check that.
  EXPECT_EQ(&serializer, &QuillonProtobufSerializer::Default());
  auto view = serializer.Deserialize<map::MapViewData>(kMapViewBody);
  auto again = serializer.Deserialize<map::MapViewData>(kMapViewBody);
  ASSERT_TRUE(view && again);
  EXPECT_NE(view.get(), again.get()) << "every decode makes a new record";
  // These bodies hold every required member in field-number order and no optional one, so
  // writing them back gives the same bytes.
  const std::string written = serializer.Serialize(*view);
  EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), kMapViewBody);
  // A zero is not dropped on writing: allianceId 0 stands in the body as 0x18 0x00 and has to come
  // back as those two bytes.
  const std::string cities = serializer.Serialize(*serializer.Deserialize<map::RelicCityServerDataProto>(kRelicCitiesBody));
  EXPECT_EQ(std::vector<uint8_t>(cities.begin(), cities.end()), kRelicCitiesBody);
  try {
    // Field 2 announces 5 bytes and the body ends there. The message must name the document, so
    // that a log shows which root failed.
    serializer.Deserialize<doc::PlayerBaseDocumentDTOProto>(std::vector<uint8_t>{0x12, 0x05});
    ADD_FAILURE() << "must throw";
  } catch (const BinaryDocumentDecodeError& e) {
    EXPECT_NE(std::string(e.what()).find("Player document body cannot be decoded"), std::string::npos) << e.what();
  }
}

// Binary frames through the frame codec with the connection's decoder.
class BinaryFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    codec.SetBinaryDocumentDecoder(std::make_shared<BinaryDocumentDecoder>());
    // Counts the codec's reports. Next gives null without saying why, so the tests read this
    // counter to tell a rejected frame from an empty queue.
    codec.SubscribeOnMalformedMessageDetected(StreamedDataMessageProcessor::MalformedDelegate([this] { ++malformed; }));
  }
  void Push(const std::vector<uint8_t>& pBytes) { queue.Enqueue(pBytes.data(), 0, pBytes.size()); }
  // Takes at most one message from the queue and drops its container; null covers both no
  // container and a container without data.
  std::shared_ptr<BaseMessage> Next() {
    auto container = codec.DeserializeMessage(queue);
    return container ? container->Data : nullptr;
  }

  StreamedDataMessageProcessor codec;
  ByteQueue queue{1024};
  int malformed = 0;
};

TEST_F(BinaryFrameTest, EachTypeBecomesItsReplyWithTheSequenceIdAsId) {
  // All three frames are queued before the first read, so each read must stop exactly at the end
  // of its own frame, as given by the size in the header.
  Push(Frame(1, 0, 1, 7, kMapViewBody));
  Push(Frame(1, 0, 2, 41, kPlayerDocumentBody));
  Push(Frame(1, 0, 3, 0, kRelicCitiesBody));
  auto view = std::dynamic_pointer_cast<MapForViewNetResponse>(Next());
  ASSERT_TRUE(view && view->ViewData);
  EXPECT_EQ(view->Id, 7);
  ExpectSampleMapView(*view->ViewData);
  auto player = std::dynamic_pointer_cast<PlayerDocumentNetResponse>(Next());
  ASSERT_TRUE(player && player->doc);
  EXPECT_EQ(player->Id, 41);
  ExpectSamplePlayerDocument(*player->doc);
  auto relic = std::dynamic_pointer_cast<GetRelicCitiesNetResponse>(Next());
  ASSERT_TRUE(relic && relic->RelicCityServerData);
  // Zero is a real id here. A reply fresh from the decoder has -1, so 0 shows that the codec has
  // set it.
  EXPECT_EQ(relic->Id, 0);
  ExpectSampleRelicCities(*relic->RelicCityServerData);
  EXPECT_EQ(malformed, 0);
  EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(BinaryFrameTest, CompressedBodiesAreDecompressedFirst) {
  std::vector<uint8_t> big = kPlayerDocumentBody;
  // Repeated profile fields (the later one wins) make a body LZF can shrink.
  for (int i = 0; i < 200; ++i) big.insert(big.end(), {0x12, 0x06, 0x0a, 0x02, 0x42, 0x6f, 0x20, 0x09});
  const auto compressed = Compress(big);
  // Makes sure the frame really carries a shrunken body; otherwise the test would say little about
  // decompression.
  ASSERT_LT(compressed.size(), big.size());
  Push(Frame(1, 1, 2, 9, compressed));
  Push(Frame(1, 7, 1, 10, Compress(kMapViewBody)));  // any non-zero compression byte is LZF
  auto player = std::dynamic_pointer_cast<PlayerDocumentNetResponse>(Next());
  ASSERT_TRUE(player && player->doc);
  EXPECT_EQ(player->Id, 9);
  ExpectSamplePlayerDocument(*player->doc);
  auto view = std::dynamic_pointer_cast<MapForViewNetResponse>(Next());
  ASSERT_TRUE(view && view->ViewData);
  ExpectSampleMapView(*view->ViewData);
  EXPECT_EQ(malformed, 0);
}

// The header of each bad frame gives the right size, so the codec can step over the contents and
// stay aligned with the next frame. The fourth frame proves it by decoding normally after three
// bad ones. A bad document leaves the count at 0, while the unknown type and the bad compression
// raise it to 1 and then 2.
TEST_F(BinaryFrameTest, CorruptFrameIsOneMalformedFrameAndACorruptDocumentIsASoundOne) {
  Push(Frame(1, 0, 2, 5, {0x12, 0x05, 0x08}));  // a document whose length runs past the body
  Push(Frame(1, 0, 9, 6, kMapViewBody));        // no reply class for type 9
  // In LZF 0xff opens a back reference, and at the start of a body there is no earlier output to
  // refer to.
  Push(Frame(1, 1, 1, 7, {0xff, 0xff}));        // not LZF
  Push(Frame(1, 0, 3, 8, kRelicCitiesBody));
  auto undecoded = std::dynamic_pointer_cast<PlayerDocumentNetResponse>(Next());
  ASSERT_TRUE(undecoded);
  // The id is set even though the document failed, so the reply can still be matched to its
  // request.
  EXPECT_EQ(undecoded->Id, 5);
  EXPECT_FALSE(undecoded->doc);
  EXPECT_TRUE(undecoded->DecodeFailure());
  EXPECT_EQ(malformed, 0);
  EXPECT_EQ(Next(), nullptr);
  EXPECT_EQ(malformed, 1);
  EXPECT_EQ(Next(), nullptr);
  EXPECT_EQ(malformed, 2);
  auto relic = std::dynamic_pointer_cast<GetRelicCitiesNetResponse>(Next());
  ASSERT_TRUE(relic);
  EXPECT_EQ(relic->Id, 8);
  EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(BinaryFrameTest, BinaryRepliesCannotArriveAsJson) {
  RegisterPlayerDocumentMessages(MessageTypeRegistry::Default());
  servermessages::RegisterBinaryDocumentReplies(MessageTypeRegistry::Default());
  // Listed in the registry (the message log names them) but never read from JSON.
  EXPECT_NE(MessageTypeRegistry::Default().Find("VYK.Quillon.Network.ServerMessages.MapForViewNetResponse"), nullptr);
  for (const char* name : {"MapForViewNetResponse", "PlayerDocumentNetResponse", "GetRelicCitiesNetResponse"}) {
    SCOPED_TRACE(name);
    const std::string text = R"({"data":{"$type":")" + Tag(name) + R"(","id":3}})";
    // Protocol 0 marks a JSON frame. Its type and sequence id are left at 0 here, and the id
    // stands in the text instead.
    Push(Frame(0, 0, 0, 0, std::vector<uint8_t>(text.begin(), text.end())));
    EXPECT_EQ(Next(), nullptr);
  }
  // One report for each of the three names: the refusal is counted like any other malformed frame.
  EXPECT_EQ(malformed, 3);
}

// These classes refuse Serialize, so the log text has to be made another way, from their
// descriptors' JSON form. The whole string is compared, so the order counts as well: the type,
// then the reply's own version, then the id. The map view has no version and shows its id alone.
TEST_F(BinaryFrameTest, ReplyIsWrittenForTheMessageLogWithItsVersionAndId) {
  PlayerDocumentNetResponse reply;
  reply.Id = 41;
  reply.version = 3;
  EXPECT_EQ(codec.RenderForLog(reply), R"({"$type":")" + Tag("PlayerDocumentNetResponse") + R"(","version":3,"id":41})");
  MapForViewNetResponse view;
  view.Id = 2;
  EXPECT_EQ(codec.RenderForLog(view), R"({"$type":")" + Tag("MapForViewNetResponse") + R"(","id":2})");
}

}  // namespace
}  // namespace vyk::nettest
