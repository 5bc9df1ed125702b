/*
 * Checks the C++ source text produced from lists of data types. GenerateDatatypes appends types to
 * the caller's list, GenerateBloatTestFile turns the list into one text with declarations, keys,
 * listeners and raises, and NotificationKeyCount then tells how many keys that run made. The count
 * is kept between these static calls, so it has to be read after the run it belongs to. Whole
 * texts are compared, which makes each tab and empty line part of the contract.
 */
#include "core/NotificationBloatTestGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyk::library {
namespace {

// Names count from 0 in each call: "MyStruct" for structs, "MyClass" for classes and built-in
// types; each type has one example, an expression that makes a default value of it.
TEST(NotificationBloatTestGeneratorTest, DatatypesAreNamedByKindAndNumberedWithinTheirCall) {
  // Starts empty: the five names expected below all come from the calls that follow.
  std::vector<BloatDataType> types = NotificationBloatTestGenerator::GetDatatypeList();
  // Appends without looking at what the list holds. Class and System types share the MyClass
  // prefix, so the System call below makes MyClass0 and MyClass1 a second time.
  NotificationBloatTestGenerator::GenerateDatatypes(BloatDataSubtype::Class, 2, types);
  // A count of zero, like the negative one below, adds nothing and does not use up a number: the
  // next struct is still MyStruct0.
  NotificationBloatTestGenerator::GenerateDatatypes(BloatDataSubtype::Struct, 0, types);
  NotificationBloatTestGenerator::GenerateDatatypes(BloatDataSubtype::Struct, -3, types);
  NotificationBloatTestGenerator::GenerateDatatypes(BloatDataSubtype::Struct, 1, types);
  NotificationBloatTestGenerator::GenerateDatatypes(BloatDataSubtype::System, 2, types);
  std::vector<std::string> names;
  std::vector<std::string> examples;
  for (const auto& type : types) {
    names.push_back(type.name);
    // With exactly one example, the random pick has one possible outcome, which keeps the
    // comparison below repeatable. The check also stops the test before a pick from a type with
    // none.
    ASSERT_EQ(type.instantiationExamples.size(), 1U) << type.name;
    examples.push_back(type.GetRandomInstantiation());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"MyClass0", "MyClass1", "MyStruct0", "MyClass0", "MyClass1"}));
  // Only class types are made through std::make_shared; structs and built-in types are written as
  // plain values with braces.
  EXPECT_EQ(examples, (std::vector<std::string>{"std::make_shared<MyClass0>()", "std::make_shared<MyClass1>()", "MyStruct0{}",
                                                "MyClass0{}", "MyClass1{}"}));
  // The fourth type has the same name as the first, so the subtype is what tells them apart.
  EXPECT_EQ(types[3].subtype, BloatDataSubtype::System);
  // A type without examples gives an empty string instead of picking from an empty list.
  EXPECT_TRUE(BloatDataType{}.GetRandomInstantiation().empty());
}

// The expected files below are written out by hand from the layout rules, not by the generator.

