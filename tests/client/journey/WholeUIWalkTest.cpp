// A walk of the whole UI: the whole client against the local server's sample world, started as the
// journey starts it. From the base's HUD, and then from the map's HUD (and the windows each context
// shows beside its HUD, such as the progress tracker), every active, interactable control of a
// shown window is pressed, one at a time, breadth first (a press is a player's tap at the
// control's screen centre, through the event system's hit test; where the tap reaches another
// object, or nothing, the walk names both in its summary and delivers the press to the control, so
// that it goes on past it); a press that changes what its window shows, where its objects stand or how
// large they are, and opens nothing (a
// tab, a tree's button) adds the controls it brought out, pressed after the others with that press
// before them. After each press the walk returns to where it was (the stack's own pop of what the
// press opened, or the windows opened again from the HUD, by another press that opened them when
// the first way no longer does). It records which window each press
// opened, so which of the registered window scenes a player reaches by presses, and what each
// press did: a request, a window opened or closed, a change of what the windows show, a switch of
// context. A press that changes nothing is listed as inert. VYK_WALK_LOG=FILE keeps the whole log.
// Rows of a list share their paths: the walk presses a path's first row, and its second too when
// the first did nothing, and names each by its place ("Rows/Row(Clone)[1]/Button"). A control that
// acts on typed text or a chosen item (a chat line, a page, a cell, a piece, an item to grant) is
// pressed after the walk typed or chose one (Preparations).
//
// What each window shows is judged at rest after it opens and after each press that changes it
// (and the world's labels over the base's slots and the map's entities, once each context shows
// them): a key of a model context of the window (or of one of its rows) that no view bound to that
// context reads, a shown label with no text or with the text service's missing-text form, a shown
// image with nothing of its own to draw (a sprite, a texture, a colour; a clear tap area is not
// judged), a list whose context holds rows and shows none, a scroll view that holds more than it
// shows and cannot move. Every finding is printed in the summary; one with no reason in
// the walk_reasons files fails the walk (VYK_WALK_STRICT=0 only prints them, for a reader going
// through a window's findings). VYK_WALK_SCREENS=DIR writes what each
// window shows (every shown object's path, a label's text, an image's sprite, texture and colour, a
// control's state and whether a tap at its centre reaches it) to DIR/<window>.txt, state by state,
// and the findings to DIR/findings.txt.
//
// Then the press phase: the window scenes no press reached that the game opens otherwise (a
// general action, the developer menu), and those nothing in the client opens yet, are opened with
// the window data the game opens them with (their own default data for the latter), and walked in
// the same way from there, their content waited for first.
//
// Last, the world map's targets are tapped (a neighbour's base, an empty cell) and the windows
// their radial menus open walked; then the player leaves the alliance as a player does, and the
// navigation bar's alliance button, which now offers to join or create one, is pressed and walked.
//
// It fails on an error line in the log, a window left behind or a stack switched off after the
// walk returned, the same request sent twice by one press, a connection that stops answering
// pings, on a control a player's tap at its point does not reach, on a registered window scene
// that no press reaches and that the list below does not explain, and on an entry of its lists
// that no longer applies (a listed window reached, a reason for a control that acted or that no
// press met, a listed finding no longer found). Failures name the window, the control's path and the last 20 log lines.
//
// The walk is deterministic (the sample world, hierarchy order, breadth first); every wait is
// bounded by frames and by the clock, and the whole walk by VYK_WALK_BUDGET seconds (default 1500).
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/flow/IGameContextManager.h"
#include "base/ui/UIModelBuildingTemplateView.h"
#include "binding/context/ModelContextTransfer.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelContextProxy.h"
#include "binding/lists/BackpackSelector.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UIFilterTree.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/UIModelMultiEvalView.h"
#include "binding/views/UIModelPlaySoundView.h"
#include "binding/views/UIModelPositionViews.h"
#include "binding/views/UIModelProgressViews.h"
#include "binding/views/UIModelTextView.h"
#include "binding/views/UIModelTimeViews.h"
#include "binding/views/UIModelView.h"
#include "core/SceneObjectExtensions.h"
#include "economy/inventory/UIModelObtainableView.h"
#include "heroes/cards/UIMercenaryViews.h"
#include "heroes/deployment/RadarGraph.h"
#include "logic/probability/UIModelProbabilityTreeChanceView.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/ScrollRect.h"
#include "records/DisplayPackageData.h"
#include "screens/alliance/UIModelPlayerProfileValuesView.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/feed/entries/UIFeedViews.h"
#include "ui/game/widgets/UIModelNumbersAsItemsView.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/SlotZoneRubbleSharedData.h"
#include "base/MainHUDData.h"
#include "economy/bundles/BundleUIData.h"
#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "economy/store/StoreMockUIData.h"
#include "log/Debug.h"
#include "assets/loaders/CameraSharedData.h"
#include "map/armies/ArmySharedData.h"
#include "platform/engine/Camera.h"
#include "map/model/IMapManager.h"
#include "net/IQuillonServerConnection.h"
#include "net/JsonMessageProcessor.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputEventSystem.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RegisteredScenes.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"
#include "screens/alliance/AllianceProfileUI.h"
#include "screens/armies/AllianceRallyUI.h"
#include "screens/armies/WarUI.h"
#include "screens/base/UnitRepairUI.h"
#include "screens/economy/boosts/BonusDetailsUI.h"
#include "screens/heroes/HeroRecruitUI.h"
#include "screens/hud/NavigationBar.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "social/alliance/AllianceSharedData.h"
#include "tools/localserver/SampleWorld.h"
#include "ui/game/PromptUI.h"
#include "ui/windows/widgets/PromptButton.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUITypes.h"

