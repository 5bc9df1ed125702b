// The window commands of the game library: opening, closing, pausing and inspecting game windows,
// a one-button popup the script waits on, the list popup and the fixed windows a tutorial leads
// to. Window changes go through the current game stack's queue: they take effect in its next
// command processing, never inside the command.
#include <algorithm>
#include <stdexcept>

#include "app/services/ScriptingTag.h"
#include "core/INotificationCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Selectable.h"
#include "scripting/GameScriptHostTypes.h"
#include "scripting/ScriptingUtil.h"
#include "scripting/commands/AshveldCommandLibrary.h"
#include "scripting/commands/GameCommandSupport.h"
#include "scripting/commands/WindowDataTypes.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon::commands {

namespace {

using lua::LuaRef;

constexpr const char* DISPLAY_LIST_FAILURE = "DisplayList was called from Lua with poorly formatted table data";

// "PromptUIData" is "VYK.Quillon.PromptUIData"; ".Foo" is "Foo", a class outside any namespace.
std::string QualifiedWindowDataName(const std::string& pClassName) {
  // The test for a name without a dot must come first: "ChatUIData" gains the prefix here, ".Foo"
  // loses its dot on the next line, and "A.B" falls through unchanged.
  if (pClassName.find('.') == std::string::npos) return "VYK.Quillon." + pClassName;
  if (pClassName.starts_with('.')) return pClassName.substr(1);
  return pClassName;
}

// Tries the qualified name first and then the name as the script wrote it, so a class registered
// under a bare name can be opened without a leading dot. If both "VYK.Quillon.Foo" and "Foo" are
// known, "Foo" gives the first and ".Foo" the second. The result is null when neither is known or
// the text is a JSON null; malformed text throws out of Create.
std::shared_ptr<WindowUIData> WindowDataFromJson(const std::string& pClassName, const std::string& pJson) {
  const std::string qualified = QualifiedWindowDataName(pClassName);
  if (WindowDataTypes::IsKnown(qualified)) return WindowDataTypes::Create(qualified, pJson);
  return WindowDataTypes::Create(pClassName, pJson);
}

// Shared body of the two opening commands. The flag is settled at compile time, so each instance
// holds just one of the two stack calls. gameContext is dereferenced without a test and must be
// set before Execute runs.
template <bool Shuffle>
class CommandOpenWindowBase : public CommandBaseSynchronous<std::string, std::string> {
 public:
  LuaRef Execute(std::string pClassName, std::string pJson) override {
    std::shared_ptr<WindowUIData> data = WindowDataFromJson(pClassName, pJson);
    // An unknown class or a JSON null ends in nil, with nothing opened and no error raised. The
    // data is made before the stack is looked up, so malformed text throws even when there is no
    // stack.
    if (!data) return {};
    if (WindowUIStack* stack = CurrentGameStack(*gameContext)) {
      if constexpr (Shuffle) {
        stack->ShuffleOpen(std::move(data));
      } else {
        stack->OpenWindow(std::move(data));
      }
    }
    return {};
  }
};

class CommandOpenWindow final : public CommandOpenWindowBase<false> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.OpenWindow"; }
};

class CommandShuffleOpenWindow final : public CommandOpenWindowBase<true> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.ShuffleOpenWindow"; }
};

class CommandWindowCloseAll final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.CloseAllWindows"; }
  LuaRef Execute() override {
    if (WindowUIManager* windows = gameContext->WindowManager()) windows->CloseCurrentToHUD();
    return commandExecutor->ScriptInstance()->Make("All windows closed");
  }
};

class CommandCloseAllWindowsOfLayer final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.CloseAllWindowsOfLayer"; }
  LuaRef Execute(std::string pLayer) override {
    if (WindowUIStack* stack = CurrentGameStack(*gameContext)) stack->CloseAll(pLayer);
    return {};
  }
};

