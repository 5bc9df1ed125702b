// The wire codec: naming, order, type tag, defaults, value kinds and failure handling.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "log/Debug.h"
#include "net/JsonMessageProcessor.h"
#include "net/MessageLogging.h"
#include "net/messages/CoreMessages.h"
#include "tests/net/NetTestSupport.h"

namespace vyk::nettest {
namespace {

// A record has no base descriptor (the nullptr) and is not a message: nested in one it is written
// as a bare object of its members, with neither a "$type" nor an id.
struct TestRecord {
  using JsonRoot = TestRecord;
  // The non-zero initial value lets the written form show that a fresh record's own state goes
  // out, as "level":7, and not a zero.
  int32_t Level = 7;
  std::string Name;
  static const ClassDescriptor<TestRecord>& JsonDescriptor() {
    static const auto d = MakeClassDescriptor<TestRecord>(
        "VYK.Quillon.Network.ServerMessages.TestRecord", nullptr,
        {JsonMember("Level", &TestRecord::Level), JsonMember("Name", &TestRecord::Name)});
    return d;
  }
};

// The gap between the values shows that an enum travels as its underlying number: B goes out as 5,
// not as its position 1 or its name.
enum class TestKind : int32_t { A = 0, B = 5 };

// One message with a member for each kind of value the codec handles, so a single write or read
// exercises them together. The initial values here are what a fresh object writes; what an absent
// member reads as is up to the descriptor below.
class TestKitchenSinkNetResponse final : public BaseResponseMessage {
  VYK_NET_MESSAGE(TestKitchenSinkNetResponse)
 public:
  int32_t Building = 0;
  int64_t Big = 0;
  float Ratio = 0;
  double Precise = 0;
  bool Flag = false;
  TestKind Kind = TestKind::A;
  RelativeTime Duration;
  std::vector<int32_t> Values;
  // The optional keeps "no list" apart from "empty list": without a value it is written as null
  // and stays without one when absent, where the plain list above becomes empty.
  std::optional<std::vector<std::string>> MaybeNames;
  std::shared_ptr<TestRecord> Record;
  std::map<std::string, int32_t> Counts;
  // The initial 0 differs from the 42 given in the descriptor on purpose for the tests: a fresh
  // object writes 0, while reading a text without this member gives 42. Making the two equal would
  // hide which of them was applied.
  int32_t Declared = 0;
  std::string AccessKey;
};
VYK_TYPE_NAME(TestKitchenSinkNetResponse, "VYK.Quillon.Network.ServerMessages.TestKitchenSinkNetResponse")

const ClassDescriptor<BaseMessage>& TestKitchenSinkNetResponse::JsonDescriptor() {
  using T = TestKitchenSinkNetResponse;
  // The order of this list is the wire order, followed by the members of the base descriptor,
  // which is why "id" comes last. The names go out with a lower-case first letter, also when
  // wireName replaces the member's name: Building is sent as "buildingId". The function-local
  // static builds the descriptor once, so its address can stand for the class.
  static const auto d = MakeClassDescriptor<T>(
      TypeNameOf<T>(), &BaseResponseMessage::JsonDescriptor(),
      {JsonMember("Building", &T::Building, MemberOptions<int32_t>{.wireName = "BuildingId"}),
       JsonMember("Big", &T::Big), JsonMember("Ratio", &T::Ratio), JsonMember("Precise", &T::Precise),
       JsonMember("Flag", &T::Flag), JsonMember("Kind", &T::Kind), JsonMember("Duration", &T::Duration),
       JsonMember("Values", &T::Values), JsonMember("MaybeNames", &T::MaybeNames), JsonMember("Record", &T::Record),
       JsonMember("Counts", &T::Counts), JsonMember("Declared", &T::Declared, MemberOptions<int32_t>{.defaultValue = 42}),
       JsonMember("AccessKey", &T::AccessKey, MemberOptions<std::string>{.flags = MemberFlags::Secret})});
  return d;
}

class JsonCodecTest : public ::testing::Test {
 protected:
  // Reading finds a class by its tag in the registry, so the test classes must be registered
  // before the first read. The registry is shared by the process and this runs once for the suite;
  // tests declared with plain TEST do not go through it.
  static void SetUpTestSuite() {
    MessageTypeRegistry::Default().Register<TestKitchenSinkNetResponse>();
    RegisterTestMessages();
  }

