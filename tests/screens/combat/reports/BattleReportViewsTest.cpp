// The battle report views on a small report scene: a root context holding the report (and the
// selected round), the label, colour, sprite, root and item list views beneath it, bound as in
// a scene (they bind at their start and refresh when the context changes).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/services/GameColorDefinition.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "binding/lists/UIArray.h"
#include "heroes/cards/HeroRarityColorDefinition.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/combat/reports/BattleReportViews.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/app/NullGameData.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using namespace network::servermessages;

// The tables below and the tests share these ids. Ids that the tests write as bare numbers
// (mercenary 12, skill 32, gear 42, and 999) have no display package in ReportTables, so they
// stand for content the tables don't know.
constexpr int32_t SCOUT = 11;
constexpr int32_t RIFLES = 21;
constexpr int32_t FIREBALL = 31;
constexpr int32_t CANNON = 41;

// An attribute that is not listed is simply absent from the package. The food resource, for
// example, is built without a Background.
data::DisplayPackageData Package(std::map<std::string, std::string> pEntries) {
  data::DisplayPackageData package;
  for (auto& [key, value] : pEntries) package.contents[key] = value;
  return package;
}

// A mercenary, a unit, a skill, gear, a loot resource and two commander faces.
class ReportTables final : public testing::NullGameData {
 public:
  // Each storage is filled completely and then moved into a shared pointer to const, so the tables
  // cannot change once the constructor is done. Obtainable packages are found by two keys, an
  // outer one and the item's id: the food package sits under 1 and 1, which is why the tests'
  // Obtainable{1, 1, amount} yields "food_icon".
  ReportTables() {
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageDataStorage::Packages mercenaries;
    mercenaries[SCOUT] = Package({{"LocNameReference", "LOC_SCOUT"}, {"Icon", "scout_icon"}, {"Background", "scout_back"}});
    storage.obtainablePackages[2] = mercenaries;
    data::DisplayPackageDataStorage::Packages gear;
    gear[CANNON] = Package({{"LocNameReference", "LOC_CANNON"}, {"Icon", "cannon_icon"}, {"Background", "cannon_back"}});
    storage.obtainablePackages[4] = gear;
    data::DisplayPackageDataStorage::Packages resources;
    resources[1] = Package({{"LocNameReference", "LOC_FOOD"}, {"Icon", "food_icon"}});
    storage.obtainablePackages[1] = resources;
    storage.unitPackages[RIFLES] = Package({{"LocNameReference", "LOC_RIFLES"}, {"Icon", "rifles_icon"}, {"ClassIcon", "rifles_class"}});
    storage.skillPackages[FIREBALL] = Package({{"LocNameReference", "LOC_FIREBALL"}, {"Icon", "fire_icon"}, {"Background", "fire_back"}});
    packages = std::make_shared<const DisplayPackageGameData>(std::move(storage));

    data::CommanderGameDataStorage faces;
    data::CommanderAppearanceData three;
    three.ID = 3;
    three.HeadshotName = std::string("face_three");
    // Appearance 4 is present but has no HeadshotName, which is a different case from an id
    // missing from the table. The label test relies on it: as the opponent, avatar 4 falls back to
    // "icon_character_face_04_04", while as the owner the same avatar gives "NoImage".
    data::CommanderAppearanceData four;
    four.ID = 4;
    data::CommanderAppearanceData raider;
    // The raider test expects this face for a victor without player data, so the entry has to keep
    // the id 99.
    raider.ID = 99;
    raider.HeadshotName = std::string("face_raider");
    faces.commanderAppearanceData = std::vector<data::CommanderAppearanceData>{three, four, raider};
    commanders = std::make_shared<const CommanderGameData>(std::move(faces));

    data::MercenariesData root;
    data::MercenaryData scout;
    scout.Id = SCOUT;
    // The rarity colour view turns this 3 into the RareTint of the HeroRarityColorDefinition that
    // the round test installs.
    scout.Rarity = 3;
    root.mercenaries.push_back(scout);
    mercenaryTable = std::make_shared<const MercenariesGameData>(std::move(root));
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const CommanderGameData> Commander() const override { return commanders; }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaryTable; }

  std::shared_ptr<const DisplayPackageGameData> packages;
  std::shared_ptr<const CommanderGameData> commanders;
  std::shared_ptr<const MercenariesGameData> mercenaryTable;
};

// Builds one mercenary's state in one round, as a new object on each call. The troop type is fixed
// to RIFLES, so the troop name, unit icon and class icon are the same for every entry, and
// differences between rounds come only from the arguments.
std::shared_ptr<BattleReportMercArmy> Entry(int64_t pTroops, int64_t pKills, int32_t pLevel, int32_t pXp, bool pLevelledUp,
                                            int32_t pMercenary = SCOUT) {
  auto entry = std::make_shared<BattleReportMercArmy>();
  entry->TroopCount = pTroops;
  entry->Kills = pKills;
  entry->TroopType = RIFLES;
  entry->Mercenary = std::make_shared<BattleReportMercDetails>();
  entry->Mercenary->Id = pMercenary;
  entry->Mercenary->Level = pLevel;
  entry->Mercenary->AcquiredXP = pXp;
  entry->Mercenary->LevelledUp = pLevelledUp;
  return entry;
}

// Builds one side of a report. A null tag leaves the alliance pointer null, so the name label
// shows the bare name: "Other", against "[TAG] Me" for a tagged player. The power delta and the
// coordinates are left for the caller to fill in.
std::shared_ptr<BattleReportPlayerData> Player(int64_t pId, const char* pName, int32_t pAvatar, int32_t pVip, const char* pTag) {
  auto side = std::make_shared<BattleReportPlayerData>();
  std::shared_ptr<GenericAllianceData> alliance;
  if (pTag != nullptr) {
    alliance = std::make_shared<GenericAllianceData>();
    alliance->Tag = pTag;
  }
  side->PlayerData = std::make_shared<GenericPlayerData>(pId, pName, pAvatar, pVip, alliance);
  // The label test shows the order of the arguments: total units 100, damaged 10, destroyed 20,
  // survived 70, kills 5.
  side->Summary = std::make_shared<BattleReportSummaryData>(100, 10, 20, 70, 5);
  side->Location = std::make_shared<BattleReportLocation>();
  return side;
}

