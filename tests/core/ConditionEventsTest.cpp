/*
 * Checks that an event runs its action when its condition accepts a value, and that the event
 * manager files events under unique names. An event gets its condition and action through setters,
 * and Check passes the value to the condition before the action may run. The manager is one shared
 * instance, so the fixture empties it after each test.
 */
#include "core/ConditionEvents.h"

#include <gtest/gtest.h>

#include "core/CollectionErrors.h"

namespace vyk::library {
namespace {

struct AtLeast : IConditionExpression {
  explicit AtLeast(int32_t pLimit) : limit(pLimit) {}
  bool ReachCondition(const Value& pResult) override { return pResult.ToInt32() >= limit; }
  int32_t limit;
};

// The int is the type of the configuration that SetConfig takes and ConfigData returns.
struct Counter : ActionProviderBase<int>, IActionProvider {
  void PerformAction() override { ++performed; }
  int performed = 0;
};

struct QuestEvent : EventBase {};

class ConditionEventsTest : public testing::Test {
 protected:
  // Events left behind would make a later AddEvent with the same name throw.
  void TearDown() override { EventManager::Instance().Clear(); }
};

TEST_F(ConditionEventsTest, CheckRunsTheActionOnlyWhenTheConditionHolds) {
  auto action = std::make_shared<Counter>();
  QuestEvent event;
  event.SetConditionExpression(std::make_shared<AtLeast>(3));
  event.SetActionProvider(action);
  // 2 is below the limit of 3; the next check passes 3, which just reaches it.
  event.Check(Value(2));
  EXPECT_EQ(action->performed, 0);
  event.Check(Value(3));
  EXPECT_EQ(action->performed, 1);

  QuestEvent unwired;
  unwired.Check(Value(5));  // no condition, no action: nothing happens

  action->SetKey("give");
  action->SetParameters({"a", "b"});
  action->SetConfig(7);
  EXPECT_EQ(action->Key(), "give");
  EXPECT_EQ(action->Parameters().size(), 2u);
  EXPECT_EQ(action->ConfigData(), 7);
}

TEST_F(ConditionEventsTest, ManagerFilesEventsByName) {
  auto event = std::make_shared<QuestEvent>();
  event->SetName("quest.done");
  EventManager::Instance().AddEvent(event);
  EXPECT_EQ(EventManager::Instance().GetEvent("quest.done").get(), event.get());
  auto twin = std::make_shared<QuestEvent>();
  twin->SetName("quest.done");
  // The twin is a different object, so it is the name alone that collides.
  EXPECT_THROW(EventManager::Instance().AddEvent(twin), ArgumentError);
  EXPECT_THROW(EventManager::Instance().AddEvent(std::make_shared<QuestEvent>()), ArgumentError);
  EXPECT_THROW(EventManager::Instance().AddEvent(nullptr), ArgumentError);
  EXPECT_THROW(EventManager::Instance().GetEvent("unknown"), KeyNotFoundError);
  EXPECT_EQ(&EventManager::Instance(), &EventManager::Instance());
}

}  // namespace
}  // namespace vyk::library