  std::string Write(std::shared_ptr<BaseMessage> pMessage) {
    return processor.SerializeJsonMessage(MessageContainer(std::move(pMessage))).value();
  }
  // Null comes back both for a refused text and for an accepted envelope that holds no message. A
  // test that has to tell these apart calls the processor itself.
  std::shared_ptr<BaseMessage> Read(const std::string& pText) {
    auto container = processor.DeserializeJsonMessage(reinterpret_cast<const uint8_t*>(pText.data()), pText.size());
    return container ? container->Data : nullptr;
  }
  // Takes only the inner object and puts the envelope around it. The cast gives null for a message
  // of another class too, so one ASSERT_TRUE on the result checks both that the text was read and
  // that the tag chose the right class.
  template <class T>
  std::shared_ptr<T> ReadAs(const std::string& pData) {
    return std::dynamic_pointer_cast<T>(Read(R"({"data":)" + pData + "}"));
  }

  JsonMessageProcessor processor;
};

TEST_F(JsonCodecTest, ErrorReplyIsWrittenTagFirstOwnMembersThenId) {
  auto error = std::make_shared<ErrorNetResponse>(17000, "x", "y");
  error->Id = 3;
  error->Request = std::make_shared<PingNetRequest>();  // never written
  EXPECT_EQ(Write(error),
            R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages",)"
            R"("errorCode":17000,"errorMsg":"x","clazz":"y","id":3}})");
}

TEST_F(JsonCodecTest, NewRequestHasIdMinusOneAndRetryCarriesItsOwnId) {
  // The id of a message nobody has numbered is -1, and it is written like any other value instead
  // of being left out.
  EXPECT_EQ(Write(std::make_shared<PingNetRequest>()),
            R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.PingNetRequest, VYK.Quillon.ServerMessages","id":-1}})");
  auto retry = std::make_shared<RetryNetRequest>(7);
  // Two different numbers, so that mixing up the id being asked about (7) and the request's own id
  // (9) would show in the text.
  retry->Id = 9;
  EXPECT_EQ(Write(retry), R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.RetryNetRequest, VYK.Quillon.ServerMessages",)"
                          R"("responseId":7,"id":9}})");
}

TEST_F(JsonCodecTest, ValueKindsAreWrittenInTheirWireForm) {
  auto m = std::make_shared<TestKitchenSinkNetResponse>();
  m->Building = 12;
  // This is 2^53 + 1, the first whole number a double cannot hold: a detour through double would
  // write ...992.
  m->Big = 9007199254740993;
  // A float must be written with the digits a float needs. Widened to double first, 0.1f would
  // come out as 0.10000000149011612.
  m->Ratio = 0.1f;
  m->Precise = 2.0;
  m->Flag = true;
  m->Kind = TestKind::B;
  m->Duration = RelativeTime(int64_t{1500});
  m->Values = {1, -2};
  m->Record = std::make_shared<TestRecord>();
  // Covers a quote, a backslash, a newline and a control character, which must be escaped, and a
  // two-byte UTF-8 character, which goes out as its raw bytes.
  m->Record->Name = "a\"b\\\n\x01\xC3\xA9";
  // Map keys are data, not member names, so the capital letter has to survive.
  m->Counts = {{"Upper", 1}};
  m->AccessKey = "k";
  const std::string expected =
      R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.TestKitchenSinkNetResponse, VYK.Quillon.ServerMessages",)"
      R"("buildingId":12,"big":9007199254740993,"ratio":0.1,"precise":2.0,"flag":true,"kind":5,"duration":1500,)"
      R"("values":[1,-2],"maybeNames":null,"record":{"level":7,"name":"a\"b\\\n\u0001)"
      "\xC3\xA9"
      R"("},"counts":{"Upper":1},"declared":0,"accessKey":"k","id":-1}})";
  EXPECT_EQ(Write(m), expected);
}

