// The layout editor window's states on a window stack over a hand-built ground with a placement
// graph: the screen keys after each run of events, undoing unconfirmed moves, the selections the
// states cause themselves, auto-placement, the late pass's confirmation and what closing leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/GoToAccess.h"
#include "app/services/IScriptingManager.h"
#include "app/services/ScriptingTag.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "base/IPlayerBaseManager.h"
#include "base/model/BasePlayerPrefs.h"
#include "base/editor/BaseBuilderCollider.h"
#include "base/editor/GraphMap.h"
#include "base/scene/BasePropHandler.h"
#include "base/scene/IBaseCameraController.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "binding/context/SceneModelContext.h"
#include "data/core/PlayerHoldings.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "records/BuildingDataStorage.h"
#include "data/core/GameVariablesGameData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "records/ConditionDataStorage.h"
#include "screens/base/BaseWindowScenes.h"
#include "screens/base/editor/BaseBuilderCursor.h"
#include "screens/base/editor/BaseBuilderItemUI.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "screens/base/editor/BaseBuilderUIState.h"
#include "data/text/GameText.h"
#include "tests/app/NullGameData.h"
#include "tests/support/TestTexts.h"
#include "ui/game/PromptUI.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "tests/support/ScriptStarts.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::gametest {
namespace {

// Layer index shared by the ground object and the graph's mask. SetUp gives it the name "Ground"
// and TearDown takes the name away again, because layer names are global and would carry over into
// other tests.
constexpr int GROUND = 9;
using Level = BaseBuilderCursor::ValidPlacementLevel;
using library::Value;

// Stands in for the base camera. Both centring calls only record the requested point, at once and
// without using the duration, so a test can read `target` straight afterwards. The engine camera
// itself never moves, which keeps the screen points from ScreenOf valid for the whole test.
class TopCamera final : public engine::Cloneable<TopCamera>, public IBaseCameraController {
 public:
  engine::Camera* MainCamera() const override { return camera; }
  engine::GameObject* ControllerObject() const override { return gameObject(); }
  engine::Vector3 GetViewTarget() const override { return target; }
  void CenterOnWorldPosition(engine::Vector3 pPosition, float) override { target = pPosition; }
  void CenterOnGroundPosition(engine::Vector3 pPosition) override { target = pPosition; }
  engine::Camera* camera = nullptr;
  engine::Vector3 target;
};

// The base service as far as the editor asks it: slots without buildings, props made from a
// template name at (1.5, 0, 1.5).
class PropMaker final : public IPlayerBaseManager {
 public:
  // With no building on any slot, a tapped slot has nothing to edit; the closing test relies on
  // this when it taps slot 2 and expects the window to stay in Default.
  std::shared_ptr<IPlayerBaseBuilding> GetBuildingAttachedToSlot(int32_t) const override { return nullptr; }
  // Records the request and hands out whatever task the test has put in `pending`. The test keeps
  // that same task and later completes or fails it, so it decides when and how the construction
  // ends. `pending` is null until a test sets it.
  std::shared_ptr<BuildingTask> ConstructDynamicBuilding(const data::BuildingData& pBuilding, int32_t pSlotId,
                                                         engine::GameObject* pReference) override {
    constructions.push_back({pBuilding.Type, pSlotId, pReference});
    return pending;
  }
  struct Construction {
    int32_t type;
    int32_t slot;
    engine::GameObject* reference;
  };
  std::vector<Construction> constructions;
  std::shared_ptr<library::IDummyTask<std::shared_ptr<IPlayerBaseBuilding>>> pending;
  // Logs the save as one line, "kind template graph", and returns an id built from the number of
  // saves. The entry is pushed before the size is read, so the first save gives 900 + 1 = 901, the
  // id the saving test then expects on the prop.
  int64_t SaveNewProp(int32_t pDefinitionId, const std::string& pTemplateName, engine::GameObject*, const std::string& pGraphId) override {
    saved.push_back(std::to_string(pDefinitionId) + " " + pTemplateName + " " + pGraphId);
    return 900 + static_cast<int64_t>(saved.size());
  }
  std::vector<BasePropHandler*> GetBasePropInstances() const override { return placed; }
  // Every prop is of kind 3.
  std::shared_ptr<MoveableObjectPrefs> GetPropPref(int64_t) const override {
    // The id is ignored and every placed prop reports kind 3, the same kind that PropItem offers
    // and Props counts. That match is what makes a placed prop use up one of the held copies.
    auto pref = std::make_shared<PropPrefs>();
    pref->definitionId = 3;
    return pref;
  }
  std::vector<std::string> saved;
  std::vector<BasePropHandler*> placed;
  SceneObjectInputHandler* InstantiateProp(const std::string& pTemplateName) override {
    engine::GameObject* prop = engine::GameObject::Create(pTemplateName);
    // The starting point differs from every spot the tests expect, so a prop found at (5.5, 0.05,
    // 5.5) or (7.5, 0.05, 2.5) must have been moved there by the placement and did not simply stay
    // where it was made.
    prop->transform()->SetPosition({1.5f, 0, 1.5f});
    prop->AddComponent<BaseBuilderCollider>()->Dimensions = {1, 0, 1};
    return prop->AddComponent<BasePropHandler>();
  }
};

// Free slots: slot 21 for type 77, none for other types.
class FreeSlots final : public PlayerBaseSlotSharedData {
 public:
  std::shared_ptr<IPlayerBaseSlot> GetSlot(int32_t) const override { return nullptr; }
  void GetAllSlots(std::vector<std::shared_ptr<IPlayerBaseSlot>>&) const override {}
  std::shared_ptr<IPlayerBaseSlot> GetSlotOfType(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<IPlayerBaseSlot>> GetSlotsOfType(int32_t) const override { return {}; }
  // 0 means that no slot is available. Slot 21 and type 77 are different numbers from the building
  // type 5 used in the construction test, so a mix-up of type, slot type and slot id would show in
  // the recorded request.
  int32_t GetAvailableSlotOfType(int32_t pSlotType) const override { return pSlotType == 77 ? 21 : 0; }
  int32_t GetAvailableSlotCountForType(int32_t pSlotType) const override { return pSlotType == 77 ? 1 : 0; }
};

// The player's props: quantity of kind 3.
class Props final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  // Type 10 with subtype 3 is the pair in the Obtainable that PropItem creates; anything else
  // counts as not held. Tests change `held` while the window is open, and the next query sees the
  // new number.
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override { return pType == 10 && pSubType == 3 ? held : 0; }
  int64_t held = 0;
};

// Builders: a limit of one running construction when set; the tutorial condition when set.
class EditorData final : public testing::NullGameData {
 public:
  // With true, the game variables hold a limit of 1, so the queue is free as long as no building
  // is upgrading; BusyBase fills that single place. With false there are no game variables at all,
  // and the editor then treats the queue as busy. The reset comes first so that a repeated call
  // never keeps the earlier storage.
  void SetFreeQueue(bool pFree) {
    variables.reset();
    if (!pFree) return;
    data::GameVariablesDataStorage storage;
    storage.PlayerVariableByName.emplace(
        "MaxSimulataneousBuildingActions",
        data::PlayerVariable("MaxSimulataneousBuildingActions", 1, std::make_shared<data::BoostableLong>(1, std::vector<int32_t>{}, "Player")));
    variables = std::make_shared<GameVariablesGameData>(std::move(storage));
  }
  // The row carries no conditions of its own, just the flag. Until this is called GetConditionData
  // returns null for every name, which is the case of auto-placement without a tutorial.
  void SetTutorial(bool pSucceedOnAny) {
    auto row = std::make_shared<data::ConditionData>();
    row->SucceedOnAny = pSucceedOnAny;
    tutorial = row;
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const override {
    return pReference == "HQLevel5" ? tutorial : nullptr;
  }
  std::shared_ptr<const GameVariablesGameData> variables;
  std::shared_ptr<const data::ConditionData> tutorial;
};

// Builds the same small world for each test: a flat 10 by 10 ground, a graph over it and a camera
// looking straight down. The window is not opened here, so a test can still change the game data
// or bind further services before it calls Open.
class BaseBuilderStatesTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    BaseWindowScenes::Register();
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IPlayerBaseManager>(manager);
    engine::LayerMask::SetLayerName(GROUND, "Ground");
    // This cache is static and outlives a window, so it is cleared before and after each test;
    // otherwise the tab remembered by one test could decide what the next one opens with.
    BaseBuilderUI::CachedInitialFilterTab.clear();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(GROUND);
    // A box of height 1 centred at y = -0.5 has its top face at y = 0, and a width of 10 centred
    // at 5 covers x and z from 0 to 10. World points in the tests can therefore be read directly
    // as ground coordinates.
    ground->transform()->SetPosition({5, -0.5f, 5});
    ground->AddComponent<engine::BoxShapeCollider>()->size = {10, 1, 10};
    engine::GameObject* graphObject = engine::GameObject::Create("Graph");
    graphObject->transform()->SetPosition({0, 1, 0});
    auto* graph = graphObject->AddComponent<GraphMap>();
    graph->Id = "base";
    graph->Area = {10, 2, 10};
    // The mask selects layer 9 alone: 1 << 9 = 512. The ground object is already in place with
    // that layer when GenerateGraph runs, so keep this order when changing the set-up.
    graph->GroundLayerMask = 1 << GROUND;
    graph->GenerateGraph();
    engine::GameObject* cameraObject = engine::GameObject::Create("BaseCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    // The camera stands at 5.2 and not at 5 so that the middle of the view falls inside the cell
    // from 5 to 6, whose centre is 5.5, and not on the border between two cells.
    camera->transform()->SetPosition({5.2f, 20, 5.2f});
    // The up vector is given as +z because the camera looks along -y; the usual +y would be
    // parallel to the view direction and leave the rotation about it undefined.
    camera->transform()->LookAt({5.2f, 0, 5.2f}, {0, 0, 1});
    controller = cameraObject->AddComponent<TopCamera>();
    controller->camera = camera;
  }
  // Texts, input state, the selected tray item and the cached tab are global or static, so they
  // are reset here and do not end with the window. This also holds when a failed ASSERT has left a
  // test before its own CloseWindow.
  void TearDown() override {
    GameText::Clear();
    engine::Input::ResetInputState();
    BaseBuilderItemUI::ClearCurrentSelection();
    BaseBuilderUI::CachedInitialFilterTab.clear();
    GameWindowFixture::TearDown();
    engine::LayerMask::SetLayerName(GROUND, "");
  }

