#include "core/JsonHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/JsonObjectExtensions.h"
#include "core/ValidationManager.h"

namespace vyk::library {
namespace {

struct Reward {
  // The virtual destructor makes the type polymorphic, which typeid and dynamic_pointer_cast need
  // to see the run-time class behind a Reward pointer.
  virtual ~Reward() = default;
  int32_t Amount = 0;
};
VYK_TYPE_NAME(Reward, "VYK.Tests.Reward")
struct ItemReward : Reward {
  std::string ItemName;
};
VYK_TYPE_NAME(ItemReward, "VYK.Tests.ItemReward")
struct SecretReward : Reward {};
// It has a type name but is left off the allow list, so it shows that a name alone is not enough.
VYK_TYPE_NAME(SecretReward, "VYK.Tests.SecretReward")

void WriteJson(const JsonContext& c, nlohmann::ordered_json& out, const Reward& v) { c.WriteMember(out, "Amount", v.Amount); }
void ReadJson(const JsonContext& c, const nlohmann::ordered_json& in, Reward& v) { c.ReadMember(in, "Amount", v.Amount); }
void WriteJson(const JsonContext& c, nlohmann::ordered_json& out, const ItemReward& v) {
  // The cast selects the Reward overload; without it this function would call itself without end.
  // Writing the base first also puts "amount" ahead of "itemName" in the output.
  WriteJson(c, out, static_cast<const Reward&>(v));
  c.WriteMember(out, "ItemName", v.ItemName);
}
void ReadJson(const JsonContext& c, const nlohmann::ordered_json& in, ItemReward& v) {
  ReadJson(c, in, static_cast<Reward&>(v));
  c.ReadMember(in, "ItemName", v.ItemName);
}

// The members cover separate cases: a default that shows when a member is absent, a 16-bit number
// for range checks, a list of pointers to a base class, and a member handled as non-public. C++
// itself does not mark "hidden" as such; only the calls used to write and read it do.
struct Blob {
  std::string Title = "none";
  int16_t Level = 0;
  std::vector<std::shared_ptr<Reward>> Rewards;
  int32_t hidden = 0;
};
void WriteJson(const JsonContext& c, nlohmann::ordered_json& out, const Blob& v) {
  c.WriteMember(out, "Title", v.Title);
  c.WriteMember(out, "Level", v.Level);
  c.WriteMember(out, "Rewards", v.Rewards);
  c.WriteNonPublicMember(out, "hidden", v.hidden);
}
void ReadJson(const JsonContext& c, const nlohmann::ordered_json& in, Blob& v) {
  c.ReadMember(in, "Title", v.Title);
  c.ReadMember(in, "Level", v.Level);
  c.ReadMember(in, "Rewards", v.Rewards);
  c.ReadNonPublicMember(in, "hidden", v.hidden);
}

class JsonHelpersTest : public ::testing::Test {
 protected:
  // The list is reached through a static call and stays filled, so the tests of this suite depend
  // on this setup and not on their order.
  static void SetUpTestSuite() { JsonHelpers::AllowedTypes().Allow<Reward, ItemReward>(); }
};

Blob Sample() {
  Blob blob;
  blob.Title = "t";
  blob.Level = 3;
  blob.hidden = 9;
  auto item = std::make_shared<ItemReward>();
  item->Amount = 2;
  item->ItemName = "gem";
  auto plain = std::make_shared<Reward>();
  plain->Amount = 5;
  // These are the three cases for an element: a derived class, exactly the declared class, and
  // null.
  blob.Rewards = {item, plain, nullptr};
  return blob;
}

TEST_F(JsonHelpersTest, DefaultHelperWritesAndHonoursAllowedTypeNames) {
  const auto& helper = JsonHelpers::DefaultSerializationHelper();
  const std::string text = helper.SerializeJson(Sample());
  // "$type" is written only where the run-time class differs from the declared one, so the
  // ItemReward carries it and the plain Reward does not. Names get a lower-case first letter, and
  // members keep the order in which they were written.
  EXPECT_EQ(text,
            R"({"title":"t","level":3,"rewards":[{"$type":"VYK.Tests.ItemReward","amount":2,"itemName":"gem"},)"
            R"({"amount":5},null],"hidden":9})");
  Blob back = helper.DeserializeJson<Blob>(text);
  ASSERT_EQ(back.Rewards.size(), 3u);
  auto item = std::dynamic_pointer_cast<ItemReward>(back.Rewards[0]);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ItemName, "gem");
  // Comparing typeid asks for exactly Reward; a dynamic cast would accept an ItemReward as well.
  EXPECT_EQ(typeid(*back.Rewards[1]), typeid(Reward));
  EXPECT_EQ(back.Rewards[2], nullptr);
  EXPECT_EQ(back.hidden, 9);
}

TEST_F(JsonHelpersTest, TypeNamesOffTheAllowListAreRefused) {
  const auto& helper = JsonHelpers::DefaultSerializationHelper();
  // "VYK.Tests.Reward2" begins with an allowed name, so the whole name has to be compared and not
  // just its start.
  for (const std::string name : {"VYK.Tests.SecretReward", "System.Diagnostics.Process", "VYK.Tests.Reward2", ""}) {
    const std::string text = R"({"rewards":[{"$type":")" + name + R"(","amount":1}]})";
    EXPECT_THROW(helper.DeserializeJson<Blob>(text), JsonTypeNotAllowedError) << name;
  }
  // A "$type" that is not a string is reported as malformed input, not as a type that is not
  // allowed.
  EXPECT_THROW(helper.DeserializeJson<Blob>(R"({"rewards":[{"$type":5}]})"), JsonSettingsError);
  // Writing a type that is not allowed fails too: it could not be read back.
  Blob blob;
  blob.Rewards = {std::make_shared<SecretReward>()};
  EXPECT_THROW(helper.SerializeJson(blob), JsonTypeNotAllowedError);
  // The document-level form needs a named, allowed type.
  EXPECT_THROW(helper.DeserializeJsonAs<Reward>(R"({"amount":1})"), JsonTypeNotAllowedError);
  // The document's own "$type" picks the class to build, and the result comes back as a pointer to
  // the base.
  auto named = helper.DeserializeJsonAs<Reward>(R"({"$type":"VYK.Tests.ItemReward","itemName":"x"})");
  ASSERT_NE(std::dynamic_pointer_cast<ItemReward>(named), nullptr);
}

TEST_F(JsonHelpersTest, ConfigurationsWithoutTypeNames) {
  // One text holds several deviations: "Title" matches exactly, "rewards" and "AMOUNT" differ in
  // case, "extra" belongs to no member, and the level is absent.
  const std::string text = R"({"Title":"T","rewards":[{"$type":"VYK.Tests.ItemReward","AMOUNT":4}],"extra":[1,2],"hidden":1})";
  // Server-compatible: "$type" is ignored; names match exactly first, then ignoring case.
  Blob server = JsonHelpers::ServerCompatibleSerializationHelper().DeserializeJson<Blob>(text);
  EXPECT_EQ(server.Title, "T");
  ASSERT_EQ(server.Rewards.size(), 1u);
  // With "$type" ignored, the element is built as the declared class.
  EXPECT_EQ(typeid(*server.Rewards[0]), typeid(Reward));
  EXPECT_EQ(server.Rewards[0]->Amount, 4);
  EXPECT_EQ(server.hidden, 1);
  EXPECT_EQ(server.Level, 0);  // missing member keeps its default

  // Public fields only: names as declared, non-public members left out.
  const auto& logging = JsonHelpers::PublicFieldsOnlySerializationHelper();
  Blob blob;
  blob.hidden = 5;
  EXPECT_EQ(logging.SerializeJson(blob), R"({"Title":"none","Level":0,"Rewards":[]})");
  // The text sets "hidden" to 1, but this configuration skips the member when reading too, so it
  // keeps its default.
  EXPECT_EQ(logging.DeserializeJson<Blob>(text).hidden, 0);
  // The sample holds an ItemReward, which the default helper would mark with its type name.
  EXPECT_EQ(logging.SerializeJson(Sample(), true).find("$type"), std::string::npos);
}

TEST_F(JsonHelpersTest, BadInputIsAClearError) {
  const auto& helper = JsonHelpers::DefaultSerializationHelper();
  // Text that is not JSON surfaces as the parser's own exception; well-formed JSON of the wrong
  // shape gives JsonSettingsError.
  EXPECT_THROW(helper.DeserializeJson<Blob>("{"), nlohmann::json::parse_error);
  EXPECT_THROW(helper.DeserializeJson<Blob>(R"({"level":"three"})"), JsonSettingsError);
  // 40000 is above 32767, the largest int16_t, and must be refused rather than wrapped. In the
  // same way 1.5 is not cut down to 1.
  EXPECT_THROW(helper.DeserializeJson<Blob>(R"({"level":40000})"), JsonSettingsError);
  EXPECT_THROW(helper.DeserializeJson<Blob>(R"({"level":1.5})"), JsonSettingsError);
  EXPECT_THROW(helper.DeserializeJson<Blob>(R"({"rewards":{}})"), JsonSettingsError);
  EXPECT_THROW(helper.DeserializeJson<Blob>("[]"), JsonSettingsError);
  // Null is accepted where a list is expected, unlike the object tried above.
  EXPECT_EQ(helper.DeserializeJson<Blob>(R"({"level":-3,"rewards":null})").Level, -3);
}

TEST(JsonObjectExtensionsTest, NestedContainersBecomePlainDictionariesAndLists) {
  const auto parsed = nlohmann::ordered_json::parse(R"({"a":{"b":[1,{"c":2.5}]},"n":null,"s":"x","t":true})");
  auto top = JsonObjectExtensions::ToDictionary(parsed);
  ASSERT_NE(top, nullptr);
  auto a = (*top)["a"].AsDictionary();
  // The conversion gives a null pointer when the value is of another kind, so each step is
  // asserted before it is dereferenced.
  ASSERT_NE(a, nullptr);
  auto b = (*a)["b"].AsList();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->size(), 2u);
  // Whole numbers arrive as int64_t, while 2.5 below stays a floating-point value.
  EXPECT_EQ((*b)[0], Value(int64_t{1}));
  auto c = (*b)[1].AsDictionary();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ((*c)["c"], Value(2.5));
  EXPECT_TRUE((*top)["n"].IsNull());
  EXPECT_EQ((*top)["s"], Value("x"));
  EXPECT_EQ((*top)["t"], Value(true));
  EXPECT_THROW(JsonObjectExtensions::ToDictionary(nlohmann::ordered_json::array()), JsonSettingsError);
  auto list = JsonObjectExtensions::ToArray(nlohmann::ordered_json::parse("[[1],null]"));
  ASSERT_NE((*list)[0].AsList(), nullptr);
  EXPECT_TRUE((*list)[1].IsNull());
}