namespace vyk::quillon::journey {
namespace {

namespace fs = std::filesystem;

#if defined(VYK_DEBUG)

constexpr const char* BASE_CONTEXT = "MainBaseContext";
constexpr const char* MAP_CONTEXT = "MapContext";
constexpr const char* MAP_HUD = WindowUIManager::MAP_HUD;
// Presses from a HUD down to the windows they open: a window reached deeper is not walked further.
constexpr int MAX_DEPTH = 3;
// A frame bound no wait reaches: the harness's bound in real time (30 s) ends a wait for something
// that does not come.
constexpr int BY_THE_CLOCK = 1'000'000;
// The longest a press's effects are waited for (its requests answered, its windows shown).
constexpr int SETTLE_SECONDS = 20;
// The map's cells the walk taps: the first neighbour's base (a player of no alliance) and a cell
// nothing stands on, both in view of the player's base.
constexpr library::Point2D NEIGHBOUR_CELL{16, 14};
constexpr library::Point2D EMPTY_CELL{12, 9};

// Registered window scenes no press of the walk reaches in today's client, each with how the game
// opens it instead or why it is not reached yet. The walk fails on any other window it cannot reach.
const std::map<std::string, std::string>& NotReachedByPresses() {
  static const std::map<std::string, std::string> list = {
      {"AllianceMemberUI", "the older member list; the alliance profile's members button opens AllianceMemberUI_New"},
      {"AllianceRallyUI", "nothing in the game opens it: its one way in is a static operation no control, action or script calls"},
      {"BattleReportDetailsUI", "nothing in the game opens it: no control, action or script names it as what it opens (the battle log shows a report in its own window)"},
      {"BonusDetailsUI", "nothing in the game opens it: no control, action or script names it as what it opens"},
      {"BuildingWorldInfo", "the labels over the base's slots, opened by the base's world UI on each slot's own world-space stack, beside the game's window stacks the walk presses on"},
      {"BundleItemsUI", "nothing in the game opens it: no control, action or script names it as what it opens"},
      {"BundleOnSaleUI", "nothing in the game opens it: no control, action or script names it as what it opens"},
      {"DefenseUI", "the general action OpenDefensiveOperations (scripts, action buttons)"},
      {"EventUI", "nothing in the game opens it: no control, action or script names it as what it opens"},
      {"GachaCarouselUI", "nothing in the game opens it: no control, action or script names it as what it opens"},
      {"GeneralStoreUI", "the general action OpenGeneralStore (player_journey, stage 4)"},
      {"GiftBubble", "the bubble over a building with a gift, opened by the base's world UI on the slot's own world-space stack, beside the game's window stacks the walk presses on"},
      {"HeroRecruitUI", "nothing in the game opens it: no control, action or script names it as what it opens"},
      {"MapEntityWorldInfo", "the nameplate over a map entity, opened by the entity on its scene object's own world-space stack, beside the game's window stacks the walk presses on"},
      {"InventoryDebugMenuUI", "the developer menu"},
      {"ParkingLotUI", "the general action OpenParkingLotScreen (the action buttons of scripts; no building of the sample base offers it)"},
      {"StoreMockUI", "the developer menu"},
      {"TransitionUI", "the cover of a switch of context, opened and closed within the map button's press"},
      {"UnitRepairUI", "nothing in the game opens it: no control, action or script names it as what it opens"},
  };
  return list;
}

// Controls the walk does not press, each with why: a press that ends the session the walk runs in.
const std::map<std::string, std::string>& NotPressed() {
  static const std::map<std::string, std::string> list = {
      {"SettingUI / Buttons/SaveLanguageButton", "a language change reloads the whole client (the journey's stage 8)"},
  };
  return list;
}

// Windows the walk opens but does not walk into: their controls answer the press that opened them.
const std::map<std::string, std::string>& NotWalkedInto() {
  static const std::map<std::string, std::string> list = {
      {"PromptUI", "a prompt's answers confirm the press that asked (a purchase, quitting the game)"},
      {"TransitionUI", "the cover of a switch of context; the HUD of the other context is walked on its own"},
  };
  return list;
}

// Faults the walk finds in today's client that are not mended yet, by the press that shows them.
const std::map<std::string, std::string>& KnownFaults() {
  static const std::map<std::string, std::string> list = {};
  return list;
}

// Window scenes the walk reaches only by a tap on the world, where that tap lands on a HUD control
// today (the walk fails when one of them is reached again and stays listed, and when another is not).
const std::map<std::string, std::string>& KnownUnreachedByWorldTaps() {
  static const std::map<std::string, std::string> list = {
      {"ConstructionStageUI", "the tap on the rubble of zone 2 lands on a HUD control"},
  };
  return list;
}

// Controls a press leaves inert in the sample world by design, each with why (printed beside the
// control in the summary; the walk fails on none of them).
const std::map<std::string, std::string>& InertReasons() {
  static const std::map<std::string, std::string> list = {
      // A daily task row's pin does nothing (the tracker's pin operation is empty).
      {"MainHud / QuestTracker/Fade/Tasks/Row(Clone)[0]/PinButton", "the pin of a daily task row does nothing: its operation is empty"},
      {"MapHud / QuestTracker/Fade/Tasks/Row(Clone)[0]/PinButton", "the pin of a daily task row does nothing: its operation is empty"},
      {"MapHud / QuestTracker/Fade/Tasks/Row(Clone)[1]/PinButton", "the pin of a daily task row does nothing: its operation is empty"},
      {"MainHud / QuestTracker/Fade/Tasks/Row(Clone)[1]/PinButton", "the pin of a daily task row does nothing: its operation is empty"},
      // A daily row is one task: the base HUD's press reports it seen, and the map HUD's row of the
      // same task, pressed later, reports a task seen already, which changes nothing.
      {"MapHud / QuestTracker/Fade/Tasks/Row(Clone)[0]", "the sample player's task was reported seen from the base HUD's list already: a second seen report changes nothing"},
      {"MapHud / QuestTracker/Fade/Tasks/Row(Clone)[1]", "the row's task was reported seen from the base HUD's list already: a second seen report changes nothing"},
      // The things-to-do window: a tab control shows its tab ("SetBackpack: ... store the pair's
      // StateName under "State" ... and start that container populating"), which the window opened
      // on already shows; the first sort entry chooses the option already current ("SetSort ...
      // publish the sort contexts; raise SortChanged"); a card's press reports a task seen, which
      // for a task already seen changes nothing ("when seenObjectiveIds does not yet hold the id,
      // add it, save the blob and rebuild the published list").
      {"ThingsToDoUI / TabButtons/Tasks", "shows the tab already shown: \"store the pair's StateName under \"State\"\" writes the value it holds"},
      {"ThingsToDoUI / SortMenu/Entry(Clone)[0]", "the first sort entry chooses the option already current: \"publish the sort contexts; raise SortChanged\" keeps the order"},
      {"ThingsToDoUI / TaskList/Row(Clone)[0]/Cards/Card(Clone)[0]", "a task already seen: \"when seenObjectiveIds does not yet hold the id, add it, save the blob and rebuild\" does nothing else"},
      {"ThingsToDoUI / TaskList/Row(Clone)[0]/Cards/Card(Clone)[1]", "a card of a task still to come holds no \"objectiveId\", and a press marks a task seen only \"when a non-null value is found\""},
      // A production carousel whose building runs no job (the repair bay's, opened from its menu).
      {"ConstructionCarouselUI / Buttons/SpeedupButton", "the building runs no job: the speed-up acts \"only while `IsConstructionInProgress()`\""},
      {"ConstructionCarouselUI / Buttons/BuildButton", "orders the chosen item, and only a quantity above 0 that the player can pay with the item's requirements met; the walk's presses on the carousel's items leave the last one chosen, an item the sample player cannot order: its quantity stays 0 and nothing is sent"},
      {"ConstructionCarouselUI / Buttons/BuildNowButton", "orders the chosen item at once for gold, and like the build control nothing for a quantity of 0, which the last item the walk chooses keeps"},
      // The headquarters' upgrade, pressed earlier in the walk, has brought it to its highest level.
      {"InfoUI / Buttons/UpgradeNowButton", "the building stands at its highest level: \"Next level missing (highest level reached): ... the upgrade buttons do nothing\""},
      // A resolution entry sets the screen to its height; the current height changes nothing.
      {"SettingUI / Resolutions/Item(Clone)[0]", "the first resolution of the list, the device's largest, is the one the screen has already: nothing changes"},
      // "No opener of this window ... is specified"; the window "fills the totals with 0", and of
      // repair and repair now: "The window collects the repair list as `Platoon` records and stops
      // there." Repair now: "when the repair list is not empty, test the gold cost".
      {"UnitRepairUI / RepairButton", "opened with its own default data (no opener is given): the repair costs are all 0, so the cost test passes and the window collects the repair list of the rows' chosen amounts and stops there; nothing is sent or shown"},
      {"UnitRepairUI / RepairNowButton", "opened with its own default data (no opener is given): with units chosen (queue all chooses the sample's 300 damaged \"Raider\") it tests the gold price, 0, keeps the repair list and stops there, and with none chosen it does nothing; nothing is sent or shown"},
      // A private send does nothing without a chosen partner.
      {"ChatUI / Channels/PrivateChat/PrivateSendButton", "sends the typed message only in a private chat with a chosen partner; the walk chooses no partner, so the chat has none to send to"},
      // "`OnGotoClicked()`: ... hand it to the game-wide go-to handling (`GameUtil::HandleGoTo`)";
      // "The script decides where to take the player", and "What the navigation script does with a
      // go-to request lies in the script bundle".
      {"MainHud / QuestTracker/Fade/GotoButton", "starts the game's go-to script with the current objective (the script decides where to take the player); the sample go-to script takes only a free builder somewhere (to the base builder) and has no place for this requirement"},
      // A tab forgets the drill-downs and shows its list.
      {"MainHud / WarTracker/Menu/Tabs/MarchesListTab", "shows the marches list, the list the tracker shows already"},
      // Back with an empty drill-down stack changes nothing.
      {"MainHud / WarTracker/Menu/BackButton", "steps back out of a drill-down; at the tracker's top list there is none to step out of"},
      // "`OnGotoClicked()`: ... hand it to the game-wide go-to handling (`GameUtil::HandleGoTo`)";
      // "The script decides where to take the player", and "What the navigation script does with a
      // go-to request lies in the script bundle".
      {"MapHud / QuestTracker/Fade/GotoButton", "starts the game's go-to script with the current objective (the script decides where to take the player); the sample go-to script takes only a free builder somewhere (to the base builder) and has no place for this requirement"},
      // A tab forgets the drill-downs and shows its list.
      {"MapHud / WarTracker/Menu/Tabs/MarchesListTab", "shows the marches list, the list the tracker shows already"},
      // Back with an empty drill-down stack changes nothing.
      {"MapHud / WarTracker/Menu/BackButton", "steps back out of a drill-down; at the tracker's top list there is none to step out of"},
      // The open button slides the menu in when it is hidden and still; otherwise it does nothing.
      {"MainHud / WarTracker/OpenButtons/BaseButtons/OpenButton", "slides the tracker's menu in while it is hidden; the slide control pressed just before has slid it in already"},
      {"MapHud / WarTracker/OpenButtons/MapButtons/OpenButton", "slides the tracker's menu in while it is hidden; the slide control pressed just before has slid it in already"},
      // Home is the move to home: "select nothing in the record (entity null, cell (-1, -1), ground
      // flag false), send the selection container's change notification and move the camera to
      // the base's cell". The map's start points its camera by the same move: "`PlayerBase` and
      // `None`: `FocusOnPlayerBase()`".
      {"MapHud / GoHomeButton", "runs the move to home (nothing selected, the camera to the base's cell), the same move the map's start makes when it points its camera at the player's base; the walk has moved neither since, so the view and the coordinates stay"},
      // The knife control: "`SetRandomKnife()`: "KnifeVariant" = the decimal text of trunc(r x
      // `num_knife_variants`)"; what the variants look like is art this client does not draw.
      {"TerritoryMapUI / KnifeButton", "draws a knife variant into the window's model; no view of this client draws the knife art"},
      // The refresh control: "`OnRePopulate()`: rebuilds the display dictionaries from what is already loaded".
      {"TerritoryMapUI / RelicCities/RefreshButton", "rebuilds the relic city rows from the cities already loaded; nothing changed since they were built"},
      // The sort control turns to the next sort order of the list.
      {"GearInventoryUI / Gear/SortButton", "turns to the next sort order (rarity, level); the sample player's few pieces stand in the same order under both"},
      // The breakdown action reads the chosen pieces ("SelectedItems") and does nothing when none is chosen.
      // "All" shows every slot, as the list does with no slot filter set; a slot chosen at an earlier
      // opening of the (pooled) storage stays chosen, and then "All" acts.
      {"GearInventoryUI / Gear/AllSlotsButton", "shows every slot again; unless a slot was chosen at an earlier opening, no slot filter is set, so the list shows every slot already"},
      // A press on a toggle that is on leaves it on; the chat opens on the Global tab.
      {"ChatUI / Tabs/GlobalToggle", "the chat opens on the Global tab: its toggle is on already, and a press on a toggle that is on leaves it on"},
      // "`OnSendMessageToAlliance`(inputField): when the field's text is not empty, the feed
      // manager's `PostAllianceMembersMessage`(text); the field is then emptied in every case."
      // The policy choice switches the policy state object, which the policy submenu opened in the
      // shown alliance's own policy's state.
      {"AllianceProfileUI / Submenus/ChangePolicy/PolicyPublicButton", "chooses the Public policy state, the sample alliance's own policy, which the policy state shows already"},
      // "`GoToPage`(p) clamps p to the range 1 to `pageMax` ...; when the result equals `page`,
      // nothing happens."
      {"AllianceUI / PreviousButton", "pages the alliance search's results; the sample world's alliances fill one page"},
      {"AllianceUI / NextButton", "pages the alliance search's results; the sample world's alliances fill one page"},
      // "`GoToPage`(p) clamps p to the range 1 to `pageMax` ...; when the result equals `page`,
      // nothing happens": the page field's button goes to the page typed.
      // "`ClearAdvancedSearch()`: both drop-downs to option 0, the four range fields to empty, the
      // toggle off, and `ClearAdvancedParameters()` on the form"; clearing makes no request.
      {"AllianceUI / ClearButton", "clears the search's filters, which the walk has not set"},
      {"AllianceUI / ClearAdvancedButton", "clears the search's filters, which the walk has not set"},
      // In an alliance, join-or-create sets the feed area to "Alliance" and switches to the Alliance tab.
      {"FeedUI / FeedAreaStateObject/Alliance/AllianceJoinOrCreateButton", "for a player in an alliance it shows the Alliance area and chooses the Alliance tab, which its own area shows already"},
      // Use: "in `INFO`, nothing"; buying: "in `INFO` nothing".
      {"CommanderProfileUI / UseButtonRoot/UseButton", "acts in the name or appearance change only; the profile opens on its main state, where both do nothing"},
      {"CommanderProfileUI / UseGoldButtonRoot/BuyButton", "acts in the name or appearance change only; the profile opens on its main state, where both do nothing"},
      // "`OnLeaderboardButtonClicked()` (does nothing)".
      {"CommanderProfileUI / LeaderboardButton", "its handler does nothing"},
      // "`OnBodyClicked()` (does nothing)".
      {"CommanderProfileUI / HeroSlots/HeroSlot0", "a hero slot shows its hero; its click handler does nothing"},
      {"CommanderProfileUI / HeroSlots/HeroSlot1", "a hero slot shows its hero; its click handler does nothing"},
      {"CommanderProfileUI / HeroSlots/HeroSlot2", "a hero slot shows its hero; its click handler does nothing"},
      // The previous page starts 15 positions earlier, but not before position 1.
      {"LeaderboardUI / PreviousButton", "the board opens on its first page (positions 1 to 15): there is no page before it"},
      {"LeaderboardUI / FirstButton", "the board opens on its first page (positions 1 to 15): the first page is the one shown, and the leaderboard service sends \"one request per missing range of its cache\": with the page cached a press asks nothing and shows the same rows"},
      // Confirm needs the cursor's placement to be valid, demolish a building or prop the cursor holds.
      {"BaseBuilderUI / Buttons/ConfirmButton", "act on a building chosen on the base (a tap on the base), which the walk does not make"},
      // A listed piece's press "selects the item's context instance": the first listed piece is
      // the one the panel shows already.
      {"HeroDetailUI / Equipment/PanelStates/Details/Pieces/Piece(Clone)[0]", "shows the pressed piece; the first listed piece is the one shown already"},
      {"DefenseUI / Equipment/PanelStates/Details/Pieces/Piece(Clone)[0]", "shows the pressed piece; the first listed piece is the one shown already"},
      // The sort buttons "set SortType, make a new sorter and refill the list at once".
      {"MercenaryCenterUI / RaritySortButton", "orders the cards rarity first; the sample player's few mercenaries stand in the same order under both sorts"},
      {"MercenaryCenterUI / LevelSortButton", "orders the cards level first; the sample player's few mercenaries stand in the same order under both sorts"},
      // Taking a piece off "takes the first mercenary that has the gear's unique id equipped".
      {"GearInventoryUI / Gear/Rows/Item(Clone)[0]/UnequipButton", "takes the piece off the mercenary who wears it; the first row's piece is worn by nobody"},
      // The arrows step through the mercenaries the player does not own; from one not among them
      // they do nothing, and the list wraps around at both ends.
      {"HeroDetailUI / PreviousButton", "step through the mercenaries the player does not own: the shown one is owned, or the list's only one, so the step leads nowhere or back to it"},
      {"HeroDetailUI / NextButton", "step through the mercenaries the player does not own: the shown one is owned, or the list's only one, so the step leads nowhere or back to it"},
      // Combine and continue do nothing in the junk selection state, the only state the window takes.
      {"GearUpgradeUI / CombineButton", "does nothing in the junk selection state, the only state the window takes"},
      {"GearUpgradeUI / ContinueButton", "does nothing in the junk selection state, the only state the window takes"},
      // Opened by the profile's ranks option "with (alliance id, the player's rank)"; at opening
      // "`SetSelectedRank` (currentRankSelected): select the tab of that rank, which runs its callback."
      {"PromoteUI / MainRoot/RankTabs/Rank5Tab", "the rank window opens on the player's own rank, 5: its tab is chosen already"},
      // "`OnClearContributionClicked()`: the tracker's `ClearContributions`, refresh the list,
      // publish "CurrentContributions"."
      {"AllianceResearchUI / ClearButton", "drops the proposed contributions; the walk proposes none"},
      // "`OnContributeClicked()`: call `AllianceManager::ContributeToAllianceResearch` ... with the
      // tracker's `CurrentResearchID`, a copy of the tracker's proposal map taken at the click ...;
      // then the tracker's `ClearContributions`." The client sends no contribution without a
      // chosen research and a proposal (a request for research -1 with an empty map is not sent).
      {"AllianceResearchUI / ContributeButton", "sends the proposed contributions of the chosen research; pressed before the walk chooses one or proposes any, it sends nothing: the client keeps a guard against sending an empty contribution for no research"},
      // "Only when the window is marked as reordered and the difference test is true" does the
      // order go out; "In every case clear the reordered mark."
      {"AllianceResearchUI / ConfirmOrderButton", "sends the research order only when a move marked the window reordered and the local order differs from the server's; pressed before the walk moves a research, nothing is sent or prompted"},
      // The video control plays the fixed victory video full screen through the engine's movie player.
      {"BattleLogUI / VideoButton", "plays the victory video \"Video/video_battle_victory_01\" full screen through the engine's movie player, outside every window; no window or text changes"},
      // A report without a place leaves the location control doing nothing.
      {"BattleLogUI / LocationButton", "goes to the battle's place on the map; the sample world's report names no place"},
      // The deployment window's member slots take their member out: "only a member of the map is
      // removed", and the slots are "filled in slot order and compacted when a member leaves".
      {"NewDeploymentUI / SquadInfoPanel/Slot0", "takes the slot's member out of the squad; the slot may be empty: the squad window's first slot, pressed earlier in the walk, took the squad's one member out, and its confirm saved the squad so"},
      // The balance control spreads the troops over the squad's members; with no member it stays
      // disabled and its press does nothing.
      {"NewDeploymentUI / BattleInfo/BalanceButton", "spreads the troops over the squad's members; the squad the walk deploys may have no member (the squad window's first slot took it out and its confirm saved the squad), and the control is enabled only for a squad with members once troops were set by hand"},
      {"NewDeploymentUI / SquadInfoPanel/Slot1", "takes the slot's member out of the squad; the slot is empty: the walk's squad has fewer members than the slot's place once the first slot's press has taken one out and moved the rest up"},
      {"NewDeploymentUI / SquadInfoPanel/Slot2", "takes the slot's member out of the squad; the slot is empty: the walk's squad has fewer members than the slot's place once the first slot's press has taken one out and moved the rest up"},
      {"NewDeploymentUI / SquadInfoPanel/Slot3", "takes the slot's member out of the squad; the slot is empty: the walk's squad has fewer members than the slot's place once the first slot's press has taken one out and moved the rest up"},
      {"NewDeploymentUI / SquadInfoPanel/Slot4", "takes the slot's member out of the squad; the slot is empty: the walk's squad has fewer members than the slot's place once the first slot's press has taken one out and moved the rest up"},
      // The donation window's request and donate controls act only in their enabled states: an
      // option is requested while its bucket holds energy, a request is answered while the player
      // holds what it asks for.
      {"AllianceDonationRequestUI / DonationOptions/Bucket(Clone)[0]/Options/Option(Clone)[0]/RequestButton", "requests the option only while its bucket holds energy; the sample player holds none of the bucket's energy, so the option shows \"RequestDisabled\""},
      {"AllianceDonationRequestUI / IncomingRequests/Request(Clone)[0]/DonateButton", "gives to the request only while the player holds what it asks for; the sample request asks more than the sample player holds, so the control shows \"DonateButtonDisabled\""},
      // The deployments tab shows the player's deployment list, the list the radar opens on.
      {"RadarUI / SideMenu/MenuPanel/Tabs/ListTabs[0]/YourDeploymentListTab", "show the player's deployment list, which the radar shows already and the sample world leaves empty"},
      {"RadarUI / SideMenu/DeploymentsTab", "show the player's deployment list, which the radar shows already and the sample world leaves empty"},
      // The side menu's panel is switched off while slid out, so a group tab pressed then chooses the
      // tabs and list the menu shows once it slides in.
      {"RadarUI / SideMenu/LocationsTab", "chooses the locations group (\"LocationsSelected\", \"LocationsOffTabs\", list \"ResourceList\") of the side menu, which is off while slid out and shows that group once its slide toggle brings it in"},
      // "`ParkingLotUI::ButtonBuildMoreGetClick()`, `ButtonGoToRepairGetClick()`,
      // `ButtonCommanderGetClick()`: click handlers for buttons of the scene; each does nothing."
      {"ParkingLotUI / BuildMoreButton", "\"click handlers for buttons of the scene; each does nothing\""},
      {"ParkingLotUI / GoToRepairButton", "\"click handlers for buttons of the scene; each does nothing\""},
      {"ParkingLotUI / CommanderButton", "\"click handlers for buttons of the scene; each does nothing\""},
      // A category button shows that category's candidates; the category shown already changes nothing.
      {"InventoryDebugMenuUI / Categories/ResourcesButton", "shows the resources, the category the menu opens on: the category shown already changes nothing"},
      {"InventoryDebugMenuUI / Categories/GearButton", "shows that category's candidates in the one list; its code-built entries show only their toggle, no name, so a category with as many candidates as the shown one looks the same"},
      {"InventoryDebugMenuUI / Categories/JunkButton", "shows that category's candidates in the one list; its code-built entries show only their toggle, no name, so a category with as many candidates as the shown one looks the same"},
      // Granting takes the toggled entries; with none toggled the grant list is empty.
      // "`OnRepairSpeedUp()` (does nothing)"; "The speed-up button does nothing".
      {"UnitRepairUI / SpeedUpButton", "opened with its own default data (no opener is given): \"The speed-up button does nothing\""},
      // The tree's tabs choose a tree; the window opens on the first.
      {"TechUI / TechTreeTabs/Item(Clone)[0]", "the tree's first tab, the one the window opens on: choosing it again shows the same tree"},
      // Choosing the loaded language again writes the same selection.
      {"SettingUI / Languages/Item(Clone)[0]", "the first language of the list, the one the client runs in: it is chosen already"},
      // Translation asks the platform; without an answer the row keeps its text.
      {"ChatUI / Channels/BroadcastChat/Alliance/AllianceFeedChatOnly/Viewport/Content/AllianceChatFeedEventItem(Clone)[0]/TranslateButton", "asks the platform's translation service, which the loopback build does not have, so the row's text stays as it is"},
      {"ChatUI / Channels/BroadcastChat/Alliance/AllianceFeedChatOnly/Viewport/Content/AllianceChatFeedEventItem(Clone)[1]/TranslateButton", "asks the platform's translation service, which the loopback build does not have, so the row's text stays as it is"},
      // The first mission is shown in the mission panel as the list is built.
      {"MissionUI / Missions/MissionList/Rows/MissionItem(Clone)[0]", "the first mission of the list, the one the window shows already"},
      // Selecting the entry selected already shows the same page.
      // The codex's guide button asks the scripts to run a completed tutorial again.
      {"CodexUI / ReplayTutorialButton", "sends the scripts the event \"retrigger_completed_tutorial\" with the tutorial's name (\"the scripts decide what to run\"); the sample scripts only log it"},
      {"CodexUI / RootItems/CodexItem(Clone)[0]", "the first entry of the codex, the one the window shows already"},
      {"CodexUI / RootItems/CodexItem(Clone)[0]/Children/CodexItem(Clone)[0]", "the first entry below the first, the one the window shows already"},
      {"CodexUI / RootItems/CodexItem(Clone)[0]/Children/CodexItem(Clone)[0]/Children/CodexItem(Clone)[0]", "the first entry of the third level, the one the window shows already"},
      // "When id equals `currentAvatarID`: "Commander" = the appearance's model name": choosing
      // the commander's own appearance shows the model shown already.
      {"CommanderProfileUI / AppearanceScroll/AppearanceItems/AppearanceItemTemplate(Clone)[0]", "the first appearance, the commander's own: it is chosen already"},
      {"CommanderProfileUI / AppearanceScroll/AppearanceItems/AppearanceItemTemplate(Clone)[1]", "pressing an appearance chooses it (\"avatarSelectedID\" = its id): the item's selected mark and the confirm region are looks of the scene, the stage previews its model, which this client does not draw, and only the use control sends the change"},
      // A menu button runs its named action.
      {"IndependentMenuUI / ScreenSpaceCanvas/Locations/top/Button(Clone)[0]", "the menu's entry for the place the player is at already"},
      // A strip row shows its mercenary in the details.
      {"HeroDetailUI / MercStrip/Content/Panel/Entry(Clone)[0]", "the strip's spare entry, which holds no mercenary while the strip stands at its start: a row \"without one nothing happens\""},
      {"HeroDetailUI / MercStrip/Content/Panel/Entry(Clone)[1]", "the strip's entry of the mercenary the details show already: the window opens with the strip scrolled to the shown mercenary, and picking it shows that same mercenary again"},
      // A pressed slot takes back one selected piece of its junk.
      {"GearUpgradeUI / SequenceList/Item(Clone)[0]", "the upgrade's first junk slot, empty while nothing is selected: a pressed slot only takes back a selected piece of its junk, and the walk selects none"},
      {"GearUpgradeUI / SequenceList/Item(Clone)[1]", "the upgrade's second junk slot, empty while nothing is selected: a pressed slot only takes back a selected piece of its junk, and the walk selects none"},
      // "Up: when local order - 1 is 0 or more, swap with order - 1."
      {"AllianceResearchUI / ResearchItemArray/ResearchItem(Clone)[0]/UpButton", "the first item is the research at order 0 (the sample alliance's \"AllianceFarming\"): there is no place above it, so it does not move"},
      // The filter tree's first tab is the active filter the window opens with; the walk presses
      // the second tab too, which shows its own list.
      {"InventoryUI / FilterTree/Tabs/Tab(Clone)[0]", "the first tab of the row only (Gear), the one the window opens on: the Junk tab shows the junk list"},
      {"BaseBuilderUI / FilterTree/Tabs/Tab(Clone)[0]", "the first tab of the tray's row only (Economy), the one the tray opens on: the other tabs show their own items"},
      // The sort row keeps exactly one option on; pressing the active option again keeps it on.
      {"InventoryUI / Sort/Options/Option(Clone)[0]", "the sort row's first option, the one that is on already: \"pressing the active option again keeps it on\", and the list keeps its order"},
      // "Rally entries have no "CurrentLocation", so the go-to control does nothing for them."
      {"WarUI / AllianceOutgoingRallies/Entry(Clone)[0]/GoToButton", "a rally entry carries no current location, so its go-to control does nothing"},
      // The window's set-up ends with FilterWarListAndSetContext("all"): the filter All is shown already.
      {"WarUI / FilterAll", "the filter All is the one the window opened on (its set-up publishes with the filter \"all\"), so the lists stay as they are"},
      // A march that has arrived gets no entry in the speed-up list; an item use stops without one.
      {"SpeedUpsCarouselUI / SpeedupItems/Item(Clone)[0]/UseButtons/UseButton", "opened from the tracker's march entry: the sample march's journey time has run out by the time the walk gets there (the local server pushes no arrival for it), and the speed-up window lists no march whose time is over, so it has nothing selected to use an item on"},
      // A march has no finish-now cost ("March and any other kind: no costs") and its panel stays
      // "DisabledState"; the gold finish does nothing for it ("other kinds: nothing"), whether or
      // not its time is over.
      {"SpeedUpsCarouselUI / FinishNow/FinishNowButton", "opened for a march: the window finishes research and manufacturing for gold, and for a march the gold finish-now does nothing (no cost, its panel stays disabled), whether or not the march's time is over"},
      // Bookmarking a cell already bookmarked leaves the bookmark list as it is.
      {"ScanUI / BookmarkButton", "bookmarks the scanned base, which the radial menu's bookmark control pressed before it has bookmarked already: a cell bookmarked once is not added again"},
      // The bookmark control raises the add-bookmark notification; the map's search tracker keeps it.
      {"RadialMenu / ScreenSpaceCanvas/Content/BookmarkButton", "in the base (a building's menu) the bookmark has no one to take it: bookmarks are the map's, kept by its search tracker, which listens only on the map"},
      // The go-to hands the condition to the game's go-to script, which decides where to take the player.
      {"StaticMissionPreviewUI / Mission/Conditions/Row(Clone)[0]/GoToButton", "goes to what the mission's condition needs, through the game's go-to script (it decides where to take the player); the sample go-to script takes only a free builder somewhere (to the base builder) and has no place for this requirement"},
      // Translation asks the platform; without an answer the row keeps its text.
      {"ChatUI / Channels/PrivateChat/PrivateFeed/Viewport/Content/PersonalChatFeedEventItem(Clone)[0]/TranslateButton", "asks the platform's translation service, which the loopback build does not have, so the row's text stays as it is"},
      {"ChatUI / Channels/BroadcastChat/Global/GlobalFeed/Viewport/Content/GlobalChatFeedEventItem(Clone)[0]/TranslateButton", "asks the platform's translation service, which the loopback build does not have, so the row's text stays as it is"},
      // The chooser calls back only for a language other than the current one.
      {"AllianceCreateUI / LanguageWidget/LanguagesRoot/LanguageItems/LanguageItemTemplate(Clone)[0]", "the first language of the list, the one chosen already"},
      {"AllianceCreateUI / LanguageWidget/LanguagesRoot/LanguageConfirmButton", "confirms the chosen language, the current one: an unchanged language changes nothing"},
      // The alliance profile's chooser is the same: "`OnConfirm`(): ... when a `currentLanguage`
      // exists and `Selected` has its `LanguageID`, nothing"; the chooser's current language is
      // the shown alliance's (`SetCurrent`), the first of the list in the sample world.
      {"AllianceProfileUI / Submenus/Languages/LanguageWidget/LanguagesRoot/LanguageItems/LanguageItemTemplate(Clone)[0]", "the first language of the list, the sample alliance's own, which the chooser shows chosen already"},
      {"AllianceProfileUI / Submenus/Languages/LanguageWidget/LanguagesRoot/LanguageConfirmButton", "confirms the chosen language, the alliance's current one: an unchanged language sends nothing"},
      // The profile's banner editor: "The editor opens in the flag layer; each `Show` re-selects the
      // row matching the preview in the current layer", and choosing art is "`Selected` = row; the
      // preview's `bannerByteVector` = `updateByte`(vector, row `ID`)". A layer's mode maps that
      // layer's rows "onto the items (`MapBanner`)": the art (textures named by `ImageName`) changes,
      // which the walk does not see.
      {"AllianceProfileUI / Submenus/Banners/BannerSelector/BannerRoot/BannerItems/BannerItemTemplate(Clone)[0]", "the first flag art, the alliance's own, which the editor has chosen already"},
      {"AllianceProfileUI / Submenus/Banners/BannerSelector/BannerRoot/ModeButtons/FlagModeButton", "the flag layer, the one the editor shows already"},
      {"AllianceProfileUI / Submenus/Banners/BannerSelector/BannerRoot/ModeButtons/BackgroundModeButton", "shows the background's art in the art items: only the items' textures change, and the walk sees objects and texts"},
      // "`Show` (settings button): activate the widget, then select the tab of `Style1` when its id
      // is current"; "the rank window never sets it, so the current style stays 0".
      {"PromoteUI / RankStyleChangeWidget/Style1", "the first style, the current one (0): its entry is chosen already when the widget shows"},
      // The developer window's speed-up handler does nothing.
      {"DebugManufacturingUI / ItemArray/Row(Clone)[0]/SpeedupButton", "its handler does nothing"},
      {"DebugManufacturingUI / ItemArray/Row(Clone)[1]/SpeedupButton", "its handler does nothing"},
      // The go-to moves the camera to the typed cell and does nothing when a coordinate does not parse.
      // "PopMenuState(): if the stack is not empty: shows the top name with ShowMenuList and removes it."
      {"MapHud / ObjectSearch/Menu/BackButton", "goes back to the list the bookmarks control left; pressed from the panel as it opens, there is none to go back to"},
      // "OnTabSelected(listState): empties menuStateStack, then ShowMenuList(listState)"; the resource list is the list state the panel opens on.
      {"MapHud / ObjectSearch/Menu/Tabs/ResourceListTab", "shows the resource list, the list the panel already shows when it opens"},
      // "Bookmark list: one bookmark row per entry of the save record's bookmarks, in stored order"; the lists are built when the menu slides in.
      {"MapHud / ObjectSearch/Menu/BookmarksButton", "shows the bookmark list in place of the list shown; the sample player has no tracker bookmarks and the menu was not slid in, so both lists are empty"},
      // "No marker passes icon sprite names or an icon callback"; OnIconClicked "runs
      // `iconCallback` if set".
      {"RadarUI / SelectedPanel/SelectRoot/IconButton", "the selected entity's icon: none of the radar's entities gives it an action"},
      // A requirement row's go-to runs the 'go to' navigation of the row (the game's go-to script).
      {"ResearchUI / Requirements/RequirementRows/Row(Clone)[0]/GoToButton", "goes to what the requirement row needs, through the game's go-to script (it decides where to take the player); the sample go-to script takes only a free builder somewhere (to the base builder) and has no place for this requirement"},
      // The squad window's slot controls: "`OnSelectMercSlot`(context) | `SelectFirstEmptySlot`",
      // "`OnSelectTroopSlot`(context) | `OnSelectMercSlot`(context)", "`OnBeginEditing`(context) |
      // `SelectFirstEmptySlot`", and "`SelectFirstEmptySlot` | `ResetSelection`, then selects the
      // first slot, in list order, whose context has no "MercID"": the same slot whichever is pressed.
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot0/Add", "selects the first empty slot, which an earlier slot control has selected already: every slot control of the squad window's panel selects the first empty slot, whichever slot it is on (the first slot, once its own press has taken out the sample player's one mercenary)"},
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot1/TroopSlot", "selects the first empty slot, which an earlier slot control has selected already: every slot control of the squad window's panel selects the first empty slot, whichever slot it is on (the first slot, once its own press has taken out the sample player's one mercenary)"},
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot1/Add", "selects the first empty slot, which an earlier slot control has selected already: every slot control of the squad window's panel selects the first empty slot, whichever slot it is on (the first slot, once its own press has taken out the sample player's one mercenary)"},
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot2/TroopSlot", "selects the first empty slot, which an earlier slot control has selected already: every slot control of the squad window's panel selects the first empty slot, whichever slot it is on (the first slot, once its own press has taken out the sample player's one mercenary)"},
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot2/Add", "selects the first empty slot, which an earlier slot control has selected already: every slot control of the squad window's panel selects the first empty slot, whichever slot it is on (the first slot, once its own press has taken out the sample player's one mercenary)"},
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot3/TroopSlot", "selects the first empty slot, which an earlier slot control has selected already: every slot control of the squad window's panel selects the first empty slot, whichever slot it is on (the first slot, once its own press has taken out the sample player's one mercenary)"},
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot3/Add", "selects the first empty slot, which an earlier slot control has selected already: every slot control of the squad window's panel selects the first empty slot, whichever slot it is on (the first slot, once its own press has taken out the sample player's one mercenary)"},
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot4/TroopSlot", "selects the first empty slot, which an earlier slot control has selected already: every slot control of the squad window's panel selects the first empty slot, whichever slot it is on (the first slot, once its own press has taken out the sample player's one mercenary)"},
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot4/Add", "selects the first empty slot, which an earlier slot control has selected already: every slot control of the squad window's panel selects the first empty slot, whichever slot it is on (the first slot, once its own press has taken out the sample player's one mercenary)"},
      // A slot's press takes its member out of the squad; "A click or drop whose context has no
      // "MercID" adds, removes and opens nothing."
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot1", "takes the slot's member out of the squad; the roster grid offers the sample player one mercenary, so only the first slot is ever filled and this one holds none to take out"},
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot2", "takes the slot's member out of the squad; the roster grid offers the sample player one mercenary, so only the first slot is ever filled and this one holds none to take out"},
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot3", "takes the slot's member out of the squad; the roster grid offers the sample player one mercenary, so only the first slot is ever filled and this one holds none to take out"},
      {"SquadManagementUI / Screen/SquadEdit/SquadInfoPanel/Slot4", "takes the slot's member out of the squad; the roster grid offers the sample player one mercenary, so only the first slot is ever filled and this one holds none to take out"},
      // The emblem options: "A new squad gets the first unlocked icon in option order" and
      // "Selecting the icon that is already selected does nothing and raises no event."
      {"SquadManagementUI / Screen/SquadEdit/IconSelection/Options/Row(Clone)[0]", "the first emblem of the options, the one the new squad was given as the edit screen opened: choosing the chosen emblem again does nothing"},
      {"SquadManagementUI / Screen/SquadEdit/IconSelection/Options/Row(Clone)[1]", "the emblem options take no finger while the picker is closed: the options group gets \"alpha 0 and neither when hidden\" (neither interactable nor blocking taps); a press on the chosen emblem opens them, and then a press on an option picks it"},
      // The empty cell's radial menu: its second ring button is the move ("Teleport"): "the map then
      // shows a teleport placement entity there, the entity that "TeleportConfirm" acts on".
      {"RadialMenu / ScreenSpaceCanvas/Content/Buttons/Button1", "on the empty cell's menu the move: it shows the move's placement marker on the map at the cell, a scene object of the map rather than a window, so no window changes (the same ring place on the buildings' and the neighbour's menus opens a window)"},
      // An enemy lane's targets button: "A mercenary whose target row is `Any` stands in the target
      // lists of all three opposing lanes and shows no targeting animation."
      {"SquadManagementUI / Screen/SquadEdit/Viewer/EnemyLanes/Front/LaneRect/TargetsButton", "shows the aim of each squad member that aims at this enemy lane; the Ranger and the Gunner aim at any row: a member aiming at any row stands on every enemy lane's list (so the button shows, counting it) and shows no aim; only the Scout aims at one row, the rear, so the press shows an aim only on the rear lane while the Scout is in the squad, and otherwise only stops the squad's own aiming cycle (a change only while that cycle is showing an aim)"},
      {"SquadManagementUI / Screen/SquadEdit/Viewer/EnemyLanes/Middle/LaneRect/TargetsButton", "shows the aim of each squad member that aims at this enemy lane; the Ranger and the Gunner aim at any row: a member aiming at any row stands on every enemy lane's list (so the button shows, counting it) and shows no aim; only the Scout aims at one row, the rear, so the press shows an aim only on the rear lane while the Scout is in the squad, and otherwise only stops the squad's own aiming cycle (a change only while that cycle is showing an aim)"},
      {"SquadManagementUI / Screen/SquadEdit/Viewer/EnemyLanes/Rear/LaneRect/TargetsButton", "shows the aim of each squad member that aims at this enemy lane; the Ranger and the Gunner aim at any row: a member aiming at any row stands on every enemy lane's list (so the button shows, counting it) and shows no aim; only the Scout aims at one row, the rear, so the press shows an aim only on the rear lane while the Scout is in the squad, and otherwise only stops the squad's own aiming cycle (a change only while that cycle is showing an aim)"},
      {"NewDeploymentUI / Viewer/EnemyLanes/Front/LaneRect/TargetsButton", "shows the aim of each squad member that aims at this enemy lane; the Ranger and the Gunner aim at any row: a member aiming at any row stands on every enemy lane's list (so the button shows, counting it) and shows no aim; only the Scout aims at one row, the rear, so the press shows an aim only on the rear lane while the Scout is in the squad, and otherwise only stops the squad's own aiming cycle (a change only while that cycle is showing an aim)"},
      {"NewDeploymentUI / Viewer/EnemyLanes/Middle/LaneRect/TargetsButton", "shows the aim of each squad member that aims at this enemy lane; the Ranger and the Gunner aim at any row: a member aiming at any row stands on every enemy lane's list (so the button shows, counting it) and shows no aim; only the Scout aims at one row, the rear, so the press shows an aim only on the rear lane while the Scout is in the squad, and otherwise only stops the squad's own aiming cycle (a change only while that cycle is showing an aim)"},
      {"NewDeploymentUI / Viewer/EnemyLanes/Rear/LaneRect/TargetsButton", "shows the aim of each squad member that aims at this enemy lane; the Ranger and the Gunner aim at any row: a member aiming at any row stands on every enemy lane's list (so the button shows, counting it) and shows no aim; only the Scout aims at one row, the rear, so the press shows an aim only on the rear lane while the Scout is in the squad, and otherwise only stops the squad's own aiming cycle (a change only while that cycle is showing an aim)"},
  };
  return list;
}

