// The feed row templates: the named row searched from the last, the default row, the creator
// over display packages, the template service's start-up job and reset, and the generic row's
// own context.
#include "social/feed/entries/FeedEventTemplates.h"

#include <gtest/gtest.h>

#include <memory>

#include "binding/context/UIModelContextBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "records/DisplayPackageData.h"
#include "social/feed/entries/FeedEntryViews.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon::feed {
namespace {

// Builds a template definition by hand and checks the rows that come out of it. The fixture keeps
// the definition on an inactive object, with one default template and three listed ones, two of
// which share the name "Twin". Tests ask for rows by name, through the creator that reads the name
// from a display package, or through the manager that loads the definition as a resource. Created
// rows go under the root list object, so their parent shows that the caller's transform was used.
class FeedEventTemplatesTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    holder = engine::GameObject::Create("Definition");
    holder->SetActive(false);
    definition = holder->AddComponent<FeedEventTemplateDefinition>();
    definition->DefaultItem = Row<GenericFeedItem>("Default");
    first = Row<ZoneUnlockedFeedEventItem>("Twin");
    second = Row<ReportsGroupFeedItem>("Twin");
    // The order matters: the two "Twin" rows hold different component types and stand at both ends
    // of the list, so the type of a created row tells which end the search began at.
    definition->FeedItemTemplates = {first, Row<ConstructionCompleteFeedEventItem>("Other"), second};
    root = MakeUI("List");
  }
  void TearDown() override {
    // Registered templates live in static engine state, so they are cleared here or the next test
    // would still find this test's definition.
    engine::Resources::ClearTemplates();
    BindingFixture::TearDown();
  }
  template <class R>
  engine::GameObject* Row(const char* pName) {
    engine::GameObject* row = engine::GameObject::CreateUI(pName);
    // Templates start inactive, so an active created row proves that creation switched the copy
    // on.
    row->SetActive(false);
    row->AddComponent<R>();
    return row;
  }

  engine::GameObject* holder = nullptr;
  FeedEventTemplateDefinition* definition = nullptr;
  engine::GameObject* first = nullptr;
  engine::GameObject* second = nullptr;
  engine::GameObject* root = nullptr;
};

TEST_F(FeedEventTemplatesTest, TheLastTemplateOfANameWinsAndUnknownNamesGetTheDefault) {
  FeedEventItem<>* twin = definition->CreateFeedEventItem("Twin", root->transform());
  ASSERT_NE(twin, nullptr);
  EXPECT_NE(dynamic_cast<ReportsGroupFeedItem*>(twin), nullptr);
  EXPECT_EQ(twin->transform()->parent(), root->transform());
  EXPECT_TRUE(twin->gameObject()->activeSelf());
  EXPECT_NE(twin->gameObject(), second) << "a copy, not the template";
  // An empty name, a name in the wrong case and a name that is not listed fall back alike; "twin"
  // shows that the lookup is case-sensitive.
  for (const char* name : {"", "twin", "Nothing"}) {
    FeedEventItem<>* row = definition->CreateFeedEventItem(name, root->transform());
    EXPECT_NE(dynamic_cast<GenericFeedItem*>(row), nullptr) << name;
  }
  // Three listed rows plus the default row make four; creating copies adds nothing to the count.
  EXPECT_EQ(definition->TemplateCount(), 4);
}

TEST_F(FeedEventTemplatesTest, TheCreatorTakesTheTemplateNamedByThePackage) {
  FeedEventTemplateCreatorInternal creator;
  data::DisplayPackageData package;
  package.contents.insert_or_assign("Template", std::string("Other"));
  // A creator without a definition returns null, even for a package that names an existing
  // template.
  EXPECT_EQ(creator.CreateItem(&package, root->transform()), nullptr) << "nothing before the definition";
  creator.Set(definition);
  EXPECT_NE(dynamic_cast<ConstructionCompleteFeedEventItem*>(creator.CreateItem(&package, root->transform())), nullptr);
  // A null package and, below, a package without a "Template" entry both lead to the default row.
  EXPECT_NE(dynamic_cast<GenericFeedItem*>(creator.CreateItem(nullptr, root->transform())), nullptr);
  data::DisplayPackageData unnamed;
  EXPECT_NE(dynamic_cast<GenericFeedItem*>(creator.CreateItem(&unnamed, root->transform())), nullptr);
}

TEST_F(FeedEventTemplatesTest, TheServiceLoadsTheBuiltInDefinitionAndKeepsItOverAReset) {
  engine::Resources::RegisterTemplate(FeedEventTemplateDefinition::RESOURCE_PATH, holder);
  FeedEventTemplateManager manager;
  // Taken before the definition is loaded: callers may hold the creator early, and loading must
  // fill this same object instead of replacing it.
  auto creator = manager.ItemCreator;
  auto routine = mainLoop->StartRoutine(manager.InitializeFeedTemplates());
  // The routine runs up to its first wait inside StartRoutine, so the definition is already there
  // while the initialized flag is still false.
  EXPECT_EQ(manager.Definition(), definition);
  EXPECT_FALSE(manager.IsInitialized()) << "done one frame later";
  Frame();
  Frame();
  EXPECT_TRUE(manager.IsInitialized());
  EXPECT_NE(creator->CreateItem(nullptr, root->transform()), nullptr);
  manager.Reset();
  EXPECT_FALSE(manager.IsInitialized());
  EXPECT_EQ(manager.ItemCreator, creator);
  EXPECT_EQ(manager.Definition(), definition);
  // A reset clears the flag but leaves the creator usable, so rows can still be made before a new
  // start-up job has run.
  EXPECT_NE(creator->CreateItem(nullptr, root->transform()), nullptr);
}

TEST_F(FeedEventTemplatesTest, TheGenericRowFillsTheContextOfItsOwnObject) {
  auto* row = dynamic_cast<GenericFeedItem*>(definition->CreateFeedEventItem("", root->transform()));
  ASSERT_NE(row, nullptr);
  auto event = std::make_shared<FeedEvent>();
  event->SetContent(9, FromEpochMilliseconds(0), FeedGroup::Global(), FeedEventCategory::GlobalAdminMessage, 3, 0,
                    FeedItemContentJsonConverter::ReadJson({{"category", 100}, {"text", "hi"}}), 0);
  row->SetData(event);
  auto* context = row->gameObject()->GetComponent<UIModelContextBase>();
  ASSERT_NE(context, nullptr);
  std::string text;
  // The row puts the body's keys into a context on its own game object, so "text" can be looked up
  // there.
  EXPECT_TRUE(context->SearchWithKey("text", text, false));
  EXPECT_EQ(text, "hi");
  EXPECT_EQ(row->GetID(), 9);
}

}  // namespace
}  // namespace vyk::quillon::feed
