// The unit context and its three views, and the building template view, bound as a window binds
// them: texts by label type, the tier colour, the icon, and the template path by level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameColorDefinition.h"
#include "assets/bundles/UIIndirectTemplate.h"
#include "base/ui/UIModelBuildingTemplateView.h"
#include "base/ui/UIUnitViews.h"
#include "binding/context/SceneModelContext.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Tints: "RarityTint_4" is red; every other id is grey.
class Tints final : public IGameColorDefinition {
 public:
  // The method is const, so asked has to be mutable. Each id is recorded before the answer is
  // chosen, which lets a test check the exact id that a view built.
  engine::Vector4 GetTintForColorID(std::string_view pColorID) const override {
    asked.emplace_back(pColorID);
    return pColorID == "RarityTint_4" ? engine::Vector4{1, 0, 0, 1} : engine::Vector4{0.5F, 0.5F, 0.5F, 1};
  }
  std::string ColorCodeText(std::string_view pText, std::string_view) override { return std::string(pText); }
  std::string GetHexColorOfColorID(std::string_view) override { return "FFFFFF"; }
  mutable std::vector<std::string> asked;
};

// Only the tier varies. The unit carries two name ids, NameTextID and the package's
// LocNameReference, with different texts, so a test can tell which one a label read.
std::shared_ptr<const data::UnitData> Tank(int32_t pTier) {
  auto unit = std::make_shared<data::UnitData>();
  unit->UnitId = 31;
  unit->Tier = pTier;
  unit->NameTextID = "UNIT_TANK";
  unit->DescriptionTextID = "UNIT_TANK_DESC";
  unit->DisplayPackage.emplace();
  unit->DisplayPackage->contents.try_emplace("Icon", std::string("tank_icon"));
  unit->DisplayPackage->contents.try_emplace("LocNameReference", std::string("UNIT_TANK_SHORT"));
  return unit;
}

class UnitViewsTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    // The tints member is filled by its initialiser, so it already exists here and is bound before
    // any view is added.
    container.BindInstance<IGameColorDefinition>(tints);
    BindingFixture::SetUp();
    UseTexts({{"UNIT_TANK", "Tank"}, {"UNIT_TANK_DESC", "Heavy armour"}, {"UNIT_TANK_SHORT", "Tk"}});
    root = MakeUI("Unit");
    context = root->AddComponent<UIUnitModelContext>();
  }
  // Views are made as children of root, below the object that carries the unit context.
  template <typename T>
  T* View(const std::string& pName) {
    return MakeUI(pName, root)->AddComponent<T>();
  }
  std::shared_ptr<Tints> tints = std::make_shared<Tints>();
  engine::GameObject* root = nullptr;
  UIUnitModelContext* context = nullptr;
};

// Name reads "Tank" while NameAndTier reads the short "Tk" from the display package. Tier 4 is
// shown as the numeral IV, and an empty format shows the text unchanged.
TEST_F(UnitViewsTest, TheLabelShowsTheTextOfItsType_ThroughItsFormat) {
  struct Case {
    UIUnitLabelView::LabelType type;
    const char* format;
    const char* shown;
  } cases[] = {
      {UIUnitLabelView::LabelType::Name, "", "Tank"},
      {UIUnitLabelView::LabelType::Tier, "Tier {0}", "Tier IV"},
      {UIUnitLabelView::LabelType::NameAndTier, "", "Tk IV"},
      {UIUnitLabelView::LabelType::Description, "<{0}>", "<Heavy armour>"},
  };
  std::vector<UIUnitLabelView*> labels;
  for (const auto& c : cases) {
    auto* label = View<UIUnitLabelView>("Label");
    label->gameObject()->AddComponent<engine::Text>();
    label->Type = c.type;
    label->TextFormat = c.format;
    label->QuickSetup();
    labels.push_back(label);
  }
  // This frame runs before any unit is set, so the texts checked below must come from the later
  // Setup reaching views that are already running.
  Frame();
  context->Setup(Tank(4));
  Frame();
  // The labels vector was filled in case order, so index i pairs a label with its expected text.
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i]->TextComponent->text(), cases[i].shown) << cases[i].shown;
  }
}