// Closes a window, found by its scene name, together with the layers over it. Each layer listed
// after the window's own is closed whole, the last one first, and then CloseTo works inside the
// window's layer. With layers A, B, C and a window in A, the calls are CloseAll(C), CloseAll(B)
// and CloseTo in A.
class CommandCloseWindow final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.CloseWindow"; }
  LuaRef Execute(std::string pSceneName) override {
    WindowUIStack* stack = CurrentGameStack(*gameContext);
    if (stack == nullptr) return {};
    IWindowUI* window = WindowUIStackHelper::FindWindow(pSceneName, stack->GetStackLayers());
    // A window that is not on the stack: nothing to close.
    if (window == nullptr || !window->WindowData()) return {};
    const std::string windowLayer = window->WindowData()->WindowStackLayer();
    const std::vector<std::string> layers = WindowUIStackHelper::GetStackLayers(stack->GetStackLayers());
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
      // Stops short of the window's own layer, which is left to CloseTo instead of being closed
      // whole. If that layer were not in the list, the loop would run to its end and close every
      // listed layer.
      if (*it == windowLayer) break;
      stack->CloseAll(*it);
    }
    stack->CloseTo(pSceneName, windowLayer, true);
    return {};
  }
};

class CommandCloseTopWindow final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.CloseTopWindow"; }
  LuaRef Execute() override {
    if (WindowUIStack* stack = CurrentGameStack(*gameContext)) stack->CloseTopOfStack();
    return {};
  }
};

// Unlike CommandCloseTopWindow, which leaves the choice of layer to the stack, this one acts on
// the layer the script names.
class CommandPopTopWindow final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "UI.PopTopWindow"; }
  LuaRef Execute(std::string pLayer) override {
    if (WindowUIStack* stack = CurrentGameStack(*gameContext)) stack->CloseTopWindow(pLayer);
    return {};
  }
};

// Common lookup for the two commands that inspect the top window. Null stands for no game stack,
// an empty layer name or a null from GetTop; both callers turn it into nil. The pointer is
// borrowed from the stack, and the callers use it at once and do not keep it.
IWindowUI* TopWindowOf(GameContext& pContext, const std::string& pLayer) {
  WindowUIStack* stack = CurrentGameStack(pContext);
  if (stack == nullptr || pLayer.empty()) return nullptr;
  return WindowUIStackHelper::GetTop(pLayer, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
}

class CommandGetTopWindowName final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.GetTopWindowName"; }
  LuaRef Execute(std::string pLayer) override {
    IWindowUI* top = TopWindowOf(*gameContext, pLayer);
    if (top == nullptr) return {};
    return commandExecutor->ScriptInstance()->Make(top->WindowSceneName());
  }
};

class CommandGetTopWindowData final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.GetTopWindowData"; }
  LuaRef Execute(std::string pLayer) override {
    IWindowUI* top = TopWindowOf(*gameContext, pLayer);
    if (top == nullptr) return {};
    return GameScriptHostTypes::Make(*commandExecutor->ScriptInstance(), top->WindowData());
  }
};

class CommandGetLayersFromStack final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.GetLayersFromStack"; }
  LuaRef Execute() override {
    LuaRef list = commandExecutor->ScriptInstance()->NewTable();
    if (WindowUIStack* stack = CurrentGameStack(*gameContext)) {
      for (const std::string& layer : WindowUIStackHelper::GetStackLayers(stack->GetStackLayers())) list.Append(layer);
    }
    return list;
  }
};

// Collects the tags of controls that are active and enabled at the time of the call, going from
// each shown window to its selectable children and from those to the tags on the same object.
// Nothing removes duplicates: two controls tagged "ok" give two entries. Without a stack the
// script gets an empty table, not nil, so it can loop over the result either way.
class CommandGetTopWindowsSelectableTags final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "UI.GetTopWindowsSelectableTags"; }
  LuaRef Execute() override {
    LuaRef list = commandExecutor->ScriptInstance()->NewTable();
    WindowUIStack* stack = CurrentGameStack(*gameContext);
    if (stack == nullptr) return list;
    std::vector<IWindowUI*> shown;
    WindowUIStackHelper::GetShownList(shown, stack->GetStackLayers());
    for (IWindowUI* window : shown) {
      engine::GameObject* root = window != nullptr ? window->sceneObject() : nullptr;
      if (root == nullptr) continue;
      for (engine::Selectable* control : root->GetComponentsInChildren<engine::Selectable>()) {
        if (!control->isActiveAndEnabled()) continue;
        for (ScriptingTag* tag : control->gameObject()->GetComponents<ScriptingTag>()) {
          if (!tag->ScriptingTagId().empty()) list.Append(tag->ScriptingTagId());
        }
      }
    }
    return list;
  }
};