// The local user 7 attacked player 8 (an ally, avatar 4 without a face) and won.
std::shared_ptr<BattleReport> OwnerWonReport() {
  auto report = std::make_shared<BattleReport>();
  // The views pick the owner's side by comparing this id with the two players' ids. The victor is
  // player 7, so owner 7 reads the report as a win, and changing only OwnerId to 8 turns the same
  // report into a loss.
  report->OwnerId = 7;
  report->AttackerId = 7;
  report->Timestamp = 0;
  report->Location = std::make_shared<BattleReportLocation>();
  report->Location->Coords = library::SerializablePoint2D{5, 12};
  report->Victor = Player(7, "Me", 3, 4, "TAG");
  report->Victor->PowerDelta = 120;
  report->Victor->Location->Coords = library::SerializablePoint2D{5, 12};
  report->Victor->Summary = std::make_shared<BattleReportSummaryData>(100, 10, 20, 70, 5);
  report->Loser = Player(8, "Other", 4, 2, nullptr);
  report->Loser->PowerDelta = -30;
  report->Loser->Location->Coords = library::SerializablePoint2D{123, 4};
  // The five numbers differ from one another and from the victor's, so a label that reads the
  // wrong field or the wrong side shows a wrong number: total 200, damaged 1, destroyed 2,
  // survived 3, kills 4.
  report->Loser->Summary = std::make_shared<BattleReportSummaryData>(200, 1, 2, 3, 4);
  return report;
}

// Every view is created under root, whose context is the one the tests write to. A test sets keys
// on that context, calls Settle so that the views bind and refresh, and then reads the text,
// colour, sprite name or active state that the views left behind.
class BattleReportViewsTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first because the container and the data centre used below belong to
    // it.
    GameWindowFixture::SetUp();
    container.BindInstance<IGameData>(tables);
    // Each entry has its own colour value, so a colour read back from a graphic tells which of
    // these names the view looked up.
    auto colours = std::make_shared<GameColorDefinition>(std::vector<GameColorEntry>{
        {"PlayerSelf", {0, 1, 0, 1}}, {"PlayerAlly", {0, 0, 1, 1}}, {"PlayerEnemy", {1, 0, 0, 1}},
        {"AllyUIBacking", {0, 0.5F, 0, 1}}, {"EnemyUIBacking", {0.5F, 0, 0, 1}}});
    colours->Init();
    container.BindInstance<IGameColorDefinition>(colours);
    // The local user is player 7. Allegiance labels and colours are told from this user's point of
    // view, which need not be the report owner's.
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(7));
    auto alliance = std::make_shared<AllianceSharedDataInternal>();
    auto member = std::make_shared<AllianceMemberInfo>();
    member->UserId = 8;
    // This membership is what makes player 8 "Ally" and blue. Without it the same player would be
    // nobody's ally and the allegiance expectations for side 8 would not hold.
    alliance->ReceiveMyAllianceMemberInfo(member);
    h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    // The container bindings and both shared data containers are in place before this call. Keep
    // new bindings above it.
    UIModelContextBase::InitializeGameSystems();
    // Formats are kept bare on purpose of the assertions: COORD_TEXT has no padding, so the zeros
    // in "(005, 012)" come from the view. The LOC_ keys are the ones the display packages name in
    // LocNameReference.
    testing::UseTexts({{"OUTCOME_WIN", "Win"},
                       {"OUTCOME_LOSE", "Lose"},
                       {"COORD_TEXT", "({0}, {1})"},
                       {"HEADER_TAG_TEXT", "[{0}]"},
                       {"HEADER_NAME_TEXT", "{0}"},
                       {"ARMY_ALLEGIANCE_SELF", "You"},
                       {"ARMY_ALLEGIANCE_ALLIANCE", "Ally"},
                       {"ARMY_ALLEGIANCE_OTHER", "Other"},
                       {"POSITIVE_SYMBOL", "+{0}"},
                       {"LEVEL_SHORT_TEXT", "Lv"},
                       {"LOC_SCOUT", "Scout"},
                       {"LOC_RIFLES", "Rifles"},
                       {"LOC_FIREBALL", "Fireball"},
                       {"LOC_CANNON", "Cannon"}});
    // Takes the place of the real sprite change: the last name asked for is recorded per image and
    // success is reported, so no sprite asset is needed. The lambda holds this fixture's address,
    // which is why TearDown has to remove it.
    UIUtils::SetSpriteSwap([this](engine::Image* pImage, const std::string& pName) {
      sprites[pImage] = pName;
      return true;
    });
    root = engine::GameObject::Create("Report");
    context = root->AddComponent<SceneModelContext>();
  }
  void TearDown() override {
    // The scene goes first, while the systems, texts and sprite hook that its views use still
    // exist. The global state is reset after that, and the base fixture comes last because SetUp
    // began with it.
    engine::DestroyImmediate(root);
    UIUtils::SetSpriteSwap(nullptr);
    // Only the round test installs a definition, but it is a process-wide instance, so it is
    // cleared after every test and cannot reach the next one.
    HeroRarityColorDefinition::SetInstance(nullptr);
    UIModelContextBase::ResetGameSystems();
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // Without a parent the child goes directly under root, which puts it in reach of the shared
  // context. The pointer returned does not own the object; it belongs to the scene that TearDown
  // destroys.
  engine::GameObject* Child(const std::string& pName, engine::GameObject* pParent = nullptr) {
    engine::GameObject* child = engine::GameObject::Create(pName);
    child->transform()->SetParent((pParent != nullptr ? pParent : root)->transform(), false);
    return child;
  }
  // The Text component and the label type are both set before QuickSetup, so the view is set up
  // with its target and its type already known. Colour and Sprite keep the same order.
  engine::Text* Label(ReportLabelType pType) {
    engine::GameObject* object = Child("Label" + std::to_string(static_cast<int32_t>(pType)));
    auto* text = object->AddComponent<engine::Text>();
    auto* view = object->AddComponent<BattleReportLabelModelView>();
    view->LabelType = pType;
    view->QuickSetup();
    return text;
  }
  engine::Graphic* Colour(BattleColorType pType) {
    engine::GameObject* object = Child("Colour" + std::to_string(static_cast<int32_t>(pType)));
    auto* image = object->AddComponent<engine::Image>();
    // Starts from a colour that no test expects, so a white result must have been written by the
    // view and cannot be a leftover default.
    image->SetColor(engine::Vector4{0.1F, 0.2F, 0.3F, 0.4F});
    auto* view = object->AddComponent<BattleReportColorModelView>();
    view->ColorType = pType;
    view->QuickSetup();
    return image;
  }
  engine::Image* Sprite(ReportSpriteType pType) {
    engine::GameObject* object = Child("Sprite" + std::to_string(static_cast<int32_t>(pType)));
    auto* image = object->AddComponent<engine::Image>();
    auto* view = object->AddComponent<BattleReportSpriteModelView>();
    view->SpriteType = pType;
    view->QuickSetup();
    return image;
  }
  // An item list whose template carries a context of its own.
  BattleReportItemModelView* Items(ReportItemType pType) {
    engine::GameObject* object = Child("Items" + std::to_string(static_cast<int32_t>(pType)));
    engine::GameObject* itemTemplate = Child("Item", object);
    auto* itemContext = itemTemplate->AddComponent<SceneModelContext>();
    // The type and the template are assigned before the test's first Settle, when the view starts
    // and binds. No pooled list is given here, so the view makes its items from ItemTemplate; the
    // pooled way is covered by a test of its own.
    auto* view = object->AddComponent<BattleReportItemModelView>();
    view->ItemType = pType;
    view->ItemTemplate = itemContext;
    return view;
  }
  // Comparing colours as text makes a failed expectation print all four components. The default
  // format writes the shortest text that reads back as the same float, so different values stay
  // different.
  static std::string Sighted(const engine::Vector4& pColour) {
    return fmt::format("{} {} {} {}", pColour.x, pColour.y, pColour.z, pColour.w);
  }
  // "(unset)" means that no view ever asked for a sprite on this image, which is not the same as a
  // view asking for "NoImage".
  std::string SpriteOf(engine::Image* pImage) { return sprites.count(pImage) != 0 ? sprites[pImage] : std::string("(unset)"); }
  // Reads a key from an item's context as the given type. A missing key fails the test but does
  // not stop it, since a gtest ASSERT cannot be used in a function that returns a value; the
  // caller then gets T{}, which is null for pointer types.
  template <class T>
  static T ItemValue(UIModelContextBase* pItem, const std::string& pKey) {
    T value{};
    EXPECT_TRUE(pItem->SearchWithKey(pKey, value, false)) << pKey;
    return value;
  }

  // Created together with the fixture, so it already exists when SetUp binds it.
  std::shared_ptr<ReportTables> tables = std::make_shared<ReportTables>();
  std::map<engine::Image*, std::string> sprites;
  engine::GameObject* root = nullptr;
  UIModelContextBase* context = nullptr;
};

