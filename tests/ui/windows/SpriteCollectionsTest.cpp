// Sprites by name: collections, the holder's swap with and without the search of all collections,
// the changer's holder look-up and the temporary sprite system behind the UI helpers.

#include "ui/windows/widgets/SpriteCollections.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/TaskRunner.h"
#include "app/services/IAshveldAssetManager.h"
#include "platform/di/Container.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/ui/windows/WindowTestSupport.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {
namespace {

using testing::LogCapture;

// Exercises sprite look-up by name on three levels: a single collection, a holder with a list of
// them, and the changer and helpers that put the result on an image. One fixture builds its scene
// by hand; the other gives a holder asset names and a fake asset manager, whose loads stay open
// until a test completes them. Both build their collections with this helper. The temporary sprite
// system and the game container are process-wide, so each fixture clears the one it uses in
// TearDown.
SpriteCollectionPtr Collection(std::string pName, std::vector<std::string> pSprites,
                               std::optional<std::string> pDefault = std::nullopt) {
  auto made = std::make_shared<SpriteCollection>();
  made->collectionName = std::move(pName);
  made->collection = std::move(pSprites);
  made->collectionDefaultSprite = std::move(pDefault);
  return made;
}

class SpriteCollectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* root = engine::GameObject::Create("Root");
    holder = root->AddComponent<SpriteCollectionHolder>();
    // The tests rely on the odd entries: the blank slot in Icons, the null collection between the
    // two real ones, "gold" in both lists and "knight" in Heroes only. Only Icons has a default
    // sprite.
    holder->spriteCollections = {Collection("Icons", {"gold", "", "wood"}, "unknown"), nullptr,
                                 Collection("Heroes", {"knight", "gold"})};
    // A plain panel sits between the holder and the changer, so the look-up has to climb past a
    // parent that has no holder.
    auto* middle = engine::GameObject::Create("Panel");
    middle->transform()->SetParent(root->transform(), false);
    auto* leaf = engine::GameObject::Create("Icon");
    leaf->transform()->SetParent(middle->transform(), false);
    image = leaf->AddComponent<engine::Image>();
    changer = leaf->AddComponent<SpriteChanger>();
    changer->ImageComponent = image;
    changer->CollectionName = "Icons";
  }
  // Runs before the members are destroyed and also after a failed assertion, so the static system
  // is cleared while the engine still exists.
  void TearDown() override { TempSpriteSystem::ResetCollection(); }

  engine::Engine engine;
  SpriteCollectionHolder* holder = nullptr;
  engine::Image* image = nullptr;
  SpriteChanger* changer = nullptr;
};

TEST_F(SpriteCollectionsTest, ACollectionListsItsSpritesWithTheDefaultFirstWhenItIsNotAmongThem) {
  const auto icons = holder->GetCollection("Icons");
  ASSERT_NE(icons, nullptr);
  // "unknown" is not stored in the list, so it goes in front, and the blank slot drops out: three
  // slots minus one blank plus the default gives three names.
  EXPECT_EQ(icons->GetSpriteList(), (std::vector<std::string>{"unknown", "gold", "wood"}));
  EXPECT_EQ(icons->GetSprite("stone", true), std::optional<std::string>("unknown"));
  EXPECT_EQ(icons->GetSprite("stone", false), std::nullopt);
  EXPECT_EQ(icons->GetSprite("", false), std::nullopt) << "an empty slot is not a sprite";
  // The null entry keeps its place as an empty name, so positions here match those in
  // spriteCollections.
  EXPECT_EQ(holder->GetCollectionList(), (std::vector<std::string>{"Icons", "", "Heroes"}));
  // Collection names are matched case-sensitively.
  EXPECT_EQ(holder->GetCollection("icons"), nullptr);
}