TEST(ValidationManagerTest, ValidatesByExactRunTimeType) {
  struct Message {
    virtual ~Message() = default;
  };
  struct Reply : Message {};
  struct SubReply : Reply {};
  struct Counting : IValidator<Message> {
    int calls = 0;
    void ValidateCorrectness(const Message&) override { ++calls; }
  };
  ValidationManager<Message> manager;
  auto first = std::make_shared<Counting>();
  auto second = std::make_shared<Counting>();
  manager.SetValidatorFor<Reply>(first);
  manager.SetValidatorFor<Reply>(second);  // replaces
  manager.ValidateCorrectness(Reply());
  // SubReply derives from Reply but has no validator of its own. It and the plain Message pass
  // without a call, which leaves the count at 1.
  manager.ValidateCorrectness(SubReply());
  manager.ValidateCorrectness(Message());
  EXPECT_EQ(first->calls, 0);
  EXPECT_EQ(second->calls, 1);
  EXPECT_EQ(manager.GetValidatorFor(typeid(SubReply)), nullptr);
  ValidationManager<Message>::Create();
  auto instance = ValidationManager<Message>::Instance();
  ValidationManager<Message>::Create();
  // A second Create keeps the instance that is already there.
  EXPECT_EQ(ValidationManager<Message>::Instance(), instance);
}