// The first half gives the views no unit, the second gives them one. The text "before" and the
// image's starting colour act as markers that would show an unwanted write.
TEST_F(UnitViewsTest, TheColourIsTheTiersTint_AndNothingChangesWithoutAUnit) {
  auto* colour = View<UIUnitColorView>("Colour");
  auto* graphic = colour->gameObject()->AddComponent<engine::Image>();
  colour->QuickSetup();
  auto* label = View<UIUnitLabelView>("Label");
  label->gameObject()->AddComponent<engine::Text>()->SetText("before");
  label->QuickSetup();
  Frame();
  EXPECT_EQ(context->UnitID(), -1);
  EXPECT_EQ(context->Tier(), -1);
  // An unrelated key changes the context while it still holds no unit, so the views get a reason
  // to refresh but nothing to show.
  context->SetValue("Other", Value(1));
  Frame();
  EXPECT_EQ(graphic->color(), engine::Vector4::one()) << "no unit row: unchanged";
  EXPECT_EQ(label->TextComponent->text(), "before");

  context->Setup(Tank(4));
  Frame();
  EXPECT_EQ(context->UnitID(), 31);
  EXPECT_EQ(graphic->color(), (engine::Vector4{1, 0, 0, 1}));
  ASSERT_FALSE(tints->asked.empty());
  // The id is the prefix "RarityTint_" followed by the tier. Only the last lookup is compared, so
  // the number of lookups is left open.
  EXPECT_EQ(tints->asked.back(), "RarityTint_4");
}

// Two digits is a minimum width: 7 becomes 07, while 123 keeps all three. Each {Level} in the name
// is replaced, and a name without one ignores the level.
TEST_F(UnitViewsTest, TheBuildingTemplatePathCarriesTheLevelInTwoDigits) {
  struct Case {
    const char* name;
    int32_t level;
    const char* path;
  } cases[] = {
      {"Buildings/Farm_{Level}", 7, "Models/Buildings/Farm_07"},
      {"Buildings/Farm_{Level}", 12, "Models/Buildings/Farm_12"},
      {"Buildings/Farm_{Level}", 123, "Models/Buildings/Farm_123"},
      {"Buildings/Hq", 3, "Models/Buildings/Hq"},
      {"{Level}_{Level}", 0, "Models/00_00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UIModelBuildingTemplateView::TemplatePathFor("Models/", c.name, c.level), c.path) << c.name;
  }
}

TEST_F(UnitViewsTest, TheBuildingTemplateViewFollowsItsKeyAndLevel) {
  auto* holder = MakeUI("Building");
  auto* buildingContext = holder->AddComponent<SceneModelContext>();
  auto* object = MakeUI("Model", holder);
  // The template component goes on before the view, because QuickSetup is expected to find it on
  // the same object.
  auto* component = object->AddComponent<UIIndirectTemplate>();
  auto* view = object->AddComponent<UIModelBuildingTemplateView>();
  view->Key = "Template";
  view->BuildingLevelKey = "Level";
  view->ResourcePath = "Models/";
  view->QuickSetup();
  ASSERT_EQ(view->TemplateComponent.Get(), component);
  Frame();
  buildingContext->SetValue("Template", Value(std::string("Buildings/Farm_{Level}")));
  buildingContext->SetValue("Level", Value(int32_t{7}));
  // Both keys are written before the single notification, so the view is never asked to build a
  // path from the name without its level.
  buildingContext->NotifyContextChange();
  Frame();
  EXPECT_TRUE(component->enabled());
  EXPECT_EQ(component->TemplateReference().LoadablePath(), "Models/Buildings/Farm_07");

  // Level stays at 7, so the missing template name alone must disable the component.
  buildingContext->ClearValue("Template");
  buildingContext->NotifyContextChange();
  Frame();
  EXPECT_FALSE(component->enabled()) << "no template name: the component is disabled";
}

}  // namespace
}  // namespace vyk::quillon

#if defined(VYK_DEBUG)
#include "base/ui/UnitProductionDebug.h"

namespace vyk::quillon {
namespace {

// The limit must be exceeded, not just reached: 5.0 leaves phase 0, and the next 0.5 makes 5.5 and
// moves to phase 1. After phase 3 the next step returns to 0.
TEST(BuildingMenuDebugTest, ThePhaseStepsPastEveryFiveSecondsAndWrapsAfterFour) {
  engine::Engine engineLoop;
  auto* debug = engine::GameObject::Create("BuildingMenuDebug")->AddComponent<BuildingMenuDebug>();
  struct Case {
    float step;
    int32_t phase;
  } cases[] = {{5.0F, 0}, {0.5F, 1}, {5.5F, 2}, {5.5F, 3}, {5.5F, 0}};
  for (const auto& c : cases) {
    debug->Step(c.step);
    EXPECT_EQ(debug->Phase(), c.phase) << c.step;
  }
  // The excess is dropped rather than carried over: a counter that kept the remainder would not be
  // 0 after the last 5.5 step.
  EXPECT_EQ(debug->Counter(), 0.0F);
}

// No game data is provided here, so Initialize has to report false instead of going on.
TEST(UnitProductionDebugTest, WithoutGameDataNothingLoads) {
  engine::Engine engineLoop;
  auto* debug = engine::GameObject::Create("UnitProductionDebug")->AddComponent<UnitProductionDebug>();
  EXPECT_FALSE(debug->Initialize());
}

}  // namespace
}  // namespace vyk::quillon
#endif  // VYK_DEBUG