// The two stacks whose layers the pause commands act on.
std::vector<WindowUIStack*> PausableStacks(GameContext& pContext) {
  // The list holds no null and no stack twice. Should MapStack and PlayerBaseStack return the same
  // object, a command still pauses or unpauses it once.
  std::vector<WindowUIStack*> stacks;
  if (WindowUIManager* windows = pContext.WindowManager()) {
    for (WindowUIStack* stack : {windows->MapStack(), windows->PlayerBaseStack()}) {
      if (stack != nullptr && std::find(stacks.begin(), stacks.end(), stack) == stacks.end()) stacks.push_back(stack);
    }
  }
  return stacks;
}

// Pauses a layer by name on each pausable stack and records the name in pausedLayers, a static
// list shared with CommandUnpauseLayer. Because of the record, PauseLayer("A") called twice
// reaches the stacks once, and a single UnpauseLayer("A") undoes it. The empty name is an entry of
// its own, so pausing "" and then "A" takes two releases. An argument that is not a string changes
// nothing.
class CommandPauseLayer final : public CommandBaseSynchronous<LuaRef> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.PauseLayer"; }
  LuaRef Execute(LuaRef pLayer) override {
    const std::optional<std::string> name = pLayer.IsString() ? pLayer.AsString() : std::nullopt;
    std::vector<std::string>& paused = AshveldCommandLibrary::pausedLayers;
    if (!name || std::find(paused.begin(), paused.end(), *name) != paused.end()) return {};
    for (WindowUIStack* stack : PausableStacks(*gameContext)) {
      WindowUIStackHelper::Pause(*name, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    }
    paused.push_back(*name);
    return {};
  }
};

// The empty name releases what the empty name paused (every layer), as any other name does.
class CommandUnpauseLayer final : public CommandBaseSynchronous<LuaRef> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.UnpauseLayer"; }
  LuaRef Execute(LuaRef pLayer) override {
    const std::optional<std::string> name = pLayer.IsString() ? pLayer.AsString() : std::nullopt;
    std::vector<std::string>& paused = AshveldCommandLibrary::pausedLayers;
    if (!name) return {};
    // A name that is not in pausedLayers stops here, so a script cannot release a layer whose
    // pause was not recorded there.
    auto found = std::find(paused.begin(), paused.end(), *name);
    if (found == paused.end()) return {};
    for (WindowUIStack* stack : PausableStacks(*gameContext)) {
      WindowUIStackHelper::Unpause(*name, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    }
    // The iterator was taken before the loop, so nothing called in the loop may change
    // pausedLayers; an insertion or removal there would invalidate it.
    paused.erase(found);
    return {};
  }
};

// Opens a prompt and keeps the script waiting until the prompt's callback has run. Callback and
// routine share one flag: the callback sets it, and the routine looks at it once per frame.
class CommandShowPopup final : public CommandBaseAsynchronous<std::string, std::string> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.ShowPopup"; }
  std::string_view GetCommandClassName() const override { return "CommandShowPopup"; }
  engine::Routine Execute(std::string pTitleId, std::string pContentId) override {
    return Show(std::move(pTitleId), std::move(pContentId));
  }

 private:
  engine::Routine Show(std::string pTitleId, std::string pContentId) {
    // Held by shared pointer so that the flag stays valid for whichever lasts longer, the callback
    // or the routine; a routine dropped early still leaves the callback a live flag to write to.
    auto closed = std::make_shared<bool>(false);
    auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get(pTitleId), GameText::Get(pContentId), false,
                                                 [closed] { *closed = true; });
    config->AddButton(PromptButtonData(PromptButtonType::Positive, "", nullptr));
    WindowUIStack* stack = CurrentGameStack(*gameContext);
    // The routine has to end here: with no window nothing would set the flag, and the loop below
    // would wait for ever.
    if (stack == nullptr) co_return;
    stack->OpenWindow(std::make_shared<PromptUIData>(config));
    while (!*closed) co_await engine::WaitForNextFrame{};
  }
};

