/*
 * Shows one calendar event in three panels (event, gifts and rank), chosen by a state key in the
 * window's model context. Setup finds the event, and PopulateModelContext has PopulateLeaderboard
 * and PopulateGiftBar write the keys that the template's views read. Those two also set
 * HasLeaderboard and HasGifts, from which Setup picks the first panel and CloseWindow decides
 * whether to step back or close. Gift values are written at once, while standings, payouts and
 * participants arrive through callbacks that first check that their opening still holds.
 */
#include "screens/social/quests/calendar/CalendarEventDetailsUI.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <cmath>
#include <limits>

#include "binding/lists/UICollectionModelView.h"
#include "binding/views/BoundStates.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelPositionViews.h"
#include "binding/views/UIModelProgressViews.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelTextView.h"
#include "binding/context/SceneModelContext.h"
#include "platform/engine/Math.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/converters/ModelContextExtensions.h"
#include "core/UserSharedData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GiftBarGameData.h"
#include "data/core/LeaderboardGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/SceneManager.h"
#include "player/GiftbarSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/social/quests/calendar/CalendarCountdown.h"
#include "social/quests/objectives/IObjectiveManager.h"
#include "social/quests/objectives/SimObjective.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

using namespace alliancescene;
using library::Value;

namespace {

// The container is looked for before the record is read; with any link missing the result is null,
// which callers treat as no local user.
std::shared_ptr<IUserInfo> LocalUser(const std::shared_ptr<library::IDataCenter>& pDataCenter) {
  if (!pDataCenter || !pDataCenter->FindContainer(UserSharedData::KEY)) return nullptr;
  auto record = pDataCenter->GetData<UserSharedData>(UserSharedData::KEY);
  return record ? record->CurrentUserInfo() : nullptr;
}

// Returns a reference, so the empty text is static and outlives the call. For a text that is set,
// the reference holds only as long as pText itself does.
const std::string& TextOf(const data::Text& pText) {
  static const std::string empty;
  return pText ? *pText : empty;
}

// Each entry of the package becomes a key of its own in the context, under the package's name for
// it. Entries without a value are passed over and do not clear a key already there.
void CopyPackage(const data::DisplayPackageData& pPackage, UIModelContextBase& pContext) {
  for (const auto& [key, value] : pPackage.GetContents()) {
    if (value) pContext.SetValue(key, Value(*value));
  }
}

// Makes a copy of each reward, so the result does not depend on how long the source list lives. An
// absent list gives an empty one.
std::vector<std::shared_ptr<data::Obtainable>> Shared(const std::optional<std::vector<data::Obtainable>>& pList) {
  std::vector<std::shared_ptr<data::Obtainable>> out;
  if (pList) {
    for (const auto& item : *pList) out.push_back(std::make_shared<data::Obtainable>(item));
  }
  return out;
}

library::ValueListPtr ToList(const std::vector<library::ValueDictionaryPtr>& pItems) {
  auto list = std::make_shared<library::ValueList>();
  for (const auto& item : pItems) list->push_back(Value(item));
  return list;
}

// A float quotient of two 64-bit numbers, 0 when the divisor is 0.
float Share(int64_t pValue, int64_t pMax) {
  // The test keeps a bar without thresholds from dividing by zero. 30 of 120 gives 0.25; the
  // result is not limited to 1, so 150 of 120 gives 1.25.
  return pMax == 0 ? 0.0F : static_cast<float>(pValue) / static_cast<float>(pMax);
}

// A bar under pParent: a 0..1 slider showing pValueKey and one layout element per space, whose
// flexible width is its share under the paired key.
void AddBar(engine::GameObject* pParent, const char* pName, const char* pValueKey,
            std::initializer_list<std::pair<const char*, const char*>> pSpaces) {
  engine::GameObject* bar = Child(pParent, pName);
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->SetInteractable(false);  // it shows a share; the player does not drag it
  auto* fill = bar->AddComponent<UIModelSliderView>();
  fill->Key = pValueKey;
  fill->SliderComponent = slider;
  // Each pair is the name of the child to make and the context key that gives its width.
  for (const auto& [space, key] : pSpaces) {
    engine::GameObject* holder = Child(bar, space);
    auto* view = holder->AddComponent<UIModelLayoutElementView>();
    view->FlexWidthKey = key;
    view->Target = holder->AddComponent<engine::LayoutElement>();
  }
}

// A text label pName under pParent showing pKey of its context.
void TextPart(engine::GameObject* pParent, const char* pName, const char* pKey) {
  auto* label = Child(pParent, pName)->AddComponent<UIModelLabelView>();
  label->Key = pKey;
  label->AttemptLocalizeKey = false;  // the values come written out
  label->TextComponent = label->gameObject()->AddComponent<engine::Text>();
  label->TextComponent->SetRaycastTarget(false);
}

// A number label pName under pParent showing pKey of its context in full.
void NumberPart(engine::GameObject* pParent, const char* pName, const char* pKey) {
  auto* label = Child(pParent, pName)->AddComponent<UIModelNumberLabelView>();
  label->Key = pKey;
  label->Shorten = false;
  label->AttemptLocalizeKey = false;
  label->TextComponent = label->gameObject()->AddComponent<engine::Text>();
  label->TextComponent->SetRaycastTarget(false);
}

// A list pName under pParent showing the list under pKey, one copy of the returned row per item
// (the row's context gets the item's entries).
engine::GameObject* ListPart(engine::GameObject* pParent, const char* pName, const char* pKey) {
  // The returned row is the template itself: whatever the caller adds to it is part of the copies
  // made for the items. The list's key is read from the context around it, the keys of the parts
  // inside from the row's own.
  engine::GameObject* list = Child(pParent, pName);
  engine::GameObject* row = Child(list, "Row");
  auto* rowContext = row->AddComponent<SceneModelContext>();
  auto* view = list->AddComponent<UICollectionModelView>();
  view->Key = pKey;
  view->ItemTemplate = engine::Ref<UIModelContextBase>(rowContext);
  return row;
}

// The rewards under pKey of a row: one cell per reward with its icon and amount.
void RewardsPart(engine::GameObject* pRow, const char* pKey) {
  // A list inside a row: pKey is looked up in the row's item, so each payout or threshold shows
  // its own rewards.
  engine::GameObject* cell = ListPart(pRow, "Rewards", pKey);
  engine::GameObject* icon = Child(cell, "Icon");
  auto* sprite = icon->AddComponent<UIModelSpriteView>();
  sprite->Key = "Display/Icon";
  sprite->ImageComponent = icon->AddComponent<engine::Image>();
  sprite->ImageComponent->SetRaycastTarget(false);
  // Set up by hand instead of through NumberPart, which turns shortening off; here the view keeps
  // its default.
  auto* amount = Child(cell, "Amount")->AddComponent<UIModelNumberLabelView>();
  amount->Key = "Amount";
  amount->TextComponent = amount->gameObject()->AddComponent<engine::Text>();
  amount->TextComponent->SetRaycastTarget(false);
}

// The objectives under pKey: each one's text, its progress and the points a completion earns.
void ObjectivesPart(engine::GameObject* pPanel, const char* pName, const char* pKey) {
  engine::GameObject* row = ListPart(pPanel, pName, pKey);
  // The slash steps into a nested dictionary. PopulateObjectives puts one under "ObjectiveInfo" in
  // each item, while "objectivePointsPer" lies directly in the item and needs no path.
  TextPart(row, "Description", "ObjectiveInfo/description");
  TextPart(row, "Progress", "ObjectiveInfo/progressString");
  engine::GameObject* bar = Child(row, "ProgressBar");
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  auto* fill = bar->AddComponent<UIModelSliderView>();
  fill->Key = "ObjectiveInfo/progress";
  fill->SliderComponent = slider;
  TextPart(row, "PointsPer", "objectivePointsPer");
}

}  // namespace