// One struct kept to one member and one built-in type, key objects: keys for each type alone
// (ids 1, 2), then the pair written second type first; the built-in type's declaration is its
// line break alone.
TEST(NotificationBloatTestGeneratorTest, KeyObjectFileForAStructAndABuiltInType) {
  // The order of the list decides the ids: the struct comes first and gets key 1, the built-in
  // type gets key 2, and key 3 joins them as MyClass0, MyStruct0.
  std::vector<BloatDataType> types;
  NotificationBloatTestGenerator::GenerateDatatypes(BloatDataSubtype::Struct, 1, types);
  NotificationBloatTestGenerator::GenerateDatatypes(BloatDataSubtype::System, 1, types);
  // Of the three empty lines after the struct, the first is the built-in type's declaration and
  // the other two separate the sections. The key objects carry the parameter types, so AddListener
  // and Notify need no template arguments. There is no line break after the last brace.
  const std::string expected =
      "#include \"platform/engine/EngineLog.h\"\n"
      "#include \"core/INotificationCenter.h\"\n"
      "\n"
      "namespace BloatTest {\n"
      "\tstruct MyStruct0 {\n"
      "\t\tint32_t poorInt_0;\n"
      "\t};\n"
      "\n"
      "\n"
      "\n"
      "\tstruct BloatTestNotifications {\n"
      "\t\tstatic inline const vyk::library::NotificationKey<MyStruct0> NOTIFICATION_1 = \"notification_key_1\";\n"
      "\t\tstatic inline const vyk::library::NotificationKey<MyClass0> NOTIFICATION_2 = \"notification_key_2\";\n"
      "\t\tstatic inline const vyk::library::NotificationKey<MyClass0, MyStruct0> NOTIFICATION_3 = \"notification_key_3\";\n"
      "\n"
      "\n"
      "\t\tstatic void RegisterForNotifications(vyk::library::INotificationCenter& pCenter) {\n"
      "\t\t\tpCenter.AddListener(NOTIFICATION_1, [](MyStruct0 pParam0) { "
      "vyk::engine::EngineLog::DeviceDebugLog(\"Received notification 1\"); });\n"
      "\t\t\tpCenter.AddListener(NOTIFICATION_2, [](MyClass0 pParam0) { "
      "vyk::engine::EngineLog::DeviceDebugLog(\"Received notification 2\"); });\n"
      "\t\t\tpCenter.AddListener(NOTIFICATION_3, [](MyClass0 pParam0, MyStruct0 pParam1) { "
      "vyk::engine::EngineLog::DeviceDebugLog(\"Received notification 3\"); });\n"
      "\t\t}\n"
      "\n"
      "\n"
      "\t\tstatic void NotifyAll(vyk::library::INotificationCenter& pCenter) {\n"
      "\t\t\tpCenter.Notify(NOTIFICATION_1, MyStruct0{});\n"
      "\t\t\tpCenter.Notify(NOTIFICATION_2, MyClass0{});\n"
      "\t\t\tpCenter.Notify(NOTIFICATION_3, MyClass0{}, MyStruct0{});\n"
      "\t\t}\n"
      "\t};\n"
      "}";
  EXPECT_EQ(NotificationBloatTestGenerator::GenerateBloatTestFile(types, BloatKeyType::NewKey, true), expected);
  // Two keys for single types and one for the pair.
  EXPECT_EQ(NotificationBloatTestGenerator::NotificationKeyCount(), 3);
}

