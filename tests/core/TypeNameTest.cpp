#include "core/TypeName.h"

#include <gtest/gtest.h>

#include <string>

#include "core/UserSharedData.h"

// A nested type named the way the game's window data name theirs; the test's own namespace keeps
// it apart from the game's class of that name.
namespace vyk::quillon::typenametest {
struct ChatUIData {
  enum class ChatUIDataType { Text };
};
VYK_TYPE_NAME(ChatUIData::ChatUIDataType, "VYK.Quillon.ChatUIData+ChatUIDataType")
}  // namespace vyk::quillon::typenametest

namespace vyk::library {
struct GridPoint {};
VYK_TYPE_NAME(GridPoint, "VYK.Library.GridPoint")
}  // namespace vyk::library

struct GlobalThing {};
VYK_TYPE_NAME(GlobalThing, "GlobalThing")

namespace vyk::library {
namespace {

struct Undeclared {};

TEST(TypeNameTest, PrimitiveNames) {
  EXPECT_EQ(TypeNameOf<int32_t>(), "System.Int32");
  EXPECT_EQ(TypeNameOf<int64_t>(), "System.Int64");
  EXPECT_EQ(TypeNameOf<int16_t>(), "System.Int16");
  EXPECT_EQ(TypeNameOf<uint8_t>(), "System.Byte");
  EXPECT_EQ(TypeNameOf<float>(), "System.Single");
  EXPECT_EQ(TypeNameOf<double>(), "System.Double");
  EXPECT_EQ(TypeNameOf<bool>(), "System.Boolean");
  EXPECT_EQ(TypeNameOf<std::string>(), "System.String");
  EXPECT_EQ(TypeNameOf<uint32_t>(), "System.UInt32");
  EXPECT_EQ(TypeNameOf<uint64_t>(), "System.UInt64");
}

TEST(TypeNameTest, DeclaredNamesFromAnyNamespace) {
  static_assert(TypeNameOf<vyk::quillon::UserSharedData>() == "VYK.Quillon.UserSharedData");
  EXPECT_EQ(TypeName<vyk::quillon::UserSharedData>::value, "VYK.Quillon.UserSharedData");
  EXPECT_EQ(TypeNameOf<vyk::quillon::typenametest::ChatUIData::ChatUIDataType>(), "VYK.Quillon.ChatUIData+ChatUIDataType");
  EXPECT_EQ(TypeNameOf<GridPoint>(), "VYK.Library.GridPoint");
  EXPECT_EQ(TypeNameOf<GlobalThing>(), "GlobalThing");
  // Qualifiers do not change the name.
  EXPECT_EQ(TypeNameOf<const vyk::quillon::UserSharedData&>(), "VYK.Quillon.UserSharedData");
}

TEST(TypeNameTest, UndeclaredTypesHaveNoName) {
  // TypeNameOf<Undeclared>() does not compile (static_assert); the concept tells it apart.
  static_assert(!HasTypeName<Undeclared>);
  static_assert(!HasTypeName<char>);
  static_assert(HasTypeName<vyk::quillon::UserSharedData>);
  static_assert(HasTypeName<const int32_t>);
  SUCCEED();
}

}  // namespace
}  // namespace vyk::library