const engine::Vector4 WHITE{1, 1, 1, 1};

// Without a report in reach every report-based label is empty, the colours are white except the
// opponent's, the player icons show "NoImage" and neither slash is shown.
TEST_F(BattleReportViewsTest, WithoutAReportTheViewsShowTheirEmptyForms) {
  // Keeps each label beside its type, so that a failure in the loop at the end can name the type
  // that went wrong.
  std::vector<std::pair<ReportLabelType, engine::Text*>> labels;
  for (const ReportLabelType type :
       {ReportLabelType::BattleOutcome, ReportLabelType::BattleDate, ReportLabelType::BattleLocationCoord, ReportLabelType::OwnerName,
        ReportLabelType::OwnerAllegiance, ReportLabelType::OwnerPowerDelta, ReportLabelType::OwnerVIP, ReportLabelType::OwnerCoord,
        ReportLabelType::OpponentName, ReportLabelType::OpponentAllegiance, ReportLabelType::OpponentPowerDelta,
        ReportLabelType::OpponentVIP, ReportLabelType::OpponentCoord, ReportLabelType::OwnerBattleTotalUnits,
        ReportLabelType::OpponentBattleTotalKills, ReportLabelType::MercName, ReportLabelType::RoundTotalKills,
        ReportLabelType::SkillName, ReportLabelType::GearLevel}) {
    labels.emplace_back(type, Label(type));
    // The old text must be gone afterwards. An empty label therefore proves that the view wrote
    // the empty form, not that it did nothing.
    labels.back().second->SetText("stale");
  }
  engine::Graphic* owner = Colour(BattleColorType::OwnerAllegiance);
  engine::Graphic* opponent = Colour(BattleColorType::OpponentAllegiance);
  engine::Graphic* backing = Colour(BattleColorType::SelectedMercAllegianceBacking);
  engine::Image* ownerIcon = Sprite(ReportSpriteType::OwnerPlayerIcon);
  engine::Image* opponentIcon = Sprite(ReportSpriteType::OpponentPlayerIcon);
  engine::GameObject* slashes[2] = {Child("OwnerSlash"), Child("OpponentSlash")};
  for (int i = 0; i < 2; ++i) {
    auto* view = Child("SlashView" + std::to_string(i))->AddComponent<BattleReportRootModelView>();
    view->RootType = i == 0 ? ReportRootType::OwnerDefeatedSlash : ReportRootType::OpponentDefeatedSlash;
    // Here the view switches a separate object, so it stays active itself while the slash is
    // hidden. Leaving this field unset makes the view switch its own object, as the last test
    // does.
    view->sceneobjectComponent = slashes[i];
  }
  // A key that no view reads still counts as a change of the context, so the views refresh with no
  // report to be found.
  context->SetValue("Unrelated", Value(int32_t{1}));
  Settle(3);
  for (const auto& [type, text] : labels) EXPECT_EQ(text->text(), "") << static_cast<int32_t>(type);
  EXPECT_EQ(Sighted(owner->color()), Sighted(WHITE));
  EXPECT_EQ(Sighted(opponent->color()), Sighted(engine::Vector4{1, 0, 0, 1})) << "the opponent is always the enemy's colour";
  EXPECT_EQ(Sighted(backing->color()), Sighted(WHITE));
  EXPECT_EQ(SpriteOf(ownerIcon), "NoImage");
  EXPECT_EQ(SpriteOf(opponentIcon), "NoImage");
  EXPECT_FALSE(slashes[0]->activeSelf());
  EXPECT_FALSE(slashes[1]->activeSelf());
}