// Three classes with string keys: the n-th class has n members; 3 alone, 3 pairs, 1 triple, each
// written last chosen first; the listeners name their types, the raises make the keys.
TEST(NotificationBloatTestGeneratorTest, StringKeyFileForThreeClasses) {
  std::vector<BloatDataType> types;
  // Ids 1 to 3 go to the single types. The pairs are chosen as 0 with 1, 0 with 2, 1 with 2 and
  // written reversed, giving 4 = (1,0), 5 = (2,0), 6 = (2,1). The triple (2,1,0) is 7.
  NotificationBloatTestGenerator::GenerateDatatypes(BloatDataSubtype::Class, 3, types);
  // Start of the body shared by the listeners; each use adds its id and the closing text. Being a
  // std::string, it also makes the + chain below legal, because two bare literals cannot be added.
  const std::string log = "vyk::engine::EngineLog::DeviceDebugLog(\"Received notification ";
  // Class types travel as std::shared_ptr in template arguments, listener parameters and raises
  // alike. A string key carries no types, so AddListenerAction has to spell them out, and each
  // raise wraps the string in a NotificationKey with the same types in the same order. Adjacent
  // literals join before any + is applied, so a + is needed only around log and after it.
  const std::string expected =
      "#include \"platform/engine/EngineLog.h\"\n"
      "#include \"core/INotificationCenter.h\"\n"
      "\n"
      "namespace BloatTest {\n"
      "\tstruct MyClass0 {\n"
      "\t\tint32_t lonelyInt_0;\n"
      "\t};\n"
      "\tstruct MyClass1 {\n"
      "\t\tint32_t lonelyInt_0;\n"
      "\t\tint32_t lonelyInt_1;\n"
      "\t};\n"
      "\tstruct MyClass2 {\n"
      "\t\tint32_t lonelyInt_0;\n"
      "\t\tint32_t lonelyInt_1;\n"
      "\t\tint32_t lonelyInt_2;\n"
      "\t};\n"
      "\n"
      "\n"
      "\tstruct BloatTestNotifications {\n"
      "\t\tstatic inline const std::string NOTIFICATION_1 = \"notification_key_1\";\n"
      "\t\tstatic inline const std::string NOTIFICATION_2 = \"notification_key_2\";\n"
      "\t\tstatic inline const std::string NOTIFICATION_3 = \"notification_key_3\";\n"
      "\t\tstatic inline const std::string NOTIFICATION_4 = \"notification_key_4\";\n"
      "\t\tstatic inline const std::string NOTIFICATION_5 = \"notification_key_5\";\n"
      "\t\tstatic inline const std::string NOTIFICATION_6 = \"notification_key_6\";\n"
      "\t\tstatic inline const std::string NOTIFICATION_7 = \"notification_key_7\";\n"
      "\n"
      "\n"
      "\t\tstatic void RegisterForNotifications(vyk::library::INotificationCenter& pCenter) {\n"
      "\t\t\tpCenter.AddListenerAction<std::shared_ptr<MyClass0>>(NOTIFICATION_1, [](std::shared_ptr<MyClass0> pParam0) { " +
      log + "1\"); });\n" +
      "\t\t\tpCenter.AddListenerAction<std::shared_ptr<MyClass1>>(NOTIFICATION_2, [](std::shared_ptr<MyClass1> pParam0) { " + log +
      "2\"); });\n" +
      "\t\t\tpCenter.AddListenerAction<std::shared_ptr<MyClass2>>(NOTIFICATION_3, [](std::shared_ptr<MyClass2> pParam0) { " + log +
      "3\"); });\n" +
      "\t\t\tpCenter.AddListenerAction<std::shared_ptr<MyClass1>, std::shared_ptr<MyClass0>>(NOTIFICATION_4, "
      "[](std::shared_ptr<MyClass1> pParam0, std::shared_ptr<MyClass0> pParam1) { " +
      log + "4\"); });\n" +
      "\t\t\tpCenter.AddListenerAction<std::shared_ptr<MyClass2>, std::shared_ptr<MyClass0>>(NOTIFICATION_5, "
      "[](std::shared_ptr<MyClass2> pParam0, std::shared_ptr<MyClass0> pParam1) { " +
      log + "5\"); });\n" +
      "\t\t\tpCenter.AddListenerAction<std::shared_ptr<MyClass2>, std::shared_ptr<MyClass1>>(NOTIFICATION_6, "
      "[](std::shared_ptr<MyClass2> pParam0, std::shared_ptr<MyClass1> pParam1) { " +
      log + "6\"); });\n" +
      "\t\t\tpCenter.AddListenerAction<std::shared_ptr<MyClass2>, std::shared_ptr<MyClass1>, std::shared_ptr<MyClass0>>("
      "NOTIFICATION_7, [](std::shared_ptr<MyClass2> pParam0, std::shared_ptr<MyClass1> pParam1, std::shared_ptr<MyClass0> pParam2) { " +
      log + "7\"); });\n" +
      "\t\t}\n"
      "\n"
      "\n"
      "\t\tstatic void NotifyAll(vyk::library::INotificationCenter& pCenter) {\n"
      "\t\t\tpCenter.Notify(vyk::library::NotificationKey<std::shared_ptr<MyClass0>>(NOTIFICATION_1), std::make_shared<MyClass0>());\n"
      "\t\t\tpCenter.Notify(vyk::library::NotificationKey<std::shared_ptr<MyClass1>>(NOTIFICATION_2), std::make_shared<MyClass1>());\n"
      "\t\t\tpCenter.Notify(vyk::library::NotificationKey<std::shared_ptr<MyClass2>>(NOTIFICATION_3), std::make_shared<MyClass2>());\n"
      "\t\t\tpCenter.Notify(vyk::library::NotificationKey<std::shared_ptr<MyClass1>, std::shared_ptr<MyClass0>>(NOTIFICATION_4), "
      "std::make_shared<MyClass1>(), std::make_shared<MyClass0>());\n"
      "\t\t\tpCenter.Notify(vyk::library::NotificationKey<std::shared_ptr<MyClass2>, std::shared_ptr<MyClass0>>(NOTIFICATION_5), "
      "std::make_shared<MyClass2>(), std::make_shared<MyClass0>());\n"
      "\t\t\tpCenter.Notify(vyk::library::NotificationKey<std::shared_ptr<MyClass2>, std::shared_ptr<MyClass1>>(NOTIFICATION_6), "
      "std::make_shared<MyClass2>(), std::make_shared<MyClass1>());\n"
      "\t\t\tpCenter.Notify(vyk::library::NotificationKey<std::shared_ptr<MyClass2>, std::shared_ptr<MyClass1>, "
      "std::shared_ptr<MyClass0>>(NOTIFICATION_7), std::make_shared<MyClass2>(), std::make_shared<MyClass1>(), "
      "std::make_shared<MyClass0>());\n"
      "\t\t}\n"
      "\t};\n"
      "}";
  // With the last argument false the member counts grow with the position in the list, here 1, 2
  // and 3.
  EXPECT_EQ(NotificationBloatTestGenerator::GenerateBloatTestFile(types, BloatKeyType::String, false), expected);
  // Each run starts its ids at 1 again.
  EXPECT_EQ(NotificationBloatTestGenerator::GenerateBloatTestFile(types, BloatKeyType::String, false), expected);
  // Three single keys, three pairs and one triple. After two runs the count is 7 and not 14, so it
  // restarts along with the ids.
  EXPECT_EQ(NotificationBloatTestGenerator::NotificationKeyCount(), 7);
}

