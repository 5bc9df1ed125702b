/*
 * Shows one leaderboard a page at a time. BuildTemplate makes the scene's objects by name,
 * BindParts finds them again by those names, and Setup wires the presses and asks for the first
 * page. Page requests go through FetchLeaderboardData, which disables the paging buttons, and
 * answers go to ShowPage, which fills the rows and records the bounds the paging methods count
 * from. Setup and TearDown each raise the generation number, and late callbacks compare it with
 * the one they captured. Values reach the views through context keys, so a key renamed where it is
 * written must also be renamed in the template.
 */
#include "screens/social/LeaderboardUI.h"

#include <algorithm>
#include <string_view>

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIFlexibleGridLayout.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "core/UserSharedData.h"
#include "core/Value.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/SceneManager.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/alliance/UIModelPlayerProfileValuesView.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

using namespace alliancescene;
using library::Value;

namespace {
// BuildTemplate and BindParts both walk this list: a name added here is built and then dimmed with
// the others during a fetch, but its press still needs its own Wire call in Setup.
constexpr const char* BUTTON_NAMES[] = {"FirstButton", "PreviousButton", "NextButton", "SelfButton"};

// Gives null when the data centre, the container or the record is missing, so callers have one
// pointer to test.
std::shared_ptr<IUserInfo> LocalUser(const std::shared_ptr<library::IDataCenter>& pDataCenter) {
  if (!pDataCenter || !pDataCenter->FindContainer(UserSharedData::KEY)) return nullptr;
  auto record = pDataCenter->GetData<UserSharedData>(UserSharedData::KEY);
  return record ? record->CurrentUserInfo() : nullptr;
}

// The score without its fraction, saturated at the 64-bit ends (NaN reads 0).
int64_t Points(double pScore) {
  // NaN is the one value not equal to itself. It has to be caught first, because both range tests
  // below are false for it and casting it to an integer is undefined.
  if (!(pScore == pScore)) return 0;
  // The bound is 2^63, one more than INT64_MAX, which has no exact double; a score equal to it
  // must saturate, since the cast would be out of range. Inside the range the cast cuts towards
  // zero: 1234.9 gives 1234 and -1234.9 gives -1234.
  if (pScore >= 9.2233720368547758e18) return INT64_MAX;
  if (pScore <= -9.2233720368547758e18) return INT64_MIN;
  return static_cast<int64_t>(pScore);
}

// A label under pParent showing the text of pKey (looked up as a text id when it is one).
void TextLabel(engine::GameObject* pParent, const char* pName, const char* pKey) {
  auto* view = Child(pParent, pName)->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  view->TextComponent = view->gameObject()->AddComponent<engine::Text>();
}

// A label under pParent showing the whole number under pKey.
void NumberLabel(engine::GameObject* pParent, const char* pName, const char* pKey) {
  auto* view = Child(pParent, pName)->AddComponent<UIModelNumberLabelView>();
  view->Key = pKey;
  view->Shorten = false;
  view->AttemptLocalizeKey = false;
  view->TextComponent = view->gameObject()->AddComponent<engine::Text>();
}

// pTarget shown while the flag under pKey holds, hidden otherwise.
void ShownWhile(engine::GameObject* pHolder, engine::GameObject* pTarget, const char* pKey) {
  auto* view = pHolder->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  view->CheckValue = true;
  view->Target = pTarget;
}
}  // namespace

// --- scene ------------------------------------------------------------------------------------------

void LeaderboardUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<LeaderboardUI>();
  // BindParts picks this context up as MainContext; Setup and ShowPage write the window's own keys
  // to it, while each row has a context of its own.
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  // The board's name (the event's name for a board of an event) and the player's head shot.
  TextLabel(pRoot, "BoardTitle", "Title");
  engine::GameObject* headshot = Child(pRoot, "CommanderHeadshot");
  auto* headshotView = headshot->AddComponent<UIModelSpriteView>();
  headshotView->Key = "CommanderHeadshot";
  auto* headshotImage = headshot->AddComponent<engine::Image>();
  headshotImage->SetRaycastTarget(false);
  headshotView->ImageComponent = headshotImage;
  // The paging buttons; previous shows off the first page, next while a page is full. Their
  // views sit on a holder beside them, so a hidden button still hears its key.
  engine::GameObject* pagingViews = Child(pRoot, "PagingViews");
  for (const char* name : BUTTON_NAMES) {
    engine::GameObject* button = Child(pRoot, name);
    buttonwiring::AddButton(button);
    button->AddComponent<engine::Image>();
    // The names are plain character pointers, so comparing them directly would compare addresses;
    // the string view compares the text.
    if (std::string_view(name) == "PreviousButton") ShownWhile(Child(pagingViews, "PreviousShown"), button, "ShowPreviousButton");
    if (std::string_view(name) == "NextButton") ShownWhile(Child(pagingViews, "NextShown"), button, "ShowNextButton");
  }
  buttonwiring::AddButton(Child(pRoot, "CalendarButton"));
  engine::GameObject* scroll = Child(pRoot, "ScrollView");
  engine::GameObject* list = Child(scroll, "LeaderboardArray");
  engine::GameObject* item = Child(list, "LeaderboardItem");
  // The row is a template for the grid to copy, so it stays hidden itself.
  item->SetActive(false);
  auto* row = item->AddComponent<SceneModelContext>();
  // The button sits on the row object itself because ShowPage looks for it there, not on a child.
  buttonwiring::AddButton(item);
  // What a row shows: the position, the participant's name, the points, and the mark on the
  // player's own row.
  NumberLabel(item, "Rank", "rank");
  TextLabel(item, "Name", "playerName");
  NumberLabel(item, "Points", "points");
  // The mark and the view that switches it are siblings. Hiding the mark leaves the view active,
  // so the row can show the mark again when it is given another participant.
  engine::GameObject* meMark = Child(item, "MeMark");
  ShownWhile(Child(item, "MeMarkView"), meMark, "isMe");
  // The row's player view: the participant's profile under the row's "playerID", whose
  // "playerUserId" the row's press opens.
  engine::GameObject* player = Child(item, PLAYER_VIEW);
  auto* view = player->AddComponent<UIModelPlayerProfileValuesView>();
  view->PlayerIdKey = "playerID";
  // The target is the row's context, which is where OnPlayerClicked starts its search for the
  // player's id.
  view->Target = row;
  // The participants in rows of the grid: each row a copy of the row template, one entry wide.
  engine::GameObject* gridRow = Child(list, "LeaderboardRow");
  gridRow->SetActive(false);
  auto* grid = list->AddComponent<UIFlexibleGridLayout>();
  grid->Template = item;
  grid->GridRowTemplate = gridRow->AddComponent<engine::HorizontalLayoutGroup>();
  grid->MaxNumColumns = 1;
}

void LeaderboardUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME));
  });
}

// Runs at each set-up, so both lists are emptied first; otherwise a second opening would hold
// eight entries for four buttons. A part that is not found is left out, so the two lists need not
// line up by index.
void LeaderboardUI::BindParts() {
  engine::Transform* root = transform();
  Title = Part<TitleBar>(root, "TitleBar");
  MainContext = gameObject()->GetComponent<UIModelContextBase>();
  LeaderboardArray = Part<UIArray>(root, "LeaderboardArray");
  scrollViewGO = PartObject(root, "ScrollView");
  Buttons.clear();
  buttonImages.clear();
  for (const char* name : BUTTON_NAMES) {
    if (auto* button = Part<engine::Button>(root, name)) Buttons.emplace_back(button);
    if (auto* image = Part<engine::Image>(root, name)) buttonImages.emplace_back(image);
  }
}

// --- window -------------------------------------------------------------------------------------

void LeaderboardUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  // May stay null; FetchLeaderboardData and GetSelfPage then return without doing anything.
  leaderboardManager = container != nullptr ? container->TryResolve<ILeaderboardManager>() : nullptr;
}

// Starts an opening, also on a window that was used before. The new generation disowns answers
// still on their way, and clearing currentTask lets CanFetchData pass although an earlier request
// may not have finished.
void LeaderboardUI::Setup(LeaderboardUIData& pData) {
  ++generation;
  currentTask = nullptr;
  startParticipant = 0;
  endParticipant = 0;
  BindParts();
  engine::Transform* root = transform();
  Wire(root, "FirstButton", [this] { GetFirstPage(); });
  Wire(root, "PreviousButton", [this] { GetPreviousPage(); });
  Wire(root, "NextButton", [this] { GetNextPage(); });
  Wire(root, "SelfButton", [this] { GetSelfPage(); });
  Wire(root, "CalendarButton", [this] { OnCalendarButtonPressed(); });
  // 1.-2. The base comes last here (the opening is announced once the window is ready); the
  // scroll view waits for the first page.
  SetActive(scrollViewGO, false);
  UIModelContextBase* context = MainContext.Get();
  // 3. Title.
  if (TitleBar* title = Title.Get()) {
    title->SetData(GameText::Get("LEADERBOARD_TITLE_TEXT"), [this] { CloseWindow(); });
    // This is the default title. Step 5 may write the event's name over it, so this write has to
    // come first.
    if (context != nullptr) context->SetValue("Title", Value(TitleBar::Title()));
  }
  // 4. The first page.
  FetchLeaderboardData(pData.StartRank, pData.StartRank + LEADERBORD_FETCH_NUMBER - 1);
  // 5. The event the board belongs to; the event button shows only for a board of an event.
  SetActive(engine::Ref<engine::GameObject>(PartObject(root, "CalendarButton")), !pData.CalendarReference.empty());
  if (!pData.CalendarReference.empty() && context != nullptr) {
    context->SetValue("CalendarReference", Value(pData.CalendarReference));
    auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
    if (packages) {
      const auto& package = packages->GetFromName(pData.CalendarReference);
      // A package without this entry leaves the title bar's text in place.
      if (auto name = package["LocNameReference"]) context->SetValue("Title", Value(*name));
    }
  }
  // 6. The local commander's head shot.
  if (context != nullptr) {
    auto user = LocalUser(dataCenter());
    auto commanders = gameData() ? gameData()->Commander() : nullptr;
    if (user && commanders) {
      context->SetValue("CommanderHeadshot", Value(commanders->GetHeadShotIconNameForCommander(user->Avatar())));
    }
  }
  AshveldUI::Setup(pData);
}