// The owner won against an ally: the report's labels told from the owner's side.
TEST_F(BattleReportViewsTest, TheLabelsTellTheReportFromTheOwnersSide) {
  // One row per label with its expected text. For the owner's row "+120" the sign comes from
  // POSITIVE_SYMBOL, while the opponent's -30 is written as it stands.
  const std::vector<std::pair<ReportLabelType, std::string>> expected = {
      {ReportLabelType::BattleOutcome, "Win"},
      {ReportLabelType::BattleDate, "01/01/1970 00:00:00"},
      {ReportLabelType::BattleLocationCoord, "(5, 12)"},
      {ReportLabelType::OwnerName, "[TAG] Me"},
      {ReportLabelType::OwnerAllegiance, "You"},
      {ReportLabelType::OwnerPowerDelta, "+120"},
      {ReportLabelType::OwnerVIP, "4"},
      {ReportLabelType::OwnerCoord, "(005, 012)"},
      {ReportLabelType::OpponentName, "Other"},
      {ReportLabelType::OpponentAllegiance, "Ally"},
      {ReportLabelType::OpponentPowerDelta, "-30"},
      {ReportLabelType::OpponentVIP, "2"},
      {ReportLabelType::OpponentCoord, "(123, 004)"},
      {ReportLabelType::OwnerBattleTotalUnits, "100"},
      {ReportLabelType::OwnerBattleSurvived, "70"},
      {ReportLabelType::OwnerBattleDamaged, "10"},
      {ReportLabelType::OwnerBattleDestroyed, "20"},
      {ReportLabelType::OwnerBattleTotalKills, "5"},
      {ReportLabelType::OpponentBattleTotalUnits, "200"},
      {ReportLabelType::OpponentBattleSurvived, "3"},
      {ReportLabelType::OpponentBattleDamaged, "1"},
      {ReportLabelType::OpponentBattleDestroyed, "2"},
      {ReportLabelType::OpponentBattleTotalKills, "4"},
  };
  std::vector<engine::Text*> texts;
  // The texts have the same indices as the rows of expected, and the checks further down use them
  // directly: 0 is the outcome, 3 the owner's name, 4 the owner's allegiance, 5 the owner's power
  // delta and 10 the opponent's. A row added in the middle shifts these numbers.
  for (const auto& [type, text] : expected) texts.push_back(Label(type));
  engine::Graphic* owner = Colour(BattleColorType::OwnerAllegiance);
  engine::Image* ownerIcon = Sprite(ReportSpriteType::OwnerPlayerIcon);
  engine::Image* opponentIcon = Sprite(ReportSpriteType::OpponentPlayerIcon);
  engine::Image* location = Sprite(ReportSpriteType::BattleLocationIcon);
  // Lets the views bind while there is no report yet, so the texts checked below come from a
  // refresh caused by the report's arrival.
  Settle(2);
  auto report = OwnerWonReport();
  context->SetValue("BattleReport", Value::Record(report));
  Settle(2);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(texts[i]->text(), expected[i].second) << static_cast<int32_t>(expected[i].first);
  EXPECT_EQ(Sighted(owner->color()), Sighted(engine::Vector4{0, 1, 0, 1})) << "the local user owns the report";
  EXPECT_EQ(SpriteOf(ownerIcon), "face_three");
  EXPECT_EQ(SpriteOf(opponentIcon), "icon_character_face_04_04") << "the loser's avatar has no face";
  EXPECT_EQ(SpriteOf(location), "NoImage");

  // A power delta of 0 has no sign; an owner who is not the local user is the ally's colour.
  auto other = std::make_shared<BattleReport>(*report);
  other->OwnerId = 8;
  // Only the owner has changed; the copy still shares both sides with the first report. Player 8
  // is the loser, so the owner's labels now read the Loser side and the opponent's read the Victor
  // side, including its +120.
  context->SetValue("BattleReport", Value::Record(other));
  Settle(2);
  EXPECT_EQ(texts[0]->text(), "Lose") << "the owner 8 lost";
  EXPECT_EQ(texts[3]->text(), "Other") << "the owner's side is now the loser";
  EXPECT_EQ(texts[4]->text(), "Ally");
  EXPECT_EQ(texts[10]->text(), "+120") << "the opponent (the victor) gained";
  // Copying a BattleReport copies only the pointers to its sides. Each side is cloned before its
  // delta is set to zero, so the first report keeps its +120 and -30.
  other->Victor = std::make_shared<BattleReportPlayerData>(*report->Victor);
  other->Loser = std::make_shared<BattleReportPlayerData>(*report->Loser);
  other->Victor->PowerDelta = 0;
  other->Loser->PowerDelta = 0;
  // The changed report is wrapped in a new object, so the context receives a different record from
  // the one it already holds.
  context->SetValue("BattleReport", Value::Record(std::make_shared<BattleReport>(*other)));
  Settle(2);
  EXPECT_EQ(texts[5]->text(), "0");
  EXPECT_EQ(texts[10]->text(), "0");
  // The owner is now player 8, a member of the local user's alliance, and so gets PlayerAlly's
  // blue instead of PlayerSelf's green.
  EXPECT_EQ(Sighted(owner->color()), Sighted(engine::Vector4{0, 0, 1, 1}));
  EXPECT_EQ(SpriteOf(ownerIcon), "NoImage") << "the loser 8 owns: avatar 4 has no face";
  EXPECT_EQ(SpriteOf(opponentIcon), "face_three");
}

// A raider victor: the owner lost to "<RAIDER>", another's allegiance, no VIP, the raider's face.
TEST_F(BattleReportViewsTest, ARaiderVictorIsShownAsTheRaider) {
  engine::Text* outcome = Label(ReportLabelType::BattleOutcome);
  engine::Text* name = Label(ReportLabelType::OpponentName);
  engine::Text* allegiance = Label(ReportLabelType::OpponentAllegiance);
  engine::Text* vip = Label(ReportLabelType::OpponentVIP);
  engine::Text* ownerName = Label(ReportLabelType::OwnerName);
  engine::Image* opponentIcon = Sprite(ReportSpriteType::OpponentPlayerIcon);
  engine::GameObject* ownerSlash = Child("OwnerSlash");
  auto* slashView = Child("SlashView")->AddComponent<BattleReportRootModelView>();
  // RootType keeps its default here, and with it the view shows the slash when the owner has lost.
  slashView->sceneobjectComponent = ownerSlash;
  Settle(2);
  auto report = OwnerWonReport();
  // The order matters: player 7's side must move to Loser before Victor is replaced, or it would
  // be lost. Owner 7 is then found on the losing side.
  report->Loser = report->Victor;
  report->Victor = std::make_shared<BattleReportPlayerData>();
  // The new victor has raider data but no player data. That combination gives the "<RAIDER>" name,
  // the allegiance "Other" and an empty VIP label.
  report->Victor->ReportRaiderData = std::make_shared<BattleReportRaiderData>();
  context->SetValue("BattleReport", Value::Record(report));
  Settle(2);
  EXPECT_EQ(outcome->text(), "Lose");
  EXPECT_EQ(name->text(), "<RAIDER>");
  EXPECT_EQ(allegiance->text(), "Other");
  EXPECT_EQ(vip->text(), "");
  EXPECT_EQ(ownerName->text(), "[TAG] Me");
  EXPECT_EQ(SpriteOf(opponentIcon), "face_raider") << "avatar 99 for a side without player data";
  EXPECT_TRUE(ownerSlash->activeSelf());
}

// Report dates: the time stamp's milliseconds counted from 1 January of year 1, 1969 years later
// (vectors from Python's datetime: datetime(1, 1, 1) + timedelta(milliseconds=t), year + 1969).
TEST(BattleReportDateTextTest, MillisecondsFromYearOneShiftedBy1969Years) {
  // Time 0 is 1 January of year 1, and 1 + 1969 gives 1970. Years 1 and 1970 have their leap years
  // in step at first, so 1700000000000 lands in year 54 and reads as 2023.
  EXPECT_EQ(BattleReportLabelModelView::DateText(0), "01/01/1970 00:00:00");
  EXPECT_EQ(BattleReportLabelModelView::DateText(1700000000000), "11/14/2023 22:13:20");
  // One millisecond short of a full day: the milliseconds are cut off, not rounded up to the next
  // second.
  EXPECT_EQ(BattleReportLabelModelView::DateText(86399999), "01/01/1970 23:59:59");
  // 29 February of year 4 lands in 1973, which has no 29 February.
  EXPECT_EQ(BattleReportLabelModelView::DateText(99748800000), "02/28/1973 12:00:00");
  // Times before year 1 cannot be expressed, so the text is empty instead of a date in 1969.
  EXPECT_EQ(BattleReportLabelModelView::DateText(-1), "");
  // This is exactly 3652059 days, the first moment after 31 December 9999, so it fails even before
  // the years are added.
  EXPECT_EQ(BattleReportLabelModelView::DateText(315537897600000), "") << "past the calendar";
  // This one is a valid date until the shift: it is the first moment of year 8031, and 8031 + 1969
  // = 10000 no longer fits into four digits.
  EXPECT_EQ(BattleReportLabelModelView::DateText(253402300800000), "") << "year 8031 + 1969 is past 9999";
}

// A mercenary's rounds: round 2 of two entries, round 3 (only the kills, of the last entry) and
// round 0 (nothing but zero kills).
TEST_F(BattleReportViewsTest, TheRoundLabelsReadTheSelectedRoundsEntry) {
  const std::vector<ReportLabelType> types = {ReportLabelType::MercLevel,      ReportLabelType::MercExpGain,
                                              ReportLabelType::RoundTotalUnits, ReportLabelType::RoundSurvived,
                                              ReportLabelType::RoundDestroyed,  ReportLabelType::RoundTotalKills,
                                              ReportLabelType::MercName,       ReportLabelType::RoundTroopName};
  std::vector<engine::Text*> texts;
  // The texts follow the order of types, so index 6 is the mercenary's name. It is read once and
  // then expected unchanged in every round.
  for (const ReportLabelType type : types) texts.push_back(Label(type));
  engine::Image* unitIcon = Sprite(ReportSpriteType::UnitIcon);
  engine::Image* classIcon = Sprite(ReportSpriteType::MercUnitIcon);
  engine::Image* mercIcon = Sprite(ReportSpriteType::MercIcon);
  engine::Image* mercBacking = Sprite(ReportSpriteType::MercIconBacking);
  engine::Graphic* rarity = Colour(BattleColorType::MercRarity);
  engine::Graphic* level = Colour(BattleColorType::MercLevel);
  auto definition = std::make_shared<HeroRarityColorDefinition>();
  definition->RareTint = engine::Vector4{0.25F, 0.5F, 0.75F, 1};
  // Installed before the first Settle, so the rarity view finds the definition as soon as it
  // starts.
  HeroRarityColorDefinition::SetInstance(definition);
  Settle(2);
  // Rounds are counted from 1 and the list from 0, so round n is element n - 1. The state before
  // round 1 is not in this list but in MercDataInitial.
  auto rounds = std::make_shared<library::ValueList>();
  rounds->push_back(Value::Record(Entry(60, 7, 5, 30, false)));
  rounds->push_back(Value::Record(Entry(25, 9, 6, 40, true)));
  context->SetValue("MercDataInitial", Value::Record(Entry(100, 0, 5, 0, true)));
  context->SetValue("MercDataPostRounds", Value(rounds));
  // Reads the labels anew on each call, so every comparison covers all eight at once, including
  // those that should not have changed.
  const auto shown = [&] {
    std::vector<std::string> out;
    for (engine::Text* text : texts) out.push_back(text->text());
    return out;
  };
  context->SetValue("SelectedRound", Value(int32_t{2}));
  Settle(2);
  const std::string scoutName = texts[6]->text();
  // Only the presence of the localised name is required, because the label may put more around it.
  // The exact string is then reused to show that the name does not depend on the round.
  EXPECT_NE(scoutName.find("Scout"), std::string::npos) << scoutName;
  // The units of round 2 are the survivors of round 1: 60 went in, 25 survived, so 60 - 25 = 35
  // were destroyed. Level, experience and kills come from the entry of round 2 itself.
  EXPECT_EQ(shown(), (std::vector<std::string>{"Lv 6", "+40", "60", "25", "35", "9", scoutName, "Rifles"}));
  EXPECT_EQ(SpriteOf(unitIcon), "rifles_icon");
  EXPECT_EQ(SpriteOf(classIcon), "rifles_class");
  EXPECT_EQ(SpriteOf(mercIcon), "scout_icon");
  EXPECT_EQ(SpriteOf(mercBacking), "scout_back");
  EXPECT_EQ(Sighted(rarity->color()), Sighted(engine::Vector4{0.25F, 0.5F, 0.75F, 1})) << "the scout is rare (3)";
  EXPECT_EQ(Sighted(level->color()), Sighted(engine::Vector4{0, 1, 0, 1})) << "the initial entry levelled up";

  context->SetValue("SelectedRound", Value(int32_t{1}));
  Settle(2);
  // Round 1 has no earlier round, so its units come from the initial entry: 100 went in, 60
  // survived and 40 were destroyed.
  EXPECT_EQ(shown(), (std::vector<std::string>{"Lv 5", "+30", "100", "60", "40", "7", scoutName, "Rifles"}));
  context->SetValue("SelectedRound", Value(int32_t{3}));
  Settle(2);
  // Past the end of the list only the kills remain, taken from the last entry (9). The mercenary's
  // and the troop's names stay because they need no entry of the selected round.
  EXPECT_EQ(shown(), (std::vector<std::string>{"", "", "", "", "", "9", scoutName, "Rifles"})) << "round 3 of two entries";
  context->SetValue("SelectedRound", Value(int32_t{0}));
  Settle(2);
  EXPECT_EQ(shown(), (std::vector<std::string>{"", "", "", "", "", "0", scoutName, "Rifles"})) << "no round before the first";
  context->SetValue("SelectedRound", Value(int32_t{-1}));
  Settle(2);
  EXPECT_EQ(shown(), (std::vector<std::string>{"", "", "", "", "", "0", scoutName, "Rifles"}));
}