// No types: the frame with no declarations, no keys and empty method bodies.
TEST(NotificationBloatTestGeneratorTest, AnEmptyListGivesTheFrameAlone) {
  // The pairs of empty lines are written even when the sections between them have no content, so
  // they belong to the frame and not to the declarations or keys.
  const std::string expected =
      "#include \"platform/engine/EngineLog.h\"\n"
      "#include \"core/INotificationCenter.h\"\n"
      "\n"
      "namespace BloatTest {\n"
      "\n"
      "\n"
      "\tstruct BloatTestNotifications {\n"
      "\n"
      "\n"
      "\t\tstatic void RegisterForNotifications(vyk::library::INotificationCenter& pCenter) {\n"
      "\t\t}\n"
      "\n"
      "\n"
      "\t\tstatic void NotifyAll(vyk::library::INotificationCenter& pCenter) {\n"
      "\t\t}\n"
      "\t};\n"
      "}";
  EXPECT_EQ(NotificationBloatTestGenerator::GenerateBloatTestFile({}, BloatKeyType::NewKey, false), expected);
  // The count must drop to 0 even if an earlier run in the same process left another number
  // behind.
  EXPECT_EQ(NotificationBloatTestGenerator::NotificationKeyCount(), 0);
}

// Key counts t + t(t-1)/2 + t(t-1)(t-2)/6 for 2, 3 and 4 types; every member count is 1 with the
// switch.
TEST(NotificationBloatTestGeneratorTest, KeyCountsAndTheOneMemberSwitch) {
  // Worked out: 2 types give 2 + 1 + 0 = 3, 3 give 3 + 3 + 1 = 7, and 4 give 4 + 6 + 4 = 14.
  const struct {
    int types;
    // Also the highest id expected in the text, since ids run from 1 without gaps.
    int keys;
  } cases[] = {{2, 3}, {3, 7}, {4, 14}};
  for (const auto& row : cases) {
    // A new list for each row, because GenerateDatatypes appends: a shared one would hold 2 + 3 =
    // 5 types by the second row.
    std::vector<BloatDataType> types;
    NotificationBloatTestGenerator::GenerateDatatypes(BloatDataSubtype::Struct, row.types, types);
    // Has to run before the count is read, which otherwise still belongs to the previous row.
    const std::string text = NotificationBloatTestGenerator::GenerateBloatTestFile(types, BloatKeyType::NewKey, true);
    EXPECT_EQ(NotificationBloatTestGenerator::NotificationKeyCount(), row.keys) << row.types;
    // poorInt_1 would be a struct's second member, so its absence shows that each struct stopped
    // after poorInt_0.
    EXPECT_EQ(text.find("poorInt_1"), std::string::npos) << row.types;
    // The trailing " =" picks out the declaration, since in listeners and raises the id is
    // followed by a comma. It also ends the number, so NOTIFICATION_1 could not pass for
    // NOTIFICATION_14.
    EXPECT_NE(text.find("NOTIFICATION_" + std::to_string(row.keys) + " ="), std::string::npos) << row.types;
    // Searched without " =", so a listener or a raise with one id too many is caught as well as a
    // declaration; for 2 types this looks for NOTIFICATION_4.
    EXPECT_EQ(text.find("NOTIFICATION_" + std::to_string(row.keys + 1)), std::string::npos) << row.types;
  }
}

}  // namespace
}  // namespace vyk::library