// Builds a list popup from a Lua table with the keys title, description and content. All the work
// runs inside one try block, so a missing key, a row that cannot be converted and a missing stack
// reach the script as the same message. The popup is handed to the stack last, after its rows have
// been converted, so a failure on the way opens nothing.
class DisplayList final : public CommandBaseSynchronous<LuaRef> {
 public:
  std::string GetCommandName() const override { return "DisplayList"; }
  LuaRef Execute(LuaRef pTable) override {
    try {
      const library::ValueDictionaryPtr table = TableArgument(pTable);
      if (!table || !table->contains("title") || !table->contains("description") || !table->contains("content")) {
        throw std::invalid_argument("missing keys");
      }
      const std::string title = GameText::Get(table->at("title").ToString());
      const std::string description = GameText::Get(table->at("description").ToString());
      auto popup = std::make_shared<GenericListPopupUIData>(title, description, true);
      // The button can outlive this command, so it captures its own share of the context and not
      // the command. It looks up the current stack when pressed, which may differ from the one the
      // popup was opened on.
      std::shared_ptr<GameContext> context = gameContext;
      popup->AddButton(
          GameText::Get("Close"),
          [context] {
            if (WindowUIStack* stack = CurrentGameStack(*context)) stack->CloseTopOfStack();
          },
          "");
      for (auto& row : ScriptingUtil::ConvertToGenericListModelViewFormat(table->at("content"))) {
        // A null row becomes an empty dictionary, so the popup keeps one entry per converted row:
        // a first row, a null and a third row still give three entries.
        popup->AddContent(row ? std::move(row) : std::make_shared<library::ValueDictionary>());
      }
      WindowUIStack* stack = CurrentGameStack(*gameContext);
      if (stack == nullptr) throw std::logic_error("no game stack");
      stack->OpenWindow(std::move(popup));
    } catch (const std::exception&) {
      throw std::runtime_error(DISPLAY_LIST_FAILURE);
    }
    return {};
  }
};

class CommandOpenGachaWindow final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.OpenGachaWindow"; }
  LuaRef Execute() override {
    if (WindowUIStack* stack = CurrentGameStack(*gameContext)) {
      auto data = std::make_shared<ItemsCarouselUIData>(GameText::Get("GACHA"), nullptr);
      data->ProviderName = "GachaItemListDataProvider";
      stack->OpenWindow(std::move(data));
    }
    return {};
  }
};

class CommandGoToBuildingMode final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.GoToBuildingMode"; }
  LuaRef Execute() override {
    if (gameContext->NotificationCenter) gameContext->NotificationCenter->Notify(PlayerBaseNotifications::RESET_SELECTION);
    if (WindowUIStack* stack = CurrentGameStack(*gameContext)) stack->OpenWindow(std::make_shared<BaseBuilderUIData>());
    return {};
  }
};