// A connection that hands each received message to the listeners of its class.
struct FakeConnection {
  template <class T>
  using Listener = Delegate<void(const std::shared_ptr<T>&)>;
  std::vector<std::function<void(const std::shared_ptr<void>&, const std::type_info&)>> listeners;
  template <class T>
  void RegisterMessageListener(const Listener<T>& pListener) {
    // Listeners for different classes share one list by taking an untyped pointer along with its
    // type. The cast back is valid because the type has just been compared. The delegate is
    // captured by value, so it outlives the caller's argument.
    listeners.push_back([pListener](const std::shared_ptr<void>& pMessage, const std::type_info& pType) {
      if (pType == typeid(T)) pListener(std::static_pointer_cast<T>(pMessage));
    });
  }
  template <class T>
  bool UnregisterMessageListener(const Listener<T>&) {
    // The argument is not looked at: all listeners go, which is enough while a connection has one.
    listeners.clear();
    return true;
  }
  template <class T>
  void Receive(std::shared_ptr<T> pMessage) {
    // The loop runs over a copy, so a listener may register or unregister during the call without
    // upsetting the iteration.
    for (auto& listener : std::vector(listeners)) listener(pMessage, typeid(T));
  }
};

TEST(ValidationManagerTest, MessageValidationListensOnTheConnectionWhileItLives) {
  struct Message {
    virtual ~Message() = default;
  };
  struct Reply : Message {};
  struct Counting : IValidator<Message> {
    int calls = 0;
    void ValidateCorrectness(const Message&) override { ++calls; }
  };
  auto connection = std::make_shared<FakeConnection>();
  auto validator = std::make_shared<Counting>();
  {
    // The inner block ends the manager's life while the connection lives on, so its destructor has
    // to take the listener off.
    MessageValidationManager<Message, FakeConnection> manager(connection);
    manager.RegisterValidatorFor<Reply>(validator);
    connection->Receive(std::make_shared<Reply>());
    EXPECT_EQ(validator->calls, 1);
  }
  connection->Receive(std::make_shared<Reply>());  // the manager is gone: not called
  EXPECT_EQ(validator->calls, 1);
}

}  // namespace
}  // namespace vyk::library
