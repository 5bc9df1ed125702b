// The news, push notification and codex tables, and the independent menus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "data/core/GameData.h"
#include "data/core/IndependentMenuGameData.h"
#include "data/core/NewsGameData.h"

namespace vyk::quillon {
namespace {

// The rows go through codec::EncodeTable and back through Create, so the test covers decoding as
// well as the getter. Both the names (News_B before News_A) and the numbers (2 before 1) descend,
// so a table that sorted by either would fail the comparison.
TEST(InfoTablesTest, NewsInFileOrder) {
  data::NewsGameDataStorage storage;
  storage.news = {{std::string("News_B"), 2}, {std::string("News_A"), 1}};
  const auto table = NewsGameData::Create(codec::EncodeTable(storage));
  EXPECT_EQ(table->GetAllNews(), storage.news);
  EXPECT_THROW(NewsGameData::Create("\x0a\x09"), GameDataLoadError) << "no table without its record";
}

TEST(InfoTablesTest, PushNotificationKindsById) {
  data::PushNotificationGameDataStorage storage;
  data::PushNotificationServerData attack;
  attack.Reference = std::string("UnderAttack");
  attack.Id = 3;
  attack.LocTitle = std::string("Push_Attack_Title");
  attack.titleByLanguage.insert_or_assign("en", std::string("Attack!"));
  storage.serverDataById.insert_or_assign(3, attack);
  // The copy keeps LocTitle and the "en" title of the first record; only Reference and Id differ.
  data::PushNotificationServerData done = attack;
  done.Reference = std::string("BuildDone");
  done.Id = 1;
  storage.serverDataById.insert_or_assign(1, done);
  // Key 2 is present but holds no record. GetServerData answers it like the unknown id 9, with
  // nullptr, and GetAll leaves it out, so three stored keys give a list of two.
  storage.serverDataById.insert_or_assign(2, std::nullopt);
  const auto table = PushNotificationGameData::Create(codec::EncodeTable(storage));
  ASSERT_NE(table->GetServerData(3), nullptr);
  EXPECT_EQ(table->GetServerData(3)->LocTitle, "Push_Attack_Title");
  EXPECT_EQ(table->GetServerData(2), nullptr);
  EXPECT_EQ(table->GetServerData(9), nullptr);
  auto all = table->GetAll();
  ASSERT_EQ(all.size(), 2u);
  // Key 3 was inserted before key 1, so finding it first shows that the list is not sorted by id.
  EXPECT_EQ(all[0].Reference, "UnderAttack") << "the table's order";
  all.clear();
  EXPECT_EQ(table->GetAll().size(), 2u) << "a new list each call";
}

TEST(InfoTablesTest, CodexEntriesByCategory) {
  data::CodexGameDataStorage storage;
  // Categories (7, then 4) and entry ids (30, then 10) are both stored in descending order, so
  // sorting either would break the checks below. Entry 10 has no second value and still counts
  // towards the size of 2.
  storage.codexEntriesByCategory.insert_or_assign(
      7, std::vector<data::CodexEntryData>{{30, std::string("FarmLevel2")}, {10, std::nullopt}});
  storage.codexEntriesByCategory.insert_or_assign(4, std::nullopt);
  const auto table = CodexGameData::Create(codec::EncodeTable(storage));
  EXPECT_EQ(table->GetAllCategoryIds(), (std::vector<int32_t>{7, 4})) << "a category without entries is listed";
  ASSERT_EQ(table->GetEntriesFromCategory(7).size(), 2u);
  EXPECT_EQ(table->GetEntriesFromCategory(7)[0].Id, 30) << "file order";
  EXPECT_TRUE(table->GetEntriesFromCategory(4).empty());
  EXPECT_TRUE(table->GetEntriesFromCategory(99).empty());
  // Comparing addresses works because the getter returns a reference. A category stored without
  // entries and an unknown one must both give the same object, not merely two equal lists.
  EXPECT_EQ(&table->GetEntriesFromCategory(4), &table->GetEntriesFromCategory(99)) << "the one empty list";
}

TEST(InfoTablesTest, MenuButtonsPerLocation_ClearTheResultFirst) {
  data::IndependentMenuGameDataStorage storage;
  // The outer map is optional and has to be created before the insert through -> below. The
  // default storage near the end of this test leaves it unset to cover that case.
  storage.ButtonReferencesByMenuThenByLocation.emplace();
  data::Map<std::string, std::optional<std::vector<std::string>>> main;
  main.insert_or_assign("Top", std::vector<std::string>{"Btn_Mail", "Btn_Help"});
  main.insert_or_assign("Bottom", std::nullopt);
  storage.ButtonReferencesByMenuThenByLocation->insert_or_assign("MainMenu", main);
  const auto table = IndependentMenuGameData::Create(codec::EncodeTable(storage));
  struct Case {
    const char* menu;
    const char* location;
    std::vector<std::string> expect;
  };
  // One hit and three kinds of miss: a location the menu lacks, a location stored without a list,
  // and a menu that does not exist.
  for (const Case& c : {Case{"MainMenu", "Top", {"Btn_Mail", "Btn_Help"}}, Case{"MainMenu", "Left", {}},
                        Case{"MainMenu", "Bottom", {}}, Case{"SideMenu", "Top", {}}}) {
    // Each case starts with a leftover entry. A look-up that returned early on a miss without
    // clearing the caller's vector would leave "stale" behind and fail.
    std::vector<std::string> result{"stale"};
    table->GetButtonReferences(c.menu, c.location, result);
    EXPECT_EQ(result, c.expect) << c.menu << "/" << c.location;
  }
  const auto none = IndependentMenuGameData::Create(codec::EncodeTable(data::IndependentMenuGameDataStorage{}));
  std::vector<std::string> result{"stale"};
  none->GetButtonReferences("MainMenu", "Top", result);
  EXPECT_TRUE(result.empty()) << "a file without menus";
}

}  // namespace
}  // namespace vyk::quillon
