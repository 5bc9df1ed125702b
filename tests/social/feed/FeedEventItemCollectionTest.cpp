// The feed list's rows and time dividers: ages against a hand-set server clock, the layout
// order after ReorderAll, repeated events, trimming and the oldest ids.
#include "social/feed/entries/FeedEventItemCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/engine/GameObject.h"
#include "records/CSVToJSONUtil.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon::feed {
namespace {

// Drives a FeedEventItemCollection with a clock the tests set by hand and compares the children of
// its root, top to bottom, with a list of strings. SetUp builds the row templates, the display
// package table and the collection; events are then made with an age counted back from NOW_MS.
// Tests that check the layout call Settle() before Layout(), because ordering is done by
// ReorderAll while the divider order is dirty.
constexpr int64_t NOW_MS = 1'800'000'000'000;

class Packages final : public testing::NullGameData {
 public:
  Packages() {
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageData divider;
    // "Divider" is also the name SetUp gives the FeedTimeDividerItem row, so rename the two
    // together.
    divider.contents.insert_or_assign("Template", std::string("Divider"));
    storage.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash("TimeDivider"), divider);
    table = DisplayPackageGameData::Create(codec::EncodeTable(storage));
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return table; }
  std::shared_ptr<const DisplayPackageGameData> table;
};

class FeedEventItemCollectionTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    UseTexts({{"JUST_NOW_TEXT", "just now"}});
    holder = engine::GameObject::Create("Definition");
    holder->SetActive(false);
    definition = holder->AddComponent<FeedEventTemplateDefinition>();
    definition->DefaultItem = Row<GenericFeedItem>("Row");
    definition->FeedItemTemplates = {Row<FeedTimeDividerItem>("Divider")};
    creator->Set(definition);
    root = MakeUI("List");
    // The clock lambda captures this and reads now on each call, so a test moves time by changing
    // the field after the collection exists.
    collection = std::make_unique<FeedEventItemCollection>(
        root->transform(), creator, [this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(now)); },
        gameData);
  }
  void TearDown() override {
    // The collection goes first: it was built on root's transform and its clock points into this
    // fixture.
    collection.reset();
    BindingFixture::TearDown();
  }
  template <class R>
  engine::GameObject* Row(const char* pName) {
    engine::GameObject* row = engine::GameObject::CreateUI(pName);
    row->SetActive(false);
    row->AddComponent<R>();
    return row;
  }
  std::shared_ptr<FeedEvent> Event(int64_t pId, int64_t pAgeSeconds, FeedGroup pGroup = FeedGroup::Global()) {
    auto event = std::make_shared<FeedEvent>();
    // Counted from the constant, not from now: age 200 gives 1'799'999'800'000 ms, and raising now
    // later ages events that already exist.
    event->SetContent(pId, FromEpochMilliseconds(NOW_MS - pAgeSeconds * 1000), pGroup, FeedEventCategory::None, 0);
    return event;
  }
  // The layout from the top: "row <id>" or "divider <age>".
  std::vector<std::string> Layout() {
    std::vector<std::string> shown;
    for (int i = 0; i < root->transform()->childCount(); ++i) {
      engine::GameObject* child = root->transform()->GetChild(i)->gameObject();
      if (auto* divider = child->GetComponent<FeedTimeDividerItem>()) {
        // Also measured from NOW_MS, so the label identifies the event's time and stays the same
        // when a test advances now.
        shown.push_back("divider " + std::to_string((NOW_MS - divider->Timestamp.time_since_epoch().count()) / 1000));
      } else if (auto* row = child->GetComponent<FeedEventItem<>>()) {
        shown.push_back("row " + std::to_string(row->GetID()));
      }
    }
    return shown;
  }
  void Settle() {
    // After changing now, call UpdateTime before this; otherwise nothing has told the collection
    // to look at the ages again.
    if (collection->IsTimeDividerOrderDirty()) collection->ReorderAll();
    Frame();
  }

  int64_t now = NOW_MS;
  std::shared_ptr<Packages> gameData = std::make_shared<Packages>();
  std::shared_ptr<FeedEventTemplateCreatorInternal> creator = std::make_shared<FeedEventTemplateCreatorInternal>();
  engine::GameObject* holder = nullptr;
  FeedEventTemplateDefinition* definition = nullptr;
  engine::GameObject* root = nullptr;
  std::unique_ptr<FeedEventItemCollection> collection;
};

// Rows 3 and 4 (30 s and 10 s) fall into one division, so the divider above the older one serves
// both and row 4 gets none.
TEST_F(FeedEventItemCollectionTest, DividersFallWhereTheAgeCrossesTheNextDivision) {
  // A page, oldest first: ages 200, 70, 30, 10 s.
  collection->SetDataToTail({Event(1, 200), Event(2, 70), Event(3, 30), Event(4, 10)});
  Settle();
  EXPECT_EQ(Layout(), (std::vector<std::string>{"divider 200", "row 1", "divider 70", "row 2", "divider 30", "row 3",
                                                "row 4"}));
}