TEST_F(SpriteCollectionsTest, TheChangerSwapsThroughTheNearestHolderAndSearchesAllCollectionsWhenAsked) {
  EXPECT_TRUE(changer->SetSprite("wood", false));
  EXPECT_EQ(image->sprite(), "wood");
  EXPECT_FALSE(changer->SetSprite("knight", false));
  EXPECT_EQ(image->sprite(), "") << "a miss without the search empties the image";
  EXPECT_TRUE(changer->SetSprite("knight", true));
  EXPECT_EQ(image->sprite(), "knight");
  EXPECT_EQ(changer->GetCollectionName(), "Heroes") << "a hit elsewhere renames the changer's collection";
  // The hit above moved the changer to Heroes, which has no default. Without going back to Icons,
  // the miss below could not show "unknown".
  changer->SetCollectionName("Icons");
  EXPECT_FALSE(changer->SetSprite("dragon", true));
  EXPECT_EQ(image->sprite(), "unknown") << "a miss everywhere shows the named collection's default";
  // An empty name is a miss even with the search of all collections, although Icons does hold a
  // blank slot.
  EXPECT_FALSE(changer->SetSprite("", true));
  EXPECT_FALSE(changer->WasSetWhileDisabled());
  // The flag is still false after all the swaps on an active object. It turns true once the
  // settings are applied again while the object is inactive, so the order of these lines matters.
  changer->gameObject()->SetActive(false);
  changer->SetToPreviousSettings();
  EXPECT_TRUE(changer->WasSetWhileDisabled());
}

// A copied panel's changer shows its sprites on the copy's image, through the holder above the
// copy; the original's image keeps what it showed.
TEST_F(SpriteCollectionsTest, ACopiedChangerSwapsTheCopysImage) {
  // The original gets its own sprite first, so the last check can tell a swap on the copy from one
  // that reached the original.
  ASSERT_TRUE(changer->SetSprite("wood", false));
  engine::Transform* panel = image->transform()->parent();
  // The copy goes under the panel's own parent, the root, so the holder itself is not copied and
  // both changers find the same one.
  engine::GameObject* copy = engine::Instantiate(panel->gameObject(), panel->parent());
  auto* copied = copy->GetComponentInChildren<SpriteChanger>(true);
  ASSERT_NE(copied, nullptr);
  auto* copiedImage = copied->gameObject()->GetComponent<engine::Image>();
  // ImageComponent pointed at the original's image; in the copy it has to point at the image
  // inside the copied hierarchy.
  EXPECT_EQ(copied->SpriteImage(), copiedImage);
  EXPECT_EQ(copied->CollectionHolder(), holder);
  EXPECT_TRUE(copied->SetSprite("gold", false));
  EXPECT_EQ(copiedImage->sprite(), "gold");
  EXPECT_EQ(image->sprite(), "wood") << "the original's image was swapped";
}

TEST_F(SpriteCollectionsTest, TheUIHelpersSwapThroughTheTemporarySystemOnlyWhileItIsSetUp) {
  image->SetSprite("before");
  EXPECT_FALSE(UIUtils::ChangeImageSprite(image, "knight"));
  TempSpriteSystem::Setup(*holder);
  EXPECT_TRUE(UIUtils::ChangeImageSprite(image, "knight"));
  EXPECT_EQ(image->sprite(), "knight");
  // Unlike the changer, which empties its image on a miss without the search, this helper leaves
  // the image alone.
  EXPECT_FALSE(UIUtils::ChangeImageSprite(image, "dragon"));
  EXPECT_EQ(image->sprite(), "knight") << "a miss keeps the sprite";
  TempSpriteSystem::ResetCollection();
  // "gold" is in the holder's collections, so the refusal comes from the reset and not from an
  // unknown name.
  EXPECT_FALSE(UIUtils::ChangeImageSprite(image, "gold"));
  EXPECT_EQ(image->sprite(), "knight");
}

// --- collections from the asset bundles ---------------------------------------------------------