// --- scene ------------------------------------------------------------------------------------------

void CalendarEventDetailsUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<CalendarEventDetailsUI>();
  // BindParts finds this context as MasterModelContext, and the populate methods write the
  // window's keys to it.
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  for (const char* name : {"EventInfoButton", "GiftInfoButton", "RankInfoButton", "RankingButton"}) {
    buttonwiring::AddButton(Child(pRoot, name));
  }
  // The details' panel the info controls choose ("ContentState"), each shown by its own object
  // holding the values of its panel.
  StatefulObject* panels =
      AddBoundStates(pRoot, "ContentPanels", STATE_CONTENT_KEY, {STATE_EVENTINFO, STATE_GIFTINFO, STATE_RANKINFO});
  // Finds the object made for a state, so that parts added to it show and hide with their panel. A
  // name outside the three states given above yields null, and the null would go on to Child as
  // the parent, so a new panel must be added to that list first.
  const auto panel = [panels](const char* pName) -> engine::GameObject* {
    for (const auto& entry : panels->stateEntries) {
      if (entry.StateName == pName) return entry.StateObject.Get();
    }
    return nullptr;
  };
  // Unlike TextPart, this leaves AttemptLocalizeKey at the view's default, since
  // "LocNameReference" can hold a text id instead of written-out text.
  const auto text = [](engine::GameObject* pPanel, const char* pName, const char* pKey) {
    auto* label = Child(pPanel, pName)->AddComponent<UIModelLabelView>();
    label->Key = pKey;
    label->TextComponent = label->gameObject()->AddComponent<engine::Text>();
  };
  const auto number = [](engine::GameObject* pPanel, const char* pName, const char* pKey) {
    auto* label = Child(pPanel, pName)->AddComponent<UIModelNumberLabelView>();
    label->Key = pKey;
    label->Shorten = false;
    label->TextComponent = label->gameObject()->AddComponent<engine::Text>();
  };
  text(panel(STATE_EVENTINFO), "Name", "LocNameReference");
  text(panel(STATE_EVENTINFO), "Condition", "LeaderboardConditionDescription");
  number(panel(STATE_RANKINFO), "MyRank", "myLeaderboardRank");
  number(panel(STATE_RANKINFO), "MyPoints", "myLeaderboardPoints");
  number(panel(STATE_GIFTINFO), "MyGiftPoints", "myGiftBarPoints");
  number(panel(STATE_GIFTINFO), "NextGiftPoints", "nextGiftBarPoints");
  number(panel(STATE_GIFTINFO), "MaxGiftPoints", "maxGiftBarPoints");
  // The positions just above and below the player's, with their points, beside the player's own,
  // and the player's commander head shot.
  for (const auto& [name, key] : {std::pair{"LowerRank", "RankRangeLowerRank"}, std::pair{"LowerScore", "RankRangeLowerScore"},
                                  std::pair{"RangeMyRank", "RankRangeMyRank"}, std::pair{"RangeMyScore", "RankRangeMyScore"},
                                  std::pair{"HigherRank", "RankRangeHigherRank"}, std::pair{"HigherScore", "RankRangeHigherScore"}}) {
    // The keys are those ShowRankNeighbourhood writes; until it has run for an opening, these
    // labels have no new values.
    number(panel(STATE_RANKINFO), name, key);
  }
  {
    engine::GameObject* headshot = Child(panel(STATE_RANKINFO), "CommanderIcon");
    auto* view = headshot->AddComponent<UIModelSpriteView>();
    view->Key = "CommanderIcon";
    view->ImageComponent = headshot->AddComponent<engine::Image>();
    view->ImageComponent->SetRaycastTarget(false);
  }
  // The time left of the event's interval, counting down.
  calendarscene::AddCountdown(panel(STATE_EVENTINFO), "TimeLeft", "timeLeft");
  // The bars: the filled part is a slider; the spaces beside the next and the last threshold
  // (and around the player's rank) are layout elements sized by their shares of the bar.
  AddBar(panel(STATE_GIFTINFO), "GiftBar", "GiftSliderValue",
         {{"NextGiftSpace", "nextGiftBarPointsFlexSpace"}, {"MaxGiftSpace", "maxGiftBarPointsFlexSpace"}});
  // The two shares written for this bar add up to 1, so the border between its spaces falls at the
  // slider's value.
  AddBar(panel(STATE_RANKINFO), "RankRangeBar", "RankRangeSliderValue",
         {{"LowerSpace", "RankRangeLowerFlexSpace"}, {"HigherSpace", "RankRangeHigherFlexSpace"}});
  // The leaderboard's lists: the top three (the player's own row marked), the payout tiers (the
  // positions of each, its share of the board and its rewards) and the objectives that earn points.
  {
    engine::GameObject* top = ListPart(panel(STATE_RANKINFO), "TopThree", "TopRankRange");
    NumberPart(top, "Rank", "Rank");
    NumberPart(top, "PlayerId", "PlayerID");
    // The view stands on "PlayerMark" and switches a child of it, so the view stays active while
    // the mark is hidden.
    auto* mine = Child(top, "PlayerMark")->AddComponent<UIModelActiveView>();
    mine->Key = "isPlayer";
    mine->Target = Child(mine->gameObject(), "Mark");
    engine::GameObject* payout = ListPart(panel(STATE_RANKINFO), "Payouts", "leaderboardRankPayouts");
    // PopulatePayouts leaves "rankThresholdUpper" out for a tier of a single position, so such a
    // row has a value only for "ToRank".
    NumberPart(payout, "FromRank", "rankThresholdUpper");
    NumberPart(payout, "ToRank", "rankThreshold");
    NumberPart(payout, "Percentile", "rankPercentile");
    RewardsPart(payout, "payout");
    ObjectivesPart(panel(STATE_RANKINFO), "Objectives", "leaderboardActiveObjectives");
  }
  // The gift bar's lists: each threshold's points, whether it is reached and its gifts, and the
  // objectives that earn gift points.
  {
    engine::GameObject* threshold = ListPart(panel(STATE_GIFTINFO), "Thresholds", "giftBarThresholds");
    NumberPart(threshold, "Points", "points");
    auto* collected = Child(threshold, "Collected")->AddComponent<UIModelActiveView>();
    collected->Key = "IsCollected";
    collected->Target = Child(collected->gameObject(), "Mark");
    RewardsPart(threshold, "gifts");
    ObjectivesPart(panel(STATE_GIFTINFO), "Objectives", "giftBarActiveObjectives");
  }
  engine::GameObject* segments = Child(pRoot, "SegmentsArray");
  engine::GameObject* mark = Child(segments, "SegmentMark");
  // The mark is the template for the segment list and stays hidden itself.
  mark->SetActive(false);
  mark->AddComponent<SceneModelContext>();
  // Each threshold mark sits at its threshold's share of the bar's width (the view, on a part of
  // the mark, reads the mark's own context).
  auto* place = Child(mark, "Place")->AddComponent<UIModelAnchorPositionView>();
  // PopulateGiftBar writes "position" as a vector whose x is the threshold's share of the largest
  // one.
  place->Key = "position";
  // The view sits on a child but moves the whole mark. The cast is needed because transform() has
  // the general type; it would give null for an object without a rectangle.
  place->Target = dynamic_cast<engine::RectTransform*>(mark->transform());
  segments->AddComponent<UIArray>();
}

void CalendarEventDetailsUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME));
  });
}

// Runs at each set-up and depends on the names used in BuildTemplate. A part that is missing
// leaves an empty reference, which the users below test before they write.
void CalendarEventDetailsUI::BindParts() {
  engine::Transform* root = transform();
  Title = Part<TitleBar>(root, "TitleBar");
  MasterModelContext = gameObject()->GetComponent<UIModelContextBase>();
  segmentsArray = Part<UIArray>(root, "SegmentsArray");
}

// --- window -------------------------------------------------------------------------------------

void CalendarEventDetailsUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  // Without a container no service is resolved. The methods below check for that: objectives then
  // come from game data, the leaderboard condition counts as not met, and payouts and participants
  // are not requested.
  if (container == nullptr) return;
  leaderboardManager = container->TryResolve<ILeaderboardManager>();
  serverTimeManager = container->TryResolve<servertime::IServerTimeManager>();
  // Resolved by name, so this has to match the name under which the server's objectives are
  // registered.
  objectiveManager = container->TryResolve<objectives::IObjectiveManager>("Server");
  conditionEvaluator = container->TryResolve<IConditionEvaluator>();
}

// 0 stands for no local user, and it is compared with participant ids to find the player's own
// rows.
int64_t CalendarEventDetailsUI::LocalUserId() const {
  auto user = LocalUser(dataCenter());
  return user ? user->Id() : 0;
}

// The order matters: the clock utility must exist before any test for an active event, the panels
// must be filled before the first one is chosen, and the base set-up comes last.
void CalendarEventDetailsUI::Setup(CalendarEventDetailsUIData& pData) {
  ++generation;
  BindParts();
  engine::Transform* root = transform();
  Wire(root, "EventInfoButton", [this] { SetMasterStateString(STATE_EVENTINFO); });
  Wire(root, "GiftInfoButton", [this] { SetMasterStateString(STATE_GIFTINFO); });
  Wire(root, "RankInfoButton", [this] { SetMasterStateString(STATE_RANKINFO); });
  Wire(root, "RankingButton", [this] { ShowLeaderboardRanking(); });
  // 1. Title.
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("CALENDAR_EVENTS_DETAILS_TITLE"), [this] { CloseWindow(); });
  // 2. The event and a fresh calendar utility on the server clock.
  calendarReference = pData.CalendarReference;
  // The offset source holds its own copy of this pointer, not the window, and asks for the time
  // difference at each call, so a later correction of the server clock is picked up.
  const auto timeManager = serverTimeManager;
  calendarUtility = CalendarUtility(timeManager ? CalendarUtility::OffsetSource(
                                                      [timeManager] { return timeManager->GetClientServerTimeDifference(); })
                                                : CalendarUtility::OffsetSource());
  const auto calendars = gameData() ? gameData()->Calendar() : nullptr;
  // Null for an unknown reference. PopulateModelContext then returns early, both flags stay false
  // and the event panel is chosen.
  const data::CalendarData* calendar = calendars ? calendars->GetFromReference(calendarReference) : nullptr;
  // Both flags are lowered before the panels are filled, because the populate methods return early
  // when the event has no board or no gift bar. Without this, a window opened again would keep the
  // flags of the event before.
  HasLeaderboard = false;
  HasGifts = false;
  UIModelContextBase* context = MasterModelContext.Get();
  if (context != nullptr) {
    // 3. The local commander's head shot.
    std::string headshot;
    const auto user = LocalUser(dataCenter());
    const auto commanders = gameData() ? gameData()->Commander() : nullptr;
    if (user && commanders) {
      if (const auto* appearance = commanders->GetAppearanceForCommander(user->Avatar())) headshot = TextOf(appearance->HeadshotName);
    }
    // Written even when no name was found, so the head shot of an earlier opening does not remain.
    context->SetValue("CommanderIcon", Value(headshot));
    // 4. The panels; 5. the marks' list.
    PopulateModelContext(calendar);
    // 6. The available panels.
    context->SetValues(
        UIModelViewUtils::ToAvailbleStatesContent(STATE_KEY, {STATE_EVENTINFO, STATE_GIFTINFO, STATE_RANKINFO}));
    // 7. The first panel.
    if (calendar != nullptr && calendarUtility.IsActive(calendar) && (HasLeaderboard || HasGifts)) {
      // The gift panel goes first when an event has both gifts and a leaderboard.
      const char* first = HasGifts ? STATE_GIFTINFO : STATE_RANKINFO;
      context->SetValue(STATE_CONTENT_KEY, Value(std::string(first)));
      // The fallback remembers the first panel, so that CloseWindow can return to it from the
      // event panel.
      context->SetValue(STATE_FALLBACK_KEY, Value(std::string(first)));
    } else {
      // An event that is not active, or has neither gifts nor a leaderboard, opens on its
      // description, and no fallback is written for it.
      context->SetValue(STATE_CONTENT_KEY, Value(std::string(STATE_EVENTINFO)));
    }
  }
  // 8. The base set-up.
  AshveldUI::Setup(pData);
}

void CalendarEventDetailsUI::TearDown() {
  // Callbacks still waiting captured the old number, so their answers are dropped once the window
  // is down.
  ++generation;
  AshveldUI::TearDown();
}

// Changes the shown panel and leaves the fallback alone: whichever panel the player moves to, the
// way back stays the one Setup chose.
void CalendarEventDetailsUI::SetMasterStateString(const std::string& pValue) {
  if (UIModelContextBase* context = MasterModelContext.Get()) context->SetValue(STATE_CONTENT_KEY, Value(pValue));
}

// Acts as a back step before it closes. With gifts, the window opens on the gift panel; after a
// press on the event button, the first close returns to the gifts and the second closes the
// window. The fallback is the gift or the rank state, so the step back cannot repeat itself. From
// the gift or rank panel the window closes at once.
void CalendarEventDetailsUI::CloseWindow() {
  UIModelContextBase* context = MasterModelContext.Get();
  if ((HasLeaderboard || HasGifts) && context != nullptr) {
    std::string content;
    std::string fallback;
    if (context->SearchWithKey(STATE_CONTENT_KEY, content, false) && context->SearchWithKey(STATE_FALLBACK_KEY, fallback, false) &&
        content == STATE_EVENTINFO) {
      context->SetValue(STATE_CONTENT_KEY, Value(fallback));
      return;
    }
  }
  AshveldUI::CloseWindow();
}

void CalendarEventDetailsUI::PopulateModelContext(const data::CalendarData* pCalendar) {
  UIModelContextBase* context = MasterModelContext.Get();
  // Returning here leaves HasLeaderboard and HasGifts false, as Setup set them.
  if (pCalendar == nullptr || context == nullptr) return;
  context->SetValue("isActive", Value(calendarUtility.IsActive(pCalendar)));
  if (const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr) {
    // The package's keys come from data and could match one of the window's. Copying them before
    // the timer, the leaderboard and the gift bar lets those later writes win.
    CopyPackage(packages->GetFromName(calendarReference), *context);
  }
  CalendarEventUtility::PopulateElapsedTimer(pCalendar, context, calendarUtility);
  PopulateLeaderboard(*context);
  PopulateGiftBar(*context);
}

