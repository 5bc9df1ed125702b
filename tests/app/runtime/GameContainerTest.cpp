#include "app/runtime/GameContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace vyk::library {
namespace {

struct IService {
  virtual ~IService() = default;
};
struct Service : IService {};
struct IOther {
  virtual ~IOther() = default;
};
struct Counting : IOther {
  static inline int made = 0;
  Counting() { ++made; }
};
struct Needy {
  std::shared_ptr<IService> service;
  void Inject(di::Container& pContainer) { service = pContainer.TryResolve<IService>(); }
};

class GameContainerTest : public ::testing::Test {
 protected:
  void SetUp() override { GameContainer::SetDiContainer(&container); }
  void TearDown() override { GameContainer::SetDiContainer(nullptr); }
  di::Container container;
};

TEST_F(GameContainerTest, UnboundResolvesToNullAndIsNotCached) {
  EXPECT_TRUE(GameContainer::IsAvailable());
  EXPECT_EQ(GameContainer::Resolve<IService>(), nullptr);
  auto service = std::make_shared<Service>();
  GameContainer::Bind<IService>(service);
  EXPECT_EQ(GameContainer::Resolve<IService>(), service);
}

TEST_F(GameContainerTest, ResolveAsksTheContainerOnce) {
  Counting::made = 0;
  container.BindSingle<IOther, Counting>();
  auto first = GameContainer::Resolve<IOther>();
  auto second = GameContainer::Resolve<IOther>();
  EXPECT_EQ(first, second);
  EXPECT_EQ(Counting::made, 1);
}

TEST_F(GameContainerTest, NewContainerEmptiesTheCache) {
  auto a = std::make_shared<Service>();
  GameContainer::Bind<IService>(a);
  EXPECT_EQ(GameContainer::Resolve<IService>(), a);
  di::Container next;
  auto b = std::make_shared<Service>();
  next.BindInstance<IService>(b);
  GameContainer::SetDiContainer(&next);
  EXPECT_EQ(GameContainer::Resolve<IService>(), b);
  GameContainer::SetDiContainer(nullptr);
  EXPECT_FALSE(GameContainer::IsAvailable());
  EXPECT_EQ(GameContainer::Resolve<IService>(), nullptr);
}

TEST_F(GameContainerTest, ResolveWhenInitialized) {
  std::vector<std::string> calls;
  auto service = std::make_shared<Service>();
  auto record = [&](std::string pName) {
    return GameContainer::Callback<IService>([&calls, pName, service](std::shared_ptr<IService> p) {
      calls.push_back(pName + (p == service ? "+" : "-"));
    });
  };
  // Requests for other types (left by other tests: there is no cancellation) stay pending.
  const size_t othersPending = GameContainer::PendingRequestCount();
  GameContainer::ResolveWhenInitialized<IService>(record("A"));
  GameContainer::ResolveWhenInitialized<IService>(record("B"));
  GameContainer::ResolveWhenInitialized<IService>(record("C"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(GameContainer::PendingRequestCount(), othersPending + 1);  // one request for the type

  // Only the interface's own binding serves it.
  container.BindInstance<Service>(std::make_shared<Service>());
  EXPECT_TRUE(calls.empty());

  GameContainer::Bind<IService>(service);
  EXPECT_EQ(calls, (std::vector<std::string>{"C+", "B+", "A+"}));  // light-event order
  EXPECT_EQ(GameContainer::PendingRequestCount(), othersPending);
  GameContainer::ResolveWhenInitialized<IService>(record("D"));  // served before it returns
  EXPECT_EQ(calls.back(), "D+");
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(GameContainerTest, RequestsMadeBeforeAnyContainerWaitForIt) {
  GameContainer::SetDiContainer(nullptr);
  std::shared_ptr<IService> got;
  GameContainer::ResolveWhenInitialized<IService>(GameContainer::Callback<IService>([&](auto p) { got = p; }));
  GameContainer::SetDiContainer(&container);
  auto service = std::make_shared<Service>();
  GameContainer::Bind<IService>(service);
  EXPECT_EQ(got, service);
}

TEST_F(GameContainerTest, DestroyedWaiterIsNotCalled) {
  struct Waiter {
    int* calls;
    void OnService(std::shared_ptr<IService>) { ++*calls; }
  };
  int calls = 0;
  auto waiter = std::make_shared<Waiter>(Waiter{&calls});
  GameContainer::ResolveWhenInitialized<IService>(GameContainer::Callback<IService>::FromWeak(waiter, &Waiter::OnService));
  waiter.reset();
  GameContainer::Bind<IService>(std::make_shared<Service>());
  EXPECT_EQ(calls, 0);
}

TEST_F(GameContainerTest, InstantiateAndInject) {
  auto service = std::make_shared<Service>();
  GameContainer::Bind<IService>(service);
  auto made = GameContainer::Instantiate<Needy>();
  EXPECT_EQ(made->service, service);
  Needy byHand;
  GameContainer::Inject(byHand);
  EXPECT_EQ(byHand.service, service);
}

TEST_F(GameContainerTest, InstantiateTemplateInjectsTheCopysComponents) {
  struct Panel : engine::Cloneable<Panel>, IContainerInjectable {
    std::shared_ptr<IService> service;
    void Inject(di::Container& pContainer) override { service = pContainer.TryResolve<IService>(); }
  };
  engine::Engine engine;
  auto service = std::make_shared<Service>();
  GameContainer::Bind<IService>(service);
  auto* original = engine::GameObject::Create("Template");
  original->AddComponent<Panel>();
  auto* copy = GameContainer::InstantiateTemplate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Panel>()->service, service);
  EXPECT_EQ(original->GetComponent<Panel>()->service, nullptr);
}

}  // namespace
}  // namespace vyk::library
