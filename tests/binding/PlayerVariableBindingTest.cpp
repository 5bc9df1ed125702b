// A player variable shown in a model context: its boosted value and display package written at
// start and again when the boosts change, the local user's id and name when asked for, and
// nothing after the component is gone.
#include <memory>
#include <string>

#include "binding/context/ModelContextPlayerVariable.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelTextView.h"
#include "codec/tables/TableCodec.h"
#include "core/DataCenter.h"
#include "core/UserSharedData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "platform/engine/Text.h"
#include "records/CSVToJSONUtil.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"
#include "tests/support/LocalUserRecord.h"

namespace vyk::quillon::testing {
namespace {

using library::Value;

constexpr const char* kVariable = "MaxMarches";
// The same id stands in the variable's boost list and in the boost that the tests set; if the two
// differed, the value would stay at 2.
constexpr int32_t kBoostId = 3;

class VariableGameData final : public NullGameData {
 public:
  VariableGameData() {
    data::GameVariablesDataStorage variables;
    // The variable has a base value of 2 and lists kBoostId as the one boost that raises it.
    variables.PlayerVariableByName.emplace(
        kVariable, data::PlayerVariable(kVariable, 77,
                                        std::make_shared<data::BoostableLong>(2, std::vector<int32_t>{kBoostId}, "Player")));
    // The table is encoded and then read back by Create, so the variable passes through the table
    // codec on its way to the component.
    gameVariables = GameVariablesGameData::Create(codec::EncodeTable(variables));
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageData package;
    package.contents.insert_or_assign("locName", std::string("marches"));
    // Packages are filed under the hash of the variable's name, not under the name itself. A
    // different hash function here would make the package impossible to find.
    storage.generalPackages.emplace(CSVToJSONUtil::GetStringHash(kVariable), package);
    packages = std::make_shared<DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return gameVariables; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }

  std::shared_ptr<const GameVariablesGameData> gameVariables;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

class PlayerVariableBindingTest : public BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    // Game data, data center and both records are in place before Make adds the component that
    // reads them.
    container.BindInstance<IGameData>(std::make_shared<VariableGameData>());
    container.BindInstance<library::IDataCenter>(center);
    // The fixture keeps its own pointer to the record held by the center, which lets Boost change
    // it in place.
    boosts = std::make_shared<BoostSharedData>();
    center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
    center->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<LocalUserRecord>(41));
  }

  // The fields are set after the component is added but before Frame, in which it starts. When
  // this returns, the first values are already in the context. A second call would point the
  // context member at a new panel.
  ModelContextPlayerVariable* Make(std::string pName, bool pBasicInfo) {
    engine::GameObject* panel = MakeUI("Panel");
    context = panel->AddComponent<UIModelContextBase>();
    auto* variable = panel->AddComponent<ModelContextPlayerVariable>();
    variable->VariableName = std::move(pName);
    variable->AddBasicInfo = pBasicInfo;
    Frame();
    return variable;
  }
  void Boost(float pPercent) {
    // The percentage is a fraction: 1.5 means 150 %, so a base of 2 becomes 2 * (1 + 1.5) = 5.
    boosts->SetPlayerBoost(data::Boost(kBoostId, 0, pPercent));
    // Changing the record tells nobody by itself; this call makes its listeners recompute.
    center->GetDataContainer<BoostSharedData>(BoostSharedData::KEY)->NotifyChange();
  }
  bool Has(const char* pKey) const { return context->Blackboard().contains(pKey); }
  // The key has to be present, so tests for a missing key use Has instead. Both read the stored
  // values directly, without waiting for a frame.
  Value At(const char* pKey) const { return context->Blackboard().at(pKey); }

  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<BoostSharedData> boosts;
  UIModelContextBase* context = nullptr;
};

TEST_F(PlayerVariableBindingTest, TheBoostedValueAndItsPackageFollowTheBoosts) {
  Make(kVariable, false);
  EXPECT_EQ(At("value"), Value(int64_t{2})) << "the base value, as a long";
  // The pointer is checked before use because a value that holds no package gives null texts.
  const auto* texts = data::DisplayPackageData::TextsOf(At("displayPackage"));
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(texts->at("locName"), "marches");
  Boost(1.5F);
  // No frame passes between the boost and this check: the handler writes into the context during
  // the notification.
  EXPECT_EQ(At("value"), Value(int64_t{5})) << "2 raised by 150 %";
  EXPECT_FALSE(Has("userId")) << "no basic info asked for";
  EXPECT_FALSE(Has("name"));
  // Putting a new record under the same key counts as a change of the user, which is how the tests
  // trigger the user handler.
  center->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<LocalUserRecord>(42));
  EXPECT_FALSE(Has("userId")) << "the user handler runs and writes nothing";
}

TEST_F(PlayerVariableBindingTest, ALabelBelowTheContextShowsTheRaisedValueAtTheNextEndOfFrame) {
  // The value is already in the context before the label exists, so the label has to pick up an
  // existing value as well as later changes.
  Make(kVariable, false);
  engine::GameObject* holder = MakeUI("Amount", context->gameObject());
  auto* label = holder->AddComponent<UIModelLabelView>();
  label->Key = "value";
  auto* text = holder->AddComponent<engine::Text>();
  label->TextComponent = text;
  Frame();
  EXPECT_EQ(text->text(), "2");
  Boost(1.5F);
  // The context already holds 5 at this point; views are told about it at the end of the frame, so
  // the text lags behind.
  EXPECT_EQ(text->text(), "2") << "nothing shown before the context's delivery";
  Frame();
  EXPECT_EQ(text->text(), "5");
}

TEST_F(PlayerVariableBindingTest, BasicInfoWithoutAVariableWritesOnlyTheUser) {
  // An empty name switches off the variable part, while the user's id and name are still written.
  Make("", true);
  EXPECT_EQ(At("userId"), Value(int64_t{41})) << "written at start";
  EXPECT_EQ(At("name"), Value(std::string("local")));
  EXPECT_FALSE(Has("value"));
  EXPECT_FALSE(Has("displayPackage"));
  Boost(1.0F);
  EXPECT_FALSE(Has("value")) << "no variable: boosts are not followed";
  center->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<LocalUserRecord>(42));
  // As with boosts, the new id is in the context at once, without a frame in between.
  EXPECT_EQ(At("userId"), Value(int64_t{42})) << "every change of the user record";
}

TEST_F(PlayerVariableBindingTest, ADestroyedComponentWritesNothingMore) {
  ModelContextPlayerVariable* variable = Make(kVariable, true);
  // The component goes away immediately, while its context and both records live on. A handler
  // still subscribed would therefore change the values checked below.
  engine::DestroyImmediate(variable);
  Boost(1.5F);
  center->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<LocalUserRecord>(42));
  // Values written earlier stay in the context; destroying the component does not remove them.
  EXPECT_EQ(At("value"), Value(int64_t{2}));
  EXPECT_EQ(At("userId"), Value(int64_t{41}));
}

TEST_F(PlayerVariableBindingTest, ACopiedTemplateWritesIntoItsOwnContext) {
  engine::GameObject* panel = MakeUI("Template");
  panel->SetActive(false);
  auto* original = panel->AddComponent<SceneModelContext>();
  auto* variable = panel->AddComponent<ModelContextPlayerVariable>();
  variable->VariableName = kVariable;
  // Here the context is assigned by hand, unlike in Make, so the copy also has to have this
  // reference redirected to its own context.
  variable->ContextBase = original;
  variable->AddBasicInfo = true;
  engine::GameObject* copy = engine::Instantiate(panel);
  ASSERT_NE(copy, nullptr) << "the component copies with its object";
  // Template and copy are inactive up to here. Only the copy is activated, so nothing should start
  // on the template.
  copy->SetActive(true);
  Frame();
  auto* copied = copy->GetComponent<SceneModelContext>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Blackboard().at("value"), Value(int64_t{2}));
  EXPECT_EQ(copied->Blackboard().at("userId"), Value(int64_t{41}));
  EXPECT_FALSE(original->Blackboard().contains("value")) << "the template's context is left alone";
}

}  // namespace
}  // namespace vyk::quillon::testing