  // Opens the window and steps frames until it is on top of the "HUD" layer and initialised, with
  // at most 20 steps for each wait so that a failure cannot hang the run. Returns null if the
  // window never appears, so callers must check before using it. The camera controller is set
  // last, before a test places anything by screen point.
  BaseBuilderUI* Open() {
    Stack()->OpenWindow(std::make_shared<BaseBuilderUIData>());
    for (int i = 0; i < 20 && Top<BaseBuilderUI>("HUD") == nullptr; ++i) Settle(1);
    BaseBuilderUI* window = Top<BaseBuilderUI>("HUD");
    if (window != nullptr) {
      for (int i = 0; i < 20 && !window->DidInitialize(); ++i) Settle(1);
      window->GetCursor()->SetCameraController(controller);
    }
    return window;
  }
  // Makes a one-cell prop that already stands in the scene. The manager does not know it: it
  // counts as a placed copy only if the test also puts it into `manager->placed`. With a size of 1
  // its resting places are cell centres such as 5.5, not whole numbers.
  BasePropHandler* Prop(engine::Vector3 pAt) {
    engine::GameObject* object = engine::GameObject::Create("Prop");
    object->transform()->SetPosition(pAt);
    object->AddComponent<BaseBuilderCollider>()->Dimensions = {1, 0, 1};
    return object->AddComponent<BasePropHandler>();
  }
  // A tray item under the window standing for a prop of kind 3.
  BaseBuilderItemUI* PropItem(BaseBuilderUI* pWindow, int32_t pCount = 1) {
    engine::GameObject* object = engine::GameObject::Create("Item");
    object->transform()->SetParent(pWindow->transform(), false);
    // The context gets its data before the item component is added, so the item finds its record,
    // template and count from the start. A pCount of 0 gives an item with no copy left. The
    // template name "Bush" comes back in the line that SaveNewProp logs.
    auto* context = object->AddComponent<SceneModelContext>();
    context->SetContextData(Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{10, 3, 1})));
    auto display = std::make_shared<library::ValueDictionary>();
    display->insert_or_assign("BasePropTemplate", Value(std::string("Bush")));
    context->SetValue("Display", Value(display));
    context->SetValue("InventoryCount", Value(pCount));
    return object->AddComponent<BaseBuilderItemUI>();
  }
  // A press on one of the window's own buttons; false when it has none of that name.
  static bool Press(BaseBuilderUI* pWindow, const char* pButton) {
    return vyk::testing::UIProbe::Press(*pWindow->gameObject(), std::string(BaseBuilderUI::BUTTONS) + "/" + pButton);
  }
  engine::Vector3 ScreenOf(engine::Vector3 pWorld) const {
    const engine::Vector3 point = camera->WorldToScreenPoint(pWorld);
    // The depth that the projection returns in z is dropped, so the result has the form of a mouse
    // position and can serve both as a cursor point and as input.
    return {point.x, point.y, 0};
  }
  // Joins the four keys in a fixed order, each followed by a slash, so one comparison covers the
  // whole screen state. A key that is not set shows as "-" and cannot be confused with one that is
  // false. K must build its text in the same order.
  static std::string Keys(BaseBuilderUI* pWindow) {
    std::string out;
    for (const char* key : {"EnableButtons", "ShowDestroyButton", "ConfirmationEnabled", "ShowTray"}) {
      Value value;
      out += pWindow->GetScreenModelContext()->SearchWithKey(key, value, false) ? value.ToString() : std::string("-");
      out += "/";
    }
    return out;
  }
  // A null state and a state of any other type both give "none", since dynamic_cast on a null
  // pointer yields null. The expected name then fails to match and no crash follows.
  static std::string StateName(BaseBuilderUI* pWindow) {
    BaseBuilderUIState* state = pWindow->CurrentState();
    if (dynamic_cast<BaseBuilderUIState_Default*>(state) != nullptr) return "Default";
    if (dynamic_cast<BaseBuilderUIState_Create*>(state) != nullptr) return "Create";
    if (dynamic_cast<BaseBuilderUIState_Edit*>(state) != nullptr) return "Edit";
    return "none";
  }

  std::shared_ptr<EditorData> gameData = std::make_shared<EditorData>();
  std::shared_ptr<PropMaker> manager = std::make_shared<PropMaker>();
  engine::Camera* camera = nullptr;
  TopCamera* controller = nullptr;
};