TEST_F(FeedEventItemCollectionTest, AJumpOverSeveralDivisionsGivesOneDivider) {
  collection->SetDataToTail({Event(1, 5000), Event(2, 10)});
  Settle();
  EXPECT_EQ(Layout(), (std::vector<std::string>{"divider 5000", "row 1", "divider 10", "row 2"}));
}

// With equal ages the single divider stands between the two rows, not at the top, which pins down
// how a tie is laid out.
TEST_F(FeedEventItemCollectionTest, TwoRowsOfOneTimeShareADividerAboveTheNewer) {
  collection->SetDataToTail({Event(1, 30), Event(2, 30)});
  Settle();
  EXPECT_EQ(Layout(), (std::vector<std::string>{"row 1", "divider 30", "row 2"}));
}

TEST_F(FeedEventItemCollectionTest, OneRowGetsItsOwnDividerSayingJustNow) {
  collection->SetDataToHead(Event(5, 10), true);
  Settle();
  EXPECT_EQ(Layout(), (std::vector<std::string>{"divider 10", "row 5"}));
  ASSERT_EQ(collection->TimeDividerList().size(), 1U);
  FeedTimeDividerItem* divider = collection->TimeDividerList()[0].Get();
  // The template row carries no Text, so the test attaches one and lets UpdateTime write the
  // label; at 10 s that is the JUST_NOW_TEXT from SetUp.
  engine::Text* label = divider->gameObject()->AddComponent<engine::Text>();
  divider->Label = label;
  collection->UpdateTime();
  EXPECT_EQ(label->text(), "just now");
}

TEST_F(FeedEventItemCollectionTest, DividerRowsAreReusedAsTheListAges) {
  collection->SetDataToTail({Event(1, 70), Event(2, 10)});
  Settle();
  std::vector<FeedTimeDividerItem*> before;
  for (const auto& row : collection->TimeDividerList()) before.push_back(row.Get());
  ASSERT_EQ(before.size(), 2U);
  // The ages become 7270 s and 7210 s. Layout() still prints "divider 70" because it measures from
  // NOW_MS.
  now += 7'200'000;  // two hours on: the two rows fall into one division
  collection->UpdateTime();
  Settle();
  ASSERT_EQ(collection->TimeDividerList().size(), 1U);
  EXPECT_EQ(collection->TimeDividerList()[0].Get(), before[0]) << "the first divider row is reused";
  EXPECT_EQ(Layout(), (std::vector<std::string>{"divider 70", "row 1", "row 2"}));
}

TEST_F(FeedEventItemCollectionTest, AnEventAlreadyShownAnywhereIsNotAddedTwice) {
  collection->SetDataToTail({Event(10, 300), Event(11, 200), Event(12, 100)});
  collection->SetDataToHead(Event(11, 200), true);
  collection->SetDataToTail(Event(11, 200), true);
  // Only id 9 is new here: 10 is skipped inside a batch that is otherwise accepted, so three rows
  // become four.
  collection->SetDataToTail({Event(9, 400), Event(10, 300)});
  EXPECT_EQ(collection->FeedOrderList().size(), 4U);
  EXPECT_EQ(collection->GetOldestID(), 9);
}

TEST_F(FeedEventItemCollectionTest, TrimmingToZeroRemovesEveryRowAndDividerAndClearsTheEnd) {
  collection->SetDataToTail({Event(12, 300), Event(7, 200, FeedGroup::PlayerChat(4)), Event(30, 100)});
  collection->SetEndOfList();
  // Oldest means the smallest id, not the greatest age: 12 is the oldest by time, yet 7 is
  // returned. A group without rows gives INT64_MAX.
  EXPECT_EQ(collection->GetOldestID(), 7);
  EXPECT_EQ(collection->GetOldestID(FeedGroup::Global()), 12);
  EXPECT_EQ(collection->GetOldestID(FeedGroup::PlayerChat(5)), INT64_MAX);
  collection->TrimTo(2);
  // Dropping any row takes back the end-of-list mark, since the list no longer reaches the oldest
  // event.
  EXPECT_FALSE(collection->IsEndOfList());
  EXPECT_EQ(collection->GetOldestID(), 7);
  collection->TrimTo(0);
  Frame();
  EXPECT_TRUE(collection->FeedOrderList().empty());
  EXPECT_TRUE(collection->TimeDividerList().empty());
  EXPECT_EQ(root->transform()->childCount(), 0);
  EXPECT_EQ(collection->GetOldestID(), INT64_MAX);
}

}  // namespace
}  // namespace vyk::quillon::feed