// Works from two sources: the table row says what the event's leaderboard is, and the running
// board says whether one is open now. Without a row nothing is written. With a row but no running
// board the objectives are still listed, while standing and payouts are not requested.
void CalendarEventDetailsUI::PopulateLeaderboard(UIModelContextBase& pContext) {
  const auto running =
      CalendarEventUtility::GetActiveLeaderboardAssociatedWithCalendar(calendarReference, dataCenter().get(), gameData().get());
  const auto table = gameData() ? gameData()->Leaderboard() : nullptr;
  const data::LeaderboardStandaloneData* row = table ? table->GetStandaloneLeaderboardByCalendar(calendarReference) : nullptr;
  if (row == nullptr) return;
  const std::string& condition = TextOf(row->Condition);
  // The flag follows the row's condition, not the running board, and is false without an
  // evaluator. The cast gives the null argument its pointer type; no list of failures is
  // collected.
  HasLeaderboard = conditionEvaluator != nullptr &&
                   conditionEvaluator->EvaluateCondition(condition, static_cast<IConditionEvaluator::Failures*>(nullptr));
  if (!condition.empty()) {
    // gameData() needs no test here, since the row above was read through it.
    if (const auto set = gameData()->GetConditionData(condition)) {
      pContext.SetValue("LeaderboardConditionDescription", Value(ConditionGameData::GetLocalizedDescription(*set)));
    }
  }
  if (!running || running->LeaderboardUniqueId.empty()) {
    PopulateObjectives("", row->objectives, pContext, "leaderboardActiveObjectives");
    SetRankWidgets("", std::nullopt);
    return;
  }
  PopulateObjectives(running->ObjectivesId, row->objectives, pContext, "leaderboardActiveObjectives");
  // Payouts do not wait for the standing, so the tiers can appear for a player who has no rank
  // yet.
  PopulatePayouts(running->LeaderboardUniqueId);
  const uint64_t opening = generation;
  engine::Ref<CalendarEventDetailsUI> self(this);
  // Goes to PopulatePlayerRank together with the bare context pointer, and tells whether the
  // window and this opening still stand.
  const auto wanted = [self, opening] {
    CalendarEventDetailsUI* live = self.Get();
    return live != nullptr && live->Wanted(opening);
  };
  auto standing = CalendarEventUtility::PopulatePlayerRank(running, &pContext, "myLeaderboardRank", "myLeaderboardPoints",
                                                           leaderboardManager.get(), wanted);
  // Without a request for the standing, the neighbouring positions and the top three are not asked
  // for either, since both follow from its answer.
  if (!standing) return;
  // Copied because the callback runs after this method has returned.
  const std::string board = running->LeaderboardUniqueId;
  standing->ThenRunInMainThread([self, opening, board](const LeaderboardRankScore& pScore) {
    CalendarEventDetailsUI* live = self.Get();
    if (live != nullptr && live->Wanted(opening)) live->SetRankWidgets(board, pScore);
  });
}

void CalendarEventDetailsUI::PopulateObjectives(const std::string& pObjectivesKey,
                                                const std::vector<data::GiftBarObjectiveData>& pRows,
                                                UIModelContextBase& pContext, const std::string& pKey) {
  // The leaderboard and the gift bar share this member list. Without the clearing, objectives
  // fetched for one could be matched against the rows of the other, above all when there is no
  // manager to refill it.
  objectivesGetList.clear();
  if (objectiveManager) objectiveManager->GetObjectivesForKey(pObjectivesKey, &objectivesGetList);
  const IGameData* game = gameData().get();
  const auto objectiveTable = game != nullptr ? game->Objectives() : nullptr;
  const auto packages = game != nullptr ? game->DisplayPackages() : nullptr;
  int32_t level = 0;
  if (game != nullptr && dataCenter()) {
    const int64_t value = PlayerVariableUtil::GetValue(PlayerVariableUtil::PLAYER_LEVEL, *game, *dataCenter());
    // The level is held in 64 bits; limiting it first keeps the narrowing from wrapping round.
    // Without game data or a data centre the level stays 0.
    level = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
  }
  auto list = std::make_shared<library::ValueList>();
  list->reserve(pRows.size());
  for (const data::GiftBarObjectiveData& row : pRows) {
    const std::string& name = TextOf(row.Objective);
    std::vector<std::shared_ptr<objectives::IObjective>> taken;
    for (const auto& objective : objectivesGetList) {
      // A row names a group of objectives, so the comparison is with the parent's reference and
      // one row can match several objectives.
      if (objective && objective->Data() != nullptr && TextOf(objective->Data()->ParentReference) == name) {
        taken.push_back(objective);
      }
    }
    if (taken.empty() && objectiveTable) {
      // A name the table does not know gives null, and the row then adds nothing to the list.
      if (const data::ObjectiveData* group = objectiveTable->GetObjectives(name)) {
        for (const data::Objective& objective : group->GetObjectives()) {
          // The empty weak pointer means the simulated objective has no giver behind it.
          taken.push_back(std::make_shared<objectives::SimObjective>(objective, level, std::weak_ptr<objectives::IObjectiveGiver>()));
        }
      }
    }
    for (const auto& objective : taken) {
      auto item = std::make_shared<library::ValueDictionary>();
      if (packages) {
        // The display is looked up by the row's name, so objectives of one group share it. Without
        // any content the key is left out instead of holding an empty dictionary.
        const data::DisplayPackageData& package = packages->GetFromObjectiveName(name);
        if (!package.GetContents().empty()) item->insert_or_assign("objectiveDisplay", package.ContentsView());
      }
      item->insert_or_assign("ObjectiveInfo", Value(ModelContextExtensions::ToModelContext(objective.get(), game)));
      // The points belong to the row, so with two matching objectives both items show the same
      // amount.
      item->insert_or_assign("objectivePointsPer", Value(GameText::GetAmountStringOf(row.Points)));
      list->push_back(Value(std::move(item)));
    }
  }
  // Written even when the list is empty, so items of an earlier opening are replaced.
  pContext.SetValue(pKey, Value(std::move(list)));
}

// Turns a fraction into a whole percentage, with halves going to the even neighbour: 0.125 becomes
// 12.5 and then 12, while 0.375 becomes 37.5 and then 38. The steps are written out, so the result
// does not depend on the current floating-point rounding mode.
float CalendarEventDetailsUI::RankPercentile(double pPercent) {
  const auto value = static_cast<float>(pPercent * 100.0);
  // Infinity minus its own floor is NaN, for which the comparisons below would all fail, so such
  // values are handed back unchanged.
  if (!std::isfinite(value)) return value;
  const float floor = std::floor(value);
  const float fraction = value - floor;
  if (fraction > 0.5F) return floor + 1.0F;
  if (fraction < 0.5F) return floor;
  // A half: to the even neighbour.
  return std::fmod(floor, 2.0F) == 0.0F ? floor : floor + 1.0F;
}

// Asks for the payout tiers and writes them as a list when they arrive. Without a service or a
// request the key is left alone.
void CalendarEventDetailsUI::PopulatePayouts(const std::string& pBoardId) {
  if (!leaderboardManager) return;
  auto payouts = leaderboardManager->GetLeaderboardPayout(pBoardId);
  if (!payouts) return;
  const uint64_t opening = generation;
  engine::Ref<CalendarEventDetailsUI> self(this);
  payouts->ThenRunInMainThread([self, opening](const std::vector<LeaderboardPayout>& pTiers) {
    CalendarEventDetailsUI* live = self.Get();
    if (live == nullptr || !live->Wanted(opening)) return;
    UIModelContextBase* context = live->MasterModelContext.Get();
    if (context == nullptr) return;
    auto list = std::make_shared<library::ValueList>();
    // Holds the last position of the tier before. Tiers ending at 1, 3 and 10 cover 1, 2 to 3 and
    // 4 to 10: the first gets no upper position, the others get 2 and 4. This needs the tiers in
    // rising order.
    int64_t previous = 0;
    for (const LeaderboardPayout& tier : pTiers) {
      auto item = std::make_shared<library::ValueDictionary>();
      item->insert_or_assign("rankThreshold", Value(tier.Rank));
      item->insert_or_assign("rankPercentile", Value(RankPercentile(tier.Percent)));
      item->insert_or_assign("payout", Value(UIModelViewUtils::ToDisplayableType(Shared(tier.Obtainables), false, nullptr,
                                                                                 nullptr, live->gameData().get())));
      // Wider than one position (the difference read without overflow).
      if (tier.Rank > previous && tier.Rank - previous >= 2) item->insert_or_assign("rankThresholdUpper", Value(previous + 1));
      previous = tier.Rank;
      list->push_back(Value(std::move(item)));
    }
    context->SetValue("leaderboardRankPayouts", Value(std::move(list)));
  });
}

// Starts two separate requests: the positions around the player, which need a usable standing, and
// the top three, which need just the board. A player without a rank can therefore still see the
// leaders.
void CalendarEventDetailsUI::SetRankWidgets(const std::string& pBoardId, const std::optional<LeaderboardRankScore>& pStanding) {
  UIModelContextBase* context = MasterModelContext.Get();
  if (context == nullptr) return;
  // Lowered first and raised again only by ShowRankNeighbourhood, so a failed request or an
  // unusable answer leaves the range marked as absent.
  context->SetValue("HasRankRange", Value(false));
  const uint64_t opening = generation;
  engine::Ref<CalendarEventDetailsUI> self(this);
  // Positions are 32-bit on the wire: a standing beyond them asks for no neighbourhood.
  if (pStanding && pStanding->Rank > 0 && pStanding->Rank < INT32_MAX && leaderboardManager) {
    const auto rank = static_cast<int32_t>(pStanding->Rank);
    // Rank 1 has nobody above it, so positions 1 to 2 are requested; rank 8 asks for 7 to 9.
    const int32_t start = rank == 1 ? 1 : rank - 1;
    // Cannot overflow, since the test above keeps the rank below INT32_MAX.
    const int32_t end = rank + 1;
    if (auto range = leaderboardManager->GetLeaderboardParticipants(pBoardId, start, end)) {
      // The positions asked for travel with the callback, because ShowRankNeighbourhood takes the
      // ranks from them and not from the entries.
      range->ThenRunInMainThread([self, opening, start, end, rank](const std::vector<LeaderboardParticipantData>& pList) {
        CalendarEventDetailsUI* live = self.Get();
        if (live != nullptr && live->Wanted(opening)) live->ShowRankNeighbourhood(start, end, rank, pList);
      });
    }
  }
  // Without a board there is nobody to list, so the top three are emptied to remove rows of an
  // earlier opening.
  if (pBoardId.empty()) {
    topRankRangeContextList.clear();
    context->SetValue("TopRankRange", Value(ToList(topRankRangeContextList)));
    return;
  }
  if (!leaderboardManager) return;
  if (auto top = leaderboardManager->GetLeaderboardParticipants(pBoardId, 1, 3)) {
    top->ThenRunInMainThread([self, opening](const std::vector<LeaderboardParticipantData>& pList) {
      CalendarEventDetailsUI* live = self.Get();
      if (live != nullptr && live->Wanted(opening)) live->ShowTopThree(pList);
    });
  }
}

// Places the player between the neighbours. Higher means the better position, which has the
// smaller rank number, and the entries are read in rank order. Three entries are taken as above,
// own and below; with two, the player's id tells which neighbour is missing.
void CalendarEventDetailsUI::ShowRankNeighbourhood(int32_t pStart, int32_t pEnd, int32_t pMyRank,
                                                   const std::vector<LeaderboardParticipantData>& pList) {
  UIModelContextBase* context = MasterModelContext.Get();
  // A single entry gives nothing to compare with, and more than three do not fit the request; in
  // both cases "HasRankRange" stays false.
  if (context == nullptr || pList.size() < 2 || pList.size() > 3) return;
  struct Entry {
    int32_t rank = 0;
    double score = 0.0;
    // A neighbour that does not exist keeps rank 0, score 0 and the id -1.
    int64_t id = -1;
  };
  const int64_t me = LocalUserId();
  Entry higher;
  Entry mine;
  Entry lower;
  double v = 0.0;
  if (pList.size() == 3) {
    higher = {pStart, pList[0].Score, pList[0].ParticipantId};
    mine = {pMyRank, pList[1].Score, pList[1].ParticipantId};
    lower = {pEnd, pList[2].Score, pList[2].ParticipantId};
    // The player's share of the way from the lower score to the higher one: with 500 above, 300
    // below and 350 held, 50 / 200 = 0.25. Equal outer scores would divide by zero, so they give
    // 0, which becomes the middle further down.
    v = higher.score == lower.score ? 0.0 : (mine.score - lower.score) / (higher.score - lower.score);
  } else if (pList[0].ParticipantId == me) {
    mine = {pMyRank, pList[0].Score, pList[0].ParticipantId};
    lower = {pEnd, pList[1].Score, pList[1].ParticipantId};
    // The player leads, with nobody above to measure against. 1.0 lies outside the open range
    // tested below, so the bar ends up at the middle.
    v = 1.0;
  } else if (pList[1].ParticipantId == me) {
    higher = {pStart, pList[0].Score, pList[0].ParticipantId};
    mine = {pMyRank, pList[1].Score, pList[1].ParticipantId};
    // The player is last, so the share is taken against the score above alone: 300 held below 400
    // gives 0.75.
    v = higher.score == 0.0 ? 0.0 : mine.score / higher.score;
  } else {
    // Neither entry is the player's, so only the positions are kept; scores stay 0, ids stay -1
    // and the bar stands at the middle.
    higher.rank = pStart;
    mine.rank = pMyRank;
    lower.rank = pEnd;
  }
  // Accepts only values strictly between 0 and 1. Both ends, anything outside them and NaN become
  // 0.5, so neither space beside the marker shrinks to nothing.
  const double s = v > 0.0 && v < 1.0 ? v : 0.5;
  context->SetValue("HasRankRange", Value(true));
  context->SetValue("RankRangeSliderValue", Value(static_cast<float>(s)));
  context->SetValue("RankRangeLowerFlexSpace", Value(static_cast<float>(s)));
  // The two spaces share the width: 0.25 for the lower one leaves 0.75 for the higher one.
  context->SetValue("RankRangeHigherFlexSpace", Value(static_cast<float>(1.0 - s)));
  context->SetValue("RankRangeLowerRank", Value(lower.rank));
  context->SetValue("RankRangeMyRank", Value(pMyRank));
  context->SetValue("RankRangeHigherRank", Value(higher.rank));
  context->SetValue("RankRangeLowerScore", Value(lower.score));
  context->SetValue("RankRangeMyScore", Value(mine.score));
  context->SetValue("RankRangeHigherScore", Value(higher.score));
  context->SetValue("RankRangeLowerPlayerId", Value(lower.id));
  context->SetValue("RankRangeMyPlayerId", Value(mine.id));
  context->SetValue("RankRangeHigherPlayerId", Value(higher.id));
}

void CalendarEventDetailsUI::ShowTopThree(const std::vector<LeaderboardParticipantData>& pList) {
  UIModelContextBase* context = MasterModelContext.Get();
  if (context == nullptr) return;
  const int64_t me = LocalUserId();
  topRankRangeContextList.clear();
  for (size_t k = 0; k < pList.size(); ++k) {
    // Each row needs a dictionary of its own; filling one shared dictionary again would make all
    // the rows show the last participant.
    topRankRangeContext = std::make_shared<library::ValueDictionary>();
    topRankRangeContext->insert_or_assign("isPlayer", Value(pList[k].ParticipantId == me));
    // The request began at position 1, so the index plus one is the rank. With fewer than three
    // participants the list is just shorter.
    topRankRangeContext->insert_or_assign("Rank", Value(static_cast<int32_t>(k + 1)));
    topRankRangeContext->insert_or_assign("PlayerID", Value(pList[k].ParticipantId));
    topRankRangeContextList.push_back(topRankRangeContext);
  }
  context->SetValue("TopRankRange", Value(ToList(topRankRangeContextList)));
}