void LeaderboardUI::TearDown() {
  // The running request is let go, not cancelled: its answer still arrives, finds another
  // generation and is dropped.
  ++generation;
  currentTask = nullptr;
  AshveldUI::TearDown();
}

// currentTask is the end of the chain, after the recovery step, so it finishes for a failed page
// as well as for a good one and paging never stays blocked by a failure.
bool LeaderboardUI::CanFetchData() const { return !currentTask || currentTask->IsFinished(); }

// Covers just the buttons in BUTTON_NAMES; the calendar button and the rows stay usable while a
// page loads.
void LeaderboardUI::SetButtonState(bool pEnable) {
  for (const auto& ref : Buttons) {
    if (engine::Button* button = ref.Get()) button->SetInteractable(pEnable);
  }
  const engine::Vector4 colour = pEnable ? engine::Vector4{1, 1, 1, 1} : engine::Vector4{0.5F, 0.5F, 0.5F, 1};
  for (const auto& ref : buttonImages) {
    if (engine::Image* image = ref.Get()) image->SetColor(colour);
  }
}

// 0 stands for no local user, and ShowPage then marks a row only if its participant has the id 0.
int64_t LeaderboardUI::LocalUserId() const {
  auto user = LocalUser(dataCenter());
  return user ? user->Id() : 0;
}

// Both ranks are inclusive: 1 and 15 ask for fifteen rows. A request made while another runs is
// dropped, not queued. The buttons disabled here are enabled again by ShowPage or, after a
// failure, by the recovery step.
void LeaderboardUI::FetchLeaderboardData(int32_t pStartRank, int32_t pEndRank) {
  if (!CanFetchData() || !leaderboardManager || !Data()) return;
  SetButtonState(false);
  // The callbacks hold this number and a Ref instead of a bare pointer, since the window may be
  // gone or opened again by the time they run.
  const uint64_t opening = generation;
  engine::Ref<LeaderboardUI> self(this);
  auto fetch = leaderboardManager->GetLeaderboardParticipants(Data()->LeaderboardUniqueId, pStartRank, pEndRank);
  // The chain is kept before it may run: an answer already cached completes it inside this call.
  auto shown = fetch->ThenRunInMainThread([self, opening, pStartRank](const std::vector<LeaderboardParticipantData>& pList) {
    if (LeaderboardUI* live = self.Get()) live->ShowPage(opening, pStartRank, pList);
  });
  // Chained on the display step, so it also catches an exception thrown while the page is being
  // shown. After a failed request the page bounds are untouched, and the next press counts from
  // the page still on screen.
  auto recovered = shown->RecoverInMainThreadWith([self, opening](std::exception_ptr) {
    LeaderboardUI* live = self.Get();
    if (live != nullptr && live->generation == opening) live->SetButtonState(true);
  });
  // When the chain ran inside this call, it may have led to a tear-down or a new set-up; storing
  // the task then would overwrite the currentTask of the newer opening.
  if (generation == opening) currentTask = recovered;
}