// Findings of what the windows show that the walk accepts, each with why. They are kept in the
// text files of walk_reasons/, one per group of windows: a line holds the finding as the summary
// prints it (the window, the object's path with its rows' places, the kind and the key or text), a
// tab, and the reason; a line starting with # is a comment. A line with no tab or no reason, or a
// finding given twice, is an error of the file (named with its line, and the walk fails).
struct ReasonFiles {
  std::map<std::string, std::string> reasons;
  std::vector<std::string> errors;
};
const ReasonFiles& FindingReasonFiles() {
  static const ReasonFiles files = [] {
    ReasonFiles read;
    std::vector<fs::path> paths;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(VYK_WALK_REASONS_DIR, failed)) {
      if (entry.path().extension() == ".txt") paths.push_back(entry.path());
    }
    if (failed) read.errors.push_back(fmt::format("{}: {}", VYK_WALK_REASONS_DIR, failed.message()));
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
      std::ifstream file(path);
      std::string line;
      for (int number = 1; std::getline(file, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const size_t tab = line.find('\t');
        const std::string where = fmt::format("{}:{}", path.filename().string(), number);
        if (tab == std::string::npos || tab == 0 || line.find_first_not_of(" \t", tab) == std::string::npos) {
          read.errors.push_back(where + ": a finding, a tab and its reason are needed");
          continue;
        }
        const std::string reason = line.substr(line.find_first_not_of(" \t", tab));
        if (!read.reasons.emplace(line.substr(0, tab), reason).second) read.errors.push_back(where + ": the finding is given twice");
      }
    }
    return read;
  }();
  return files;
}
const std::map<std::string, std::string>& FindingReasons() { return FindingReasonFiles().reasons; }

// Controls that act on typed text or a chosen item: before the press the walk types into the
// window's fields (path, text) and presses the controls that choose (their first row), as a player
// does before pressing them.
struct Preparation {
  std::vector<std::pair<std::string, std::string>> typed;
  std::vector<std::string> chosen;
};
const std::map<std::string, Preparation>& Preparations() {
  static const std::map<std::string, Preparation> list = {
      {"AllianceUI / GoToPageButton", {{{"PageInput", "3"}}, {}}},
      {"ChatUI / Channels/BroadcastChat/Global/GlobalSendButton", {{{"Channels/BroadcastChat/Global/GlobalChatInput", "Hello realm"}}, {}}},
      {"ChatUI / Channels/BroadcastChat/Alliance/AllianceSendButton", {{{"Channels/BroadcastChat/Alliance/AllianceChatInput", "Hello alliance"}}, {}}},
      {"AllianceProfileUI / Membership/True/SendMessageButton", {{{"Membership/True/AllianceMessageInput", "Hello members"}}, {}}},
      {"MapHud / ObjectSearch/GoToButton", {{{"ObjectSearch/XInput", "12"}, {"ObjectSearch/YInput", "9"}}, {}}},
      {"GearInventoryUI / Gear/DisassembleButton", {{}, {"Gear/Rows/Item(Clone)/SelectButton"}}},
      {"InventoryDebugMenuUI / AddSelectedButton", {{}, {"Items/Item(Clone)"}}},
  };
  return list;
}

// One press on the way from a HUD to a window: the window shown and the control's path below it.
struct Step {
  std::string window;
  std::string control;
  int row = 0;  // which of the shown controls of that path (a list's rows share their paths)
};

struct Node {
  std::vector<Step> path;  // the presses that open the window, from the HUD (after the action)
  std::string window;
  std::string hud;
  std::string action;  // the general action that opens the first window, before the presses
  // Or the window data the game opens the first window with, on the current stack.
  std::function<std::shared_ptr<WindowUIData>()> data;
  int depth = 0;  // the presses of the path that opened a window
  // Or a player's tap on the world (a building of the base, a cell of the map) that opens the
  // first window, from the HUD alone.
  std::string tapName;
  std::function<bool()> tap;
};

// A player's tap on the world, by what it taps; false when it cannot be tapped.
using WorldTap = std::pair<std::string, std::function<bool()>>;

// A control of a window the walk presses, with the presses in the same window that show it (a
// tab, a tree's button): empty for a control the window shows as it opens.
struct ControlEntry {
  std::string path;
  std::vector<std::string> shownBy;
  int row = 0;  // which of the shown controls of that path, in hierarchy order
};
// How many rows of one path the walk presses: the first, and the next when the first did nothing,
// so that a reason for the first row never speaks for the others.
constexpr int ROWS_PRESSED = 2;
// Paths whose later rows the walk does not press, each with why.
const std::map<std::string, std::string>& LaterRowsNotPressed() {
  static const std::map<std::string, std::string> list = {
      {"AllianceResearchUI / ResearchItemArray/ResearchItem(Clone)/UpButton",
       "moving the second research up reorders the alliance's research for the rest of the walk, and the reordered rows then lie over the window's confirm, contribute and back controls (a tap there reaches a research row)"},
  };
  return list;
}
// Later rows a tap at their point may not reach, each with why: the row stands under another
// window's control only while that window shows it.
const std::map<std::string, std::string>& LaterRowMissReasons() {
  static const std::map<std::string, std::string> list = {
      {"MapHud / QuestTracker/Fade/Tasks/Row(Clone)[1]",
       "the battle report notification's control, on the top-most layer, stays over the second task row of the map HUD's tracker while that notification is on display (\"Exactly one notification is on display at a time\", until the next replaces it); a walk that reaches the tracker before a report arrives presses the row"},
  };
  return list;
}
// The place of a later row's first row: the last row index above 0 in the place put to 0
// ("Row(Clone)[1]/PinButton" gives "Row(Clone)[0]/PinButton"); none for a place of first rows.
std::optional<std::string> FirstRowOf(const std::string& pPlace) {
  const std::string mark = "(Clone)[";
  for (size_t at = pPlace.rfind(mark); at != std::string::npos; at = at == 0 ? std::string::npos : pPlace.rfind(mark, at - 1)) {
    const size_t from = at + mark.size();
    const size_t end = pPlace.find(']', from);
    if (end == std::string::npos) continue;
    const std::string index = pPlace.substr(from, end - from);
    if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos || index == "0") continue;
    return pPlace.substr(0, from) + "0" + pPlace.substr(end);
  }
  return std::nullopt;
}
// How many presses in one window a control may lie behind.
constexpr size_t MAX_SHOWN_BY = 2;
// How many other ways to a window the walk keeps for when the first fails.
constexpr size_t MAX_OTHER_WAYS = 3;

// Registered window scenes no press reaches that the game opens with a general action (scripts,
// action buttons, links): the press phase opens each so, from the base's HUD, and walks it.
const std::map<std::string, std::string>& OpenedByActions() {
  static const std::map<std::string, std::string> list = {
      {"DefenseUI", "OpenDefensiveOperations"}, {"GeneralStoreUI", "OpenGeneralStore"},
      {"ParkingLotUI", "OpenParkingLotScreen"},
  };
  return list;
}

// What one press did.
struct Outcome {
  std::vector<std::string> opened;
  std::vector<std::string> closed;
  std::vector<std::string> requests;
  std::vector<std::string> pagesOpened;  // web pages handed to the platform's browser
  bool visibleChange = false;
  bool moved = false;  // the change is of places or scales only
  bool gone = false;   // the control went (its window closed) before it could be pressed
  bool pressed = false;  // the control could be pressed when its turn came
  std::string tapMissed;  // what the press's own tap reached instead of the control (empty when it reached it)
  std::string contextAfter;
  int marchChanges = 0;  // the changes of the player's marches seen while the press was watched
  bool Inert(const std::string& pContextBefore) const {
    return !gone && pressed && opened.empty() && closed.empty() && requests.empty() && pagesOpened.empty() && !visibleChange && contextAfter == pContextBefore;
  }
};