// Follows a chain from the player's building to the window: unique id to building, building type
// to table row, building level to level data. If a link is missing, the command returns nil and
// opens nothing.
class CommandOpenManufacturingWindow final : public CommandBaseSynchronous<int64_t> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.OpenManufacturingWindow"; }
  LuaRef Execute(int64_t pUniqueId) override {
    if (!gameContext->DataCenter || !gameContext->GameData) return {};
    auto base = gameContext->DataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
    auto building = base ? base->GetBuilding(pUniqueId) : nullptr;
    auto table = gameContext->GameData->Building();
    if (!building || !table) return {};
    const data::BuildingData* row = table->GetBuildingByType(building->BuildingType());
    // GetLevelData is reached only with a row, so a non-null level also proves that row is
    // non-null in the lines below.
    const data::BuildingLevelData* level = row != nullptr ? row->GetLevelData(building->BuildingLevel()) : nullptr;
    if (level == nullptr) return {};
    // The kind of list is chosen by a case-sensitive search in the row's debug name: "RepairBay"
    // gives Repair, while "repair_bay" or a row without a debug name gives Production. Renaming
    // such a row can therefore change what the window lists.
    const bool repair = row->DebugName.value_or("").find("Repair") != std::string::npos;
    const std::string nameId = row->DisplayPackage ? row->DisplayPackage->Get("LocNameReference") : std::string();
    auto data = std::make_shared<ConstructionCarouselUIData>(
        GameText::Get(nameId), repair ? ConstructionCarouselUIData::ListKind::Repair : ConstructionCarouselUIData::ListKind::Production,
        level->ManufacturingReference.value_or(""), building->UniqueId(), building->SlotId());
    if (WindowUIStack* stack = CurrentGameStack(*gameContext)) stack->OpenWindow(std::move(data));
    return {};
  }
};

class CommandOpenSpeedUpUI final : public CommandBaseSynchronous<int64_t, std::string> {
 public:
  std::string GetCommandName() const override { return "UI.Windows.OpenSpeedUpUI"; }
  LuaRef Execute(int64_t pOwnerId, std::string pTarget) override {
    using Target = SpeedUpsCarouselUIData::SpeedUpTargetTypes;
    // None doubles as the mark for an unrecognised target. The match is exact: "Building" and
    // "Research" open the window, while "building" leaves None and ends the command.
    Target target = Target::None;
    if (pTarget == "Building") target = Target::Building;
    if (pTarget == "Research") target = Target::Research;
    if (target == Target::None) return {};
    if (WindowUIStack* stack = CurrentGameStack(*gameContext)) {
      stack->OpenWindow(std::make_shared<SpeedUpsCarouselUIData>(GameText::Get("SPEED_UP"), target, pOwnerId));
    }
    return {};
  }
};

class CommandAssertNavBarOpen final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "UI.HUD.AssertNavBarOpen"; }
  LuaRef Execute() override {
    // The event is a shared static one, so this command needs no window stack. With no listeners
    // it does nothing, and the script gets nil either way.
    library::LightweightAction<>& event = AshveldCommandLibrary::OnTutorialWantsNavBar();
    if (event.Count() > 0) event.Invoke();
    return {};
  }
};

}  // namespace

// The command classes have internal linkage, so a class added above can be reached from elsewhere
// only if it is offered here. The shared base template and the lookup helpers are not commands and
// are left out.
void AddWindowCommands(CommandFactories& pFactories) {
  Offer<DisplayList>(pFactories);
  Offer<CommandWindowCloseAll>(pFactories);
  Offer<CommandCloseAllWindowsOfLayer>(pFactories);
  Offer<CommandCloseWindow>(pFactories);
  Offer<CommandCloseTopWindow>(pFactories);
  Offer<CommandGetTopWindowName>(pFactories);
  Offer<CommandGetTopWindowData>(pFactories);
  Offer<CommandOpenWindow>(pFactories);
  Offer<CommandShuffleOpenWindow>(pFactories);
  Offer<CommandOpenGachaWindow>(pFactories);
  Offer<CommandGoToBuildingMode>(pFactories);
  Offer<CommandAssertNavBarOpen>(pFactories);
  Offer<CommandOpenManufacturingWindow>(pFactories);
  Offer<CommandOpenSpeedUpUI>(pFactories);
  Offer<CommandPauseLayer>(pFactories);
  Offer<CommandUnpauseLayer>(pFactories);
  Offer<CommandGetLayersFromStack>(pFactories);
  Offer<CommandShowPopup>(pFactories);
  Offer<CommandPopTopWindow>(pFactories);
  Offer<CommandGetTopWindowsSelectableTags>(pFactories);
}

}  // namespace vyk::quillon::commands