TEST_F(JsonCodecTest, MessageLogRedactsSecretMembers) {
  auto m = std::make_shared<TestKitchenSinkNetResponse>();
  m->AccessKey = "session-key-123";
  const std::string text = processor.RenderForLog(*m);
  // Both halves matter: the value is gone from the log text, yet the member is still listed with a
  // mask. The same member is written in full on the wire, so the Secret flag acts on the log only.
  EXPECT_EQ(text.find("session-key-123"), std::string::npos);
  EXPECT_NE(text.find(R"("accessKey":"***")"), std::string::npos);
}

TEST_F(JsonCodecTest, AMessageLogLineIsCutAtItsBoundOnAWholeCharacter) {
  auto m = std::make_shared<TestKitchenSinkNetResponse>();
  m->AccessKey = "session-key-123";
  m->Record = std::make_shared<TestRecord>();
  std::string name;
  // 4,000 bytes of two-byte characters make the text longer than each bound below and give a cut
  // inside the name the chance to fall between the two bytes of a character.
  for (int i = 0; i < 2000; ++i) name += "\xC3\xA9";  // two bytes each
  m->Record->Name = name;
  const std::string whole = processor.RenderForLog(*m);
  // The bound is inclusive: a text of exactly that many bytes is not cut and gets no suffix.
  EXPECT_EQ(processor.RenderForLog(*m, whole.size()), whole) << "a message within the bound is whole";
  for (const size_t bound : {size_t{200}, size_t{201}, size_t{1000}}) {
    const std::string cut = processor.RenderForLog(*m, bound);
    // The suffix names the bound asked for, not the number of bytes kept, and is added on top of
    // it, so the whole line may be longer than the bound. The checks below therefore take the
    // suffix off first.
    const std::string suffix = " ... (cut at " + std::to_string(bound) + " bytes)";
    ASSERT_GT(cut.size(), suffix.size());
    EXPECT_EQ(cut.substr(cut.size() - suffix.size()), suffix);
    const std::string shown = cut.substr(0, cut.size() - suffix.size());
    EXPECT_LE(shown.size(), bound);
    // A UTF-8 character has at most four bytes, so stepping back to a whole one costs only a few;
    // a larger loss would mean that text was dropped needlessly.
    EXPECT_GE(shown.size(), bound - 4);
    EXPECT_EQ(whole.substr(0, shown.size()), shown) << "the same text, only shorter";
    // C3 is the first byte of the repeated character; as the last byte shown it would have lost
    // its partner.
    EXPECT_NE(static_cast<unsigned char>(shown.back()), 0xC3) << "no character cut in half";
    EXPECT_EQ(shown.find("session-key-123"), std::string::npos);
  }
}

// The message log's filter, as the processor registers it, writes its lines in plain white, not
// in the colour its name would give it.
TEST(JsonMessageLogFilterTest, TheProcessorRegistersItsFilterInPlainWhite) {
  // The filters are shared by the process. Emptying them first proves that the one found below was
  // put there by the constructor on the next line.
  Debug::ClearFilters();
  const JsonMessageProcessor processor;
  ASSERT_TRUE(Debug::HasFilter(JsonMessageProcessor::LOG_MESSAGE_JSON));
  std::vector<std::string> formatted;
  // The sink holds a reference to the local vector, so the previous sink is put back before the
  // test ends; otherwise a later log line would write into a dead object.
  const Debug::LineSink old = Debug::SetLineSink([&](const LogLine& pLine) { formatted.emplace_back(pLine.formatted); });
  Debug::LogError(JsonMessageProcessor::LOG_MESSAGE_JSON, "sent PingNetRequest");
  Debug::SetLineSink(old);
  EXPECT_EQ(formatted, (std::vector<std::string>{"<color=#FFFFFFFF>[Server Message Json] sent PingNetRequest</color>"}));
}