std::string RelativePath(const engine::Transform* pObject, const engine::Transform* pRoot) {
  std::vector<std::string> names;
  for (const engine::Transform* at = pObject; at != nullptr && at != pRoot; at = at->parent()) {
    names.push_back(at->gameObject()->name());
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path;
}

// What a player sees of a window: its objects shown, its texts, its controls' states.
void AddVisible(const engine::Transform* pAt, std::string& pOut, int pDepth) {
  const engine::GameObject* object = pAt->gameObject();
  if (!object->activeInHierarchy() || pDepth > 64) return;
  pOut += object->name();
  if (const auto* label = object->GetComponent<engine::Text>()) pOut += "\"" + label->text() + "\"";
  if (const auto* button = object->GetComponent<engine::Button>()) pOut += button->IsInteractable() ? "+" : "-";
  if (const auto* toggle = object->GetComponent<engine::Toggle>()) pOut += toggle->isOn() ? "[x]" : "[ ]";
  // A group that shows or hides what lies below it (a picker's options opening): whether it is
  // seen at all and whether it takes touches.
  if (const auto* group = object->GetComponent<engine::CanvasGroup>()) {
    pOut += group->alpha() > 0.01F ? "<seen" : "<unseen";
    pOut += group->interactable() && group->blocksRaycasts() ? ",touchable>" : ">";
  }
  pOut += "{";
  for (int i = 0; i < pAt->childCount(); ++i) AddVisible(pAt->GetChild(i), pOut, pDepth + 1);
  pOut += "}";
}

// Where a window's shown objects stand and how large they are: each one's place in its parent
// and its scale, to a tenth of a unit and a hundredth (a press whose effect is a move: a bar
// that slides out, an arrow that flips).
void AddLayout(const engine::Transform* pAt, std::string& pOut, int pDepth) {
  const engine::GameObject* object = pAt->gameObject();
  if (!object->activeInHierarchy() || pDepth > 64) return;
  const engine::Vector3 place = pAt->localPosition();
  const engine::Vector3 scale = pAt->localScale();
  pOut += fmt::format("{}@{:.1f},{:.1f},{:.1f}x{:.2f},{:.2f},{:.2f}", object->name(), place.x, place.y, place.z, scale.x, scale.y,
                      scale.z);
  if (const auto* rect = dynamic_cast<const engine::RectTransform*>(pAt)) {
    const engine::Vector2 anchored = rect->anchoredPosition();
    pOut += fmt::format("^{:.1f},{:.1f}", anchored.x, anchored.y);
  }
  pOut += "{";
  for (int i = 0; i < pAt->childCount(); ++i) AddLayout(pAt->GetChild(i), pOut, pDepth + 1);
  pOut += "}";
}

// --- what a window shows ------------------------------------------------------------------------
// The path of an object below the root, each copied row told apart by its place among the shown
// objects of its name under one parent: "Rows/Row(Clone)[3]/Label" (a copy's place is written even
// when it is alone, so that the first row never stands for the others).
std::string PlacedPath(const engine::Transform* pObject, const engine::Transform* pRoot) {
  std::vector<std::string> names;
  for (const engine::Transform* at = pObject; at != nullptr && at != pRoot; at = at->parent()) {
    std::string name = at->gameObject()->name();
    if (const engine::Transform* parent = at->parent()) {
      int same = 0;
      int place = -1;
      for (int i = 0; i < parent->childCount(); ++i) {
        const engine::Transform* sibling = parent->GetChild(i);
        if (!sibling->gameObject()->activeSelf() || sibling->gameObject()->name() != name) continue;
        if (sibling == at) place = same;
        ++same;
      }
      if (place >= 0 && (same > 1 || name.ends_with("(Clone)"))) name += fmt::format("[{}]", place);
    }
    names.push_back(std::move(name));
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path;
}

// A finding about what a window shows, by its kind.
constexpr const char* UNSHOWN_KEY = "unshown key";
constexpr const char* EMPTY_LABEL = "empty label";
constexpr const char* EMPTY_IMAGE = "empty image";
constexpr const char* EMPTY_LIST = "empty list";
// How the text service shows a text id it does not hold.
constexpr std::string_view MISSING_TEXT_MARK = "TEXT ID DOESN'T EXIST!";

struct Finding {
  std::string window;
  std::string path;
  std::string kind;
  std::string what;  // the key, the text, the list's key
  std::string Line() const { return fmt::format("{} / {}: {}: {}", window, path, kind, what); }
};

// The names a value holds below it (the entries of its dictionaries, a display package's texts),
// as bare names and as paths below it, a few levels deep.
void NamesBelow(const library::Value& pValue, const std::string& pPath, int pDepth, std::set<std::string>& pNames,
                std::set<std::string>& pPaths) {
  if (pDepth > 4) return;
  const auto add = [&](const std::string& pName) {
    pNames.insert(pName);
    pPaths.insert(pPath + "/" + pName);
  };
  if (const auto& dictionary = pValue.AsDictionary()) {
    for (const auto& [name, value] : *dictionary) {
      add(name);
      NamesBelow(value, pPath + "/" + name, pDepth + 1, pNames, pPaths);
    }
  } else if (const auto& texts = pValue.AsStringDictionary()) {
    for (const auto& [name, text] : *texts) add(name);
  } else if (const auto* package = data::DisplayPackageData::TextsOf(pValue)) {
    for (const auto& [name, text] : *package) add(name);
  }
}

// Whether a graphic draws something of its own: alpha left in its colour.
bool Seen(const engine::Graphic& pGraphic) { return pGraphic.color().w > 0.01F; }
bool White(const engine::Vector4& pColour) { return pColour.x > 0.99F && pColour.y > 0.99F && pColour.z > 0.99F && pColour.w > 0.99F; }

class WholeUIWalk : public WholeClientSession {
 protected:
  void SetUp() override {
    // One whole-client session per process (see RadarOnTheMap): its own CTest entry.
    if (!StartSession("WholeUIWalk", "whole-ui-walk")) return;
    const char* budgetText = std::getenv("VYK_WALK_BUDGET");
    const int budget = budgetText != nullptr ? std::atoi(budgetText) : 0;
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(budget > 0 ? budget : 1500);
    // VYK_WALK_SCREENS=DIR writes what each window shows, one file per window, and the findings.
    if (const char* folder = std::getenv("VYK_WALK_SCREENS"); folder != nullptr) screensDir = folder;
    // VYK_WALK_JUDGE=0 leaves what the windows show unjudged (to time the walk without it).
    if (const char* judge = std::getenv("VYK_WALK_JUDGE"); judge != nullptr && std::string(judge) == "0") judging = false;
  }
  void TearDown() override {
    // VYK_WALK_LOG=FILE keeps the whole session's log (every press with what it did) for a reader.
    if (const char* file = std::getenv("VYK_WALK_LOG"); file != nullptr && client) {
      std::ofstream(file) << WholeClientSession::Tail(std::numeric_limits<size_t>::max());
    }
    WriteScreens();
    WatchMarches(false);
    EndSession(20);
  }

  // The changes of the player's marches, counted: each one (a march the server moves on its own
  // clock, a speed-up, an arrival) has the war tracker scan the base's tile again for the
  // reinforcements staying there, one scan per change, whichever press is being watched then.
  void WatchMarches(bool pOn) {
    const auto callback = library::DataContainer<army::ArmySharedData>::Callback::From(this, &WholeUIWalk::OnMarchesChanged);
    if (pOn && !marchesCenter && client) {
      marchesCenter = client->Container().TryResolve<library::IDataCenter>();
      if (marchesCenter) marchesCenter->RegisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, callback);
    } else if (!pOn && marchesCenter) {
      try {
        marchesCenter->UnregisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, callback);
      } catch (const std::logic_error&) {
        // The data centre was disposed first; its containers went with it.
      }
      marchesCenter.reset();
    }
  }
  void OnMarchesChanged(const std::shared_ptr<army::ArmySharedData>&) { ++marchChanges; }
  // The war tracker's scan of the base's tile (the reinforcements staying there): sent once for
  // each change of the marches.
  static bool IsBaseReinforcementsScan(const std::string& pRequest) {
    const std::string prefix = "MapTileScanNetRequest ";
    if (pRequest.rfind(prefix, 0) != 0) return false;
    const auto body = nlohmann::json::parse(pRequest.substr(prefix.size()), nullptr, false);
    return body.is_object() && body.value("infoKeys", nlohmann::json()) == nlohmann::json::array({"ScannedInfo"}) &&
           !body.value("authorizeCosts", true);
  }

  std::string Tail() const { return WholeClientSession::Tail(20); }
  // A fault the press at pWhere shows: a failure, unless the list of known faults names the press.
  void Fault(const std::string& pWhere, const std::string& pWhat) {
    if (KnownFaults().contains(pWhere)) {
      knownFaultsSeen.insert(pWhere);
      log.Add("walk: known fault at " + pWhere + ": " + pWhat);
      return;
    }
    ADD_FAILURE() << pWhere << ": " << pWhat << "\nlast 20 log lines:" << Tail();
  }
  bool OverBudget() const { return std::chrono::steady_clock::now() > deadline; }

  // --- what is shown ----------------------------------------------------------------------------
  // The open windows of the stacks switched on, "Stack/Layer/Scene" each, bottom first.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    const WindowUIManager* windows = client->Windows();
    if (windows == nullptr) return shown;
    for (WindowUIStack* stack : {windows->PlayerBaseStack(), windows->MapStack(), windows->SystemStack(), windows->BattleStack()}) {
      if (stack == nullptr || (!stack->isStackActive() && stack != windows->SystemStack())) continue;
      for (const auto& layer : stack->GetStackLayers()) {
        for (const auto& window : layer.windows) {
          if (IWindowUI* open = window.Get()) {
            shown.push_back(stack->gameObject()->name() + "/" + layer.layerName + "/" + open->WindowSceneName());
          }
        }
      }
    }
    return shown;
  }
  // Which stacks are switched on ("PlayerBaseStack+ MapStack- ...").
  std::string StacksOn() const {
    const WindowUIManager* windows = client->Windows();
    std::string text;
    if (windows == nullptr) return text;
    for (WindowUIStack* stack : {windows->PlayerBaseStack(), windows->MapStack(), windows->SystemStack(), windows->BattleStack()}) {
      if (stack != nullptr) text += stack->gameObject()->name() + (stack->isStackActive() ? "+ " : "- ");
    }
    return text;
  }
  std::string Visible() const {
    std::string text;
    for (IWindowUI* window : client->AllWindows()) {
      if (window->gameObject() != nullptr) AddVisible(window->transform(), text, 0);
    }
    return text;
  }
  std::string Layout() const {
    std::string text;
    for (IWindowUI* window : client->AllWindows()) {
      if (window->gameObject() != nullptr) AddLayout(window->transform(), text, 0);
    }
    return text;
  }
  // The layout once it holds still for three frames (a move's tween has played), at most pMax
  // frames; nothing when it keeps moving (an animation that never ends is no press's effect).
  std::optional<std::string> StillLayout(int pMax = 45) {
    std::string last = Layout();
    for (int frame = 0, still = 0; frame < pMax; ++frame) {
      client->RunFrames(1);
      std::string now = Layout();
      still = now == last ? still + 1 : 0;
      if (still >= 3) return now;
      last = std::move(now);
    }
    return std::nullopt;
  }
  // Frames until what is shown and what is sent hold still for five frames with nothing between
  // the client and the local server (windows arrive, content is filled, every request answered
  // and its answer handled), at least pMin. The wait is bounded by the clock (SETTLE_SECONDS), not
  // by frames: on a loaded machine an answer lags any number of frames behind its request. A
  // window that never holds still (a clock it shows, an animation) ends the wait after pMax
  // frames once the traffic is quiet.
  std::string Motion() const { return Visible() + StacksOn() + std::to_string(server->protocol.Received().size()); }
  void Settle(int pMin = 2, int pMax = 60) {
    for (int frame = 0; frame < pMin; ++frame) {
      client->Frame();
      NotePassingChange();
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(SETTLE_SECONDS);
    std::string last = Motion();
    int still = 0;
    int quiet = 0;  // frames in a row with no traffic under way (an answer is handled a frame after it lands)
    for (int frame = pMin; still < 5 && std::chrono::steady_clock::now() < until; ++frame) {
      client->Frame();
      std::string now = Motion();
      // (What the watched window shows can differ only in a frame in which what is shown changed.)
      if (now != last) NotePassingChange();
      quiet = client->TrafficQuiet() ? quiet + 1 : 0;
      still = quiet > 0 && now == last ? still + 1 : 0;
      last = std::move(now);
      if (quiet >= 3 && frame >= pMax) break;
    }
  }

  // While a press is watched: the pressed control's window as it showed just before the press, and
  // whether it showed anything else at some frame of the wait after it (an effect that plays and
  // ends within the wait, such as a lane lit for a second while a targeting animation plays).
  engine::Ref<engine::Component> watchedWindow;
  std::string watchedFrom;
  bool sawPassingChange = false;
  std::string ShownBy(const engine::Component& pWindow) const {
    std::string text;
    AddVisible(pWindow.transform(), text, 0);
    return text;
  }
  void NotePassingChange() {
    if (sawPassingChange || watchedWindow.Get() == nullptr) return;
    sawPassingChange = ShownBy(*watchedWindow.Get()) != watchedFrom;
  }
  // The window a control lies in; none when it lies in none.
  IWindowUI* WindowHolding(const engine::Selectable& pControl) const {
    for (IWindowUI* window : client->AllWindows()) {
      if (window->gameObject() == nullptr) continue;
      for (const engine::Transform* at = pControl.transform(); at != nullptr; at = at->parent()) {
        if (at == window->transform()) return window;
      }
    }
    return nullptr;
  }

  // Until the pushes the server makes on its own time (a report a few seconds after the alliance
  // is read, a march's arrival) are down to pAtMost, bounded by the clock; then what they change
  // settles. The client's clock stands still meanwhile (no frame runs): the pushes come in real
  // time, and what the client does with them waits for its next frame.
  void AwaitDelayedPushes(size_t pAtMost) {
    if (server->protocol.DelayedPushCount() <= pAtMost) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(SETTLE_SECONDS);
    while (server->protocol.DelayedPushCount() > pAtMost && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Settle();
  }

  // The requests sent from the index on, pings left out.
  std::vector<std::string> RequestsSince(size_t pFrom) const {
    std::vector<std::string> found;
    const auto all = server->protocol.Received();
    for (size_t i = pFrom; i < all.size(); ++i) {
      const std::string name = localserver::GameProtocol::ClassNameOf(all[i]);
      if (name == "PingNetRequest") continue;
      nlohmann::ordered_json body = all[i];
      body.erase("id");
      found.push_back(name + " " + body.dump());
    }
    return found;
  }

  // --- moving about -----------------------------------------------------------------------------
  // The window of the scene the player sees: the one on a stack that is switched on (the other
  // context's stack keeps its windows, hidden away, for when the player goes back: the tracker
  // and the notification overlay stand on both), else wherever it is.
  IWindowUI* Window(const std::string& pScene) const {
    WindowUIManager* windows = client->Windows();
    IWindowUI* shown = nullptr;
    for (IWindowUI* window : client->AllWindows()) {
      if (window->WindowSceneName() != pScene) continue;
      auto data = window->WindowData();
      auto* stack = data ? dynamic_cast<WindowUIStack*>(data->WindowStack()) : nullptr;
      if (stack != nullptr && (stack->isStackActive() || (windows != nullptr && stack == windows->SystemStack()))) shown = window;
    }
    return shown != nullptr ? shown : client->FindWindow(pScene);
  }

  // The shown controls at the path, in hierarchy order (list items share their paths).
  static std::vector<engine::Selectable*> ControlsAt(IWindowUI& pWindow, const std::string& pPath) {
    std::vector<engine::Selectable*> found;
    const auto shown = [&](auto* pControl) {
      return pControl->gameObject()->activeInHierarchy() && RelativePath(pControl->transform(), pWindow.transform()) == pPath;
    };
    for (auto* button : pWindow.gameObject()->GetComponentsInChildren<engine::Button>(false)) {
      if (shown(button)) found.push_back(button);
    }
    for (auto* toggle : pWindow.gameObject()->GetComponentsInChildren<engine::Toggle>(false)) {
      if (shown(toggle)) found.push_back(toggle);
    }
    return found;
  }
  // The control at the path: the pRow-th one shown, else (for the first) the first of the path.
  static engine::Selectable* ControlAt(IWindowUI& pWindow, const std::string& pPath, int pRow = 0) {
    const std::vector<engine::Selectable*> shown = ControlsAt(pWindow, pPath);
    if (pRow < static_cast<int>(shown.size())) return shown[static_cast<size_t>(pRow)];
    if (pRow > 0) return nullptr;
    engine::Transform* found = pWindow.transform()->Find(pPath);
    if (found == nullptr) return nullptr;
    if (auto* button = found->gameObject()->GetComponent<engine::Button>()) return button;
    return found->gameObject()->GetComponent<engine::Toggle>();
  }
  // What a tap at the control's screen centre touches first, as the event system's tap finds it:
  // the control itself (an image of its own, or of a child without a click handler of its own),
  // or what else takes the tap there (the first click handler up the path from the topmost
  // image, else that image), or nothing hit-testable at all.
  struct TapReach {
    bool hit = false;
    std::string instead;  // what the tap reaches when it does not reach the control
  };
  static TapReach ReachOf(engine::Selectable& pControl) {
    if (!engine::InputEventSystem::IsUIInputEnabled()) return {false, "nothing: the UI's input is switched off"};
    const testing::UIProbe::TapTarget target = testing::UIProbe::TapTargetAt(testing::UIProbe::Centre(*pControl.gameObject()));
    if (target.at == nullptr) {
      // Why nothing takes it: the point off the screen, the input of the control's own window (or a
      // panel of it) switched off, or no image of its own.
      const engine::Vector2 point = testing::UIProbe::Centre(*pControl.gameObject());
      std::string why;
      if (point.x < 0 || point.y < 0 || point.x > static_cast<float>(engine::Screen::width()) || point.y > static_cast<float>(engine::Screen::height())) {
        why = fmt::format(" (its point {:.0f},{:.0f} lies off the screen)", point.x, point.y);
      }
      for (engine::Transform* up = pControl.transform(); up != nullptr && why.empty(); up = up->parent()) {
        if (const auto* caster = up->gameObject()->GetComponent<engine::GraphicRaycaster>(); caster != nullptr) {
          if (!caster->enabled()) why = " (the input of " + up->gameObject()->name() + " is switched off)";
          break;
        }
      }
      if (why.empty() && pControl.gameObject()->GetComponent<engine::Image>() == nullptr) why = " (it has no image of its own)";
      return {false, "nothing: no hit-testable image lies at its point" + why};
    }
    if (!target.clicks) return {false, RelativePath(target.at, nullptr) + " (which takes no click)"};
    if (target.at->gameObject() == pControl.gameObject()) return {true, ""};
    std::string reached = RelativePath(target.at, nullptr);
    // A list's rows laid one over another: the tap reaches another row of the same path.
    if (reached == RelativePath(pControl.transform(), nullptr)) reached += " (another object of that path, drawn over it)";
    return {false, reached};
  }
  // A player's press: the event system's tap at the control's screen centre. Where the tap does
  // not reach the control, pMissed says what it reaches instead and the press is delivered to the
  // control all the same, as a pointer click at that point, so that the walk goes on past it; the
  // summary names every such control (a player's finger there presses something else, or nothing).
  static bool PressControl(engine::Selectable& pControl, std::string* pMissed = nullptr) {
    if (pMissed != nullptr) pMissed->clear();
    if (!pControl.IsInteractable()) return false;
    TapReach reach = ReachOf(pControl);
    const engine::Vector2 point = testing::UIProbe::Centre(*pControl.gameObject());
    if (reach.hit) {
      engine::EventSystem::Tap(point);
      return true;
    }
    if (pMissed != nullptr) *pMissed = std::move(reach.instead);
    auto* handler = dynamic_cast<engine::IPointerClickHandler*>(&pControl);
    if (handler == nullptr) return false;
    engine::PointerEventData click;
    click.pressPosition = point;
    click.position = point;
    handler->OnPointerClick(click);
    return true;
  }
  // The controls of the window a player can press now, in hierarchy order.
  static std::vector<std::string> Controls(IWindowUI& pWindow) {
    std::vector<std::string> paths;
    const auto collect = [&](auto* pControl) {
      if (pControl->gameObject()->activeInHierarchy() && pControl->IsInteractable()) {
        paths.push_back(RelativePath(pControl->transform(), pWindow.transform()));
      }
    };
    for (auto* button : pWindow.gameObject()->GetComponentsInChildren<engine::Button>(false)) collect(button);
    for (auto* toggle : pWindow.gameObject()->GetComponentsInChildren<engine::Toggle>(false)) collect(toggle);
    // One entry per path (list items of one name are reached through the first).
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (auto& path : paths) {
      if (seen.insert(path).second) unique.push_back(std::move(path));
    }
    return unique;
  }

  bool EnterContext(const std::string& pContext) {
    if (client->CurrentContext() == pContext) return true;
    client->RunAction(pContext == MAP_CONTEXT ? "EnterMap" : "EnterBase");
    auto contexts = client->Container().TryResolve<library::IGameContextManager>();
    return client->RunUntil([&] { return contexts && contexts->IsIdle() && client->CurrentContext() == pContext; }, BY_THE_CLOCK);
  }
  // Enters the HUD's context and closes everything above the HUD: what is shown then is where the
  // walk returns to (home).
  bool StartAt(const std::string& pHud) {
    if (!EnterContext(pHud == MAP_HUD ? MAP_CONTEXT : BASE_CONTEXT)) return false;
    Settle(5, 60);
    WindowUIManager* windows = client->Windows();
    if (windows == nullptr) return false;
    windows->CloseAllPopups();
    windows->CloseCurrentToHUD();
    Settle(5, 60);
    home = Shown();
    JudgeWorldLabels("in the world of " + pHud);
    return true;
  }
  // Back to the HUD of the context alone: the stack's own pops of everything above it.
  bool Home(const std::string& pHud) {
    if (!EnterContext(pHud == MAP_HUD ? MAP_CONTEXT : BASE_CONTEXT)) return false;
    for (int round = 0; round < 4 && Shown() != home; ++round) {
      WindowUIManager* windows = client->Windows();
      if (windows == nullptr) return false;
      windows->CloseAllPopups();
      windows->CloseCurrentToHUD();
      std::vector<std::string> homeScenes;
      for (const auto& entry : home) homeScenes.push_back(entry);
      for (IWindowUI* window : client->AllWindows()) {
        auto data = window->WindowData();
        auto* stack = data ? dynamic_cast<WindowUIStack*>(data->WindowStack()) : nullptr;
        // The other context's stack, switched off, keeps its HUD for when the player goes back.
        if (stack == nullptr || (!stack->isStackActive() && stack != windows->SystemStack())) continue;
        const std::string where = stack->gameObject()->name() + "/" + data->WindowStackLayer() + "/" + window->WindowSceneName();
        if (std::find(homeScenes.begin(), homeScenes.end(), where) == homeScenes.end()) {
          stack->CloseWindow(window);
        }
      }
      Settle(2, 30);
      // A HUD closed by a window that did not give it back: reported, then opened again as the
      // base opens it, so that the walk goes on.
      if (pHud == MainHUDData::SCENE_NAME && Window(pHud) == nullptr && windows->PlayerBaseStack() != nullptr) {
        Fault(lastPress, "the HUD " + pHud + " was left closed: " + client->WindowStacks());
        windows->PlayerBaseStack()->OpenWindow(std::make_shared<MainHUDData>());
        Settle(5, 60);
      }
    }
    return Shown() == home;
  }
  // Opens the node's window again from its HUD; the window, null when a press of the way fails.
  // A press can depend on what earlier presses left behind (the map's camera, a selection): when
  // the way fails at a window that other presses opened too, the walk goes those other ways
  // instead, then on along the rest of the path.
  IWindowUI* Reopen(const Node& pNode, std::string& pWhy) {
    size_t failedAt = 0;
    if (IWindowUI* window = Follow(pNode, pWhy, failedAt)) return window;
    const std::string& lost = failedAt < pNode.path.size() ? pNode.path[failedAt].window : pNode.window;
    const auto others = otherWays.find(lost);
    if (others == otherWays.end()) return nullptr;
    for (const Node& other : others->second) {
      Node way = other;
      way.window = pNode.window;
      way.path.insert(way.path.end(), pNode.path.begin() + static_cast<std::ptrdiff_t>(failedAt), pNode.path.end());
      std::string whyNot;
      size_t at = 0;
      if (IWindowUI* window = Follow(way, whyNot, at)) return window;
      pWhy += "; another way failed too: " + whyNot;
    }
    return nullptr;
  }
  // Follows the node's way from its HUD; on a failure pFailedAt is the step whose window is not
  // there or whose control cannot be pressed (the path's length when the window did not open).
  IWindowUI* Follow(const Node& pNode, std::string& pWhy, size_t& pFailedAt) {
    pFailedAt = 0;
    if (!Home(pNode.hud)) {
      pWhy = "the walk could not return to " + pNode.hud + ": " + client->WindowStacks();
      return nullptr;
    }
    if (pNode.tap) {
      const std::string first = pNode.path.empty() ? pNode.window : pNode.path.front().window;
      if (!pNode.tap() || !client->RunUntil([&] { return Window(first) != nullptr; }, 120)) {
        pWhy = "a tap on " + pNode.tapName + " did not open " + first + "; now shown: " + ::testing::PrintToString(Shown()) +
               (lastTapMet.empty() ? std::string() : "; the tap's point met " + lastTapMet);
        return nullptr;
      }
      Settle(5, 120);
    }
    if (!pNode.action.empty() || pNode.data) {
      if (pNode.data) {
        if (IWindowUIStack* stack = client->Windows()->CurrentGameStack()) stack->OpenWindow(pNode.data());
      } else {
        client->RunAction(pNode.action);
      }
      const std::string first = pNode.path.empty() ? pNode.window : pNode.path.front().window;
      if (!client->RunUntil([&] { return Window(first) != nullptr; }, BY_THE_CLOCK)) {
        pWhy = (pNode.data ? "its window data" : "the general action " + pNode.action) + " did not open " + first;
        return nullptr;
      }
      // Until its content has arrived (its requests answered, what it shows held still).
      Settle(5, 120);
    }
    for (size_t i = 0; i < pNode.path.size(); ++i) {
      const Step& step = pNode.path[i];
      IWindowUI* window = Window(step.window);
      engine::Selectable* control = window ? ControlAt(*window, step.control, step.row) : nullptr;
      std::string cover;
      bool pressed = control != nullptr && PressControl(*control, &cover);
      // A HUD keeps what its own switches show between two ways into it: when the press before
      // this one was a switch of the same window that the last way left on, it has just turned it
      // off again; pressed once more, it shows this control again.
      if (!pressed && i > 0 && pNode.path[i - 1].window == step.window) {
        engine::Selectable* previous = window ? ControlAt(*window, pNode.path[i - 1].control) : nullptr;
        if (previous != nullptr && PressControl(*previous)) {
          Settle();
          control = ControlAt(*window, step.control, step.row);
          cover.clear();
          pressed = control != nullptr && PressControl(*control, &cover);
        }
      }
      if (!pressed) {
        pWhy = fmt::format("{} / {} could not be pressed again{}", step.window, step.control, cover.empty() ? "" : " (" + cover + ")");
        return nullptr;
      }
      ++pFailedAt;
      Settle();
    }
    IWindowUI* window = Window(pNode.window);
    if (window == nullptr) pWhy = "the window did not open again";
    return window;
  }

  // The node with presses in its own window after its path: the way to a control those presses show.
  static Node WithPresses(const Node& pNode, const std::vector<std::string>& pPresses) {
    Node shown = pNode;
    for (const std::string& press : pPresses) shown.path.push_back(Step{pNode.window, press});
    return shown;
  }

  // Presses the control and watches what it does.
  Outcome PressAndWatch(engine::Selectable& pControl) {
    const engine::Ref<engine::Selectable> pressedControl(&pControl);
    if (judgedSincePress) {
      judgedSincePress = false;
      Settle(2, 12);
      if (pressedControl.Get() == nullptr) {
        Outcome outcome;
        outcome.gone = true;
        outcome.contextAfter = client->CurrentContext();
        return outcome;
      }
    }
    const auto shownBefore = Shown();
    const std::string visibleBefore = Visible();
    // The layout at rest before the press (a move an earlier press started has played out).
    const engine::Ref<engine::Selectable> held(&pControl);
    const std::optional<std::string> layoutBefore = StillLayout();
    // The frames that waited for the layout may have closed the control's window.
    if (held.Get() == nullptr) {
      Outcome outcome;
      outcome.gone = true;
      outcome.contextAfter = client->CurrentContext();
      return outcome;
    }
    const size_t sentBefore = server->protocol.Received().size();
    // The changes since the last watched press (the presses on the way here included): a change's
    // scan goes a frame or more after it.
    const int marchChangesBefore = marchChangesAccounted;
    const size_t delayedBefore = server->protocol.DelayedPushCount();
    const size_t pagesBefore = engine::Application::OpenedURLs().size();
    watchedWindow = engine::Ref<engine::Component>(WindowHolding(pControl));
    watchedFrom = watchedWindow.Get() != nullptr ? ShownBy(*watchedWindow.Get()) : std::string();
    sawPassingChange = false;
    // The tap is judged where and when it is made: after the layout held still.
    std::string missed;
    const bool pressedIt = PressControl(pControl, &missed);
    Settle();
    watchedWindow = engine::Ref<engine::Component>();
    // What the press makes the server push later belongs to the press.
    AwaitDelayedPushes(delayedBefore);
    // A press that starts a switch of context: until the switch is over.
    auto contexts = client->Container().TryResolve<library::IGameContextManager>();
    if (contexts && !contexts->IsIdle()) {
      client->RunUntil([&] { return contexts->IsIdle(); }, BY_THE_CLOCK);
      Settle(5, 60);
    }
    Outcome outcome;
    outcome.pressed = pressedIt;
    if (!pressedIt && missed.empty()) missed = "nothing: it could not be pressed when its turn came (not interactable)";
    outcome.tapMissed = std::move(missed);
    const auto shownAfter = Shown();
    for (const auto& entry : shownAfter) {
      if (std::find(shownBefore.begin(), shownBefore.end(), entry) == shownBefore.end()) outcome.opened.push_back(entry);
    }
    for (const auto& entry : shownBefore) {
      if (std::find(shownAfter.begin(), shownAfter.end(), entry) == shownAfter.end()) outcome.closed.push_back(entry);
    }
    outcome.requests = RequestsSince(sentBefore);
    outcome.marchChanges = marchChanges - marchChangesBefore;
    marchChangesAccounted = marchChanges;
    const auto& pages = engine::Application::OpenedURLs();
    for (size_t i = pagesBefore; i < pages.size(); ++i) outcome.pagesOpened.push_back(pages[i]);
    outcome.visibleChange = Visible() != visibleBefore || sawPassingChange;
    if (!outcome.visibleChange && layoutBefore) {
      const std::optional<std::string> layoutAfter = StillLayout();
      outcome.moved = outcome.visibleChange = layoutAfter && *layoutAfter != *layoutBefore;
    }
    outcome.contextAfter = client->CurrentContext();
    // A press that changes the screen's resolution (the settings' resolution rows): the device's
    // own is set back once its change is seen, so that the rest of the walk meets the windows on
    // the screen the window layer laid the controls no builder placed for (its cells along the
    // screen's edges are made once, for the device's screen).
    if (engine::Screen::width() != deviceWidth || engine::Screen::height() != deviceHeight) {
      log.Add(fmt::format("walk: the press set the screen to {}x{}; the walk sets the device's {}x{} back", engine::Screen::width(),
                          engine::Screen::height(), deviceWidth, deviceHeight));
      engine::Screen::SetResolution(deviceWidth, deviceHeight, true);
      Settle(2, 12);
    }
    return outcome;
  }

  // A control a tap at its point does not reach, judged by the press's own tap, is listed with what
  // the tap reached instead (named in the summary); the press was delivered all the same so that
  // the walk goes on past it. A control that went before its press was not tapped at all.
  void NoteReach(const std::string& pWhere, const Outcome& pOutcome) {
    if (pOutcome.gone) return;
    if (pOutcome.tapMissed.empty()) {
      hitByTaps.insert(pWhere);
      return;
    }
    missedByTaps.emplace(pWhere, pOutcome.tapMissed);
    ++missedPresses;
  }

  // Leaves the window as a player does: its back or close control, else the stack's own pop.
  void Leave(const std::string& pScene) {
    IWindowUI* window = Window(pScene);
    if (window == nullptr) return;
    const engine::Ref<engine::Component> handle(window);
    for (const std::string& path : Controls(*window)) {
      std::string name = path.substr(path.rfind('/') + 1);
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (name.find("back") == std::string::npos && name.find("close") == std::string::npos) continue;
      if (engine::Selectable* control = ControlAt(*window, path)) PressControl(*control);
      Settle();
      break;
    }
    auto* still = dynamic_cast<IWindowUI*>(handle.Get());
    if (still == nullptr || Window(pScene) != still) return;
    auto data = still->WindowData();
    if (auto* stack = data ? dynamic_cast<WindowUIStack*>(data->WindowStack()) : nullptr) {
      stack->CloseWindow(still);
      Settle();
    }
  }

  static std::string SceneOf(const std::string& pShownEntry) { return pShownEntry.substr(pShownEntry.rfind('/') + 1); }

  // Types the preparation's texts into the window's fields and presses its choosing controls.
  void Prepare(IWindowUI& pWindow, const Preparation& pPreparation) {
    const engine::Ref<engine::Component> held(&pWindow);
    for (const auto& [path, text] : pPreparation.typed) {
      engine::Transform* found = pWindow.transform()->Find(path);
      auto* field = found ? found->gameObject()->GetComponent<engine::InputField>() : nullptr;
      const bool typed = field != nullptr && (field->SetText(""), field->Type(text));
      EXPECT_TRUE(typed) << pWindow.WindowSceneName() << " / " << path << ": the walk could not type into it";
      log.Add(fmt::format("walk: typed \"{}\" into {} / {}", text, pWindow.WindowSceneName(), path));
    }
    client->RunFrames(2);
    for (const std::string& path : pPreparation.chosen) {
      if (held.Get() == nullptr) return;
      engine::Selectable* choice = ControlAt(pWindow, path);
      EXPECT_TRUE(choice != nullptr && PressControl(*choice)) << pWindow.WindowSceneName() << " / " << path << ": the walk could not choose it";
      log.Add(fmt::format("walk: chose {} / {}", pWindow.WindowSceneName(), path));
      Settle();
    }
  }

  // The way to a node's window, for a reader: the tap, the action or data, the presses.
  static std::string WayOf(const Node& pNode) {
    std::string way = pNode.tap ? "a tap on " + pNode.tapName : (!pNode.action.empty() ? "the action " + pNode.action : (pNode.data ? "its window data" : pNode.hud));
    for (const Step& step : pNode.path) way += " > " + step.window + " / " + step.control;
    return way;
  }

  // Walks every window reachable from the HUD, breadth first; with pStarts, from those windows
  // (opened by their general actions) instead of from the HUD's controls; with pTaps, from the
  // windows those taps on the world open instead.
  void Walk(const std::string& pHud, std::vector<Node> pStarts = {}, std::vector<WorldTap> pTaps = {}) {
    const std::string context = pHud == MAP_HUD ? MAP_CONTEXT : BASE_CONTEXT;
    ASSERT_TRUE(StartAt(pHud)) << "the walk could not enter " << context;
    const std::string stacksHome = StacksOn();
    ASSERT_NE(Window(pHud), nullptr) << pHud << " is not shown: " << client->WindowStacks();
    std::deque<Node> queue;
    const bool fromTheHud = pStarts.empty() && pTaps.empty();
    if (fromTheHud) {
      reached.emplace(pHud, "(the HUD)");
      queue.push_back(Node{{}, pHud, pHud, "", nullptr, 0, "", nullptr});
      // The windows the context shows beside its HUD (the progress tracker) are walked as the HUD is.
      for (const std::string& entry : home) {
        const std::string scene = SceneOf(entry);
        if (scene == pHud || NotWalkedInto().contains(scene)) continue;
        reached.emplace(scene, "(shown beside " + pHud + ")");
        queue.push_back(Node{{}, scene, pHud, "", nullptr, 0, "", nullptr});
      }
      pTaps = WorldTaps(pHud);
    }
    // A player's taps on the world: each tap's window (a radial menu, a label, a preview) is
    // walked as a HUD is, opened again by the same tap.
    for (auto& [name, tap] : pTaps) {
      if (!Home(pHud)) break;
      const std::vector<std::string> before = Shown();
      if (!tap()) {
        worldTaps.push_back(name + ": could not be tapped");
        continue;
      }
      Settle(5, 120);
      std::string opened;
      for (const auto& entry : Shown()) {
        if (std::find(before.begin(), before.end(), entry) == before.end() && opened.empty()) opened = SceneOf(entry);
      }
      worldTaps.push_back(name + ": " + (opened.empty() ? std::string("opened nothing") : "opened " + opened));
      if (opened.empty()) continue;
      reached.emplace(opened, "a tap on " + name);
      if (NotWalkedInto().contains(opened)) {
        notWalkedIntoMet.insert(opened);
        continue;
      }
      Node node{{}, opened, pHud, "", nullptr, 0, "", nullptr};
      node.tapName = name;
      node.tap = tap;
      queue.push_back(std::move(node));
    }
    for (Node& start : pStarts) queue.push_back(std::move(start));
    while (!queue.empty()) {
      if (OverBudget()) {
        ADD_FAILURE() << "the walk ran over its time budget with " << queue.size() << " windows left, next "
                      << queue.front().window;
        return;
      }
      const Node node = queue.front();
      queue.pop_front();
      std::string why;
      IWindowUI* window = Reopen(node, why);
      if (window == nullptr) {
        ADD_FAILURE() << node.window << ": " << why << Tail();
        continue;
      }
      const std::vector<std::string> expected = Shown();
      Judge(*window, "at rest, opened by " + WayOf(node));
      // The window's controls as it opens; a press that changes what the window shows and opens
      // nothing adds the controls it shows, pressed after the others with that press before them.
      std::vector<ControlEntry> entries;
      std::set<std::string> listed;
      for (std::string& path : Controls(*window)) {
        listed.insert(path);
        entries.push_back(ControlEntry{std::move(path), {}});
      }
      if (entries.empty()) windowsWithoutControls.insert(node.window);
      std::string changedTheWorld;  // the last press of this window that sent a request
      for (size_t index = 0; index < entries.size(); ++index) {
        const ControlEntry entry = entries[index];
        const std::string& path = entry.path;
        const std::string where = node.window + " / " + path;
        // A window of both contexts (the radial menu, the tracker) is pressed in each, and a
        // window a tap on the world opens is pressed for each thing tapped (the radial menu offers
        // each building and each target of the map its own actions).
        const std::string pressKey = fmt::format("{} {} {} #{}", context, node.tapName, where, entry.row);
        if (NotPressed().contains(where)) notPressedMet.insert(where);
        if (NotPressed().contains(where) || pressed.contains(pressKey)) continue;
        if (OverBudget()) break;
        // Back where the window is shown as it was.
        window = Shown() == expected ? Window(node.window) : Reopen(node, why);
        engine::Selectable* control = window ? ControlAt(*window, path, entry.row) : nullptr;
        // A control behind other presses of the window, hidden again: those presses show it again.
        if (window != nullptr && !entry.shownBy.empty() && (control == nullptr || !control->gameObject()->activeInHierarchy())) {
          window = Reopen(WithPresses(node, entry.shownBy), why);
          control = window ? ControlAt(*window, path, entry.row) : nullptr;
        }
        if (control == nullptr || !control->gameObject()->activeInHierarchy() || !control->IsInteractable()) {
          // A press of this window that changed the world (an upgrade started) can leave its way
          // closed (the building's menu offers other actions now): listed, the window left.
          if (window == nullptr && !changedTheWorld.empty()) {
            unreopened.push_back(fmt::format("{}: after {} ({}), the rest of the window's controls", node.window, changedTheWorld, why));
            break;
          }
          if (window == nullptr) ADD_FAILURE() << where << ": " << why << Tail();
          if (window != nullptr) notShownAtTurn.insert(where);
          continue;
        }
        pressed.insert(pressKey);
        lastPress = where;
        // The control by its place: a row of a list told apart from the others of its path.
        const std::string placed = node.window + " / " + PlacedPath(control->transform(), window->transform());
        const size_t rowsOfThePath = ControlsAt(*window, path).size();
        // Text typed and items chosen first, for a control that acts on them.
        if (const auto preparation = Preparations().find(where); preparation != Preparations().end()) {
          preparationsMade.insert(where);
          Prepare(*window, preparation->second);
          window = Window(node.window);
          control = window ? ControlAt(*window, path, entry.row) : nullptr;
          if (control == nullptr || !control->gameObject()->activeInHierarchy() || !control->IsInteractable()) {
            ADD_FAILURE() << where << ": the control went once its text was typed or its item chosen" << Tail();
            continue;
          }
        }
        const size_t errorsBefore = ErrorCount();
        const std::string contextBefore = client->CurrentContext();
        const Outcome outcome = PressAndWatch(*control);
        ++pressCount;
        if (outcome.gone) log.Add(fmt::format("walk: {} went before its press (its window closed)", where));
        if (entry.row > 0 && !outcome.gone && !outcome.tapMissed.empty()) {
          // A later row the tap does not reach: counted with the findings.
          laterRowMisses.emplace(placed, outcome.tapMissed);
        } else {
          NoteReach(where, outcome);
        }
        log.Add(fmt::format("walk: {} opened {} closed {} sent {}{}{}", where, ::testing::PrintToString(outcome.opened),
                            ::testing::PrintToString(outcome.closed), outcome.requests.size(),
                            outcome.pagesOpened.empty() ? "" : ", opened the page " + outcome.pagesOpened.front(),
                            outcome.visibleChange ? (outcome.moved ? ", moved what is shown" : ", changed what is shown") : ""));
        for (const auto& error : ErrorsSince(errorsBefore)) Fault(where, "the press logged an error: " + error);
        // A request sent twice by one press is a fault; the base's reinforcements scan goes once
        // more for each change of the marches while the press was watched (one made by the
        // server's clock included, which no press causes).
        std::map<std::string, int> sends;
        for (const auto& request : outcome.requests) {
          const int allowed = 1 + (IsBaseReinforcementsScan(request) ? outcome.marchChanges : 0);
          if (++sends[request] == allowed + 1) {
            Fault(where, fmt::format("one press sent {} times ({} changes of the marches): {}", sends[request],
                                     outcome.marchChanges, request));
          }
        }
        pressedControls.insert(where);
        pressedPlaces.insert(placed);
        if (!outcome.opened.empty() || !outcome.closed.empty() || outcome.contextAfter != contextBefore) actedForSure.insert(placed);
        // What the press showed: its window changed, and the windows it opened.
        if (outcome.visibleChange && !outcome.gone) {
          if (IWindowUI* after = Window(node.window)) Judge(*after, "after " + path + ", opened by " + WayOf(node));
        }
        for (const auto& opened : outcome.opened) {
          if (IWindowUI* shown = Window(SceneOf(opened))) Judge(*shown, "opened by " + where);
        }
        if (outcome.Inert(contextBefore)) {
          if (std::find(inert.begin(), inert.end(), placed) == inert.end()) inert.push_back(placed);
          if (entry.row > 0) laterRows.insert(placed);
          // The next row of the path is pressed too, last: what the first row did not do, another may.
          if (LaterRowsNotPressed().contains(where)) laterRowsLeft.insert(where);
          if (entry.row + 1 < ROWS_PRESSED && static_cast<size_t>(entry.row + 1) < rowsOfThePath && !LaterRowsNotPressed().contains(where)) {
            // Pressed after the window's other controls, so that what it changes does not stand in their way.
            entries.push_back(ControlEntry{path, entry.shownBy, entry.row + 1});
          }
        }
        if (!outcome.requests.empty()) changedTheWorld = where;
        if (outcome.contextAfter != contextBefore) switches.push_back(where + " -> " + outcome.contextAfter);
        for (const auto& opened : outcome.opened) {
          const std::string scene = SceneOf(opened);
          if (NotWalkedInto().contains(scene)) notWalkedIntoMet.insert(scene);
          if (reached.contains(scene)) {
            // Another way to a window reached already, for when its first way fails.
            std::vector<Node>& ways = otherWays[scene];
            if (outcome.contextAfter == context && ways.size() < MAX_OTHER_WAYS) {
              Node way = WithPresses(node, entry.shownBy);
              way.window = scene;
              way.path.push_back(Step{node.window, path, entry.row});
              ways.push_back(std::move(way));
            }
            continue;
          }
          reached.emplace(scene, where);
          // A window a press opens after the walk typed or chose (a list of chosen pieces) is judged as
          // it opens, not walked into: the way back to it would choose again on a changed state.
          if (node.depth + 1 < MAX_DEPTH && outcome.contextAfter == context && !NotWalkedInto().contains(scene) &&
              !Preparations().contains(where)) {
            Node next = WithPresses(node, entry.shownBy);
            next.window = scene;
            next.path.push_back(Step{node.window, path, entry.row});
            next.depth = node.depth + 1;
            queue.push_back(std::move(next));
          }
        }
        // What the press showed in the window: its new controls, pressed later in this window.
        if (outcome.opened.empty() && outcome.closed.empty() && outcome.visibleChange && outcome.contextAfter == context &&
            entry.shownBy.size() < MAX_SHOWN_BY) {
          if (IWindowUI* after = Window(node.window)) {
            for (std::string& shown : Controls(*after)) {
              if (!listed.insert(shown).second) continue;
              ControlEntry added{std::move(shown), entry.shownBy};
              added.shownBy.push_back(path);
              entries.push_back(std::move(added));
            }
          }
        }
        // Back: the stack's own pop of what the press opened (a context left is entered again).
        if (outcome.contextAfter != context) {
          if (!EnterContext(context)) {
            ADD_FAILURE() << where << ": the walk could not return to " << context << Tail();
            return;
          }
          Settle(5, 60);
          continue;
        }
        for (auto it = outcome.opened.rbegin(); it != outcome.opened.rend(); ++it) Leave(SceneOf(*it));
        if (!outcome.opened.empty() && Shown() != expected) {
          std::vector<std::string> left;
          for (const auto& entry : Shown()) {
            // A window of the way here that comes back (the map's radial menu, shown again for the
            // selection the press left once what it opened is closed) is the way back, not left.
            const bool onTheWay = std::any_of(node.path.begin(), node.path.end(), [&](const Step& pStep) { return pStep.window == SceneOf(entry); });
            if (std::find(expected.begin(), expected.end(), entry) == expected.end() && !onTheWay) left.push_back(entry);
          }
          if (!left.empty()) ADD_FAILURE() << where << ": the stack's pop left windows behind: " << ::testing::PrintToString(left);
        }
      }
      // The walk leaves the HUD as it found it.
      if (!Home(pHud)) ADD_FAILURE() << node.window << ": the walk could not return to " << pHud << ": " << client->WindowStacks();
      if (StacksOn() != stacksHome) {
        ADD_FAILURE() << node.window << ": a stack was left switched off: " << StacksOn() << " (was " << stacksHome << ")";
      }
    }
  }

  // The world a player taps from the HUD: in the base one building of each type, each rubble
  // zone still to clear and the static mission's marker.
  // A tap on what is still selected from the tap before takes the selection away: a second tap
  // selects it again. False when it cannot be tapped.
  // What a tap on a base object meets at the point the player sees it (the topmost hit-testable
  // image, else the first collider the base camera's ray hits): named when the tap opens nothing.
  std::string WhatATapMeets(engine::GameObject& pObject) {
    auto center = client->Container().TryResolve<library::IDataCenter>();
    const auto camera = center ? center->GetData<CameraSharedData>(CameraSharedData::BASE_KEY) : nullptr;
    engine::Camera* view = camera ? camera->MainCamera() : nullptr;
    auto* collider = pObject.GetComponentInChildren<engine::Collider>();
    if (view == nullptr || collider == nullptr) return "nothing: no base camera or no collider";
    engine::Vector3 world = collider->transform()->position();
    if (auto* box = dynamic_cast<engine::BoxShapeCollider*>(collider)) world = box->transform()->TransformPoint(box->center);
    const engine::Vector3 screen = view->WorldToScreenPoint(world);
    const engine::Vector2 point{screen.x, screen.y};
    std::string met = fmt::format("(at {:.0f},{:.0f}, depth {:.1f}) ", screen.x, screen.y, screen.z);
    const std::vector<engine::Image*> images = engine::EventSystem::RaycastAll(point);
    if (!images.empty()) return met + "the image " + RelativePath(images.front()->transform(), nullptr);
    for (engine::PhysicsRaycaster* raycaster : engine::PhysicsRaycaster::Live()) {
      engine::RaycastResult result;
      if (raycaster->Raycast(point, result) && result.gameObject != nullptr) {
        return met + "the collider of " + RelativePath(result.gameObject->transform(), nullptr);
      }
    }
    return met + "nothing";
  }
  bool TapUntilSomethingOpens(const std::function<bool()>& pTap) {
    const std::vector<std::string> before = Shown();
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!pTap()) return false;
      if (client->RunUntil([&] { return Shown() != before; }, 60)) return true;
    }
    return true;
  }
  std::vector<WorldTap> WorldTaps(const std::string& pHud) {
    std::vector<WorldTap> taps;
    // The map's taps come last (MapTaps): a tap's selection there stays with the camera and the
    // map's views, which the walk cannot undo.
    if (pHud == MAP_HUD) return taps;
    auto center = client->Container().TryResolve<library::IDataCenter>();
    const auto base = center ? center->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
    std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
    if (base) base->GetAllBuildings(buildings);
    std::set<int32_t> types;
    for (const auto& building : buildings) {
      // One building of each type: the others offer the same.
      if (!building || building->SceneObject() == nullptr || !types.insert(building->BuildingType()).second) continue;
      const std::weak_ptr<IPlayerBaseBuilding> held = building;
      taps.emplace_back(fmt::format("the building of type {} on slot {}", building->BuildingType(), building->SlotId()), [this, held] {
        return TapUntilSomethingOpens([this, held] {
          const auto tapped = held.lock();
          if (tapped && tapped->SceneObject() != nullptr) lastTapMet = WhatATapMeets(*tapped->SceneObject());
          return tapped && tapped->SceneObject() != nullptr && client->TapSceneObject(*tapped->SceneObject());
        });
      });
    }
    // The rubble zones the player can still clear (the sample's zone 2), each under its rubble.
    const auto zones = center ? center->GetData<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY) : nullptr;
    std::vector<std::shared_ptr<ISlotZoneRubble>> rubbles;
    if (zones) zones->GetZoneRubbles(rubbles);
    for (const auto& zone : rubbles) {
      if (!zone || zone->IsUnlocked() || zone->IsUnlocking()) continue;
      const std::string object = "Rubble_" + std::to_string(zone->ZoneId());
      taps.emplace_back(fmt::format("the rubble of zone {}", zone->ZoneId()), [this, object] {
        return TapUntilSomethingOpens([this, object] {
          engine::GameObject* rubble = engine::GameObject::Find(object);
          return rubble != nullptr && rubble->activeInHierarchy() && client->TapSceneObject(*rubble);
        });
      });
    }
    taps.emplace_back("the static mission's marker", [this] {
      return TapUntilSomethingOpens([this] {
        engine::GameObject* marker = engine::GameObject::Find("StaticMission_Outpost");
        return marker != nullptr && client->TapSceneObject(*marker);
      });
    });
    return taps;
  }

  // The world map a player taps, after the rest of the walk: a neighbour's base (a player of no
  // alliance: scan, rally and quick send) and an empty cell (its bookmark).
  std::vector<WorldTap> MapTaps() {
    std::vector<WorldTap> taps;
    auto maps = client->Container().TryResolve<map::IMapManager>();
    if (!maps) return taps;
    taps.emplace_back(fmt::format("the neighbour's base at ({}, {})", NEIGHBOUR_CELL.x, NEIGHBOUR_CELL.y), [this, maps] {
      return TapUntilSomethingOpens([this, maps] {
        const map::MapEntityPtr base = maps->GetMapEntityAtLocation(NEIGHBOUR_CELL);
        engine::GameObject* object = base ? base->SceneObject() : nullptr;
        return object != nullptr && object->activeInHierarchy() && client->TapSceneObject(*object, true);
      });
    });
    taps.emplace_back(fmt::format("the empty cell ({}, {})", EMPTY_CELL.x, EMPTY_CELL.y), [this, maps] {
      return TapUntilSomethingOpens([this, maps] { return maps->GetMapEntityAtLocation(EMPTY_CELL) == nullptr && client->TapMapCell(EMPTY_CELL); });
    });
    return taps;
  }

  // The path of the first control of the window whose path ends with pName, and that control;
  // empty and null when none.
  static std::string ControlPathNamed(IWindowUI& pWindow, const std::string& pName) {
    for (const std::string& path : Controls(pWindow)) {
      if (path == pName || path.ends_with("/" + pName)) return path;
    }
    return {};
  }
  static engine::Selectable* ControlNamed(IWindowUI& pWindow, const std::string& pName) {
    const std::string path = ControlPathNamed(pWindow, pName);
    return path.empty() ? nullptr : ControlAt(pWindow, path);
  }

  // The player leaves the alliance as a player does: the navigation bar's alliance button, the
  // profile's leave control, the confirmation's positive answer, then the prompt closed. An
  // empty text when done, else what failed.
  std::string LeaveTheAlliance() {
    const auto alliance = [this] {
      auto center = client->Container().TryResolve<library::IDataCenter>();
      return center ? center->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
    };
    if (!StartAt(MainHUDData::SCENE_NAME)) return "the walk could not return to the base's HUD";
    IWindowUI* hud = Window(MainHUDData::SCENE_NAME);
    engine::Selectable* button = hud ? ControlNamed(*hud, NavigationBar::ALLIANCE_BUTTON) : nullptr;
    if (button == nullptr || !PressControl(*button)) return "the HUD's alliance button cannot be pressed";
    IWindowUI* profile = nullptr;
    const auto quit = [&]() -> engine::Selectable* {
      profile = client->FindOfType<AllianceProfileUI>();
      return profile ? ControlNamed(*profile, "QuitButton") : nullptr;
    };
    if (!client->RunUntil([&] { return quit() != nullptr; }, BY_THE_CLOCK)) return "the alliance profile shows no leave control";
    if (!PressControl(*quit())) return "the profile's leave control cannot be pressed";
    const auto positive = [this]() -> engine::Button* {
      auto* prompt = client->Find<PromptUI>("PromptUI");
      if (prompt == nullptr) return nullptr;
      for (PromptButton* answer : prompt->Buttons()) {
        auto* pressable = answer->gameObject()->GetComponent<engine::Button>();
        if (answer->Type() == PromptButtonType::Positive && answer->IsShowing() && pressable != nullptr && pressable->IsInteractable() &&
            answer->gameObject()->activeInHierarchy()) {
          return pressable;
        }
      }
      return nullptr;
    };
    if (!client->RunUntil([&] { return positive() != nullptr; }, BY_THE_CLOCK)) return "no confirmation to leave";
    if (!PressControl(*positive())) return "the confirmation cannot be pressed";
    if (!client->RunUntil([&] { const auto mine = alliance(); return mine && mine->MyAllianceInfo() == nullptr; }, BY_THE_CLOCK)) {
      return "the player is still in the alliance";
    }
    Settle(5, 120);
    if (!Home(MainHUDData::SCENE_NAME)) return "the walk could not return to the base's HUD after leaving";
    return {};
  }

  // Whether the registered scene is a window's: built on its own, one of its roots carries a window.
  bool IsWindowScene(const std::string& pScene) {
    // A scene loaded now is the client's own (the stacks, the base, the map): never a window's.
    if (engine::SceneManager::GetSceneByName(pScene).IsValid()) return false;
    engine::Scene scene = engine::SceneManager::LoadScene(pScene, engine::LoadSceneMode::Additive);
    if (!scene.IsValid()) return false;
    bool window = false;
    for (engine::GameObject* root : scene.GetRootGameObjects()) window = window || root->GetComponent<IWindowUI>() != nullptr;
    engine::SceneManager::UnloadSceneAsync(scene);
    client->RunFrames(2);
    return window;
  }

  // --- what a window shows: its screens and the findings ------------------------------------------
  // The context a view reads: through a proxy, the context it watches.
  static UIModelContextBase* Watched(UIModelContextBase* pContext) {
    for (int hop = 0; hop < 8 && pContext != nullptr; ++hop) {
      auto* proxy = dynamic_cast<UIModelContextProxy*>(pContext);
      if (proxy == nullptr) return pContext;
      pContext = proxy->WatchedContext();
    }
    return pContext;
  }
  // The context a view reads: the one it bound to, else the one it binds to when it starts (its
  // override, else the nearest context above its object).
  static UIModelContextBase* ContextOf(const UIModelViewBase& pView) {
    UIModelContextBase* bound = pView.GetModelBase();
    if (bound == nullptr) bound = pView.ModelOverride();
    if (bound == nullptr) bound = library::SceneObjectExtensions::GetComponentInParents<UIModelContextBase>(pView.gameObject(), -1);
    return Watched(bound);
  }
  using ReadSink = std::function<void(UIModelContextBase*, const std::string&)>;
  // The keys a view declares that it reads, each with the context it reads it in. A view that
  // takes its context whole (copies it into the items it makes) reads every key: "*".
  static void DeclaredReads(UIModelViewBase& pView, const ReadSink& pRead) {
    UIModelContextBase* context = ContextOf(pView);
    const auto read = [&](const std::string& pKey) { pRead(context, pKey); };
    const auto in = [&](const engine::Ref<UIModelContextBase>& pOverride) {
      return pOverride.Get() != nullptr ? Watched(pOverride.Get()) : context;
    };
    if (auto* keyed = dynamic_cast<UIModelKeySearchView*>(&pView)) read(keyed->Key);
    if (auto* text = dynamic_cast<UIModelTextView*>(&pView)) {
      for (const std::string& key : text->AdditionalKeys) read(key);
    }
    if (auto* multi = dynamic_cast<UIModelMultiEvalView*>(&pView)) {
      for (const KeyValueEval& check : multi->EvalGroup.Evaluations) pRead(in(check.ContextOverride), check.Key);
      for (const KeyValueMatch& check : multi->EvalGroup.Comparisons) {
        pRead(in(check.ContextOverride), check.Key);
        pRead(in(check.OtherContextOverride), check.TheOtherKey);
      }
    }
    if (auto* progress = dynamic_cast<UIModelProgressValuesView*>(&pView)) {
      for (const std::string* key : {&progress->BaseNumberKey, &progress->OriginalAmountKey, &progress->GainAmountKey, &progress->MaxAmountsListKey}) read(*key);
    }
    if (auto* slider = dynamic_cast<UIModelSliderView*>(&pView)) read(slider->Key);
    if (auto* maximum = dynamic_cast<UIModelSliderMaximumView*>(&pView)) read(maximum->Key);
    if (auto* flexible = dynamic_cast<UIModelFlexibleSliderView*>(&pView)) read(flexible->MaxValueKey);
    if (auto* table = dynamic_cast<UIModelInfoTableView*>(&pView)) read(table->LevelKey);
    if (auto* tween = dynamic_cast<UIModelTweenView*>(&pView)) {
      read(tween->NewDelayKey);
      read(tween->NewFromKey);
    }
    if (auto* layout = dynamic_cast<UIModelLayoutElementView*>(&pView)) {
      for (const std::string* key : {&layout->MinWidthKey, &layout->MinHeightKey, &layout->PrefWidthKey, &layout->PrefHeightKey,
                                     &layout->FlexWidthKey, &layout->FlexHeightKey}) {
        read(*key);
      }
    }
    if (auto* sound = dynamic_cast<UIModelPlaySoundView*>(&pView)) {
      for (const auto& entry : sound->Keys) read(entry.Key);
    }
    if (auto* image = dynamic_cast<UIModelImageView*>(&pView)) read(image->overrideKey);
    if (auto* asset = dynamic_cast<UIModelAssetImageView*>(&pView)) read(asset->overrideKey);
    if (auto* flexibleImage = dynamic_cast<UIModelFlexibleImageView*>(&pView)) {
      read(flexibleImage->ImageKey);
      read(flexibleImage->SpriteKey);
    }
    if (auto* items = dynamic_cast<UIModelNumbersAsItemsView*>(&pView)) {
      for (const auto& item : items->Items) read(item.AmountKey);
      read("*");
    }
    if (auto* banner = dynamic_cast<UIModelBannerView*>(&pView)) {
      read(banner->BannerIdKey);
      read(banner->BannerColorIdKey);
    }
    if (auto* obtainable = dynamic_cast<UIModelObtainableView*>(&pView)) {
      for (const std::string* key : {&obtainable->ObtainableTypeKey, &obtainable->ObtainableSubTypeKey, &obtainable->ObtainableAmountKey,
                                     &obtainable->ObtainableLevelKey}) {
        read(*key);
      }
    }
    if (auto* experience = dynamic_cast<UIModelExperienceBarView*>(&pView)) {
      read(experience->LevelKey);
      read(experience->ExperienceKey);
      read("id");
    }
    if (auto* experienceLabel = dynamic_cast<UIModelExperienceLabelView*>(&pView)) {
      read(experienceLabel->LevelKey);
      read(experienceLabel->ExperienceKey);
      read("id");
      read("Id");
    }
    if (auto* reference = dynamic_cast<MercenaryReferenceToModelContext*>(&pView)) {
      read(reference->ReferenceKey);
      read(reference->LevelKey);
    }
    if (auto* building = dynamic_cast<UIModelBuildingTemplateView*>(&pView)) read(building->BuildingLevelKey);
    if (auto* chance = dynamic_cast<UIModelProbabilityTreeChanceView*>(&pView)) read(chance->TreeKey);
    if (auto* profile = dynamic_cast<UIModelPlayerProfileValuesView*>(&pView)) {
      read(profile->PlayerIdKey);
      read(profile->GoofyBackupKey);
    }
    if (auto* graph = dynamic_cast<RadarGraph*>(&pView)) {
      read(graph->Key);
      for (const char* key : {"ID", "Level", "Skills"}) read(key);
    }
    // Views that read fixed keys of their own.
    if (dynamic_cast<feed::UIFeedStateView*>(&pView) != nullptr) read("units");
    if (dynamic_cast<feed::UIFeedBannerImageView*>(&pView) != nullptr) {
      read("Image");
      read("Icon");
    }
  }

  // Every key a context of the window (or of one of its rows) holds that no view bound to it reads.
  void JudgeKeys(const engine::Transform& pRoot, const std::string& pScene, const std::string& pWhen) {
    const engine::GameObject* root = pRoot.gameObject();
    std::map<const void*, std::set<std::string>> reads;  // by the context's store (stores may be shared)
    const auto storeOf = [](UIModelContextBase* pContext) -> const void* {
      return pContext != nullptr ? static_cast<const void*>(pContext->GetBlackboardObject().get()) : nullptr;
    };
    const ReadSink sink = [&](UIModelContextBase* pContext, const std::string& pKey) {
      if (pContext != nullptr && !pKey.empty()) reads[storeOf(pContext)].insert(pKey);
    };
    for (UIModelViewBase* view : root->GetComponentsInChildren<UIModelViewBase>(true)) DeclaredReads(*view, sink);
    // A transfer reads its origin's key, or the origin whole.
    for (ModelContextTransferValue* transfer : root->GetComponentsInChildren<ModelContextTransferValue>(true)) {
      sink(Watched(transfer->Origin.Get()), transfer->OriginKey.empty() ? std::string("*") : transfer->OriginKey);
    }
    // The list parts that read their rows' keys: a filter tree's tag, a selector's id and mark.
    std::set<std::string> readByLists;
    for (UIFilterTree* filter : root->GetComponentsInChildren<UIFilterTree>(true)) readByLists.insert(filter->FilterTagKey());
    for (BackpackSelector* selector : root->GetComponentsInChildren<BackpackSelector>(true)) {
      readByLists.insert(selector->SelectByKey);
      readByLists.insert(selector->SelectedStateKey);
    }
    std::vector<UIModelContextBase*> contexts;
    for (UIModelContextBase* context : root->GetComponentsInChildren<UIModelContextBase>(false)) {
      if (dynamic_cast<UIModelContextProxy*>(context) == nullptr) contexts.push_back(context);
    }
    for (UIModelContextBase* context : contexts) {
      const void* store = storeOf(context);
      const std::set<std::string>& read = reads[store];
      if (read.contains("*")) continue;
      // The key callbacks of the contexts that share the store (a view's registration, or the code's).
      const auto registered = [&](const std::string& pKey) {
        for (UIModelContextBase* other : contexts) {
          if (storeOf(other) == store && other->KeyCallbackCount(pKey) > 0) return true;
        }
        return false;
      };
      const library::ValueDictionary& values = context->Blackboard();
      std::optional<std::string> contextPath;
      for (const auto& [key, value] : values) {
        if (key == UIModelContextBase::CONTEXT_ID || key == UIModelContextBase::CONTEXT_INSTANCE_ID) continue;
        // What a view can show: a text, a number, a truth, a dictionary, a display package, a list.
        if (!UIModelContextBase::IsDisplayable(value) && !value.AsList()) continue;
        // (A key is judged where its context holds it: the object of an unshown key is the key.)
        if (!contextPath) {
          contextPath = PlacedPath(context->transform(), &pRoot);
          if (contextPath->empty()) contextPath = "(the window's root)";
        }
        judgedObjects.insert(Finding{pScene, *contextPath, UNSHOWN_KEY, key}.Line());
        if (read.contains(key) || readByLists.contains(key) || registered(key)) continue;
        std::set<std::string> names;
        std::set<std::string> paths;
        NamesBelow(value, key, 0, names, paths);
        const bool readBelow = std::any_of(read.begin(), read.end(), [&](const std::string& pRead) {
          // A path into the key, or a bare name a recursive search finds below it (the top level holds none of that name).
          return pRead.starts_with(key + "/") || (names.contains(pRead) && !values.contains(pRead));
        });
        if (readBelow) continue;
        const bool registeredBelow =
            std::any_of(paths.begin(), paths.end(), registered) ||
            std::any_of(names.begin(), names.end(), [&](const std::string& pName) { return !values.contains(pName) && registered(pName); });
        if (registeredBelow) continue;
        AddFinding(Finding{pScene, *contextPath, UNSHOWN_KEY, key}, pWhen);
      }
    }
  }

  // A label with no text, an image with nothing to draw, a list that holds rows and shows none, a
  // scroll view that holds more than it shows and cannot move.
  void JudgeShown(const engine::Transform& pRoot, const std::string& pScene, const std::string& pWhen) {
    const engine::GameObject* root = pRoot.gameObject();
    for (engine::Text* label : root->GetComponentsInChildren<engine::Text>(false)) {
      if (!label->enabled() || !Seen(*label)) continue;
      // The typed text of an input, empty until something is typed (its placeholder shows).
      const auto* input = label->gameObject()->GetComponent<engine::InputField>();
      if (input == nullptr && label->transform()->parent() != nullptr) input = label->transform()->parent()->gameObject()->GetComponent<engine::InputField>();
      if (input != nullptr && input->text().empty()) continue;
      const std::string& text = label->text();
      const std::string path = PlacedPath(label->transform(), &pRoot);
      MarkJudged(pScene, path);
      if (text.find(MISSING_TEXT_MARK) != std::string::npos) {
        AddFinding(Finding{pScene, path, EMPTY_LABEL, "\"" + text + "\""}, pWhen);
      } else if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
        AddFinding(Finding{pScene, path, EMPTY_LABEL, "\"\""}, pWhen);
      }
    }
    for (engine::Image* image : root->GetComponentsInChildren<engine::Image>(false)) {
      if (!image->enabled() || !Seen(*image)) continue;
      MarkJudged(pScene, PlacedPath(image->transform(), &pRoot));
      if (!image->sprite().empty() || !image->spriteTexture().empty() || !White(image->color()) || image->hasOwnMaterial()) continue;
      AddFinding(Finding{pScene, PlacedPath(image->transform(), &pRoot), EMPTY_IMAGE, "no sprite, no colour"}, pWhen);
    }
    for (engine::RawImage* image : root->GetComponentsInChildren<engine::RawImage>(false)) {
      if (!image->enabled() || !Seen(*image)) continue;
      MarkJudged(pScene, PlacedPath(image->transform(), &pRoot));
      if (image->texture() || image->renderTexture() || !White(image->color()) || image->hasOwnMaterial()) continue;
      AddFinding(Finding{pScene, PlacedPath(image->transform(), &pRoot), EMPTY_IMAGE, "no texture, no colour"}, pWhen);
    }
    for (UICollectionModelViewBase* list : root->GetComponentsInChildren<UICollectionModelViewBase>(false)) {
      UIModelContextBase* context = ContextOf(*list);
      library::Value rows;
      if (context == nullptr || list->Key.empty() || !context->SearchWithKey(list->Key, rows, list->EnableRecursiveSearch)) continue;
      const auto& elements = rows.AsList();
      if (!elements || elements->empty()) continue;
      MarkJudged(pScene, PlacedPath(list->transform(), &pRoot));
      size_t shown = 0;
      if (UIArray* array = list->ItemArray.Get()) {
        for (engine::GameObject* item : array->GetItems()) shown += item != nullptr && item->activeInHierarchy() ? 1 : 0;
      } else {
        const engine::Transform* itemRoot = list->ItemRoot.Get() != nullptr ? list->ItemRoot.Get() : list->transform();
        const engine::GameObject* itemTemplate = list->ItemTemplate.Get() != nullptr ? list->ItemTemplate->gameObject() : nullptr;
        for (int i = 0; i < itemRoot->childCount(); ++i) {
          const engine::GameObject* item = itemRoot->GetChild(i)->gameObject();
          if (item != itemTemplate && item->activeInHierarchy() && item->GetComponent<UIModelContextBase>() != nullptr) ++shown;
        }
      }
      if (shown == 0) {
        AddFinding(Finding{pScene, PlacedPath(list->transform(), &pRoot), EMPTY_LIST, fmt::format("{} holds {} rows, none shown", list->Key, elements->size())}, pWhen);
      }
    }
    for (engine::ScrollRect* scroll : root->GetComponentsInChildren<engine::ScrollRect>(false)) {
      engine::RectTransform* content = scroll->content();
      engine::RectTransform* view = scroll->viewRect();
      if (content == nullptr || view == nullptr || !content->gameObject()->activeInHierarchy()) continue;
      engine::Vector3 corners[4];
      view->GetWorldCorners(corners);
      const engine::Vector3 viewLow = corners[0];
      const engine::Vector3 viewHigh = corners[2];
      content->GetWorldCorners(corners);
      const float contentWidth = corners[2].x - corners[0].x;
      const float contentHeight = corners[2].y - corners[0].y;
      // How far the shown objects of the content reach past the view's edges.
      int pastX = 0;
      int pastY = 0;
      for (int i = 0; i < content->childCount(); ++i) {
        const auto* child = dynamic_cast<const engine::RectTransform*>(content->GetChild(i));
        if (child == nullptr || !child->gameObject()->activeInHierarchy()) continue;
        child->GetWorldCorners(corners);
        if (corners[0].x < viewLow.x - 1.0F || corners[2].x > viewHigh.x + 1.0F) ++pastX;
        if (corners[0].y < viewLow.y - 1.0F || corners[2].y > viewHigh.y + 1.0F) ++pastY;
      }
      const bool live = scroll->isActiveAndEnabled();
      const bool movesX = live && scroll->horizontal && contentWidth > viewHigh.x - viewLow.x + 0.5F;
      const bool movesY = live && scroll->vertical && contentHeight > viewHigh.y - viewLow.y + 0.5F;
      const std::string path = PlacedPath(scroll->transform(), &pRoot);
      if (pastY > 0 && !movesY) AddFinding(Finding{pScene, path, EMPTY_LIST, fmt::format("{} objects past its top or bottom edge, and it cannot move up or down", pastY)}, pWhen);
      if (pastX > 0 && !movesX) AddFinding(Finding{pScene, path, EMPTY_LIST, fmt::format("{} objects past its left or right edge, and it cannot move sideways", pastX)}, pWhen);
    }
  }

  // One line per shown object: its path, a label's text, an image's sprite, texture and colour, a
  // control's state and whether a tap at its centre reaches it.
  static void DescribeShown(const engine::Transform& pAt, const engine::Transform& pRoot, std::string& pOut, int pDepth) {
    const engine::GameObject* object = pAt.gameObject();
    if (!object->activeInHierarchy() || pDepth > 64) return;
    std::string line = &pAt == &pRoot ? object->name() : PlacedPath(&pAt, &pRoot);
    const auto colour = [](const engine::Graphic& pGraphic) {
      const engine::Vector4 c = pGraphic.color();
      return White(c) ? std::string() : fmt::format(" colour={:.2f},{:.2f},{:.2f},{:.2f}", c.x, c.y, c.z, c.w);
    };
    const auto off = [](const engine::Component& pComponent) { return pComponent.enabled() ? "" : " (off)"; };
    if (const auto* label = object->GetComponent<engine::Text>()) line += fmt::format("  label \"{}\"{}{}", label->text(), colour(*label), off(*label));
    if (const auto* image = object->GetComponent<engine::Image>()) {
      line += fmt::format("  image sprite={} texture={}{}{}{}", image->sprite().empty() ? "-" : image->sprite(),
                          image->spriteTexture().empty() ? "-" : image->spriteTexture(), colour(*image), image->raycastTarget() ? " taps" : "", off(*image));
    }
    if (const auto* raw = object->GetComponent<engine::RawImage>()) {
      line += fmt::format("  raw-image texture={}{}{}", raw->texture() ? raw->texture()->name() : (raw->renderTexture() ? "(render texture)" : "-"), colour(*raw), off(*raw));
    }
    if (const auto* input = object->GetComponent<engine::InputField>()) line += fmt::format("  input \"{}\"", input->text());
    if (const auto* toggle = object->GetComponent<engine::Toggle>()) line += toggle->isOn() ? "  toggle on" : "  toggle off";
    if (auto* control = const_cast<engine::GameObject*>(object)->GetComponent<engine::Selectable>()) {
      const TapReach reach = control->IsInteractable() ? ReachOf(*control) : TapReach{false, "not interactable"};
      line += fmt::format("  control {} tap {}", control->IsInteractable() ? "interactable" : "not interactable",
                          reach.hit ? "reaches it" : "reaches " + reach.instead);
    }
    if (const auto* scroll = object->GetComponent<engine::ScrollRect>()) {
      line += fmt::format("  scroll{}{}{}", scroll->vertical ? " vertical" : "", scroll->horizontal ? " horizontal" : "", off(*scroll));
    }
    pOut += line + "\n";
    for (int i = 0; i < pAt.childCount(); ++i) DescribeShown(*pAt.GetChild(i), pRoot, pOut, pDepth + 1);
  }

  // Judges what the window shows now (and writes it down when VYK_WALK_SCREENS names a folder).
  void Judge(const engine::Transform& pRoot, const std::string& pScene, const std::string& pWhen) {
    if (!judging || !pRoot.gameObject()->activeInHierarchy()) return;
    const auto started = std::chrono::steady_clock::now();
    judgedWindows.insert(pScene);
    ++judgements;
    // What runs on the clock (a countdown, the server's pushes) moves on while the walk looks: the
    // next press first lets the client catch up, so that the press is not credited with it.
    judgedSincePress = true;
    JudgeKeys(pRoot, pScene, pWhen);
    JudgeShown(pRoot, pScene, pWhen);
    if (!screensDir.empty()) {
      std::string shown;
      DescribeShown(pRoot, pRoot, shown, 0);
      if (screenStates[pScene].insert(std::hash<std::string>{}(shown)).second && screenStates[pScene].size() <= 40) {
        screens[pScene] += fmt::format("== {} ==\n{}\n", pWhen, shown);
      }
    }
    judgeTime += std::chrono::steady_clock::now() - started;
  }
  void Judge(IWindowUI& pWindow, const std::string& pWhen) {
    if (pWindow.gameObject() != nullptr) Judge(*pWindow.transform(), pWindow.WindowSceneName(), pWhen);
  }
  // The world's labels shown now (over the base's slots, over the map's entities), each judged.
  void JudgeWorldLabels(const std::string& pWhen) {
    static const std::set<std::string> labels = {"BuildingWorldInfo", "MapEntityWorldInfo", "GiftBubble"};
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
      engine::Scene scene = engine::SceneManager::GetSceneAt(i);
      if (!scene.IsValid()) continue;
      for (engine::GameObject* root : scene.GetRootGameObjects()) {
        for (IWindowUI* window : root->GetComponentsInChildren<IWindowUI>(false)) {
          if (labels.contains(window->WindowSceneName())) Judge(*window, pWhen);
        }
      }
    }
  }
  // An object judged in some state: a reason for a finding of it that is no longer found is stale.
  // (A row or a label that a walk does not meet at all, such as a march's entry on a slower run,
  // neither proves nor disproves its reason.)
  void MarkJudged(const std::string& pScene, const std::string& pPath) {
    judgedObjects.insert(pScene + " / " + (pPath.empty() ? std::string("(the window's root)") : pPath));
  }
  void AddFinding(Finding pFinding, const std::string& pWhen) {
    // One line each: a text's line breaks written as \n.
    for (size_t at = pFinding.what.find('\n'); at != std::string::npos; at = pFinding.what.find('\n', at + 2)) pFinding.what.replace(at, 1, "\\n");
    if (pFinding.path.empty()) pFinding.path = "(the window's root)";
    std::string line = pFinding.Line();
    if (findings.contains(line)) return;
    findingOrder.push_back(line);
    findings.emplace(std::move(line), std::make_pair(std::move(pFinding), pWhen));
  }
  // The screens and the findings, written to the folder VYK_WALK_SCREENS names.
  void WriteScreens() const {
    if (screensDir.empty()) return;
    std::error_code failed;
    fs::create_directories(screensDir, failed);
    for (const auto& [scene, text] : screens) std::ofstream(fs::path(screensDir) / (scene + ".txt")) << text;
  }

  std::string screensDir;
  bool judging = true;
  bool judgedSincePress = false;
  std::chrono::steady_clock::duration judgeTime{};
  std::map<std::string, std::set<size_t>> screenStates;  // window -> the states written (their hashes)
  std::map<std::string, std::string> screens;            // window -> what it showed, state by state
  std::set<std::string> judgedWindows;
  std::set<std::string> judgedObjects;  // "window / path" of every object judged
  int judgements = 0;
  std::map<std::string, std::pair<Finding, std::string>> findings;  // line -> the finding, when first seen
  std::vector<std::string> findingOrder;

  std::chrono::steady_clock::time_point deadline;

  std::vector<std::string> home;
  std::map<std::string, std::string> reached;  // window scene -> the press that first opened it
  std::map<std::string, std::vector<Node>> otherWays;  // window scene -> later presses that opened it
  std::set<std::string> pressed;
  std::string lastPress = "(no press yet)";
  std::set<std::string> knownFaultsSeen;
  std::set<std::string> windowsWithoutControls;
  std::vector<std::string> inert;
  std::set<std::string> pressedControls;  // every control pressed, by window and path
  std::set<std::string> pressedPlaces;
  std::set<std::string> laterRows;
  std::set<std::string> laterRowsLeft;  // paths whose later rows the walk left unpressed, as listed
  std::map<std::string, std::string> laterRowMisses;  // later rows a tap at their point does not reach
  std::set<std::string> actedForSure;  // controls whose press opened or closed a window or switched the context         // controls pressed as a later row of their path
  std::set<std::string> preparationsMade;  // the controls pressed after their text was typed or item chosen
  std::set<std::string> notPressedMet;     // the controls left unpressed that the walk met
  std::set<std::string> notWalkedIntoMet;  // the windows not walked into that the walk opened    // every control pressed, by window and path with its rows' places
  std::map<std::string, std::string> openedOtherwise;  // window scene -> how the press phase opened it
  std::set<std::string> hitByTaps;  // controls the event system's tap reached at their point
  std::map<std::string, std::string> missedByTaps;  // control -> what a tap at its point reaches instead
  int missedPresses = 0;  // presses of the walk's own the tap at the control's point did not reach
  std::set<std::string> notShownAtTurn;  // controls listed in a window, hidden or locked when their turn came
  std::vector<std::string> switches;
  std::vector<std::string> worldTaps;  // each world tap with what it opened
  std::vector<std::string> unreopened;  // windows left when a press of theirs closed their way
  int pressCount = 0;
  std::shared_ptr<library::IDataCenter> marchesCenter;
  std::string lastTapMet;  // what the last tap on a building met at its point
  int deviceWidth = engine::Screen::width();  // the screen the walk starts on
  int deviceHeight = engine::Screen::height();
  int marchChanges = 0;
  int marchChangesAccounted = 0;  // the changes counted by the presses watched so far
};