// Builds the expected text for Keys. "t" and "f" become whatever Value prints for a boolean, while
// other text passes through unchanged; that is how the confirmation key is given literally as
// "True" or "False".
std::string K(const char* pButtons, const char* pDestroy, const char* pConfirm, const char* pTray) {
  const auto text = [](const char* pValue) -> std::string {
    if (std::string(pValue) == "t") return Value(true).ToString();
    if (std::string(pValue) == "f") return Value(false).ToString();
    return pValue;
  };
  return text(pButtons) + "/" + text(pDestroy) + "/" + text(pConfirm) + "/" + text(pTray) + "/";
}

TEST_F(BaseBuilderStatesTest, EachRunOfEventsEndsInItsStateWithItsScreenKeys) {
  struct Case {
    const char* name;
    std::function<void(BaseBuilderUI*, BaseBuilderItemUI*, BasePropHandler*)> events;
    const char* state;
    std::string keys;
  };
  // The keys are read right after the events with no frame in between, so they show what the state
  // changes themselves set. That is why Create has "True" here although the late pass would turn
  // it to "False" without a free queue. Of these cases only the freshly opened window shows
  // "False": returning to Default leaves the confirmation key as it was.
  const Case cases[] = {
      {"opened", [](auto*, auto*, auto*) {}, "Default", K("f", "f", "False", "t")},
      {"item selected", [](auto*, BaseBuilderItemUI* pItem, auto*) { pItem->SetSelectedItem(pItem); }, "Create", K("f", "f", "True", "f")},
      {"item selected and dropped",
       [](auto*, BaseBuilderItemUI* pItem, auto*) {
         pItem->SetSelectedItem(pItem);
         pItem->SetSelectedItem(nullptr);
       },
       "Default", K("f", "f", "True", "t")},
      {"object edited", [](BaseBuilderUI* pWindow, auto*, BasePropHandler* pProp) { pWindow->EditObject(pProp); }, "Edit",
       K("t", "t", "True", "f")},
      {"edited, then an item", [](BaseBuilderUI* pWindow, BaseBuilderItemUI* pItem, BasePropHandler* pProp) {
         pWindow->EditObject(pProp);
         pItem->SetSelectedItem(pItem);
       },
       "Create", K("f", "f", "True", "f")},
      {"edited, then end of editing", [](BaseBuilderUI* pWindow, auto*, BasePropHandler* pProp) {
         pWindow->EditObject(pProp);
         pWindow->OnEndEditBase();
       },
       "Default", K("f", "f", "True", "t")},
      {"edit mode with nothing selected", [](BaseBuilderUI* pWindow, auto*, auto*) { pWindow->OnEditBase(); }, "Edit",
       K("t", "f", "True", "f")},
      {"cancel in Create", [](BaseBuilderUI* pWindow, BaseBuilderItemUI* pItem, auto*) {
         pItem->SetSelectedItem(pItem);
         pWindow->OnBuildCancellation();
       },
       "Default", K("f", "f", "True", "t")},
  };
  for (const Case& c : cases) {
    BaseBuilderUI* window = Open();
    ASSERT_NE(window, nullptr) << c.name;
    BasePropHandler* prop = Prop({5.5f, 0.05f, 5.5f});
    BaseBuilderItemUI* item = PropItem(window);
    Settle(1);
    c.events(window, item, prop);
    EXPECT_EQ(StateName(window), c.state) << c.name;
    EXPECT_EQ(Keys(window), c.keys) << c.name;
    window->CloseWindow();
    Settle();
    // The prop is not part of the window and would otherwise remain on the ground at (5.5, 5.5),
    // exactly where the next case puts its own.
    engine::DestroyImmediate(prop->gameObject());
  }
}

TEST_F(BaseBuilderStatesTest, AnUnconfirmedMoveIsUndone_AConfirmedOneIsNot) {
  gameData->SetFreeQueue(true);
  BaseBuilderUI* window = Open();
  ASSERT_NE(window, nullptr);
  BasePropHandler* first = Prop({5.5f, 0.05f, 5.5f});
  BasePropHandler* second = Prop({8.5f, 0.05f, 8.5f});
  BaseBuilderItemUI* item = PropItem(window);
  Settle(1);
  BaseBuilderCursor* cursor = window->GetCursor();
  // Moved, then a tray item: back where it stood, and Create.
  window->EditObject(first);
  // The point (2.2, 2.2) lies in the cell from 2 to 3, so the prop snaps to its centre at 2.5. Its
  // height becomes 0.05, the same as where it started, and the positions can be compared exactly.
  cursor->PlaceAtScreenPoint(ScreenOf({2.2f, 0, 2.2f}), false);
  ASSERT_EQ(first->transform()->position(), engine::Vector3(2.5f, 0.05f, 2.5f));
  item->SetSelectedItem(item);
  EXPECT_EQ(StateName(window), "Create");
  // The snapped position names the destination and is right at once, while the transform travels
  // there over several frames. Hence the transform is compared only after the 30 steps below.
  EXPECT_EQ(first->GridSnappedPosition(), engine::Vector3(5.5f, 0.05f, 5.5f)) << "heading back to where it stood";
  item->SetSelectedItem(nullptr);
  Settle(30);
  EXPECT_EQ(first->transform()->position(), engine::Vector3(5.5f, 0.05f, 5.5f));

  // Moved and confirmed, then another object: the first stays.
  window->EditObject(first);
  Settle(1);  // confirm and cancel show from the next frame on
  cursor->PlaceAtScreenPoint(ScreenOf({2.2f, 0, 2.2f}), false);
  ASSERT_EQ(cursor->IsValidPlacement(), Level::Valid);
  ASSERT_TRUE(Press(window, BaseBuilderUI::CONFIRM_BUTTON));
  // Confirming lets go of the prop. When the second object is picked next, there is no open move
  // left to undo, and the first prop keeps its place at 2.5.
  EXPECT_EQ(BaseBuilderCursor::SelectedObject(), nullptr);
  window->EditObject(second);
  EXPECT_EQ(StateName(window), "Edit");
  // As many steps as the undone move was given above to travel back, so a prop wrongly sent home
  // would have left 2.5 by now.
  Settle(30);
  EXPECT_EQ(first->transform()->position(), engine::Vector3(2.5f, 0.05f, 2.5f));
  EXPECT_EQ(BaseBuilderCursor::SelectedObject(), second);
  window->CloseWindow();
  Settle();
}

TEST_F(BaseBuilderStatesTest, TheLatePassConfirmsAValidSpot_WithABusyQueueOnlyInEdit) {
  // Both rounds expect the confirmation to be on in Edit, because moving an object that already
  // stands needs no builder. In Create the same valid spot is confirmed only in the second round,
  // when the queue is free.
  for (const bool freeQueue : {false, true}) {
    gameData->SetFreeQueue(freeQueue);
    BaseBuilderUI* window = Open();
    ASSERT_NE(window, nullptr);
    BasePropHandler* prop = Prop({5.5f, 0.05f, 5.5f});
    BaseBuilderItemUI* item = PropItem(window);
    Settle(1);
    window->EditObject(prop);
    window->GetCursor()->PlaceAtScreenPoint(ScreenOf({3.2f, 0, 3.2f}), false);
    ASSERT_EQ(window->GetCursor()->IsValidPlacement(), Level::Valid);
    Settle(1);
    EXPECT_EQ(Keys(window), K("t", "t", "True", "f")) << "Edit, free queue " << freeQueue;
    item->SetSelectedItem(item);
    // Selecting the item directly does not go through a tray tap, so the test sets the level by
    // hand to fix the input of the late pass. The step that follows lets that pass run and write
    // the key.
    window->GetCursor()->SetIsValidPlacement(Level::Valid);
    Settle(1);
    EXPECT_EQ(StateName(window), "Create");
    EXPECT_EQ(Keys(window), K("f", "f", freeQueue ? "True" : "False", "f")) << "Create, free queue " << freeQueue;
    // A collision switches the confirmation off in both rounds, so a free queue alone is not
    // enough: in Create both conditions have to hold.
    window->GetCursor()->SetIsValidPlacement(Level::CollisionDetected);
    Settle(1);
    EXPECT_EQ(Keys(window), K("f", "f", "False", "f"));
    window->CloseWindow();
    Settle();
    engine::DestroyImmediate(prop->gameObject());
  }
}

TEST_F(BaseBuilderStatesTest, ATrayTapPlacesTheProp_ItsOwnSelectionIsNoEdit_AForeignOneIs) {
  BaseBuilderUI* window = Open();
  ASSERT_NE(window, nullptr);
  BaseBuilderItemUI* empty = PropItem(window, 0);
  window->OnDidClickBuildingItem(empty->ModelContext());
  EXPECT_EQ(BaseBuilderItemUI::SelectedItem(), nullptr) << "no copy left: nothing";
  BaseBuilderItemUI* item = PropItem(window);
  Settle(1);
  // The button is held and the pointer placed before the tap, so the state finds a pointer in
  // mid-press over the view's middle, as it would when a finger is still down on the tray.
  engine::Input::SetMouseButton(0, true);
  engine::Input::SetMousePosition(ScreenOf({5.2f, 0, 5.2f}));
  window->OnDidClickBuildingItem(item->ModelContext());
  EXPECT_EQ(StateName(window), "Create") << "the prop the state made is its own selection";
  ASSERT_NE(BaseBuilderCursor::SelectedObject(), nullptr);
  EXPECT_EQ(window->GetCursor()->IsValidPlacement(), Level::Valid) << "the middle of the view is free";
  EXPECT_EQ(BaseBuilderCursor::SelectedObject()->transform()->position(), engine::Vector3(5.5f, 0.05f, 5.5f));
  // Auto-placement without the tutorial row: the cursor follows 0.7 s later.
  EXPECT_FALSE(window->GetCursor()->IsCursorEnabled());
  // One step is 0.1 s, so 6 steps reach 0.6 s and 2 more reach 0.8 s. The two checks enclose the
  // 0.7 s delay without depending on the exact frame in which it runs out.
  Settle(6);
  EXPECT_FALSE(window->GetCursor()->IsCursorEnabled()) << "0.6 s";
  Settle(2);
  EXPECT_TRUE(window->GetCursor()->IsCursorEnabled()) << "0.8 s";
  // Something else gets selected on the cursor: the placed model goes and the state is Edit.
  engine::GameObject* made = BaseBuilderCursor::SelectedObject()->gameObject();
  BasePropHandler* other = Prop({8.5f, 0.05f, 8.5f});
  // The object is set on the cursor itself and not through EditObject, so Create has to notice the
  // change on its own. It must tell this selection from the one it caused when it made its prop,
  // which left the state unchanged above.
  window->GetCursor()->SetSelectedObject(other);
  EXPECT_EQ(StateName(window), "Edit");
  // Checked without another step in between, because `made` is a plain pointer and must not be
  // followed once the engine has freed the destroyed object.
  EXPECT_TRUE(made->IsDestroyed());
  window->CloseWindow();
  Settle();
}

TEST_F(BaseBuilderStatesTest, AValidTutorialSpotStartsNoDelayedCursor) {
  engine::GameObject* spots = engine::GameObject::Create("Spots");
  engine::GameObject* spot = engine::GameObject::Create("Spot");
  spot->transform()->SetParent(spots->transform(), false);
  // Set after the parenting, with the parent at the origin. The spot lies in the cell from 7 to 8
  // in x and from 2 to 3 in z, so the prop is expected at (7.5, 2.5), far from the middle of the
  // view, and the two kinds of placement cannot be mistaken for each other.
  spot->transform()->SetPosition({7.2f, 0, 2.2f});
  spots->AddComponent<ScriptingTag>()->LocalTagId = BaseBuilderCursor::PRESET_SPOTS_TAG;
  // The tag component was already active when its id was assigned. Switching the object off and on
  // enables it again, this time with the id in place, so that it can be found by it.
  spots->SetActive(false);
  spots->SetActive(true);
  gameData->SetTutorial(false);
  BaseBuilderUI* window = Open();
  ASSERT_NE(window, nullptr);
  BaseBuilderItemUI* item = PropItem(window);
  Settle(1);
  engine::Input::SetMouseButton(0, true);
  window->OnDidClickBuildingItem(item->ModelContext());
  ASSERT_NE(BaseBuilderCursor::SelectedObject(), nullptr);
  EXPECT_EQ(BaseBuilderCursor::SelectedObject()->transform()->position(), engine::Vector3(7.5f, 0.05f, 2.5f));
  EXPECT_EQ(controller->target, engine::Vector3(7.5f, 0.05f, 2.5f)) << "the camera centres on the spot";
  // Ten steps are 1.0 s, well past the 0.7 s after which the other placement turns the cursor on.
  // A cursor that is still off therefore means that no delayed start was scheduled, not that it is
  // yet to come.
  Settle(10);
  EXPECT_FALSE(window->GetCursor()->IsCursorEnabled());
  window->CloseWindow();
  Settle();
}

TEST_F(BaseBuilderStatesTest, ClosingLeavesNoOverrideNoSelectionAndGivesTheGesturesBack) {
  BaseBuilderUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(baseGestures->IsEnabled()) << "browsing the tray blocks the camera";
  EXPECT_TRUE(static_cast<bool>(SceneObjectInputHandler::OnHandlerSelectedFunctionOverride));
  BasePropHandler* prop = Prop({5.5f, 0.05f, 5.5f});
  BaseBuilderItemUI* item = PropItem(window);
  Settle(1);
  // An empty slot tapped while the window is open starts no editing.
  engine::GameObject* slotObject = engine::GameObject::Create("Slot");
  auto* slot = slotObject->AddComponent<PlayerBaseSlotHandler>();
  slot->SetSlotId(2);
  window->SceneObjectInputHandlerOverride(slot, true);
  EXPECT_EQ(StateName(window), "Default");
  // A tapped prop is edited; moved and closed: put back.
  window->SceneObjectInputHandlerOverride(prop, true);
  EXPECT_EQ(StateName(window), "Edit");
  window->GetCursor()->PlaceAtScreenPoint(ScreenOf({2.2f, 0, 2.2f}), false);
  // Selecting the item already sends the moved prop home and leaves a tray item selected, so the
  // close that follows has both a selection to clear and a prop still on its way.
  item->SetSelectedItem(item);
  window->CloseWindow();
  // These statics and the gestures are checked before any step, so the clean-up has to happen
  // inside CloseWindow. An override left behind would keep sending taps in the base to a closed
  // window. Only the removal from the stack is given time.
  EXPECT_FALSE(static_cast<bool>(SceneObjectInputHandler::OnHandlerSelectedFunctionOverride));
  EXPECT_EQ(BaseBuilderItemUI::SelectedItem(), nullptr);
  EXPECT_EQ(BaseBuilderCursor::SelectedObject(), nullptr);
  EXPECT_TRUE(baseGestures->IsEnabled());
  Settle();
  EXPECT_EQ(Top<BaseBuilderUI>("HUD"), nullptr);
  EXPECT_EQ(prop->GridSnappedPosition(), engine::Vector3(5.5f, 0.05f, 5.5f));
}

TEST_F(BaseBuilderStatesTest, AConfirmedBuildingIsConstructedOnAFreeSlot_TheWindowClosesOnlyWhenItSucceeds) {
  h.dataCenter->CreateDataContainer<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY, std::make_shared<FreeSlots>());
  for (const bool succeeds : {false, true}) {
    manager->constructions.clear();
    // A task can be finished only once, so each round needs a new one. It must be in place before
    // the confirm press, since the manager returns it from there.
    manager->pending = h.taskRunner->CreateDummyTask<std::shared_ptr<IPlayerBaseBuilding>>();
    BaseBuilderUI* window = Open();
    ASSERT_NE(window, nullptr);
    engine::GameObject* object = engine::GameObject::Create("Item");
    object->transform()->SetParent(window->transform(), false);
    auto* context = object->AddComponent<SceneModelContext>();
    auto building = std::make_shared<data::BuildingData>();
    building->Type = 5;
    building->SlotType = 99;
    // The record shares the very object that `building` points to, only as const. Changing
    // SlotType further down is therefore seen by the open window without building a second item.
    context->SetContextData(Value::Record(std::shared_ptr<const data::BuildingData>(building)));
    context->SetValue("InventoryCount", Value(int32_t{1}));
    object->AddComponent<BaseBuilderItemUI>();
    Settle(1);
    window->OnDidClickBuildingItem(context);
    ASSERT_EQ(StateName(window), "Create");
    ASSERT_NE(BaseBuilderCursor::SelectedObject(), nullptr);
    engine::GameObject* marker = BaseBuilderCursor::SelectedObject()->gameObject();
    Settle(1);  // confirm and cancel show from the next frame on
    window->GetCursor()->SetIsValidPlacement(Level::Valid);
    ASSERT_TRUE(Press(window, BaseBuilderUI::CONFIRM_BUTTON));
    // Slot type 99 makes FreeSlots return 0, so the confirmation stops before it reaches the
    // manager. The window stays in Create, and the same placed object can be confirmed again with
    // other conditions.
    EXPECT_TRUE(manager->constructions.empty()) << "no free slot of type 99: nothing is sent";
    building->SlotType = 77;
    window->GetCursor()->SetIsValidPlacement(Level::CollisionDetected);
    ASSERT_TRUE(Press(window, BaseBuilderUI::CONFIRM_BUTTON));
    EXPECT_TRUE(manager->constructions.empty()) << "only a valid spot is confirmed";
    window->GetCursor()->SetIsValidPlacement(Level::Valid);
    ASSERT_TRUE(Press(window, BaseBuilderUI::CONFIRM_BUTTON));
    ASSERT_EQ(manager->constructions.size(), 1u);
    EXPECT_EQ(manager->constructions[0].type, 5);
    EXPECT_EQ(manager->constructions[0].slot, 21);
    EXPECT_EQ(manager->constructions[0].reference, marker) << "the cursor's object marks the spot";
    if (succeeds) {
      // A null building is enough for success: the window reacts to the task's completion, not to
      // its result.
      manager->pending->Set(nullptr);
    } else {
      manager->pending->SetException(std::make_exception_ptr(std::runtime_error("refused")));
    }
    Settle();
    EXPECT_EQ(Top<BaseBuilderUI>("HUD") == nullptr, succeeds) << "succeeds " << succeeds;
    // After a refusal the player is still placing the building, so the window has to be closed by
    // hand before the next round opens another. After a success it is gone and `window` must not
    // be used any more.
    if (!succeeds) {
      EXPECT_EQ(StateName(window), "Create");
      window->CloseWindow();
      Settle();
    }
  }
}

TEST_F(BaseBuilderStatesTest, AConfirmedPropIsSavedWhileACopyIsLeft) {
  auto props = std::make_shared<Props>();
  h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, props);
  BaseBuilderUI* window = Open();
  ASSERT_NE(window, nullptr);
  BaseBuilderItemUI* item = PropItem(window);
  Settle(1);
  window->OnDidClickBuildingItem(item->ModelContext());
  Settle(1);  // confirm and cancel show from the next frame on
  ASSERT_EQ(StateName(window), "Create");
  auto* made = dynamic_cast<BasePropHandler*>(BaseBuilderCursor::SelectedObject());
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(window->GetCursor()->IsValidPlacement(), Level::Valid);
  // One held and one already placed: none left, nothing happens.
  props->held = 1;
  manager->placed = {Prop({8.5f, 0.05f, 8.5f})};
  ASSERT_TRUE(Press(window, BaseBuilderUI::CONFIRM_BUTTON));
  EXPECT_TRUE(manager->saved.empty());
  EXPECT_EQ(StateName(window), "Create");
  // Two held: saved under the kind, the template and the graph; the prop keeps its new id.
  props->held = 2;
  ASSERT_TRUE(Press(window, BaseBuilderUI::CONFIRM_BUTTON));
  EXPECT_EQ(manager->saved, std::vector<std::string>{"3 Bush base"});
  EXPECT_EQ(made->InstanceId(), 901);
  EXPECT_EQ(StateName(window), "Default");
  EXPECT_EQ(BaseBuilderCursor::SelectedObject(), nullptr);
  // This is the difference from losing the selection to another object, where the unsaved model is
  // destroyed. After the save the prop belongs to the base and only the selection ends.
  EXPECT_FALSE(made->gameObject()->IsDestroyed()) << "a saved prop stays";
  window->CloseWindow();
  Settle();
}

TEST_F(BaseBuilderStatesTest, DraggingTheTrayDropsAnotherItemsSelection_TheSelectedItemDoesNotScroll) {
  BaseBuilderUI* window = Open();
  ASSERT_NE(window, nullptr);
  BaseBuilderItemUI* first = PropItem(window);
  BaseBuilderItemUI* second = PropItem(window);
  Settle(1);
  const auto state = [](BaseBuilderItemUI* pItem) {
    std::string value;
    pItem->ModelContext()->SearchWithKey(BaseBuilderItemUI::STATE_KEY, value, false);
    return value;
  };
  EXPECT_EQ(state(first), "DefaultState");
  first->SetSelectedItem(first);
  EXPECT_EQ(state(first), "DragState");
  EXPECT_TRUE(first->LockScrollRect());
  first->OnDrag(engine::PointerEventData{});
  EXPECT_EQ(BaseBuilderItemUI::SelectedItem(), first) << "a locked item ignores the drag";
  // The second item is not selected, so it is not locked and its drag moves the tray. That ends
  // the first item's selection and, through it, the Create state.
  second->OnBeginDrag(engine::PointerEventData{});
  second->OnDrag(engine::PointerEventData{});
  EXPECT_EQ(BaseBuilderItemUI::SelectedItem(), nullptr) << "dragging the tray drops the other item";
  EXPECT_EQ(state(first), "DefaultState");
  EXPECT_EQ(StateName(window), "Default");
  int cancelled = 0;
  // The action is kept in a variable because the same one must be handed to Remove. The event is
  // static and the lambda refers to the local counter, so leaving it registered would let a later
  // cancellation write to a variable that no longer exists.
  const library::ActionSet<>::Action count([&cancelled] { ++cancelled; });
  BaseBuilderItemUI::OnSelectionCancelled().Add(count);
  BaseBuilderItemUI::CancelCurrentSelection();
  BaseBuilderItemUI::OnSelectionCancelled().Remove(count);
  EXPECT_EQ(cancelled, 1) << "raised with nothing selected too";
  window->CloseWindow();
  Settle();
}

TEST_F(BaseBuilderStatesTest, TheDestroyButtonAsksFirst_CancelPutsTheObjectBack_ConfirmDeletesIt) {
  testing::UseTexts({{"DEMOLISH_PROMPT_TITLE", "Demolish?"},
                     {"DEMOLISH_PROMPT_NAMELESS_CONTENT", "Remove it?"},
                     {"CANCEL_TEXT", "Keep"},
                     {"DEMOLISH_PROMPT_BUTTON", "Remove"}});
  BaseBuilderUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(Press(window, BaseBuilderUI::DEMOLISH_BUTTON)) << "the destroy control is hidden while nothing is held";
  Settle(20);
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), nullptr) << "nothing selected: no prompt";
  BasePropHandler* prop = Prop({5.5f, 0.05f, 5.5f});
  Settle(1);
  window->EditObject(prop);
  Settle(1);  // the destroy control shows from the next frame on
  window->GetCursor()->PlaceAtScreenPoint(ScreenOf({2.2f, 0, 2.2f}), false);
  ASSERT_TRUE(Press(window, BaseBuilderUI::DEMOLISH_BUTTON));
  // The prompt opens over several frames, so the test waits for it with a limit of 20 steps. The
  // check above, made with nothing selected, uses the same 20 steps so that it does not pass
  // merely by looking too early.
  for (int i = 0; i < 20 && Top<PromptUI>(PromptUIData::LAYER_NAME) == nullptr; ++i) Settle(1);
  PromptUI* prompt = Top<PromptUI>(PromptUIData::LAYER_NAME);
  ASSERT_NE(prompt, nullptr);
  ASSERT_NE(prompt->Config(), nullptr);
  EXPECT_EQ(prompt->Config()->title, "Demolish?");
  EXPECT_EQ(prompt->Config()->content, "Remove it?") << "a prop has no name in the prompt";
  ASSERT_EQ(prompt->Config()->buttons.size(), 2u);
  EXPECT_EQ(prompt->Config()->buttons[0].type, PromptButtonType::Negative);
  EXPECT_EQ(prompt->Config()->buttons[0].text, "Keep");
  EXPECT_EQ(prompt->Config()->buttons[1].type, PromptButtonType::Positive);
  EXPECT_EQ(prompt->Config()->buttons[1].text, "Remove");
  // The answers are called directly and not by pressing the buttons, so the prompt stays open and
  // its configuration can serve for both answers in turn.
  prompt->Config()->buttons[0].action();
  EXPECT_EQ(prop->GridSnappedPosition(), engine::Vector3(5.5f, 0.05f, 5.5f)) << "rescinded: back where it stood";
  EXPECT_EQ(BaseBuilderCursor::SelectedObject(), nullptr);
  // Cancelling cleared the selection, so the prop has to be picked again before the second answer
  // has anything to delete.
  window->EditObject(prop);
  // The deletion frees the prop's components: watch its object through a reference.
  const engine::Ref<engine::GameObject> propObject(prop->gameObject());
  prompt->Config()->buttons[1].action();
  Settle(1);
  // Either result counts as deleted: the reference is empty once the object is freed, and before
  // that the object reports itself destroyed. `prop` itself must not be touched after this point.
  EXPECT_TRUE(propObject.Get() == nullptr || propObject->IsDestroyed()) << "the layout holds it, so it is deleted";
  window->CloseWindow();
  Settle();
}