TEST_F(JsonCodecTest, ReadingMatchesExactlyThenIgnoringCaseAndAppliesDefaults) {
  // "BUILDINGID" is matched without regard to case, and the unknown member is skipped together
  // with its nested value instead of failing the message.
  auto m = ReadAs<TestKitchenSinkNetResponse>(
      R"({"$type":")" + Tag("TestKitchenSinkNetResponse") + R"(","BUILDINGID":4,"Duration":1500,"unknown":[1,{}]})");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Building, 4);
  EXPECT_EQ(m->Duration.Milliseconds, 1500);
  EXPECT_FLOAT_EQ(m->Duration.Seconds(), 1.5f);
  EXPECT_EQ(m->Id, -1);            // declared default
  EXPECT_EQ(m->Declared, 42);      // declared default
  EXPECT_EQ(m->Big, 0);            // zero value
  EXPECT_TRUE(m->Values.empty());  // plain list: absent reads as empty
  EXPECT_FALSE(m->MaybeNames.has_value());
  EXPECT_EQ(m->Record, nullptr);
  EXPECT_EQ(m->Request, nullptr);

  // Both spellings are present and the exact one comes first, so a reader that let the last match
  // win would give 2.
  auto exact = ReadAs<TestKitchenSinkNetResponse>(R"({"$type":")" + Tag("TestKitchenSinkNetResponse") +
                                                  R"(","buildingId":1,"BuildingId":2,"id":5})");
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->Building, 1);  // the exact name wins over a case variant
  EXPECT_EQ(exact->Id, 5);
}

TEST_F(JsonCodecTest, ErrorReplyReadsItsMembers) {
  auto e = ReadAs<ErrorNetResponse>(R"({"$type":")" + Tag("ErrorNetResponse") +
                                    R"(","errorCode":408,"errorMsg":"x","clazz":"y"})");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->ErrorCode, 408);
  EXPECT_EQ(e->ErrorMsg, "x");
  EXPECT_EQ(e->Clazz, "y");
  EXPECT_EQ(e->Request, nullptr);
  EXPECT_EQ(e->Id, -1);
}

TEST_F(JsonCodecTest, RoundTripKeepsEveryMember) {
  auto m = std::make_shared<TestKitchenSinkNetResponse>();
  m->Building = -3;
  m->Big = -9007199254740993;
  m->Ratio = 1.25f;
  m->Kind = TestKind::B;
  m->Values = {3};
  m->MaybeNames = std::vector<std::string>{"p", "q"};
  m->Record = std::make_shared<TestRecord>();
  m->Record->Level = 2;
  // Keys in both cases check that neither writing nor reading changes them.
  m->Counts = {{"x", 1}, {"Y", 2}};
  m->Declared = 0;
  m->Id = 11;
  auto back = std::dynamic_pointer_cast<TestKitchenSinkNetResponse>(Read(Write(m)));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Building, -3);
  EXPECT_EQ(back->Big, -9007199254740993);
  EXPECT_EQ(back->Ratio, 1.25f);
  EXPECT_EQ(back->Kind, TestKind::B);
  EXPECT_EQ(back->Values, std::vector<int32_t>{3});
  EXPECT_EQ(back->MaybeNames, (std::vector<std::string>{"p", "q"}));
  ASSERT_TRUE(back->Record);
  EXPECT_EQ(back->Record->Level, 2);
  EXPECT_EQ(back->Counts, (std::map<std::string, int32_t>{{"Y", 2}, {"x", 1}}));
  EXPECT_EQ(back->Declared, 0);  // written, so the default does not apply
  EXPECT_EQ(back->Id, 11);
}