TEST_F(WholeUIWalk, EveryWindowAndControlFromTheHuds) {
  const auto started = std::chrono::steady_clock::now();
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); })) << "waiting:" << client->UnfinishedJobs();
  ASSERT_TRUE(client->RunUntil([&] { return Window(MainHUDData::SCENE_NAME) != nullptr; }, BY_THE_CLOCK));
  EXPECT_EQ(ErrorCount(), 0U) << "the start-up logged errors: " << ::testing::PrintToString(ErrorsSince(0));
  WatchMarches(true);
  deviceWidth = engine::Screen::width();
  deviceHeight = engine::Screen::height();
  // The start-up's own requests, and the pushes the server makes after them, are over before the
  // first press.
  Settle(20, 300);
  AwaitDelayedPushes(0);
  // A reward list opens once per reward collected: after the press that collected it, the walk
  // opens it again as the window manager does when rewards arrive, with a list of its own.
  otherWays[RewardListUIData::SCENE_NAME].push_back(
      Node{{}, RewardListUIData::SCENE_NAME, MainHUDData::SCENE_NAME, "",
           [] { return std::make_shared<RewardListUIData>(std::vector<data::Obtainable>{data::Obtainable{1, 0, 100}}); }, 0, "", nullptr});

  ASSERT_NO_FATAL_FAILURE(Walk(MainHUDData::SCENE_NAME));
  ASSERT_NO_FATAL_FAILURE(Walk(MAP_HUD));
  // The press phase: the windows no press reached, opened as the game opens them, walked so.
  std::vector<Node> byActions;
  for (const auto& [scene, action] : OpenedByActions()) {
    if (reached.contains(scene)) continue;
    byActions.push_back(Node{{}, scene, MainHUDData::SCENE_NAME, action, nullptr, 0, "", nullptr});
    openedOtherwise.emplace(scene, "the general action " + action);
  }
  // The developer menu's windows, with the data its pages open them with.
  const std::vector<std::pair<std::string, std::function<std::shared_ptr<WindowUIData>()>>> developerWindows = {
      {InventoryDebugMenuUIData::SCENE_NAME, [] { return std::make_shared<InventoryDebugMenuUIData>(); }},
      {StoreMockUIData::SCENE_NAME, [] { return std::make_shared<StoreMockUIData>([] {}); }},
  };
  // Windows nothing in today's client opens: opened with their own default data, so that their
  // controls are pressed all the same.
  const std::vector<std::pair<std::string, std::function<std::shared_ptr<WindowUIData>()>>> unopenedWindows = {
      {AllianceRallyUIData::SCENE_NAME, [] { return std::make_shared<AllianceRallyUIData>(); }},
      {boosts::BonusDetailsUIData::SCENE_NAME, [] { return std::make_shared<boosts::BonusDetailsUIData>(); }},
      {BundleOnSaleUIData::SCENE_NAME, [] { return std::make_shared<BundleOnSaleUIData>(); }},
      {"EventUI", [] { return std::make_shared<EventUIData>(); }},
      {HeroRecruitUIData::SCENE_NAME, [] { return std::make_shared<HeroRecruitUIData>(); }},
      {UnitRepairUIData::SCENE_NAME, [] { return std::make_shared<UnitRepairUIData>(); }},
      {WarUIData::SCENE_NAME, [] { return std::make_shared<WarUIData>(); }},
  };
  for (const auto& [scene, data] : developerWindows) {
    if (reached.contains(scene)) continue;
    byActions.push_back(Node{{}, scene, MainHUDData::SCENE_NAME, "", data, 0, "", nullptr});
    openedOtherwise.emplace(scene, "the developer menu's window data");
  }
  for (const auto& [scene, data] : unopenedWindows) {
    if (reached.contains(scene)) continue;
    byActions.push_back(Node{{}, scene, MainHUDData::SCENE_NAME, "", data, 0, "", nullptr});
    openedOtherwise.emplace(scene, "its own default window data (nothing in the client opens it)");
  }
  ASSERT_NO_FATAL_FAILURE(Walk(MainHUDData::SCENE_NAME, std::move(byActions)));

  // The map's world, tapped: the windows its radial menu opens on a target.
  ASSERT_NO_FATAL_FAILURE(Walk(MAP_HUD, {}, MapTaps()));

  // The player leaves the alliance: the navigation bar's alliance button then offers to join or
  // create one, walked from there.
  const std::string notLeft = LeaveTheAlliance();
  EXPECT_TRUE(notLeft.empty()) << "the player could not leave the alliance: " << notLeft << Tail();
  if (notLeft.empty()) {
    IWindowUI* hud = Window(MainHUDData::SCENE_NAME);
    const std::string path = hud ? ControlPathNamed(*hud, NavigationBar::ALLIANCE_BUTTON) : std::string();
    engine::Selectable* button = hud && !path.empty() ? ControlAt(*hud, path) : nullptr;
    ASSERT_NE(button, nullptr) << "the HUD shows no alliance button after the player left the alliance";
    const Outcome outcome = PressAndWatch(*button);
    ++pressCount;
    NoteReach(std::string(MainHUDData::SCENE_NAME) + " / " + path, outcome);
    std::vector<Node> outOfTheAlliance;
    for (const auto& opened : outcome.opened) {
      const std::string scene = SceneOf(opened);
      if (reached.contains(scene)) continue;
      reached.emplace(scene, std::string(MainHUDData::SCENE_NAME) + " / " + path + " (in no alliance)");
      outOfTheAlliance.push_back(Node{{Step{MainHUDData::SCENE_NAME, path}}, scene, MainHUDData::SCENE_NAME, "", nullptr, 1, "", nullptr});
    }
    for (auto it = outcome.opened.rbegin(); it != outcome.opened.rend(); ++it) Leave(SceneOf(*it));
    if (!outOfTheAlliance.empty()) {
      ASSERT_NO_FATAL_FAILURE(Walk(MainHUDData::SCENE_NAME, std::move(outOfTheAlliance)));
    }
  }
  ASSERT_TRUE(EnterContext(BASE_CONTEXT));

  // The connection still answers: a ping goes out and the session stays connected.
  auto connection = client->Container().TryResolve<network::IQuillonServerConnection>();
  ASSERT_NE(connection, nullptr);
  const size_t pings = server->protocol.Received("PingNetRequest").size();
  EXPECT_TRUE(client->RunUntil([&] { return server->protocol.Received("PingNetRequest").size() > pings; }, BY_THE_CLOCK))
      << "the client sent no ping after the walk";
  client->RunFrames(20);
  EXPECT_TRUE(connection->IsConnected()) << "the connection was lost after the walk";

  // Which registered window scenes the presses reached.
  std::vector<std::string> registered;
  const size_t errorsBeforeScan = ErrorCount();
  const std::vector<std::string> names = engine::RegisteredSceneNames();
  for (const auto& [scene, via] : reached) {
    EXPECT_TRUE(std::find(names.begin(), names.end(), scene) != names.end()) << scene << ", opened by " << via << ", is not registered";
  }
  for (const std::string& scene : names) {
    if (reached.contains(scene) || IsWindowScene(scene)) registered.push_back(scene);
  }
  for (const auto& error : ErrorsSince(errorsBeforeScan)) ADD_FAILURE() << "building a window scene logged an error: " << error;
  std::vector<std::string> unexplained;
  std::vector<std::string> listedButReached;
  int notReached = 0;
  for (const std::string& scene : registered) {
    const bool isReached = reached.contains(scene);
    const bool listed = NotReachedByPresses().contains(scene) || KnownUnreachedByWorldTaps().contains(scene);
    if (!isReached) ++notReached;
    if (!isReached && !listed) unexplained.push_back(scene);
    if (isReached && listed) listedButReached.push_back(scene);
  }
  EXPECT_TRUE(unexplained.empty()) << "window scenes no press reaches: " << fmt::format("{}", fmt::join(unexplained, ", "));

  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
  std::string summary = fmt::format(
      "whole UI walk: {} window scenes registered, {} reached by presses, {} opened otherwise (listed; {} of them "
      "opened and pressed by the walk), {} controls "
      "pressed ({} presses the event system's tap did not reach, of {} controls; {} controls the tap always reached), {} inert, {} s\n",
      registered.size(), registered.size() - static_cast<size_t>(notReached), notReached, openedOtherwise.size(), pressCount,
      missedPresses, missedByTaps.size(),
      std::count_if(hitByTaps.begin(), hitByTaps.end(), [&](const std::string& pWhere) { return !missedByTaps.contains(pWhere); }),
      inert.size(), seconds);
  for (const auto& [scene, via] : reached) summary += fmt::format("  reached {:<32} by {}\n", scene, via);
  for (const auto& [scene, how] : openedOtherwise) summary += fmt::format("  opened and pressed {:<22} by {}\n", scene, how);
  for (const auto& [scene, how] : NotReachedByPresses()) summary += fmt::format("  not by presses {:<26} {}\n", scene, how);
  for (const auto& [scene, how] : KnownUnreachedByWorldTaps()) summary += fmt::format("  known fault, not reached {:<16} {}\n", scene, how);
  for (const auto& scene : listedButReached) summary += fmt::format("  now reached, drop from the list: {}\n", scene);
  for (const auto& [where, what] : KnownFaults()) {
    summary += fmt::format("  {} {}: {}\n", knownFaultsSeen.contains(where) ? "known fault" : "no longer seen, drop from the list:",
                           where, what);
  }
  for (const auto& where : inert) {
    const auto reason = InertReasons().find(where);
    summary += reason == InertReasons().end() ? fmt::format("  inert, with no reason listed: {}\n", where)
                                              : fmt::format("  inert: {} ({})\n", where, reason->second);
  }
  // An entry of the walk's lists that no longer applies fails the walk: a window listed as not
  // reached that the walk reached, a fault no longer seen, a reason for a control that acted or
  // that no press met, a control left unpressed or a window left unwalked that the walk never met.
  std::vector<std::string> stale;
  for (const auto& scene : listedButReached) stale.push_back("listed as not reached, reached: " + scene);
  for (const auto& [where, what] : KnownFaults()) {
    if (!knownFaultsSeen.contains(where)) stale.push_back("listed as a known fault, no longer seen: " + where);
  }
  for (const auto& [scene, how] : NotReachedByPresses()) {
    if (std::find(registered.begin(), registered.end(), scene) == registered.end()) stale.push_back("listed as not reached, no window scene: " + scene);
  }
  // (The language save shows only while another language is chosen than the one loaded, which
  // the walk's presses on the language rows may or may not leave chosen when it gets there.)
  const std::set<std::string> shownOnlyInSomeStates = {"SettingUI / Buttons/SaveLanguageButton"};
  for (const auto& [where, why] : NotPressed()) {
    if (!notPressedMet.contains(where) && !shownOnlyInSomeStates.contains(where)) stale.push_back("listed as not pressed, met nowhere: " + where);
  }
  for (const auto& [scene, why] : NotWalkedInto()) {
    // (A window no press reaches keeps its entry: the guard for a press that shows it in passing.)
    if (!notWalkedIntoMet.contains(scene) && !NotReachedByPresses().contains(scene)) {
      stale.push_back("listed as not walked into, opened nowhere: " + scene);
    }
  }
  for (const auto& [where, preparation] : Preparations()) {
    if (!preparationsMade.contains(where)) stale.push_back("listed to type or choose before its press, pressed nowhere: " + where);
  }
  for (const auto& [where, why] : LaterRowsNotPressed()) {
    // (A first row that acted this walk, as one may by the game's state, leaves the entry unused
    // but not disproved.)
    if (!pressedControls.contains(where)) {
      stale.push_back("listed to leave its later rows unpressed, pressed nowhere: " + where);
    } else if (!laterRowsLeft.contains(where)) {
      summary += fmt::format("  listed to leave its later rows unpressed, its first row acted this walk: {}\n", where);
    }
  }
  for (const auto& [line, why] : FindingReasons()) {
    if (findings.contains(line)) continue;
    // The object the line names: what stands before its kind.
    // What stands before its kind (an unshown key's object is the whole line: the key in its context).
    size_t end = std::string::npos;
    for (const char* kind : {EMPTY_LABEL, EMPTY_IMAGE, EMPTY_LIST}) end = std::min(end, line.find(std::string(": ") + kind + ": "));
    const std::string object = end == std::string::npos ? line : line.substr(0, end);
    if (judgedObjects.contains(object)) {
      stale.push_back("a finding listed with a reason, no longer found: " + line);
    } else {
      summary += fmt::format("  a finding listed with a reason, its object not met this walk: {}\n", line);
    }
  }
  for (const std::string& error : FindingReasonFiles().errors) stale.push_back("the reasons' files: " + error);
  // A later row is pressed only when its list's first row did nothing: an entry for one whose first
  // row acted this walk (as one may by the game's state when the walk gets there) is unused, not
  // disproved.
  const auto firstRowActed = [&](const std::string& pWhere) {
    const std::optional<std::string> first = FirstRowOf(pWhere);
    return first && pressedPlaces.contains(*first) && std::find(inert.begin(), inert.end(), *first) == inert.end();
  };
  for (const auto& [where, why] : LaterRowMissReasons()) {
    if (pressedPlaces.contains(where) || laterRowMisses.contains(where)) continue;
    if (firstRowActed(where)) {
      summary += fmt::format("  listed as a later row a tap may not reach, its first row acted this walk: {}\n", where);
    } else {
      stale.push_back("listed as a later row a tap may not reach, met nowhere: " + where);
    }
  }
  std::vector<std::string> staleReasons;
  for (const auto& [where, why] : InertReasons()) {
    if (pressedPlaces.contains(where) && std::find(inert.begin(), inert.end(), where) == inert.end()) staleReasons.push_back(where);
  }
  // A reason for a control whose press opened or closed a window fails; one whose press changed
  // only what is shown is named (the game's own clock, a march the server moves, a calendar's
  // tick, changes what the windows show during any press).
  // The radial menu's ring places are shared by the menus of every entity the walk taps (a
  // building's, a neighbour's, an empty cell's), each with its own button there: a reason for one
  // menu's button is not disproved by another menu's button acting at the same place.
  const auto sharedByMenus = [](const std::string& pWhere) {
    return pWhere.rfind("RadialMenu / ScreenSpaceCanvas/Content/Buttons/", 0) == 0;
  };
  // Controls whose press acts or not by the game's state when the walk reaches them (a job running
  // or not, a building below or at its highest level): a press that acted does not disprove their
  // reason.
  const std::set<std::string> byTheGamesState = {"ConstructionCarouselUI / Buttons/SpeedupButton", "ConstructionCarouselUI / Buttons/BuildButton",
                                                 "ConstructionCarouselUI / Buttons/BuildNowButton", "InfoUI / Buttons/UpgradeNowButton"};
  for (const auto& where : staleReasons) {
    summary += fmt::format("  not inert this walk, listed as inert: {}\n", where);
    if (actedForSure.contains(where) && !sharedByMenus(where) && !byTheGamesState.contains(where)) {
      stale.push_back("listed as inert, opened or closed a window: " + where);
    }
  }
  // A reason whose window and path match no control the walk pressed: spelt otherwise than the walk
  // names its controls, or of a control that is gone.
  for (const auto& [where, why] : InertReasons()) {
    if (pressedPlaces.contains(where)) continue;
    if (firstRowActed(where)) {
      summary += fmt::format("  listed as inert, a later row whose first row acted this walk: {}\n", where);
      continue;
    }
    // A list's length can differ from walk to walk (a message the walk sent arrives before or
    // after it reaches the list): a later row whose first row was pressed may be missing.
    if (const std::optional<std::string> first = FirstRowOf(where); first && pressedPlaces.contains(*first)) {
      summary += fmt::format("  listed as inert, a later row its list did not hold this walk: {}\n", where);
      continue;
    }
    summary += fmt::format("  listed as inert, pressed nowhere: {}\n", where);
    stale.push_back("listed as inert, pressed nowhere: " + where);
  }
  // The controls a player's tap at their point does not reach, by window, most first.
  std::map<std::string, int> missedPerWindow;
  for (const auto& [where, what] : missedByTaps) ++missedPerWindow[where.substr(0, where.find(" / "))];
  std::vector<std::pair<std::string, int>> byCount(missedPerWindow.begin(), missedPerWindow.end());
  std::stable_sort(byCount.begin(), byCount.end(), [](const auto& pA, const auto& pB) { return pA.second > pB.second; });
  std::string missedText;
  for (const auto& [scene, count] : byCount) {
    missedText += fmt::format("  {}: {} controls\n", scene, count);
    for (const auto& [where, what] : missedByTaps) {
      if (where.substr(0, where.find(" / ")) == scene) missedText += fmt::format("    the tap at {} reaches {}\n", where, what);
    }
  }
  summary += missedText;
  // What the windows show: the findings, each with its reason or none.
  std::map<std::string, int> findingsByKind;
  std::vector<std::string> unreasoned;
  std::string findingsText;
  for (const std::string& line : findingOrder) {
    const auto& [finding, when] = findings.at(line);
    ++findingsByKind[finding.kind];
    const auto reason = FindingReasons().find(line);
    if (reason == FindingReasons().end()) unreasoned.push_back(line);
    findingsText += reason == FindingReasons().end() ? fmt::format("  finding, with no reason listed: {}   ({})\n", line, when)
                                                     : fmt::format("  finding: {} ({})\n", line, reason->second);
  }
  summary += fmt::format("  what the windows show: judged in {} s\n", std::chrono::duration_cast<std::chrono::seconds>(judgeTime).count());
  summary += fmt::format("  what the windows show: {} windows judged in {} states; findings: {} unshown keys, {} empty labels, {} empty images, {} empty lists; {} with no reason\n",
                         judgedWindows.size(), judgements, findingsByKind[UNSHOWN_KEY], findingsByKind[EMPTY_LABEL], findingsByKind[EMPTY_IMAGE],
                         findingsByKind[EMPTY_LIST], unreasoned.size());
  summary += findingsText;
  if (!screensDir.empty()) {
    std::error_code failed;
    fs::create_directories(screensDir, failed);
    std::ofstream file(fs::path(screensDir) / "findings.txt");
    for (const std::string& line : findingOrder) {
      const auto reason = FindingReasons().find(line);
      file << line << (reason == FindingReasons().end() ? "" : "  [reason: " + reason->second + "]") << "   (" << findings.at(line).second << ")\n";
    }
  }
  for (const auto& scene : windowsWithoutControls) summary += fmt::format("  no control: {}\n", scene);
  // A control its window offered, hidden or locked (by the window's own earlier presses) when its
  // turn came and pressed on no other turn: named, so that none goes unpressed unseen.
  for (const auto& where : notShownAtTurn) {
    if (!pressedControls.contains(where)) summary += fmt::format("  not pressed, hidden or locked at its turn: {}\n", where);
  }
  for (const auto& where : switches) summary += fmt::format("  context switch: {}\n", where);
  for (const auto& tap : worldTaps) summary += fmt::format("  tap on {}\n", tap);
  for (const auto& left : unreopened) summary += fmt::format("  not opened again: {}\n", left);
  std::cout << summary << std::flush;
  // A player presses a control by a tap at its point: one the tap does not reach there (covered by
  // another object, or standing where nothing takes the tap) cannot be pressed at all.
  EXPECT_TRUE(missedByTaps.empty()) << "controls a tap at their point does not reach:\n" << missedText;
  // A control that does nothing has its cause named, or it is a fault of the window.
  // A later row of a list (pressed because the first did nothing) with no reason is counted with
  // the findings: printed, and a failure until its window is mended or its reason given.
  std::vector<std::string> inertWithoutReason;
  for (const auto& where : inert) {
    if (InertReasons().contains(where)) continue;
    if (laterRows.contains(where)) {
      unreasoned.push_back(where + ": inert later row");
    } else {
      inertWithoutReason.push_back(where);
    }
  }
  EXPECT_TRUE(inertWithoutReason.empty()) << "controls that did nothing, with no reason listed: "
                                          << fmt::format("{}", fmt::join(inertWithoutReason, ", "));
  EXPECT_TRUE(stale.empty()) << "entries of the walk's lists that no longer apply (drop or mend them):\n" << fmt::format("{}", fmt::join(stale, "\n"));
  for (const auto& [where, what] : laterRowMisses) {
    std::cout << fmt::format("  a later row a tap at its point does not reach: {} (the tap reaches {})\n", where, what);
    const auto reason = LaterRowMissReasons().find(where);
    if (reason == LaterRowMissReasons().end()) {
      unreasoned.push_back(where + ": a later row a tap does not reach");
    } else {
      std::cout << fmt::format("    ({})\n", reason->second);
    }
  }
  // A finding of what a window shows with no reason: a failure until the window shows what it
  // holds (VYK_WALK_STRICT=0 only prints them).
  if (const char* strict = std::getenv("VYK_WALK_STRICT"); strict == nullptr || std::string(strict) != "0") {
    EXPECT_TRUE(unreasoned.empty()) << unreasoned.size() << " findings of what the windows show, with no reason listed:\n"
                                    << fmt::format("{}", fmt::join(unreasoned, "\n"));
  }
}

#endif  // VYK_DEBUG

}  // namespace
}  // namespace vyk::quillon::journey
