/*
 * Registers field and property tables for a small class hierarchy, then lets the reflection
 * utility list marked fields, fill them, build key objects and reach properties by name. The
 * fixture registers the tables before each of its tests, because a lookup for a class without a
 * table throws. Values start as "unset", so a filled field can be told from an untouched one. The
 * static key is the one piece of state that outlives a test, and the last test stands apart and
 * checks the list of key containers.
 */
#include "core/ReflectionUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace vyk::library {
namespace {

// A key holder with a base class: the filler names inherited keys after the object's own class.
struct KeyHolderBase {
  // The virtual destructor makes the class polymorphic. Without it, typeid on a KeyHolderBase
  // reference would give the static class, and keys injected through the base could not be named
  // after KeyHolder.
  virtual ~KeyHolderBase() = default;
  NotificationKey<int32_t> BASE_KEY = "unset";
  std::string baseOwner = "unset";
};

struct Padding {
  virtual ~Padding() = default;
  // A known non-zero value at the front of the object. It is read back after injection, so a write
  // to the base part that ignored its offset could show up here.
  int64_t filler = 7;
};

// Padding first, so the base part sits at an offset inside the object.
struct KeyHolder : Padding, KeyHolderBase {
  NotificationKey<> OWN_KEY = "unset";
  // Two type arguments, so the test can see how several are joined in the key's internal value.
  NotificationKey<int32_t, float> PAIR_KEY = "unset";
  std::string owner = "unset";
  std::string pickable = "picked";
  // One key for the whole program: what an injection writes here stays after the holder is gone,
  // unlike the per-object fields.
  static NotificationKey<> STATIC_KEY;

  int32_t Level() const { return level; }
  void SetLevel(int32_t pLevel) { level = pLevel; }
  int32_t level = 1;
};
NotificationKey<> KeyHolder::STATIC_KEY = "unset";

// Lists each field with its markers. The order of the calls matters, since the listing test
// expects the fields back in exactly this order.
void RegisterTables() {
  ReflectedType::Register<KeyHolderBase>("VYK.Tests.KeyHolderBase", [](ReflectedType& t) {
    t.Field<AutoInjectNotificationKey>("BASE_KEY", &KeyHolderBase::BASE_KEY);
    t.Field<AutoInjectClassName>("baseOwner", &KeyHolderBase::baseOwner);
  });
  ReflectedType::Register<KeyHolder>("VYK.Tests.KeyHolder", [](ReflectedType& t) {
    // Links the two tables. The listing reaches BASE_KEY and the filler reaches baseOwner through
    // this link, though neither is named in the table of KeyHolder.
    t.Inherits<KeyHolder, KeyHolderBase>();
    t.Field<AutoInjectNotificationKey>("OWN_KEY", &KeyHolder::OWN_KEY);
    // Carries two markers, so it must turn up in the lists of both and is visited by injections
    // for either.
    t.Field<AutoInjectNotificationKey, PickableNotificationKey>("PAIR_KEY", &KeyHolder::PAIR_KEY);
    t.Field<AutoInjectClassName>("owner", &KeyHolder::owner);
    t.Field<PickableNotificationKey>("pickable", &KeyHolder::pickable);
    t.StaticField<AutoInjectNotificationKey>("STATIC_KEY", &KeyHolder::STATIC_KEY);
    t.Property<KeyHolder>(
        "Level", [](const KeyHolder& o) { return o.Level(); }, [](KeyHolder& o, int32_t v) { o.SetLevel(v); });
    // Registered with a getter alone, which makes the property read-only: a later test expects
    // writing it to throw.
    t.Property<KeyHolder>("Owner", [](const KeyHolder& o) { return o.owner; });
  });
}

class ReflectionUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTables(); }
};