// Skills, gear and loot: names, levels and icons by id; unknown ids show nothing; loot colours.
TEST_F(BattleReportViewsTest, SkillGearAndLootViewsReadTheirItemsKeys) {
  engine::Text* skillName = Label(ReportLabelType::SkillName);
  engine::Text* skillLevel = Label(ReportLabelType::SkillLevel);
  engine::Text* gearName = Label(ReportLabelType::GearName);
  engine::Text* gearLevel = Label(ReportLabelType::GearLevel);
  engine::Text* lootAmount = Label(ReportLabelType::LootAmount);
  engine::Image* skillIcon = Sprite(ReportSpriteType::SkillIcon);
  engine::Image* skillBacking = Sprite(ReportSpriteType::SkillIconBacking);
  engine::Image* gearIcon = Sprite(ReportSpriteType::GearIcon);
  engine::Image* gearBacking = Sprite(ReportSpriteType::GearIconBacking);
  engine::Graphic* lootColour = Colour(BattleColorType::LootAmountColor);
  engine::Graphic* backing = Colour(BattleColorType::SelectedMercAllegianceBacking);
  Settle(2);
  context->SetValue("SkillID", Value(FIREBALL));
  context->SetValue("SkillLevel", Value(int32_t{3}));
  context->SetValue("GearID", Value(CANNON));
  context->SetValue("GearLevel", Value(int32_t{12}));
  // The sign decides the colour: -250 is shown in red, while the +250 further down is white and
  // gets no plus sign, unlike a power delta.
  context->SetValue("LootItem", Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 1, -250})));
  // The backing depends on whether these two ids are equal, not on alliances. When the mercenary's
  // owner becomes 8 below, the enemy backing is shown although player 8 is the local user's ally.
  context->SetValue("MercOwnerID", Value(int64_t{7}));
  context->SetValue("ReportOwnerID", Value(int64_t{7}));
  Settle(2);
  EXPECT_EQ(skillName->text(), "Fireball");
  EXPECT_EQ(skillLevel->text(), "Lv 3");
  EXPECT_EQ(gearName->text(), "Cannon");
  EXPECT_EQ(gearLevel->text(), "Lv 12");
  EXPECT_EQ(lootAmount->text(), "-250");
  EXPECT_EQ(SpriteOf(skillIcon), "fire_icon");
  EXPECT_EQ(SpriteOf(skillBacking), "fire_back");
  EXPECT_EQ(SpriteOf(gearIcon), "cannon_icon");
  EXPECT_EQ(SpriteOf(gearBacking), "cannon_back");
  EXPECT_EQ(Sighted(lootColour->color()), Sighted(engine::Vector4{1, 0, 0, 1})) << "a loss of loot";
  EXPECT_EQ(Sighted(backing->color()), Sighted(engine::Vector4{0, 0.5F, 0, 1})) << "the owner's own mercenary";

  // Replaces known ids with unknown ones, so the views have to clear the old name and fall back to
  // "NoImage" instead of keeping what they showed.
  context->SetValue("SkillID", Value(int32_t{999}));
  context->SetValue("GearID", Value(int32_t{999}));
  context->SetValue("LootItem", Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 1, 250})));
  context->SetValue("MercOwnerID", Value(int64_t{8}));
  Settle(2);
  EXPECT_EQ(skillName->text(), "") << "an unknown skill";
  EXPECT_EQ(gearName->text(), "");
  EXPECT_EQ(SpriteOf(skillIcon), "NoImage");
  EXPECT_EQ(SpriteOf(gearBacking), "NoImage");
  EXPECT_EQ(lootAmount->text(), "250");
  EXPECT_EQ(Sighted(lootColour->color()), Sighted(WHITE));
  EXPECT_EQ(Sighted(backing->color()), Sighted(engine::Vector4{0.5F, 0, 0, 1})) << "another's mercenary";
}

