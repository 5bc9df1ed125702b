// The content popups of the map's deployments over the real window stacks: the named actions that
// open them reach their content templates in the generic content window, with their parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "binding/context/SceneModelContext.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/GameFunctionMap.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "screens/armies/IdleMarchPanels.h"
#include "screens/armies/WarContentLoader.h"
#include "screens/map/ReinforcementsPopup.h"
#include "tests/app/NullGameData.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon::gametest {
namespace {

class ContentPopupsTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<IGameData>(std::make_shared<quillon::testing::NullGameData>());
    container.BindInstance<library::ITaskRunner>(h.taskRunner);
    ReinforcementsPopup::RegisterScene();
  }
  // The content shown by the top content window of the layer, after the named action ran.
  VariableContentAsset* Opened(const char* pAction, const char* pLayer) {
    MakeGameFunctionTable<GameFunctionMap>()->Call(pAction);
    Settle();
    auto* window = Top<VariableContentUI>(pLayer);
    return window != nullptr ? window->Contents() : nullptr;
  }
};

TEST_F(ContentPopupsTest, TheReinforcementsActionShowsItsTemplateWithItsLoader) {
  ASSERT_NE(engine::Resources::LoadTemplate(ReinforcementsPopup::TEMPLATE_NAME), nullptr) << "stored as a content template";
  VariableContentAsset* content = Opened("PopupReinforcements", "Popup");
  ASSERT_NE(content, nullptr) << "the content window found the template";
  auto* popup = content->GetComponent<ReinforcementsPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->MainContext.Get(), content->ModelContext.Get()) << "the copy's own context";
  EXPECT_NE(content->GetComponent<WarContentLoader>(), nullptr);
}

// A panel's "OpenMyReinforcements" button shows the popup on the stackable layer of the game
// stack with the panel's values; the popup's loader fills its context, and the popup's refresh
// control has it publish its lists again.
TEST_F(ContentPopupsTest, APanelsReinforcementsButtonShowsThePopupWhoseRefreshControlRepublishesTheLists) {
  engine::GameObject* panel = engine::GameObject::CreateUI("Panel");
  auto* values = panel->AddComponent<SceneModelContext>();
  values->SetValue("Army", library::Value(3));
  auto* button = panel->AddComponent<ExecuteModelContextFunctionMap>();
  button->Context = values;
  button->Execute("OpenMyReinforcements");
  Settle();
  auto* window = Top<VariableContentUI>("StackablePopup");
  ASSERT_NE(window, nullptr);
  VariableContentAsset* content = window->Contents();
  ASSERT_NE(content, nullptr);
  auto* popup = content->GetComponent<ReinforcementsPopup>();
  ASSERT_NE(popup, nullptr);
  library::Value army;
  EXPECT_TRUE(content->ModelContext->SearchWithKey("Army", army, false) && army == library::Value(3)) << "the panel's values";
  auto* loader = content->GetComponent<WarContentLoader>();
  ASSERT_NE(loader, nullptr);
  EXPECT_TRUE(loader->IsInitialized()) << "started with the popup";
  library::Value list;
  ASSERT_TRUE(popup->MainContext->SearchWithKey("MyReinforcements", list, false)) << "the loader's lists";

  popup->MainContext->ClearValue("MyReinforcements");
  ASSERT_FALSE(popup->MainContext->SearchWithKey("MyReinforcements", list, false));
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*content->gameObject(), ReinforcementsPopup::REFRESH_BUTTON_NAME));
  Settle();
  EXPECT_TRUE(popup->MainContext->SearchWithKey("MyReinforcements", list, false)) << "published again";
  engine::DestroyImmediate(panel);
}

TEST_F(ContentPopupsTest, TheIdleMarchActionShowsItsTemplateWithTheMarchInfoAndTheRewardsView) {
  ASSERT_NE(engine::Resources::LoadTemplate(IdleMarchPopup::TEMPLATE_NAME), nullptr) << "stored as a content template";
  VariableContentAsset* content = Opened("IdleMarch", "StackablePopup");
  ASSERT_NE(content, nullptr) << "the content window found the template";
  auto* info = content->GetComponent<IdleMarchInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Context.Get(), content->ModelContext.Get()) << "the copy writes into its own context";
  auto* options = content->GetComponent<IdleMarchOptions>();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->Context.Get(), content->ModelContext.Get());
  // Each option row's rewards view writes into the row's own context.
  engine::Transform* row = content->transform()->Find(std::string("Choose/") + IdleMarchPopup::OPTIONS_NAME + "/" +
                                                      IdleMarchPopup::OPTION_ROW_NAME);
  ASSERT_NE(row, nullptr);
  engine::Transform* rewards = row->Find(IdleMarchPopup::REWARDS_NAME);
  ASSERT_NE(rewards, nullptr);
  auto* view = rewards->gameObject()->GetComponent<UIModelIdleMarchRewardsView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Target.Get(), row->gameObject()->GetComponent<UIModelContextBase>());
  EXPECT_EQ(view->MarchIdleItemKey(), IdleMarchPopup::OPTION_KEY);
}

}  // namespace
}  // namespace vyk::quillon::gametest