TEST_F(ReflectionUtilityTest, FieldsWithAMarkerAreOwnThenInheritedInTableOrder) {
  KeyHolder holder;
  std::vector<std::string> names;
  for (const auto* field : ReflectionUtility::GetFieldsWithAttribute(holder, typeid(AutoInjectNotificationKey))) {
    names.push_back(field->name);
  }
  // The static field keeps its place among the own fields, and the inherited key comes last
  // although the base was linked first.
  EXPECT_EQ(names, (std::vector<std::string>{"OWN_KEY", "PAIR_KEY", "STATIC_KEY", "BASE_KEY"}));

  names.clear();
  // The same lookup by type, with no object at hand. The base class has no field with this marker,
  // so nothing is added after the own two.
  for (const auto* field : ReflectionUtility::GetFieldsWithAttribute(typeid(KeyHolder), typeid(PickableNotificationKey))) {
    names.push_back(field->name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"PAIR_KEY", "pickable"}));
  // Asked for the base class, the search does not go down to derived ones: baseOwner counts, owner
  // does not.
  EXPECT_TRUE(ReflectionUtility::GetFieldsWithAttribute(typeid(KeyHolderBase), typeid(AutoInjectClassName)).size() == 1);
}

TEST_F(ReflectionUtilityTest, KeysAreNamedAfterTheObjectsOwnClassAlsoWhenInherited) {
  KeyHolder holder;
  KeyHolderBase& asBase = holder;  // the run-time class decides, not the static one
  ReflectionUtility::AutoInjectFieldVariable(asBase, typeid(AutoInjectNotificationKey));

  EXPECT_EQ(holder.OWN_KEY, NotificationKey<>("VYK.Tests.KeyHolder.OWN_KEY"));
  // The internal value is the original one plus the type arguments in angle brackets, so keys with
  // equal names but different arguments differ. OriginalValue leaves that suffix out.
  EXPECT_EQ(holder.PAIR_KEY.InternalValue(), "VYK.Tests.KeyHolder.PAIR_KEY<System.Int32,System.Single>");
  EXPECT_EQ(holder.PAIR_KEY.OriginalValue(), "VYK.Tests.KeyHolder.PAIR_KEY");
  EXPECT_EQ(holder.BASE_KEY.OriginalValue(), "VYK.Tests.KeyHolder.BASE_KEY");
  EXPECT_EQ(KeyHolder::STATIC_KEY.OriginalValue(), "VYK.Tests.KeyHolder.STATIC_KEY");
  // Other markers' fields and the padding before the base part are untouched.
  EXPECT_EQ(holder.owner, "unset");
  EXPECT_EQ(holder.filler, 7);

  // The same field in a plain base object now gets the base's name, which shows that the prefix
  // comes from the object and not from the table that lists the field.
  KeyHolderBase plain;
  ReflectionUtility::AutoInjectFieldVariable(plain, typeid(AutoInjectNotificationKey));
  EXPECT_EQ(plain.BASE_KEY.OriginalValue(), "VYK.Tests.KeyHolderBase.BASE_KEY");
}

TEST_F(ReflectionUtilityTest, ClassNameMarkerFillsTheOwnClassNameAndOtherMarkersFillNothing) {
  KeyHolder holder;
  ReflectionUtility::AutoInjectFieldVariable(holder, typeid(AutoInjectClassName));
  EXPECT_EQ(holder.owner, "VYK.Tests.KeyHolder");
  // The inherited field gets the name of the derived class too, just as inherited keys do.
  EXPECT_EQ(holder.baseOwner, "VYK.Tests.KeyHolder");

  // Any other marker injects null: strings reset, key fields (no null form) keep their key.
  ReflectionUtility::AutoInjectFieldVariable(holder, typeid(PickableNotificationKey));
  EXPECT_EQ(holder.pickable, "");
  // PAIR_KEY carries the pickable marker as well, so this injection does visit it, and it must
  // still come out unchanged.
  EXPECT_EQ(holder.PAIR_KEY.OriginalValue(), "unset");
}