// Each of these fails the whole message, never the process.
TEST_F(JsonCodecTest, BadInputYieldsNoMessage) {
  const std::string sink = Tag("TestKitchenSinkNetResponse");
  // The first group shows that values are not converted: no fraction, string or null for a
  // duration, no string for a number, no 1 for true. 2147483648 is one more than an int32_t can
  // hold and must fail, not wrap round. The tags then fail for an unknown class, another module,
  // no module and a value that is not a string; the rest are broken envelopes, such as a second
  // object after the first.
  const std::vector<std::string> cases = {
      R"({"data":{"$type":")" + sink + R"(","duration":1.5}})",
      R"({"data":{"$type":")" + sink + R"(","duration":"1500"}})",
      R"({"data":{"$type":")" + sink + R"(","duration":null}})",
      R"({"data":{"$type":")" + sink + R"(","buildingId":"5"}})",
      R"({"data":{"$type":")" + sink + R"(","buildingId":2147483648}})",
      R"({"data":{"$type":")" + sink + R"(","buildingId":1.5}})",
      R"({"data":{"$type":")" + sink + R"(","flag":1}})",
      R"({"data":{"$type":")" + sink + R"(","values":{}}})",
      R"({"data":{"$type":")" + sink + R"(","record":5}})",
      R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.NoSuchNetResponse, VYK.Quillon.ServerMessages"}})",
      R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.PingNetResponse, OtherModule"}})",
      R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.PingNetResponse"}})",
      R"({"data":{"$type":"VYK.Quillon.Network.ServerMessages.NestedObject, VYK.Quillon.ServerMessages"}})",
      R"({"data":{"$type":7}})",
      R"({"data":5})",
      R"({"data":{}}{"data":{}})",
      R"({"data":{)",
      R"([1,2])",
      "",
      "\xFF\xFE",
  };
  for (const std::string& text : cases) {
    // Asks the processor directly, because the helper's null could also come from a container
    // without data, and here no container at all may come back.
    EXPECT_EQ(processor.DeserializeJsonMessage(reinterpret_cast<const uint8_t*>(text.data()), text.size()), nullptr)
        << text;
  }
}

TEST_F(JsonCodecTest, TrailingCommentAndByteOrderMarkAreAccepted) {
  const std::string ping = R"({"data":{"$type":")" + Tag("PingNetResponse") + R"(","id":2}})";
  // Only a comment may follow the message; a second object in the same place is refused by the
  // bad-input test.
  EXPECT_TRUE(std::dynamic_pointer_cast<PingNetResponse>(Read(ping + " // done")));
  EXPECT_TRUE(std::dynamic_pointer_cast<PingNetResponse>(Read(ping + " /* done */ ")));
  EXPECT_TRUE(std::dynamic_pointer_cast<PingNetResponse>(Read("\xEF\xBB\xBF" + ping)));
}

TEST_F(JsonCodecTest, TypeTagIsHonouredOnlyAsFirstMember) {
  // With "id" in front, the tag is no longer the first member and is passed over like an unknown
  // one. The text still reads, but as a plain base message with its id.
  const std::string late = R"({"data":{"id":3,"$type":")" + Tag("PingNetResponse") + R"("}})";
  auto message = Read(late);
  ASSERT_TRUE(message);
  // Each class has a single static descriptor, so comparing addresses tells which class was built.
  EXPECT_EQ(&message->Descriptor(), &BaseMessage::JsonDescriptor());
  EXPECT_EQ(message->Id, 3);
  // The text reader refuses a plain base message and an empty envelope.
  EXPECT_EQ(processor.DeserializeJsonMessage(std::string_view(late)), nullptr);
  EXPECT_EQ(processor.DeserializeJsonMessage(std::string_view(R"({"data":null})")), nullptr);
  // The envelope's own member is matched ignoring case as well: "Data" is taken for "data".
  EXPECT_TRUE(processor.DeserializeJsonMessage(std::string_view(R"({"Data":{"$type":")" + Tag("PingNetResponse") + R"("}})")));
}

TEST_F(JsonCodecTest, BufferWriteReportsAFullBuffer) {
  // The message takes over 100 bytes, so 16 end before its type name even begins. The writer has
  // to throw instead of leaving a cut message that looks written.
  uint8_t small[16];
  EXPECT_THROW(processor.SerializeJsonMessage(MessageContainer(std::make_shared<PingNetRequest>()), small, 0, sizeof small),
               JsonBufferFullError);
}