// An asset manager that knows some names and whose loads the test answers by hand.
class BundleCollections final : public IAshveldAssetManager {
 public:
  explicit BundleCollections(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  StartupDeclarations GetStartupDeclarations() override { return {}; }
  std::shared_ptr<library::ITask<BundleAssets>> LoadBundle(const std::string&) override { return nullptr; }
  void UnloadBundle(const std::string&) override {}
  std::shared_ptr<library::ITask<std::shared_ptr<engine::TextAsset>>> LoadTextAsset(const std::string& pName) override {
    // The name and its open task are added together, so loads[i] and pending[i] belong to the same
    // request. A test ends a load with Set or SetException on that task.
    loads.push_back(pName);
    pending.push_back(runner->CreateDummyTask<std::shared_ptr<engine::TextAsset>>());
    return pending.back();
  }
  std::shared_ptr<library::ITask<std::shared_ptr<engine::Asset>>> LoadEngineAsset(const std::string&) override {
    return nullptr;
  }
  void UnloadAsset(const std::string&) override {}
  bool IsReadyToLoad() const override { return ready; }
  bool DoesAssetExist(const std::string& pName) const override {
    return std::find(known.begin(), known.end(), pName) != known.end();
  }

  std::shared_ptr<library::ITaskRunner> runner;
  bool ready = false;
  std::vector<std::string> known;
  std::vector<std::string> loads;
  std::vector<std::shared_ptr<library::IDummyTask<std::shared_ptr<engine::TextAsset>>>> pending;
};

class BundleSpriteCollectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // MakeHolder passes no asset manager along, so the container set here is the holder's way to
    // this one.
    container.BindInstance<IAshveldAssetManager>(assets);
    library::GameContainer::SetDiContainer(&container);
  }
  // The game container was given a raw pointer to a member, so it has to be cleared before the
  // fixture is destroyed.
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }
  void Frame(int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) {
      // The runner is built on this main loop, so it is pumped along with each engine step. The
      // tests give a completed load two such frames.
      mainLoop->Pump();
      engine.Step(1.0f / 30);
    }
  }
  // A holder with two editor entries (asset names "icons_asset" and "heroes_asset").
  SpriteCollectionHolder* MakeHolder(std::vector<std::string> pBundleNames) {
    auto* made = engine::GameObject::Create("Holder")->AddComponent<SpriteCollectionHolder>();
    auto icons = Collection("Icons", {"gold"});
    icons->assetName = "icons_asset";
    auto heroes = Collection("Heroes", {"knight"});
    heroes->assetName = "heroes_asset";
    made->spriteCollections = {icons, heroes};
    made->spriteCollectionAssetBundleNames = std::move(pBundleNames);
    // All holders made in one test add to the same counter.
    made->OnSpriteCollectionUpdated.Add(library::Delegate<void()>([this] { ++updates; }));
    return made;
  }
  static std::shared_ptr<engine::TextAsset> Text(const std::string& pName, const std::string& pJson) {
    return std::make_shared<engine::TextAsset>(pName, pJson);
  }

  engine::Engine engine;
  // Members are initialised in the order of declaration: the runner needs the main loop, and the
  // asset manager needs the runner.
  std::shared_ptr<library::testing::FakeMainLoop> mainLoop = std::make_shared<library::testing::FakeMainLoop>();
  std::shared_ptr<library::TaskRunner> runner = std::make_shared<library::TaskRunner>(mainLoop);
  std::shared_ptr<BundleCollections> assets = std::make_shared<BundleCollections>(runner);
  di::Container container;
  int updates = 0;
};

