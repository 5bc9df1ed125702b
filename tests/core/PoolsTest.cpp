/*
 * Checks two object pools, one holding its spare items in a single stack and the other filing them
 * by key. Items are made, lent, taken back and destroyed through callbacks that the caller
 * supplies, and the tests count those calls to see when each one runs. In both pools an item that
 * is already filed is not filed again, so it cannot go out to two borrowers. Used before set-up,
 * the stack pool returns null while the keyed pool throws.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CollectionErrors.h"
#include "core/KeyedPool.h"
#include "core/StackPool.h"

namespace vyk::library {
namespace {

struct Thing {
  int id = 0;
  std::string key;
  int resets = 0;
};
using ThingPtr = std::shared_ptr<Thing>;

// The callbacks capture this recorder, so it must outlive the pool that uses them; the tests
// declare it first.
struct Recorder {
  int made = 0;
  int destroyed = 0;
  int requested = 0;
  std::shared_ptr<StackPool<ThingPtr>::Settings> Settings(int32_t preallocate, bool doubling) {
    auto s = std::make_shared<StackPool<ThingPtr>::Settings>();
    s->PreallocationSize = preallocate;
    s->DoubleOnInflation = doubling;
    // Ids count from 1 in order of creation, so an id tells when an item was made.
    s->AllocationFunction = [this] { return std::make_shared<Thing>(Thing{++made, "", 0}); };
    s->DeallocationFunction = [this](ThingPtr) { ++destroyed; };
    s->OnRequestCallback = [this](ThingPtr) { ++requested; };
    s->OnRecycleCallback = [](ThingPtr t) { ++t->resets; };
    return s;
  }
};

TEST(StackPool, PreallocatesThroughTheRecycleCallbackAndGrowsByOne) {
  Recorder r;
  StackPool<ThingPtr> pool(r.Settings(4, false));
  EXPECT_EQ(r.made, 4);
  EXPECT_EQ(pool.ElementsAvailable(), 4);
  std::vector<ThingPtr> out;
  for (int i = 0; i < 5; ++i) out.push_back(pool.RequestItem());
  EXPECT_EQ(r.made, 5);
  EXPECT_EQ(r.requested, 5);
  // The fifth item was made on demand, yet it too passed through the recycle callback once before
  // it was handed out.
  for (const auto& t : out) EXPECT_EQ(t->resets, 1);
  EXPECT_EQ(out[0]->id, 4);  // the most recently pushed first
}

TEST(StackPool, DoublingGrowsByThePreallocationSize) {
  Recorder r;
  StackPool<ThingPtr> pool(r.Settings(3, true));
  for (int i = 0; i < 3; ++i) pool.RequestItem();
  EXPECT_EQ(pool.ElementsAvailable(), 0);
  // The empty pool makes 3 more items, 6 in all; one goes out and 2 stay.
  pool.RequestItem();
  EXPECT_EQ(r.made, 6);
  EXPECT_EQ(pool.ElementsAvailable(), 2);

  Recorder zero;
  StackPool<ThingPtr> degenerate(zero.Settings(0, true));
  EXPECT_NE(degenerate.RequestItem(), nullptr);  // grows by one instead of failing
  EXPECT_EQ(zero.made, 1);
}

TEST(StackPool, RecyclingTwiceOrNullKeepsOneEntry) {
  Recorder r;
  StackPool<ThingPtr> pool(r.Settings(0, false));
  ThingPtr item = pool.RequestItem();
  pool.RecycleItem(item);
  // The repeated return does not run the recycle callback either, so resets stays at 2.
  pool.RecycleItem(item);
  pool.RecycleItem(nullptr);
  EXPECT_EQ(pool.ElementsAvailable(), 1);
  EXPECT_EQ(item->resets, 2);  // once when made, once when returned
  ThingPtr first = pool.RequestItem();
  ThingPtr second = pool.RequestItem();
  EXPECT_EQ(first, item);
  EXPECT_NE(second, item);  // never handed to two owners
}

TEST(StackPool, ClearAndDispose) {
  int made = 0;
  StackPool<ThingPtr> plain([&] { return std::make_shared<Thing>(Thing{++made, "", 0}); }, 2);
  EXPECT_EQ(plain.ElementsAvailable(), 2);
  plain.Clear();  // no destroy callback: dropped silently
  EXPECT_EQ(plain.ElementsAvailable(), 0);

  Recorder r;
  auto settings = r.Settings(3, false);
  StackPool<ThingPtr> pool(settings);
  pool.Clear();
  EXPECT_EQ(r.destroyed, 3);
  // Clear leaves the pool usable, so it can be filled again. Zero and negative counts add nothing.
  pool.Expand(2);
  pool.Expand(0);
  pool.Expand(-1);
  EXPECT_EQ(pool.ElementsAvailable(), 2);
  // The 2 items still in the pool are destroyed as well, giving 3 + 2 = 5. From here on a request
  // gives null and a returned item is ignored.
  pool.Dispose();
  EXPECT_EQ(r.destroyed, 5);
  EXPECT_FALSE(settings->AllocationFunction);  // cleared for every holder of the record
  EXPECT_FALSE(settings->DeallocationFunction);
  EXPECT_FALSE(pool.IsInitialized());
  EXPECT_EQ(pool.RequestItem(), nullptr);
  pool.RecycleItem(std::make_shared<Thing>());
  EXPECT_EQ(pool.ElementsAvailable(), 0);
}

struct SubPool : StackPool<int*> {
  using StackPool<int*>::StackPool;
  SubPool() = default;
  // Sets the pool up after construction with one entry. The allocator returns the caller's
  // pointer, so the test can recognise the entry by its address.
  void Start(int* value) {
    Init([value] { return value; }, 1, {}, {});
  }
};

TEST(StackPool, SubclassInitialisesLater) {
  int value = 3;
  SubPool pool;
  EXPECT_FALSE(pool.IsInitialized());
  EXPECT_EQ(pool.RequestItem(), nullptr);
  pool.Start(&value);
  EXPECT_EQ(pool.ElementsAvailable(), 1);
  EXPECT_EQ(pool.RequestItem(), &value);
}

class KeyedPoolTest : public testing::Test {
 protected:
  // The second callback reads an element's key when it is returned, so the pool files it by its
  // present key and not by the one it was made for. The counters live in the fixture, which must
  // outlive the pool.
  KeyedPool<std::string, ThingPtr> MakePool() {
    return KeyedPool<std::string, ThingPtr>(
        [this](const std::string& key) {
          ++made;
          return std::make_shared<Thing>(Thing{made, key, 0});
        },
        [](const ThingPtr& t) { return t->key; }, [this](const ThingPtr&) { ++borrowed; },
        [this](const ThingPtr&) { ++cleaned; });
  }
  int made = 0;
  int borrowed = 0;
  int cleaned = 0;
};

TEST_F(KeyedPoolTest, ReturnedElementsAreFiledByTheirOwnKey) {
  auto pool = MakePool();
  ThingPtr a = pool.Acquire("A");
  EXPECT_EQ(made, 1);
  EXPECT_EQ(borrowed, 1);
  a->key = "B";
  pool.Recycle(a);
  EXPECT_EQ(pool.ElementsAvailable("A"), 0);
  EXPECT_EQ(pool.ElementsAvailable("B"), 1);
  pool.Recycle(a);  // already filed: not twice
  EXPECT_EQ(pool.ElementsAvailable("B"), 1);
  EXPECT_EQ(pool.Acquire("B"), a);
  EXPECT_EQ(pool.ElementsAvailable("unknown"), 0);
}

TEST_F(KeyedPoolTest, EnsureAllocatedAlwaysMakesCountMore) {
  auto pool = MakePool();
  pool.EnsureAllocated("k", 2);
  // The count is added to what is there and is not a level to reach: 2 + 3 = 5.
  pool.EnsureAllocated("k", 3);
  EXPECT_EQ(pool.ElementsAvailable("k"), 5);
  EXPECT_EQ(made, 5);
  pool.ReleasePool("k");
  EXPECT_EQ(cleaned, 5);
  EXPECT_EQ(pool.ElementsAvailable("k"), 0);
  // Releasing an unknown key does nothing. Dispose then cleans the 1 + 2 elements left under "x"
  // and "y", so cleaned goes from 5 to 8.
  pool.ReleasePool("none");
  pool.EnsureAllocated("x", 1);
  pool.EnsureAllocated("y", 2);
  pool.Dispose();
  EXPECT_EQ(cleaned, 8);
  EXPECT_EQ(pool.ElementsAvailable("y"), 0);
}

TEST(KeyedPool, NullKeyDropsTheElementAndCallbacksAreRequired) {
  int created = 0;
  KeyedPool<const char*, int*> pool([&](const char* const&) { ++created; return &created; },
                                    [](int* const&) -> const char* { return nullptr; });
  int value = 0;
  // The key callback returns null here, so there is no place to file the element.
  pool.Recycle(&value);
  EXPECT_EQ(pool.Acquire("k"), &created);  // default borrow callback does nothing

  // Default construction supplies no callbacks, so both calls must fail with an error.
  struct Late : KeyedPool<int, int> {
    Late() = default;
  };
  Late late;
  EXPECT_THROW(late.Acquire(1), InvalidOperationError);
  EXPECT_THROW(late.Recycle(1), InvalidOperationError);
}

}  // namespace
}  // namespace vyk::library