void LeaderboardUI::ShowPage(uint64_t pGeneration, int32_t pStartRank, const std::vector<LeaderboardParticipantData>& pList) {
  if (pGeneration != generation) return;  // torn down, or opened again, since the request
  SetButtonState(true);
  SetActive(scrollViewGO, true);
  const int64_t me = LocalUserId();
  if (!pList.empty()) {
    if (UIArray* list = LeaderboardArray.Get()) {
      list->MapData<LeaderboardParticipantData, UIModelContextBase>(
          pList, [this, me, pStartRank](UIModelContextBase* pItem, const LeaderboardParticipantData& pEntry, int32_t pIndex) {
            if (pItem == nullptr) return;
            pItem->SetValue("playerID", Value(pEntry.ParticipantId));
            pItem->SetValue("points", Value(Points(pEntry.Score)));
            pItem->SetValue("isMe", Value(pEntry.ParticipantId == me));
            // The position is not read from the entry but counted from the requested start: the
            // third row of a page from 16 gets 16 + 2 = 18. This relies on the answer being in
            // rank order without gaps.
            pItem->SetValue("rank", Value(static_cast<int32_t>(pStartRank + pIndex)));
            if (auto* button = pItem->gameObject()->GetComponent<engine::Button>()) {
              // The row may still carry the listener of an earlier page; without the removal one
              // press could open several profiles.
              button->onClick.RemoveAllListeners();
              engine::Ref<UIModelContextBase> item(pItem);
              button->onClick.AddListener([this, item] { OnPlayerClicked(item.Get()); });
            }
          });
    }
  }
  startParticipant = pStartRank;
  // Seven rows from 16 end at 22. An empty answer from 16 ends at 15, so next would ask for 16
  // again and previous goes back to 1.
  endParticipant = pStartRank + static_cast<int32_t>(pList.size()) - 1;
  if (UIModelContextBase* context = MainContext.Get()) {
    context->SetValue("ShowPreviousButton", Value(startParticipant != 1));
    // A full page means that more may follow, not that it does: with exactly 30 participants the
    // button still shows on 16 to 30, and its press brings an empty page.
    context->SetValue("ShowNextButton", Value(static_cast<int32_t>(pList.size()) == LEADERBORD_FETCH_NUMBER));
  }
}

void LeaderboardUI::GetFirstPage() { FetchLeaderboardData(1, LEADERBORD_FETCH_NUMBER); }

// Counts from the last position shown, so it also works for a page that began off the grid of
// fifteen: after 8 to 22 it asks for 23 to 37.
void LeaderboardUI::GetNextPage() { FetchLeaderboardData(endParticipant + 1, endParticipant + LEADERBORD_FETCH_NUMBER); }

void LeaderboardUI::GetPreviousPage() {
  // From 8 this gives max(1, -7) = 1, so the page 1 to 15 overlaps the one shown. From 1 it gives
  // 1 again and nothing is requested.
  const int32_t first = std::max(1, startParticipant - LEADERBORD_FETCH_NUMBER);
  if (first != startParticipant) FetchLeaderboardData(first, first + LEADERBORD_FETCH_NUMBER - 1);
}

// Works in two steps, first the player's standing, then the page holding it. The buttons stay
// enabled during the first step, and if another page is loading when the standing arrives,
// FetchLeaderboardData drops the second.
void LeaderboardUI::GetSelfPage() {
  if (!leaderboardManager || !Data()) return;
  const uint64_t opening = generation;
  engine::Ref<LeaderboardUI> self(this);
  leaderboardManager->GetPlayerRankScore(Data()->LeaderboardUniqueId)
      ->ThenRunInMainThread([self, opening](const LeaderboardRankScore& pScore) {
        LeaderboardUI* live = self.Get();
        if (live == nullptr || live->generation != opening) return;
        const int64_t r = pScore.Rank;
        // Keeps the narrowing to 32 bits in range; a rank of 0 or less leads to the first page.
        if (r >= 1 && r <= INT32_MAX) {
          // Finds the first position of the player's page: for rank 37, 36 mod 15 is 6, so the
          // page starts at 31; for rank 15, 14 mod 15 is 14, so it starts at 1.
          const auto start = static_cast<int32_t>(r - ((r - 1) % LEADERBORD_FETCH_NUMBER));
          live->FetchLeaderboardData(start, start + LEADERBORD_FETCH_NUMBER - 1);
        } else {
          live->GetFirstPage();
        }
      });
}

void LeaderboardUI::OnPlayerClicked(UIModelContextBase* pModelContext) {
  if (pModelContext == nullptr || !windowUIManager()) return;
  int64_t id = 0;
  // ShowPage does not write this key, so a row whose profile values have not supplied it yet
  // ignores the press.
  if (!pModelContext->SearchWithKey("playerUserId", id, true)) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->ShuffleOpen(std::make_shared<PlayerProfileUIData>(id));
}

void LeaderboardUI::OnCalendarButtonPressed() {
  // A board of no event has no details to open.
  if (!windowUIManager() || !Data() || Data()->CalendarReference.empty()) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) {
    stack->ShuffleOpen(std::make_shared<CalendarEventDetailsUIData>(Data()->CalendarReference));
  }
}

}  // namespace vyk::quillon