TEST_F(BundleSpriteCollectionsTest, LoadedCollectionsReplaceTheirEntryInPlaceOrComeLastOnceAllHaveLoaded) {
  // "missing_asset" is configured on the holder but unknown here, while "broken_asset" is known
  // and fails only when its text is read.
  assets->known = {"icons_asset", "extra_asset", "broken_asset"};
  SpriteCollectionHolder* holder = MakeHolder({"missing_asset", "icons_asset", "extra_asset", "broken_asset"});
  // The first configured name is returned even though no such asset exists.
  EXPECT_EQ(holder->GetFirstAssetbundleCollection(), "missing_asset");
  Frame(3);
  EXPECT_TRUE(assets->loads.empty()) << "nothing loads before the asset manager is ready";
  assets->ready = true;
  Frame();
  ASSERT_EQ(assets->loads, (std::vector<std::string>{"icons_asset"})) << "one load at a time; unknown names skipped";
  assets->pending[0]->Set(Text("icons_asset", R"({"collectionName":"Icons","collectionDefaultSprite":"none",)"
                                              R"("collection":["gold","","stone"]})"));
  Frame(2);
  ASSERT_EQ(assets->loads.size(), 2u);
  EXPECT_EQ(holder->GetCollection("Icons")->GetSprite("stone", false), std::nullopt) << "the list changes at the end only";
  assets->pending[1]->Set(Text("extra_asset", R"({"collectionName":"Extra","collection":["banner"]})"));
  Frame(2);
  ASSERT_EQ(assets->loads.size(), 3u);
  {
    LogCapture log;
    // The text has no collection name and nests its list too deeply; it is refused with one logged
    // line that names the asset.
    assets->pending[2]->Set(Text("broken_asset", R"({"collection":[[["deep"]]]})"));
    Frame(2);
    EXPECT_EQ(log.CountContaining("broken_asset"), 1u);
  }
  // Three loads ended, one of them with a refused text, yet listeners are told once, after the
  // last.
  EXPECT_EQ(updates, 1);
  // Icons keeps index 0, Extra matches no entry and goes behind Heroes, and the refused text adds
  // nothing.
  EXPECT_EQ(holder->GetCollectionList(), (std::vector<std::string>{"Icons", "Heroes", "Extra"}));
  const auto icons = holder->GetCollection("Icons");
  EXPECT_EQ(icons->GetSpriteList(), (std::vector<std::string>{"none", "gold", "stone"}));
  // The JSON carries no asset name, so the replacement gets it from the asset it was loaded from.
  EXPECT_EQ(icons->assetName, "icons_asset");
  Frame(3);
  EXPECT_EQ(assets->loads.size(), 3u) << "loaded once";
}

TEST_F(BundleSpriteCollectionsTest, AFailedLoadLeavesTheListAndAHolderWithoutNamesLoadsNothing) {
  assets->ready = true;
  assets->known = {"icons_asset"};
  SpriteCollectionHolder* holder = MakeHolder({"icons_asset"});
  SpriteCollectionHolder* quiet = MakeHolder({});
  Frame();
  // Two holders are alive but only one load was requested, so the one without names asked for
  // nothing.
  ASSERT_EQ(assets->pending.size(), 1u);
  assets->pending[0]->SetException(std::make_exception_ptr(std::runtime_error("no bundle")));
  Frame(2);
  // The single update comes from the holder whose load failed; the one without names sends none.
  EXPECT_EQ(updates, 1) << "the list is put back, unchanged";
  EXPECT_EQ(holder->GetCollection("Icons")->GetSpriteList(), (std::vector<std::string>{"gold"}));
  EXPECT_EQ(quiet->GetCollectionList(), (std::vector<std::string>{"Icons", "Heroes"}));
}

TEST(SpriteCollectionTextTest, ACollectionIsReadFromItsTextOrRefused) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Only the collection name is required: a missing list is accepted, and so are null or empty
  // entries. A missing name, an array at the top, a number as a sprite, invalid JSON and deep
  // nesting are refused.
  for (const Case& c : {Case{R"({"collectionName":"A","collection":["x",null,""]})", true},
                        Case{R"({"collectionName":"A"})", true}, Case{R"({"collection":["x"]})", false},
                        Case{R"(["x"])", false}, Case{R"({"collectionName":"A","collection":[1]})", false},
                        Case{"not json", false}, Case{R"({"collectionName":"A","collection":[[[[["x"]]]]]})", false}}) {
    // A fresh capture for each case lets the count below start from zero.
    LogCapture log;
    const auto made = SpriteCollection::FromText("asset", c.text);
    EXPECT_EQ(made != nullptr, c.ok) << c.text;
    EXPECT_EQ(log.lines.size(), c.ok ? 0u : 1u) << c.text;
  }
  const auto made = SpriteCollection::FromText("asset", R"({"collectionName":"A","collection":["x",null,""]})");
  ASSERT_NE(made, nullptr);
  // Null becomes an empty slot and the blanks stay in the stored list; it is GetSpriteList that
  // leaves them out.
  EXPECT_EQ(made->collection, (std::vector<std::string>{"x", "", ""}));
  EXPECT_FALSE(made->HasDefaultSprite());
}

}  // namespace
}  // namespace vyk::quillon
