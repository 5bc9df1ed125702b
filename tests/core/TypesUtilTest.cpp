/*
 * Checks how TypesUtil finds registered types by base class and marker, and how it reports
 * differences between two type sets. The fixture refills the shared TypeRegistry before each test
 * and redirects the Debug sink, so that error texts land in a vector the tests can read; both are
 * undone afterwards.
 */
#include "core/TypesUtil.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "log/Debug.h"

namespace vyk::library {
namespace {

struct B {};
struct C : B {};
struct D : C {};
struct E {};
struct F : B {};
struct Other : B {};
struct M {};
struct MDerived : M {};

class TypesUtilTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& r = TypeRegistry::Instance();
    r.Clear();
    r.Register<B>("B", "Game");
    r.Register<C>("C", "Game", TypeIdOf<B>(), {TypeIdOf<M>()});
    r.Register<D>("D", "Game", TypeIdOf<C>());  // marker only on its base
    r.Register<E>("E", "Game", std::nullopt, {TypeIdOf<M>()});
    r.Register<M>("M", "Game");
    r.Register<MDerived>("MDerived", "Game", TypeIdOf<M>());
    r.Register<Other>("Other", "Plugin", TypeIdOf<B>(), {TypeIdOf<M>()});  // another module
    // Only errors are kept, so messages of other levels do not disturb the counts below.
    previous = Debug::SetSink([this](LogLevel level, std::string_view, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
  }
  void TearDown() override {
    // The sink captures this, so it must be replaced before the fixture is destroyed.
    Debug::SetSink(previous);
    TypeRegistry::Instance().Clear();
  }

  std::vector<std::string> errors;
  Debug::Sink previous;
};

TEST_F(TypesUtilTest, FindsDerivedClassesWithTheirOwnMarker) {
  // Only C qualifies: D merely inherits the marker, E does not derive from B, and Other is
  // registered in another module.
  EXPECT_EQ((TypesUtil::FindTypesWithAttribute<B, M>()), std::vector<TypeId>{TypeIdOf<C>()});
  TypeRegistry::Instance().Register<F>("F", "Game", TypeIdOf<B>(), {TypeIdOf<MDerived>()});
  // A marker derived from M counts as M, but not the other way round: searching for MDerived finds
  // F alone.
  EXPECT_EQ((TypesUtil::FindTypesWithAttribute<B, M>()), (std::vector<TypeId>{TypeIdOf<C>(), TypeIdOf<F>()}));
  EXPECT_EQ((TypesUtil::FindTypesWithAttribute<B, MDerived>()), std::vector<TypeId>{TypeIdOf<F>()});
  EXPECT_TRUE((TypesUtil::FindTypesWithAttribute<E, M>()).empty());
}

TEST_F(TypesUtilTest, ExceptionsRemoveByExactShortName) {
  EXPECT_TRUE((TypesUtil::FindTypesWithAttribute<B, M>(std::vector<std::string>{"C"})).empty());
  // Names are compared with case, and unknown names are ignored.
  EXPECT_EQ((TypesUtil::FindTypesWithAttribute<B, M>(std::vector<std::string>{"c", "Nope"})),
            std::vector<TypeId>{TypeIdOf<C>()});
}

TEST_F(TypesUtilTest, CompareLogsSecondThenFirst) {
  TypesUtil::CompareTypeSets({TypeIdOf<B>(), TypeIdOf<E>()}, {TypeIdOf<E>(), TypeIdOf<C>()}, "first", "second");
  // ASSERT stops the test here, since the lines below index into the vector.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Types found in second, but not found in first\nC");
  EXPECT_EQ(errors[1], "Types found in first, but not found in second\nB");
}

TEST_F(TypesUtilTest, CompareOfEqualSetsInAnyOrderWithRepeatsLogsNothing) {
  TypesUtil::CompareTypeSets({TypeIdOf<B>(), TypeIdOf<C>(), TypeIdOf<B>()}, {TypeIdOf<C>(), TypeIdOf<B>()}, "a", "b");
  EXPECT_TRUE(errors.empty());
  // A difference on one side gives one message, listing names in the order passed.
  TypesUtil::CompareTypeSets({TypeIdOf<B>(), TypeIdOf<C>(), TypeIdOf<D>()}, {}, "informed types", "all found types");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Types found in informed types, but not found in all found types\nB\nC\nD");
}

}  // namespace
}  // namespace vyk::library
