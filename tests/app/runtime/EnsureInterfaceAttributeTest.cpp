#include "app/runtime/EnsureInterfaceAttribute.h"

#include <gtest/gtest.h>

#include "core/TypeName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::library {

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual int Greet() = 0;
};
VYK_TYPE_NAME(IGreeter, "VYK.Tests.IGreeter")
struct IOtherRule {
  virtual ~IOtherRule() = default;
};

namespace {

class Greeter final : public engine::Component, public IGreeter {
 public:
  int Greet() override { return 1; }
};
class Silent final : public engine::Component {};

TEST(EnsureInterfaceAttributeTest, AcceptsEmptyAndImplementingObjectsOnly) {
  engine::Engine engine;
  auto* object = engine::GameObject::Create("Holder");
  auto* greeter = object->AddComponent<Greeter>();
  auto* silent = object->AddComponent<Silent>();

  auto rule = EnsureInterfaceAttribute::For<IGreeter>();
  EXPECT_EQ(rule.InterfaceType().name, "VYK.Tests.IGreeter");
  EXPECT_TRUE(rule.IsSatisfiedBy(nullptr));
  EXPECT_TRUE(rule.IsSatisfiedBy(greeter));
  EXPECT_FALSE(rule.IsSatisfiedBy(silent));
  EXPECT_FALSE(rule.IsSatisfiedBy(object));  // the scene object itself is not the component
  EXPECT_NO_THROW(rule.Check(greeter));
  try {
    rule.Check(silent);
    FAIL() << "expected the rule to fail";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("VYK.Tests.IGreeter"), std::string::npos);
  }

  rule.SetInterfaceType<IOtherRule>();
  EXPECT_TRUE(rule.InterfaceType() == TypeIdOf<IOtherRule>());
  EXPECT_FALSE(rule.IsSatisfiedBy(greeter));
  EXPECT_THROW(rule.Check(greeter), std::invalid_argument);
}

}  // namespace
}  // namespace vyk::library