// The item lists: the owner's and the opponent's mercenaries with their own post-round entries,
// the selected mercenary's gear and skills in list order, loot, challenges and their loot.
TEST_F(BattleReportViewsTest, TheItemListsKeepOneItemPerElementWithItsKeys) {
  BattleReportItemModelView* owners = Items(ReportItemType::OwnerMercs);
  BattleReportItemModelView* opponents = Items(ReportItemType::OpponentMercs);
  BattleReportItemModelView* loot = Items(ReportItemType::Loot);
  BattleReportItemModelView* challenges = Items(ReportItemType::Challenge);
  // No list type in use here has the value 9. The view must bind and refresh without making items.
  BattleReportItemModelView* unknown = Items(static_cast<ReportItemType>(9));
  Settle(2);
  auto report = OwnerWonReport();
  report->Victor->InitialArmy = std::make_shared<BattleReportArmyState>();
  report->Victor->InitialArmy->Mercenaries = std::vector<BattleReportMercArmy>{*Entry(100, 0, 5, 0, false, SCOUT), *Entry(50, 0, 2, 0, false, 12)};
  // The first round lists the two mercenaries in the opposite order to the initial army, and the
  // second round has no entry for mercenary 12. Entries must therefore be matched by mercenary id:
  // by position the scout would get the 12 troops of the other one.
  report->Victor->PostRoundArmy = std::vector<BattleReportArmyState>(2);
  (*report->Victor->PostRoundArmy)[0].Mercenaries = std::vector<BattleReportMercArmy>{*Entry(12, 1, 2, 0, false, 12), *Entry(80, 3, 5, 0, false, SCOUT)};
  (*report->Victor->PostRoundArmy)[1].Mercenaries = std::vector<BattleReportMercArmy>{*Entry(60, 4, 6, 0, true, SCOUT)};
  report->Loser->InitialArmy = std::make_shared<BattleReportArmyState>();
  report->Loser->InitialArmy->Mercenaries = std::vector<BattleReportMercArmy>{*Entry(70, 0, 1, 0, false, SCOUT)};
  context->SetValue("BattleReport", Value::Record(report));
  Settle(2);
  EXPECT_TRUE(owners->ShownItems().empty()) << "no selected round: cleared";
  context->SetValue("SelectedRound", Value(int32_t{2}));
  auto lootList = std::make_shared<library::ValueList>();
  lootList->push_back(Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 1, 500})));
  context->SetValue("LootList", Value(lootList));
  auto mission = std::make_shared<MarchlessMissionReport>();
  // The last argument selects the colour of the description, green for true and maroon for false.
  // The second challenge has no loot list at all, which must not keep it from getting an item.
  mission->Challenges = std::vector<MissionChallenge>{
      MissionChallenge(std::vector<data::Obtainable>{{1, 1, 5}, {1, 2, 6}}, "Win fast", true), MissionChallenge(std::nullopt, "No losses", false)};
  context->SetValue("Challenge", Value::Record(mission));
  Settle(2);

  const auto items = owners->ShownItems();
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(ItemValue<std::shared_ptr<BattleReportMercArmy>>(items[0], "MercDataInitial")->TroopCount, 100);
  const auto scoutRounds = ItemValue<library::ValueListPtr>(items[0], "MercDataPostRounds");
  ASSERT_EQ(scoutRounds->size(), 2U) << "the scout's entries of both rounds, the other mercenary's left out";
  EXPECT_EQ(scoutRounds->at(0).AsRecord<BattleReportMercArmy>()->TroopCount, 80);
  EXPECT_EQ(scoutRounds->at(1).AsRecord<BattleReportMercArmy>()->TroopCount, 60);
  // Mercenary 12 appears only in the first round, so its list has one entry and no placeholder for
  // the second.
  EXPECT_EQ(ItemValue<library::ValueListPtr>(items[1], "MercDataPostRounds")->size(), 1U);
  EXPECT_EQ(ItemValue<int64_t>(items[0], "ReportOwnerID"), 7);
  EXPECT_EQ(ItemValue<int64_t>(items[0], "MercOwnerID"), 7);
  EXPECT_EQ(ItemValue<int32_t>(items[0], "SelectedRound"), 2);
  // The path reaches into the display package that the list stored under "Display" for the item's
  // id.
  EXPECT_EQ(ItemValue<std::string>(items[0], "Display/Icon"), "scout_icon");
  EXPECT_TRUE(items[0]->gameObject()->activeSelf());
  const auto opponentItems = opponents->ShownItems();
  ASSERT_EQ(opponentItems.size(), 1U);
  EXPECT_EQ(ItemValue<int64_t>(opponentItems[0], "MercOwnerID"), 8) << "the opponent player's id";
  // The loser was given no post-round armies. The key is still set, with an empty list, so an
  // item's views can rely on finding it.
  EXPECT_EQ(ItemValue<library::ValueListPtr>(opponentItems[0], "MercDataPostRounds")->size(), 0U);

  const auto lootItems = loot->ShownItems();
  ASSERT_EQ(lootItems.size(), 1U);
  EXPECT_EQ(ItemValue<std::shared_ptr<data::Obtainable>>(lootItems[0], "LootItem")->Amount, 500);
  EXPECT_EQ(ItemValue<std::string>(lootItems[0], "Display/Icon"), "food_icon");

  const auto challengeItems = challenges->ShownItems();
  ASSERT_EQ(challengeItems.size(), 2U);
  EXPECT_EQ(ItemValue<std::string>(challengeItems[0], "ChallengeDescription"), "<color=green>Win fast</color>");
  EXPECT_EQ(ItemValue<std::string>(challengeItems[1], "ChallengeDescription"), "<color=maroon>No losses</color>");
  EXPECT_EQ(ItemValue<library::ValueListPtr>(challengeItems[0], "ChallengeLoot")->size(), 2U);
  library::Value display;
  EXPECT_FALSE(challengeItems[0]->SearchWithKey("Display", display, false)) << "challenges get no display package";
  EXPECT_TRUE(unknown->ShownItems().empty());

  // A report of one mercenary keeps one item; an empty loot list clears the loot.
  report->Victor->InitialArmy->Mercenaries->pop_back();
  // The second mercenary was removed from an army that the report in the context also points to. A
  // new BattleReport object gives the context a new record to announce.
  context->SetValue("BattleReport", Value::Record(std::make_shared<BattleReport>(*report)));
  // An empty list is a value and clears the items. A key that is not in reach at all leaves the
  // list as it was, which the challenge loot in the gear test stands for.
  context->SetValue("LootList", Value(std::make_shared<library::ValueList>()));
  Settle(2);
  ASSERT_EQ(owners->ShownItems().size(), 1U);
  EXPECT_EQ(ItemValue<std::shared_ptr<BattleReportMercArmy>>(owners->ShownItems()[0], "MercDataInitial")->Mercenary->Id, SCOUT);
  EXPECT_TRUE(loot->ShownItems().empty());
}