// Writes the running gift bar's tiers, the objectives that earn its points and the values for the
// bar. An event without a running bar writes nothing and leaves HasGifts false.
void CalendarEventDetailsUI::PopulateGiftBar(UIModelContextBase& pContext) {
  const auto running =
      CalendarEventUtility::GetActiveGiftbarAssociatedWithCalendar(calendarReference, dataCenter().get(), gameData().get());
  if (!running) return;
  HasGifts = true;
  const int64_t my = running->PlayerPoints();
  int64_t max = 0;
  const auto bars = gameData() ? gameData()->GiftBar() : nullptr;
  const data::GiftBarData* row = bars ? bars->GetGiftBar(running->Reference()) : nullptr;
  // A bar that the game data does not describe gets no objective rows, but its tiers and points
  // are still shown.
  PopulateObjectives(running->ObjectivesId(), row != nullptr ? row->objectives : std::vector<data::GiftBarObjectiveData>{},
                     pContext, "giftBarActiveObjectives");
  int64_t next = 0;
  std::vector<library::ValueDictionaryPtr> items;
  std::vector<int64_t> thresholds;
  for (const auto& tier : running->Rewards()) {
    auto item = std::make_shared<library::ValueDictionary>();
    item->insert_or_assign("points", Value(tier.Points));
    item->insert_or_assign("gifts", Value(UIModelViewUtils::ToDisplayableType(Shared(tier.Rewards), false, nullptr, nullptr,
                                                                              gameData().get())));
    // A tier counts as collected as soon as its points are reached, equality included; no separate
    // claim is looked at.
    item->insert_or_assign("IsCollected", Value(my >= tier.Points));
    items.push_back(item);
    thresholds.push_back(tier.Points);
    max = std::max(max, tier.Points);
    // Finds the smallest threshold above the player's points, whatever the order of the tiers.
    // With 50 points and tiers 100 and 60, next goes from 0 to 100 and then down to 60. While next
    // is not above the player's points, any tier replaces it, so with every tier reached it ends
    // as the last one listed.
    if (next <= my) {
      next = tier.Points;
    } else if (my < tier.Points && tier.Points < next) {
      next = tier.Points;
    }
  }
  // Sorted in a copy, so the tiers keep their own order in the list shown.
  std::sort(thresholds.begin(), thresholds.end());
  int32_t lastIndex = 0;
  for (size_t k = 0; k < thresholds.size(); ++k) {
    // Stops at the first threshold the player has not reached: with 20, 60 and 100 and 50 points
    // that is index 1. The marks compare it with their own index, so the tiers are expected in
    // rising order.
    if (thresholds[k] > my) {
      lastIndex = static_cast<int32_t>(k);
      break;
    }
  }
  // Both members are read inside the callback below, so they must be set before the marks are
  // mapped.
  giftBarMax = max;
  giftBarLastIndex = lastIndex;
  pContext.SetValue("giftBarThresholds", Value(ToList(items)));
  if (!items.empty()) {
    if (UIArray* marks = segmentsArray.Get()) {
      const auto lastItem = static_cast<int32_t>(items.size()) - 1;
      marks->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
          items, [this, lastItem](UIModelContextBase* pMark, const library::ValueDictionaryPtr& pItem, int32_t pIndex) {
            if (pMark == nullptr || !pItem) return;
            const auto found = pItem->find("points");
            if (found == pItem->end()) return;
            const int64_t points = found->second.TryToInt64().value_or(0);
            // Only x is used: a threshold of 60 on a bar up to 100 sits at 0.6 of the width.
            pMark->SetValue("position", Value::Box(engine::Vector3{Share(points, giftBarMax), 0.0F, 0.0F}));
            // The mark takes a 32-bit number, so larger points are limited instead of wrapping;
            // the threshold list above keeps the full value.
            pMark->SetValue("points", Value(static_cast<int32_t>(std::clamp<int64_t>(points, INT32_MIN, INT32_MAX))));
            // With the index at 1, marks 0 and 1 are white, the second being the one the player is
            // working towards, and later ones are grey.
            pMark->SetValue("useColor", Value(std::string(giftBarLastIndex < pIndex ? "DarkGrey" : "White")));
            // Keeps the labels few: marks up to the next threshold show their points, and so does
            // the last one. With five marks and the index at 1, marks 0, 1 and 4 are labelled.
            pMark->SetValue("showPoints", Value(pIndex == lastItem || giftBarLastIndex >= pIndex));
          });
    }
  }
  pContext.SetValue("myGiftBarPoints", Value(my));
  // Not limited here, so points beyond the last threshold give a value above 1.
  pContext.SetValue("GiftSliderValue", Value(Share(my, max)));
  pContext.SetValue("nextGiftBarPoints", Value(next));
  // Together with the last key below this splits the bar at the next threshold: 60 of 100 gives
  // spaces of 0.6 and 0.4.
  pContext.SetValue("nextGiftBarPointsFlexSpace", Value(Share(next, max)));
  pContext.SetValue("maxGiftBarPoints", Value(max));
  pContext.SetValue("maxGiftBarPointsFlexSpace", Value(max == 0 ? 0.0F : static_cast<float>(max - next) / static_cast<float>(max)));
}

// Opens the leaderboard window near the player's own position. Nothing happens when the event is
// unknown or has no running board with an id.
void CalendarEventDetailsUI::ShowLeaderboardRanking() {
  const auto calendars = gameData() ? gameData()->Calendar() : nullptr;
  if (!calendars || calendars->GetFromReference(calendarReference) == nullptr) return;
  const auto running =
      CalendarEventUtility::GetActiveLeaderboardAssociatedWithCalendar(calendarReference, dataCenter().get(), gameData().get());
  if (!running || running->LeaderboardUniqueId.empty()) return;
  // Used when the standing has not arrived or the player has none, so the board then opens at its
  // top.
  int64_t rank = 1;
  if (UIModelContextBase* context = MasterModelContext.Get()) {
    int64_t held = 0;
    if (context->SearchWithKey("myLeaderboardRank", held, false)) rank = held;
  }
  // Starts five positions above the player, but not before the first: rank 37 opens at 32, and
  // rank 3 gives -2 and so opens at 1. The clamp comes before the subtraction, so the result fits
  // the 32-bit start rank it is cast to below.
  const int64_t start = std::max<int64_t>(1, std::clamp<int64_t>(rank, INT32_MIN + 5LL, INT32_MAX) - 5);
  if (!windowUIManager()) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) {
    // The board carries this event, so the leaderboard window's event control comes back to it.
    stack->ShuffleOpen(
        std::make_shared<LeaderboardUIData>(running->LeaderboardUniqueId, static_cast<int32_t>(start), calendarReference));
  }
}

}  // namespace vyk::quillon