TEST_F(ReflectionUtilityTest, PrivateConstructorMakesKeysAndRejectsUnknownSignatures) {
  KeyHolder holder;
  ReflectionUtility::GetFieldsWithAttribute(holder, typeid(AutoInjectNotificationKey));  // key classes registered
  // The first list gives the parameter types that select the constructor, the second the values to
  // pass. The result comes back in a std::any because its type is known only at run time.
  std::any made = ReflectionUtility::GetPrivateConstructorObject(typeid(NotificationKey<int32_t>),
                                                                 {typeid(std::string)}, {std::string("X")});
  // The pointer form of any_cast gives null on a wrong type instead of throwing, so a mismatch
  // ends the test here before the value cast below.
  ASSERT_NE(std::any_cast<NotificationKey<int32_t>>(&made), nullptr);
  EXPECT_EQ(std::any_cast<NotificationKey<int32_t>>(made).InternalValue(), "X<System.Int32>");

  EXPECT_THROW(ReflectionUtility::GetPrivateConstructorObject(typeid(NotificationKey<int32_t>), {typeid(int32_t)}, {1}),
               ReflectionError);
  // The signature is a known one, but two values are given for its single parameter, so the counts
  // must be compared as well.
  EXPECT_THROW(ReflectionUtility::GetPrivateConstructorObject(typeid(NotificationKey<int32_t>), {typeid(std::string)},
                                                             {std::string("X"), 2}),
               ReflectionError);
  EXPECT_THROW(ReflectionUtility::GetPrivateConstructorObject(typeid(double), {}, {}), ReflectionError);
}

TEST_F(ReflectionUtilityTest, PropertiesAreSetAndReadByName) {
  KeyHolder holder;
  ReflectionUtility::InjectPropertyValue(holder, "Level", std::any(int32_t{12}));
  EXPECT_EQ(holder.level, 12);
  EXPECT_EQ(std::any_cast<int32_t>(ReflectionUtility::GetPropertyValue(holder, "Level")), 12);
  EXPECT_EQ(std::any_cast<std::string>(ReflectionUtility::GetPropertyValue(holder, "Owner")), "unset");

  // The text "12" is not converted to a number: the value in the std::any must have the property's
  // own type.
  EXPECT_THROW(ReflectionUtility::InjectPropertyValue(holder, "Level", std::any(std::string("12"))), ReflectionError);
  EXPECT_THROW(ReflectionUtility::InjectPropertyValue(holder, "Owner", std::any(std::string("x"))), ReflectionError);
  EXPECT_THROW(ReflectionUtility::GetPropertyValue(holder, "Missing"), ReflectionError);
  // None of the refused calls above may have changed the value set at the start.
  EXPECT_EQ(holder.level, 12);
}

TEST_F(ReflectionUtilityTest, ClassWithoutATableIsAClearError) {
  struct Unlisted {
    int x = 0;
  } unlisted;
  // Both calls must throw. An empty result would look the same as a class that has a table but no
  // field with the marker.
  EXPECT_THROW(ReflectionUtility::AutoInjectFieldVariable(unlisted, typeid(AutoInjectClassName)), ReflectionError);
  EXPECT_THROW(ReflectionUtility::GetFieldsWithAttribute(unlisted, typeid(AutoInjectClassName)), ReflectionError);
}

TEST(NotificationKeyMarkersTest, KeyContainersAndTheirFlags) {
  auto containers = KeyContainers();
  // An assertion and not an expectation, because index 6 is read below and must exist.
  ASSERT_EQ(containers.size(), 9u);
  for (const auto& container : containers) {
    // Exactly this container is expected to be flagged as a test one; the others must have both
    // flags off.
    const bool selfCheck = container.className == "NotificationSenderTestKeys";
    EXPECT_EQ(container.attribute.isForTest, selfCheck) << container.className;
    EXPECT_FALSE(container.attribute.isForExample) << container.className;
  }
  EXPECT_EQ(containers[6].className, "NotificationKeys");
}

}  // namespace
}  // namespace vyk::library