// A list with a pooled item list maps through it: surplus items go back to its pool.
TEST_F(BattleReportViewsTest, AnItemListWithAPooledListMapsThroughIt) {
  engine::GameObject* object = Child("PooledLoot");
  engine::GameObject* itemTemplate = Child("Item", object);
  itemTemplate->SetActive(false);
  itemTemplate->AddComponent<SceneModelContext>();
  auto* array = object->AddComponent<UIArray>();
  array->Template = itemTemplate;
  auto* view = object->AddComponent<BattleReportItemModelView>();
  view->ItemType = ReportItemType::Loot;
  // Only ItemArray is set and not ItemTemplate: the template belongs to the UIArray, which creates
  // the items and takes back the surplus.
  view->ItemArray = array;
  Settle(2);
  auto loot = std::make_shared<library::ValueList>();
  for (const int64_t amount : {5, 6}) loot->push_back(Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{1, 1, amount})));
  context->SetValue("LootList", Value(loot));
  Settle(2);
  const auto items = view->ShownItems();
  ASSERT_EQ(items.size(), 2U);
  // Both sides must hold the same contexts in the same order, so the view keeps no items beside
  // those of the array.
  EXPECT_EQ(array->GetItems<UIModelContextBase>(), items) << "the pooled list holds the items";
  EXPECT_EQ(ItemValue<std::shared_ptr<data::Obtainable>>(items[1], "LootItem")->Amount, 6);
  loot->pop_back();
  // The context already holds this list, so shortening it in place changes the stored value as
  // well. A copy is handed over as a new list, and the one item left must still show amount 5.
  context->SetValue("LootList", Value(std::make_shared<library::ValueList>(*loot)));
  Settle(2);
  ASSERT_EQ(view->ShownItems().size(), 1U);
  EXPECT_EQ(ItemValue<std::shared_ptr<data::Obtainable>>(view->ShownItems()[0], "LootItem")->Amount, 5);
  EXPECT_EQ(ItemValue<std::string>(view->ShownItems()[0], "Display/Icon"), "food_icon");
}

// The selected mercenary's gear and skills: three pieces, three items in list order, each its own.
TEST_F(BattleReportViewsTest, GearAndSkillListsMapEachPieceInOrder) {
  BattleReportItemModelView* gear = Items(ReportItemType::SelectedMercGear);
  BattleReportItemModelView* skills = Items(ReportItemType::SelectedMercSkills);
  BattleReportItemModelView* challengeLoot = Items(ReportItemType::ChallengeLoot);
  Settle(2);
  auto merc = Entry(100, 0, 5, 0, false);
  // The cannon appears twice, with levels 1 and 3. Mapping by id would merge the two or give both
  // the same level, so the pieces must be mapped by position. Gear 42 has no display package and
  // still gets its item.
  merc->Mercenary->Gear = std::vector<BattleReportMercGear>{{CANNON, 0, 1}, {42, 0, 2}, {CANNON, 0, 3}};
  merc->Mercenary->Skills = std::vector<BattleReportMercSkill>{{FIREBALL, 4}, {32, 1}};
  context->SetValue("MercDataInitial", Value::Record(merc));
  Settle(2);
  const auto pieces = gear->ShownItems();
  ASSERT_EQ(pieces.size(), 3U);
  EXPECT_EQ(ItemValue<int32_t>(pieces[0], "GearID"), CANNON);
  EXPECT_EQ(ItemValue<int32_t>(pieces[1], "GearID"), 42);
  EXPECT_EQ(ItemValue<int32_t>(pieces[2], "GearLevel"), 3);
  EXPECT_EQ(ItemValue<std::string>(pieces[2], "Display/Icon"), "cannon_icon");
  const auto learnt = skills->ShownItems();
  ASSERT_EQ(learnt.size(), 2U);
  EXPECT_EQ(ItemValue<int32_t>(learnt[0], "SkillID"), FIREBALL);
  EXPECT_EQ(ItemValue<int32_t>(learnt[0], "SkillLevel"), 4);
  EXPECT_EQ(ItemValue<std::string>(learnt[0], "Display/Icon"), "fire_icon");
  EXPECT_EQ(ItemValue<int32_t>(learnt[1], "SkillID"), 32);
  EXPECT_TRUE(challengeLoot->ShownItems().empty()) << "no challenge loot in reach: left as it is";
}

// The root view switches its own object: hiding it does not unbind it, so a later change shows
// it again, also for a view bound only while enabled.
TEST_F(BattleReportViewsTest, ARootViewHidingItsOwnObjectStaysBound) {
  engine::GameObject* arrow = Child("LevelUpArrow");
  auto* view = arrow->AddComponent<BattleReportRootModelView>();
  view->RootType = ReportRootType::MercLevelUpArrow;
  // The harder case for this view: switching off its own object also disables the view, and a view
  // bound only while enabled would then normally stop listening.
  view->UpdateOn = UIModelViewBase::UpdateType::WhenEnabled;
  view->QuickSetup();
  Settle(2);
  auto rounds = std::make_shared<library::ValueList>();
  rounds->push_back(Value::Record(Entry(60, 0, 5, 0, false)));
  // The arrow follows the LevelledUp flag of the selected round's entry. Only round 2 has it, so
  // going from round 1 to round 2 first hides the arrow and then needs the hidden view to show it
  // again.
  rounds->push_back(Value::Record(Entry(30, 0, 6, 0, true)));
  context->SetValue("MercDataPostRounds", Value(rounds));
  context->SetValue("SelectedRound", Value(int32_t{1}));
  Settle(2);
  EXPECT_FALSE(arrow->activeSelf()) << "no level-up in round 1";
  context->SetValue("SelectedRound", Value(int32_t{2}));
  Settle(2);
  EXPECT_TRUE(arrow->activeSelf()) << "the hidden view still hears its context";
}

}  // namespace
}  // namespace vyk::quillon::gametest
