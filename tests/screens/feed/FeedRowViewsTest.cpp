// The generic feed row the client makes from its built-in row templates, over the real window
// stacks and the alliance service talking to the local server: its picture, its player's
// allegiance, its player's alliance banner once the service answers, and its hero control.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runtime/Time.h"
#include "assets/bundles/UIIndirectImage.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "screens/feed/FeedRowTemplates.h"
#include "logic/actions/ProfileUIData.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "ui/game/AshveldUI.h"
#include "social/feed/FeedEvent.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/support/LocalUserRecord.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon::gametest {
namespace {

constexpr int64_t ME = 1001;
constexpr int64_t STRANGER = 5555;
constexpr int64_t OTHER_ALLIANCE = 77;

class HeroCentreStub final : public engine::Cloneable<HeroCentreStub, AshveldUI<MercenaryCenterUIData>> {};

class FeedRowViewsTest : public AllianceScreensFixture {
 protected:
  void SetUp() override {
    AllianceScreensFixture::SetUp();
    engine::SceneManager::RegisterScene(MercenaryCenterUIData::SCENE_NAME, [](engine::Scene) {
      engine::GameObject::CreateUI(MercenaryCenterUIData::SCENE_NAME)->AddComponent<HeroCentreStub>();
    });
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    localserver::SocialOptions options;
    options.localPlayerId = ME;
    options.allianceId = 42;
    options.members = {{ME, "Me", 5, 1}};
    localserver::ScriptedAlliance other;
    other.tag = "OTH";
    other.name = "Others";
    options.shownAlliances[OTHER_ALLIANCE] = other;
    StartServer(std::move(options));
    if (HasFatalFailure()) return;
    ASSERT_GT(feed::FeedRowTemplates::Register(), 0);
    definition = engine::Resources::LoadTemplate(feed::FeedEventTemplateDefinition::RESOURCE_PATH)
                     ->GetComponent<feed::FeedEventTemplateDefinition>();
    list = engine::GameObject::CreateUI("Rows");
  }
  void TearDown() override {
    if (list != nullptr) engine::Destroy(list);
    Settle(2);
    AllianceScreensFixture::TearDown();
  }
  // A generic row (named, or the default one) showing an event of that body.
  feed::FeedEventItem<>* Show(const std::string& pTemplate, const network::Json& pBody) {
    feed::FeedEventItem<>* row = definition->CreateFeedEventItem(pTemplate, list->transform());
    if (row == nullptr) return nullptr;
    row->gameObject()->SetActive(true);
    Settle(1);
    auto event = std::make_shared<feed::FeedEvent>();
    event->SetContent(1, feed::FromEpochMilliseconds(0), feed::FeedGroup::PlayerNotification(), feed::FeedEventCategory::None,
                      0, 0, feed::FeedItemContentJsonConverter::ReadJson(pBody), 0);
    row->SetData(event);
    Settle(1);
    return row;
  }
  template <class T>
  static T* PartOf(feed::FeedEventItem<>* pRow, const std::string& pPath) {
    engine::Transform* part = pRow->transform()->Find(pPath);
    return part ? part->gameObject()->GetComponent<T>() : nullptr;
  }

  feed::FeedEventTemplateDefinition* definition = nullptr;
  engine::GameObject* list = nullptr;
};

TEST_F(FeedRowViewsTest, TheGenericRowShowsItsPictureAllegianceAndAllianceBannerAndItsHeroControlOpensTheHeroCentre) {
  ASSERT_NE(definition, nullptr);
  for (const char* name : {"GenericFeedItem", "NoSuchRow"}) {  // the named generic row and the default one
    SCOPED_TRACE(name);
    const network::Json body = {{"Image", "picture_one"},
                                {"player", {{"id", STRANGER}, {"alliance", {{"id", OTHER_ALLIANCE}}}}}};
    feed::FeedEventItem<>* row = Show(name, body);
    ASSERT_NE(row, nullptr);
    auto* picture = PartOf<UIIndirectImage>(row, std::string(feed::FeedRowTemplates::ICON) + "/Texture");
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->TextureReference().LoadablePath().find("picture_one"), std::string::npos)
        << picture->TextureReference().LoadablePath();
    auto* allegiance = PartOf<StatefulObject>(row, feed::FeedRowTemplates::ALLEGIANCE);
    ASSERT_NE(allegiance, nullptr);
    EXPECT_EQ(allegiance->CurrentStateName(), "Enemy");

    // The banner shows once the alliance service has the player's alliance (the server's banner 5, colour 6).
    auto* banner = PartOf<AllianceCompositeBannerWidget>(row, feed::FeedRowTemplates::BANNER);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(Pump([&] { return banner->gameObject()->activeSelf(); })) << "the banner never showed";
    EXPECT_EQ(banner->BannerColorInt32(), 6);
    EXPECT_EQ(banner->BannerByteVector() & 0xFF, 5);

    // A row of the local player is its own; one without an alliance shows no banner.
    feed::FeedEventItem<>* own = Show(name, {{"player", {{"id", ME}}}});
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(PartOf<StatefulObject>(own, feed::FeedRowTemplates::ALLEGIANCE)->CurrentStateName(), "Self");
    PumpFrames(3);
    EXPECT_FALSE(PartOf<AllianceCompositeBannerWidget>(own, feed::FeedRowTemplates::BANNER)->gameObject()->activeSelf());
    EXPECT_TRUE(banner->gameObject()->activeSelf()) << "each row keeps its own banner";

    // No mercenary in the row: its hero control opens the hero centre.
    auto* hero = PartOf<engine::Button>(row, feed::FeedRowTemplates::HERO_BUTTON);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->Click());
    ASSERT_TRUE(Pump([&] { return Top<HeroCentreStub>("HUD") != nullptr; })) << "the hero centre never opened";
    Stack()->CloseAll("HUD");
    Settle(3);
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest
