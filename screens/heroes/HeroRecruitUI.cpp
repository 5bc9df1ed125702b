/*
 * Builds the recruit window's scene in code and runs the player's draws. BuildTemplate makes a
 * title bar and one button template; Setup copies that template through a collection and writes
 * each button's key, price and look into the button's own context. A press comes back through the
 * template's listener to RollGachaButtonClicked, which reads key and price from that context,
 * tests the price and asks the draw service. The rollingGacha flag is set once a task exists and
 * cleared by its result or failure, so one draw runs at a time.
 */
#include "screens/heroes/HeroRecruitUI.h"

#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/UIModelTextView.h"
#include "data/text/GameText.h"
#include "economy/inventory/TransactionUtil.h"
#include "economy/store/GachaManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/armies/SceneRows.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

using library::Value;

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// Fixed content of one button. cost is the record tested on a press and costText the label shown,
// two separate fields, so a price change has to touch both.
struct ButtonValues {
  const char* name;
  const char* key;
  data::Obtainable cost;
  const char* costText;
  const char* background;
};

}  // namespace

void HeroRecruitUI::BuildTemplate(engine::GameObject* pRoot) {
  engine::GameObject* bar = Child(pRoot, "TitleBar");
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar, area);
  TitleBar::BuildInto(bar);
  engine::GameObject* buttons = Child(pRoot, "GachaButtonRoot");
  engine::GameObject* draw = Child(buttons, "GachaButtonTemplate");
  auto* drawContext = draw->AddComponent<SceneModelContext>();
  // Each draw button runs its draw: the window reads the button's own context.
  auto* background = draw->AddComponent<engine::Image>();
  // The window is looked up from the pressed button at press time, because its component joins the
  // root only at the end of this method and because a copied button must find the window it stands
  // in.
  draw->AddComponent<AshButton>()->onClick.AddPersistentListener(drawContext, [](UIModelContextBase& pButton) {
    if (auto* window = pButton.gameObject()->GetComponentInParent<HeroRecruitUI>(true)) window->RollGachaButtonClicked(&pButton);
  });
  // What a button shows: its name and price with the price's icon, on the colour it names.
  engine::GameObject* tint = Child(draw, BUTTON_BACKGROUND);
  auto* tintView = tint->AddComponent<UIModelColorView>();
  tintView->Key = "BackgroundColor";
  tintView->GraphicTarget = background;
  for (const auto& [name, key] : {std::pair{BUTTON_NAME, "Name"}, std::pair{BUTTON_COST, "Cost"}}) {
    // Labels give up raycasts, as does the icon below, so that a tap on them still lands on the
    // button's image.
    scenerows::AddLabel(draw, name, key)->TextComponent->SetRaycastTarget(false);
  }
  engine::GameObject* icon = Child(draw, BUTTON_COST_ICON);
  auto* iconView = icon->AddComponent<UIModelSpriteView>();
  iconView->Key = "CostIcon";
  iconView->ImageComponent = icon->AddComponent<engine::Image>();
  iconView->ImageComponent->SetRaycastTarget(false);
  pRoot->AddComponent<HeroRecruitUI>();
}

void HeroRecruitUI::RegisterScene() {
  engine::SceneManager::RegisterScene(HeroRecruitUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(HeroRecruitUIData::SCENE_NAME));
  });
}

void HeroRecruitUI::SelfInject() {
  AshveldUI::SelfInject();
  if (di::Container* container = library::GameContainer::Container()) gachaManager = container->TryResolve<IGachaManager>();
}