TEST(DescribeJsonValueTest, ShortValuesAsTheirTextLongAndDeepOnesCutWithoutWalkingThem) {
  using Json = nlohmann::ordered_json;
  struct Case {
    Json value;
    std::string text;
  };
  // Containers are opened down to the fourth level, whose content is replaced by dots: in
  // [[[[1]]]] the 1 is no longer shown. Long text stops after 64 characters, here the opening
  // quote and 63 x, and then gets "...".
  const Case cases[] = {
      {Json(7), "7"},
      {Json("a\"b"), R"("a\"b")"},
      {Json::parse(R"({"a":[1,true,null],"b":"x"})"), R"({"a":[1,true,null],"b":"x"})"},
      {Json::parse("[[[[1]]]]"), "[[[[...]]]]"},
      {Json::parse(R"({"a":{"b":{"c":{"d":1}}}})"), R"({"a":{"b":{"c":{...}}}})"},
      {Json(std::string(1000, 'x')), "\"" + std::string(63, 'x') + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeJsonValue(c.value), c.text) << c.value.type_name();

  // 100,000 levels, built in place (a parse would refuse it): described from its first levels.
  Json deep = Json::array();
  for (int i = 0; i < 100000; ++i) {
    Json outer = Json::array();
    // The inner array is moved, not copied. A copy at each level would walk all the levels below
    // it, which is the very recursion this value is meant to provoke.
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  EXPECT_EQ(DescribeJsonValue(deep), "[[[[...]]]]");
  Json wide = Json::array();
  for (int i = 0; i < 100000; ++i) wide.push_back(i);
  const std::string described = DescribeJsonValue(wide);
  // 64 characters of the list and the three dots, however many elements follow.
  EXPECT_EQ(described.size(), 67u);
  EXPECT_EQ(described.substr(0, 10), "[0,1,2,3,4");
}

TEST(RelativeTimeTest, SecondsAndConversions) {
  EXPECT_FLOAT_EQ(RelativeTime(int64_t{1500}).Seconds(), 1.5f);
  EXPECT_FLOAT_EQ(RelativeTime(int64_t{-2250}).Seconds(), -2.25f);
  // The conversion cuts towards zero and does not round: 1999.9 ms becomes 1999, and -1.5 ms below
  // becomes -1, where rounding down would give -2.
  EXPECT_EQ(RelativeTime::FromSeconds(1.9999f).Milliseconds, 1999);
  EXPECT_EQ(RelativeTime::FromSeconds(-0.0015f).Milliseconds, -1);
  // The upper and the lower 32 bits are both 1 and cancel out, as they do when the halves are
  // combined by exclusive or; taking the lower half alone would give 1.
  EXPECT_EQ(RelativeTime(int64_t{0x100000001}).GetHashCode(), 0);
  EXPECT_TRUE(RelativeTime(int64_t{2}) > RelativeTime(int64_t{1}));
}

TEST(MessageLoggingTest, SwitchesNamesAndListsRequests) {
  // The switches are static and outlive a test, so the test starts from the defaults and turns the
  // name on again before it ends.
  MessageLogging::SetToDefault();
  EXPECT_TRUE(MessageLogging::ShouldLog("PingNetRequest"));
  // The result tells whether the switch changed, not its new state: turning it off gives true,
  // turning it off again gives false.
  EXPECT_TRUE(MessageLogging::SetLogging("PingNetRequest", false));
  EXPECT_FALSE(MessageLogging::SetLogging("PingNetRequest", false));
  EXPECT_FALSE(MessageLogging::ShouldLog("PingNetRequest"));
  EXPECT_TRUE(MessageLogging::SetLogging("PingNetRequest", true));
  EXPECT_TRUE(MessageLogging::ShouldLog("PingNetRequest"));
  const auto requests = MessageLogging::GetAllMessageNames(true);
  EXPECT_NE(std::find(requests.begin(), requests.end(), "PingNetRequest"), requests.end());
  EXPECT_EQ(std::find(requests.begin(), requests.end(), "PingNetResponse"), requests.end());
  const auto all = MessageLogging::GetAllMessageNames(false);
  EXPECT_NE(std::find(all.begin(), all.end(), "PingNetResponse"), all.end());
  // Base classes are no messages of their own and must not show up in the list, not even in the
  // full one.
  EXPECT_EQ(std::find(all.begin(), all.end(), "BaseResponseMessage"), all.end());
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
}

}  // namespace
}  // namespace vyk::nettest