// A building whose upgrade runs, as the base record shows it.
class UpgradingBuilding final : public IPlayerBaseBuilding {
 public:
  int32_t BuildingType() const override { return 77; }
  int32_t BuildingLevel() const override { return 1; }
  int64_t UniqueId() const override { return 5; }
  int32_t SlotId() const override { return 21; }
  float UpgradeTimestamp() const override { return 1.0e6F; }
};

// The base record: one building upgrading, so the single builder is busy.
class BusyBase final : public PlayerBaseSharedData {
 public:
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pId) const override { return pId == 5 ? building : nullptr; }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override { pOutput.push_back(building); }
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return building; }
  // One shared building is returned by each getter, so the record that reaches the requirement row
  // can be compared with this member later on.
  std::shared_ptr<IPlayerBaseBuilding> building = std::make_shared<UpgradingBuilding>();
};

// A tray item being placed shows its requirement rows (a prop: the busy builder); a row's go-to
// button starts the navigation to that row's requirement.
TEST_F(BaseBuilderStatesTest, ARequirementRowsGoToButtonStartsTheNavigationToItsRequirement) {
  // Records the scripts that are started in place of running them. It is bound before Open, so the
  // window and its go-to buttons find it when they need it.
  auto scripts = std::make_shared<::vyk::quillon::testing::ScriptStarts>();
  container.BindInstance<IScriptingManager>(scripts);
  // The limit is 1 and BusyBase reports one upgrading building, so 1 of 1 builders is taken.
  // Without the limit there would be no defined number for the upgrade to fill.
  gameData->SetFreeQueue(true);
  auto busy = std::make_shared<BusyBase>();
  h.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, std::shared_ptr<PlayerBaseSharedData>(busy));
  BaseBuilderUI* window = Open();
  ASSERT_NE(window, nullptr);
  BaseBuilderItemUI* item = PropItem(window);
  Settle(1);
  item->SetSelectedItem(item);
  Settle(1);
  ASSERT_EQ(StateName(window), "Create");
  engine::Transform* rows = window->transform()->Find(std::string(BaseBuilderUI::BUILDING_REQUIREMENTS) + "/" + BaseBuilderUI::REQUIREMENT_ROWS);
  ASSERT_NE(rows, nullptr);
  // Only the children that are shown are counted, so rows that exist but are hidden do not disturb
  // the expected single requirement.
  const std::vector<engine::GameObject*> shown = vyk::testing::UIProbe::ShownChildren(*rows);
  ASSERT_EQ(shown.size(), 1u) << "one row: the busy builder";
  auto* row = shown[0]->GetComponent<UIModelContextBase>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetContextData(), Value::Record(busy->building)) << "the upgrading building";
  engine::Transform* goTo = shown[0]->transform()->Find(BaseBuilderUI::REQUIREMENT_GO_TO_BUTTON);
  ASSERT_NE(goTo, nullptr);
  auto* access = goTo->gameObject()->GetComponent<GoToAccess>();
  ASSERT_NE(access, nullptr) << "the go-to button carries its GoToAccess";
  EXPECT_EQ(access->sceneModelContext.Get(), static_cast<engine::Component*>(row)) << "over its own row";
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*shown[0], BaseBuilderUI::REQUIREMENT_GO_TO_BUTTON));
  // Comparing the whole list also proves that one press starts exactly one script. It is an ASSERT
  // because the parameters of that first start are read next.
  ASSERT_EQ(scripts->paths, std::vector<std::string>{std::string(GoToAccess::GOTO_HANDLER_SCRIPT)});
  ASSERT_NE(scripts->parameters[0], nullptr);
  const auto given = scripts->parameters[0]->find(std::string(GoToAccess::REQUIREMENT_PARAMETER));
  ASSERT_NE(given, scripts->parameters[0]->end());
  // The script receives the row's own record, the upgrading building, and so knows which
  // requirement to navigate to.
  EXPECT_EQ(given->second, row->GetContextData());
  window->CloseWindow();
  Settle();
}

}  // namespace
}  // namespace vyk::quillon::gametest