void HeroRecruitUI::Setup(HeroRecruitUIData& pData) {
  // Parts are looked up by the names BuildTemplate gave them, so a rename has to be made in both
  // places.
  if (engine::Transform* found = transform()->Find("TitleBar")) Title = found->gameObject()->GetComponent<TitleBar>();
  if (engine::Transform* root = transform()->Find("GachaButtonRoot")) {
    GachaButtonRoot = root;
    if (engine::Transform* item = root->Find("GachaButtonTemplate")) GachaButtonTemplate = item->gameObject()->GetComponent<UIModelContextBase>();
  }
  // 1.
  if (gachaCollection) gachaCollection->Clear();
  // A repeated Setup clears the old collection first and builds a fresh one, so buttons do not
  // pile up.
  gachaCollection.emplace(GachaButtonTemplate.Get(), GachaButtonRoot.Get(), false);
  if (UIModelContextBase* buttonTemplate = GachaButtonTemplate.Get()) buttonTemplate->gameObject()->SetActive(false);
  // 2. The new collection appends the three in order, and lays them one row apart.
  const std::vector<ButtonValues> buttons{
      {"[silverMerc]", "silverMerc", data::Obtainable{1, 4, 100}, "100", "RarityTint_3"},
      {"[goldMerc]", "goldMerc", data::Obtainable{1, 5, 100}, "100", "RarityTint_2"},
      {"[placeholder]", "", data::Obtainable{1, 4, 100}, "999", "RarityTint_4"},
  };
  // gotchaKey and ObtainableCost are read back on a press, the other values feed the views. The
  // first button, for example, carries "silverMerc" with Obtainable{1, 4, 100}; the third has an
  // empty key, so its press stops before the price is tested.
  gachaCollection->MapData<ButtonValues>(buttons, [](UIModelContextBase* pButton, const ButtonValues& pValues, int32_t) {
    if (pButton == nullptr) return;
    pButton->SetValue("Name", Value(std::string(pValues.name)));
    pButton->SetValue("gotchaKey", Value(std::string(pValues.key)));
    pButton->SetValue("ObtainableCost", Value::Record(std::make_shared<data::Obtainable>(pValues.cost)));
    pButton->SetValue("Cost", Value(std::string(pValues.costText)));
    pButton->SetValue("CostIcon", Value(std::string("coin_mid")));
    pButton->SetValue("BackgroundColor", Value(std::string(pValues.background)));
    pButton->gameObject()->SetActive(true);
  });
  // 3.-4.
  if (TitleBar* bar = Title.Get()) bar->SetData(GameText::Get("HERO_RECRUIT_TITLE"), [this] { CloseWindow(); });
  AshveldUI::Setup(pData);
}

// The pointers are borrowed from the collection and should not be kept past the next Setup, which
// clears it. Before the first Setup the list is empty.
std::vector<UIModelContextBase*> HeroRecruitUI::Buttons() const {
  std::vector<UIModelContextBase*> out;
  if (gachaCollection) {
    for (const auto& item : gachaCollection->ItemList) out.push_back(item.Get());
  }
  return out;
}

void HeroRecruitUI::RollGachaButtonClicked(UIModelContextBase* pGachaButton) {
  if (rollingGacha || pGachaButton == nullptr) return;
  std::string key;
  pGachaButton->SearchWithKey("gotchaKey", key, false);
  Value costValue;
  pGachaButton->SearchWithKey("ObtainableCost", costValue, false);
  const auto cost = costValue.AsRecord<data::Obtainable>();
  if (key.empty() || !cost) return;
  TransactionServices services;
  services.dataCenter = dataCenter().get();
  services.gameData = gameData().get();
  if (!TransactionUtil::TestTransaction(cost->SubType, cost->Amount, true, services)) return;
  auto task = gachaManager ? gachaManager->RunGacha(key) : nullptr;
  // No task: nothing is in flight, so nothing stays locked.
  if (!task) return;
  // Set before the continuations are attached, so that a result delivered at once clears the flag
  // instead of being overwritten by it.
  rollingGacha = true;
  // alive is owned by the window, so the weak pointer expires with it and a late answer does not
  // touch a destroyed window.
  std::weak_ptr<bool> weak = alive;
  task->ThenRunInMainThread([this, weak](const std::shared_ptr<const std::vector<data::Obtainable>>& pRewards) {
        // A null result counts as an empty reward list, which still unlocks the buttons.
        if (!weak.expired()) OnGachaResult(pRewards ? *pRewards : std::vector<data::Obtainable>{});
      })
      ->RecoverInMainThreadWith([this, weak](std::exception_ptr) {
        // A failed draw opens no reward window but unlocks the buttons again.
        if (!weak.expired()) rollingGacha = false;
      });
}

void HeroRecruitUI::OnGachaResult(const std::vector<data::Obtainable>& pRewards) {
  // Cleared before the stack is looked up, so the buttons unlock even when no window can be
  // opened.
  rollingGacha = false;
  if (windowUIManager()) {
    if (IWindowUIStack* stack = windowUIManager()->CurrentGameStack()) stack->OpenWindow(std::make_shared<RewardListUIData>(pRewards));
  }
}

}  // namespace vyk::quillon
