/*
 * Checks how a NotificationKey turns its name and its C++ parameter types into the internal value,
 * and that this text alone decides equality and hash. Expected texts are written out in full, so a
 * change in a registered type name or in the list format shows up as a failure. The last test pins
 * the texts of some predefined keys.
 */
#include "core/NotificationKey.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Point2D.h"

namespace vyk::library {
namespace {

// Needs no members, because only its registered name matters. That name differs from the C++ one,
// which shows that the key uses the registered text.
struct Army {};
VYK_TYPE_NAME(Army, "VYK.Quillon.ArmyData")

TEST(NotificationKeyTest, InternalValueIsNameAndParameterTypeList) {
  // Expected texts written by hand from the rule: name "<" full names joined by "," ">".
  struct Case {
    std::string internal;
    std::string expected;
  };
  // A shared_ptr and a raw pointer to Army both give the plain type's name, so the two keys are
  // equal. A vector puts its element's name in double brackets after the list type.
  const std::vector<Case> cases = {
      {NotificationKey<>("K").InternalValue(), "K"},
      {NotificationKey<int32_t>("K").InternalValue(), "K<System.Int32>"},
      {NotificationKey<Point2D>("VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL").InternalValue(),
       "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL<VYK.Library.Point2D>"},
      {NotificationKey<Point2D, bool>("K").InternalValue(), "K<VYK.Library.Point2D,System.Boolean>"},
      {NotificationKey<int64_t, int32_t, float>("K").InternalValue(), "K<System.Int64,System.Int32,System.Single>"},
      {NotificationKey<std::string>("K").InternalValue(), "K<System.String>"},
      {NotificationKey<std::shared_ptr<Army>>("K").InternalValue(), "K<VYK.Quillon.ArmyData>"},
      {NotificationKey<Army*>("K").InternalValue(), "K<VYK.Quillon.ArmyData>"},
      {NotificationKey<Value>("K").InternalValue(), "K<System.Object>"},
      {NotificationKey<std::vector<int64_t>>("K").InternalValue(),
       "K<System.Collections.Generic.List`1[[System.Int64]]>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.internal, c.expected);
}

TEST(NotificationKeyTest, OriginalValueAndToString) {
  const NotificationKey<Point2D, bool> key = "VYK.Quillon.MapNotifications.SELECT";
  EXPECT_EQ(key.OriginalValue(), "VYK.Quillon.MapNotifications.SELECT");
  // ToString gives the internal value including the types, while OriginalValue leaves the type
  // list out.
  EXPECT_EQ(key.ToString(), "VYK.Quillon.MapNotifications.SELECT<VYK.Library.Point2D,System.Boolean>");
}

TEST(NotificationKeyTest, EqualityIsByInternalValueOnly) {
  const NotificationKey<int32_t> a = "KEY";
  const NotificationKey<int32_t> b = std::string("KEY");
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());

  // A plain key, other types, another order, another letter case: other notifications.
  EXPECT_FALSE(NotificationKey<>("KEY").Equals(a));
  // The same types in another order give "KEY<System.Int32,System.Boolean>" and
  // "KEY<System.Boolean,System.Int32>", which are different texts and so different keys.
  EXPECT_FALSE((NotificationKey<int32_t, bool>("KEY").Equals(NotificationKey<bool, int32_t>("KEY"))));
  EXPECT_FALSE(NotificationKey<>("ERROR").Equals(NotificationKey<>("error")));
  EXPECT_FALSE(NotificationKey<int64_t>("KEY").Equals(a));

  // The class plays no part: a plain key made from the whole internal value is the same key.
  const NotificationKey<> spelled = "KEY<System.Int32>";
  EXPECT_TRUE(spelled.Equals(a));
  EXPECT_EQ(spelled.GetHashCode(), a.GetHashCode());

  // The cast picks the pointer overload. Comparing with null is allowed and gives false.
  EXPECT_FALSE(a.Equals(static_cast<const NotificationKeyBase*>(nullptr)));
  EXPECT_TRUE(a.Equals(static_cast<const NotificationKeyBase*>(&b)));
}

TEST(NotificationKeyTest, HashIsFnv1aOfTheInternalValue) {
  // FNV-1a 32-bit of "a" is 0xe40c292c (computed by hand from the published constants).
  EXPECT_EQ(static_cast<uint32_t>(NotificationKey<>("a").GetHashCode()), 0xe40c292cu);
  EXPECT_EQ(static_cast<uint32_t>(NotificationKeyBase::HashOf("")), 2166136261u);
}

TEST(NotificationKeyTest, ScreenAndWidgetKeys) {
  const std::string prefix = "VYK.Quillon.ScriptingEventsNotifications.";
  // The member's name and its text differ here. Keys are matched by text, so renaming the member
  // is harmless, while changing the text makes it another notification.
  EXPECT_EQ(NotificationKeys::ON_SCREEN_WINDOW_TOPLAYER.OriginalValue(), prefix + "ON_SCREEN_WINDOW_ON_TOP_LAYER");
  EXPECT_EQ(NotificationKeys::ON_CONSUMABLE_USED.InternalValue(), prefix + "ON_CONSUMABLE_USED<System.Int32>");
  EXPECT_EQ(NotificationKeys::ON_SKIP_CURRENT_TUTORIAL.InternalValue(), prefix + "ON_SKIP_CURRENT_TUTORIAL");
  // The keys are instances of different templates, so they are cast to their common base to fit in
  // one list.
  for (const NotificationKeyBase* key :
       {static_cast<const NotificationKeyBase*>(&NotificationKeys::ON_SCREEN_WINDOW_OPENED),
        static_cast<const NotificationKeyBase*>(&NotificationKeys::ON_SCREEN_WINDOW_CLOSED),
        static_cast<const NotificationKeyBase*>(&NotificationKeys::ON_WIDGET_OPENED),
        static_cast<const NotificationKeyBase*>(&NotificationKeys::ON_WIDGET_CLOSED),
        static_cast<const NotificationKeyBase*>(&NotificationKeys::ON_WIDGET_EVENT)}) {
    EXPECT_EQ(key->OriginalValue().rfind(prefix, 0), 0u) << key->OriginalValue();
  }
}

}  // namespace
}  // namespace vyk::library
