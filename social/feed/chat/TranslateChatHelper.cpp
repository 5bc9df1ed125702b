/*
 * Translates chat text by way of the account platform and hands the answer back as a task.
 * TranslateText reads the message from the row's context and calls the helper, which picks one of
 * two routines: one sends the whole text, the other only the pieces between tags and coordinates.
 * The routines poll the platform's request frame by frame and fill the task, whose continuation
 * writes the text back under the same context key.
 */
#include "social/feed/chat/TranslateChatHelper.h"

#include "app/runtime/GameContainer.h"
#include "binding/context/UIModelContextBase.h"
#include "core/Regex.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "social/feed/ChatTextFilter.h"

namespace vyk::quillon::feed {
namespace {

// The three patterns are compiled once each, on first use, and shared by all later calls.
const library::Regex& TagMatch() {
  static const library::Regex regex(TranslateChatHelper::TAG_MATCH);
  return regex;
}
const library::Regex& CoordMatch() {
  static const library::Regex regex(TranslateChatHelper::COORD_MATCH);
  return regex;
}
const library::Regex& FullSplit() {
  static const library::Regex regex(TranslateChatHelper::FULL_SPLIT);
  return regex;
}

// Serves both to choose the routine for a whole message and to tell separators from plain pieces
// after Split.
bool HasSpecial(const std::string& pText) {
  return TagMatch().Find(pText).has_value() || CoordMatch().Find(pText).has_value();
}

// The platform's answer: empty while it is pending or failed (pFailed says which).
std::string AnswerOf(const std::shared_ptr<library::ITask<std::string>>& pRequest, bool& pFailed) {
  // A request that was never created counts as failed, just like one that ended with an exception.
  pFailed = !pRequest || pRequest->Exception() != nullptr;
  if (pFailed) return {};
  return pRequest->Result();
}

}  // namespace

TranslateChatHelper::TranslateChatHelper(std::shared_ptr<ITolvManager> pTolvManager,
                                         std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                         std::shared_ptr<library::IMainLoopUtility> pMainLoopUtil)
    : tolvManager(std::move(pTolvManager)), taskRunner(std::move(pTaskRunner)), mainLoopUtil(std::move(pMainLoopUtil)) {}

std::string TranslateChatHelper::GetTranslateKey() {
  const std::string symbol = engine::PlayerPrefs::GetString(GameText::GAMETEXT_PREF_KEY,
                                                            GameText::GetDefaultLanguageBasedOnSystemLanguage());
  const auto language = GameText::GetLanguageData(symbol);
  return language && language->TranslateKey ? *language->TranslateKey : std::string();
}

bool TranslateChatHelper::IsComposite(const std::string& pText) { return HasSpecial(pText); }

// "Hi <b>there</b>" gives "Hi", " <b>", "there", "</b>" and "". Plain pieces and separators
// alternate, beginning and ending with a plain one. FULL_SPLIT also takes the blanks around a
// separator, so they stay with it, and joining the pieces restores the message exactly.
std::vector<std::string> TranslateChatHelper::Split(const std::string& pText) {
  std::vector<std::string> pieces;
  size_t start = 0;
  size_t from = 0;
  while (from <= pText.size()) {
    const auto match = FullSplit().Find(pText, from);
    if (!match) break;
    const auto [begin, end] = match->groups[0];
    if (end == begin) {
      // An empty match separates nothing; look on after it.
      from = end + 1;
      // Only the search position moves on; start stays, so the character stepped over still lands
      // in the next plain piece.
      continue;
    }
    pieces.push_back(pText.substr(start, begin - start));
    pieces.emplace_back(match->Group(pText, 1));
    start = end;
    from = end;
  }
  pieces.push_back(pText.substr(start));
  return pieces;
}

// The task runner must not be null here, while a missing main loop just means that no routine is
// started to fill the returned task.
std::shared_ptr<library::ITask<std::string>> TranslateChatHelper::Translate(const std::string& pSource) {
  const std::string key = GetTranslateKey();
  const bool composite = IsComposite(pSource);
  auto result = taskRunner->CreateDummyTask<std::string>();
  if (mainLoopUtil) {
    mainLoopUtil->StartRoutine(composite ? TranslateComposite(tolvManager, result, pSource, key)
                                         : TranslateSimple(tolvManager, result, pSource, key));
  }
  return result;
}

// Static, with parameters taken by value: the coroutine keeps its own copies across frames, so it
// can outlive the helper and the caller's strings. References or a use of this could dangle after
// the first wait.
engine::Routine TranslateChatHelper::TranslateSimple(std::shared_ptr<ITolvManager> pTolvManager,
                                                     std::shared_ptr<library::IDummyTask<std::string>> pResult,
                                                     std::string pText, std::string pKey) {
  if (!pTolvManager) co_return;
  const auto request = pTolvManager->Translate(pText, pKey, std::nullopt);
  while (request && !request->IsFinished()) co_await engine::WaitForNextFrame{};
  bool failed = false;
  const std::string answer = AnswerOf(request, failed);
  if (failed) co_return;
  // The service's text is another's text too: cleaned as a received message is.
  pResult->Set(answer.empty() ? pText : ChatTextFilter::CleanReceived(answer));
}

engine::Routine TranslateChatHelper::TranslateComposite(std::shared_ptr<ITolvManager> pTolvManager,
                                                        std::shared_ptr<library::IDummyTask<std::string>> pResult,
                                                        std::string pText, std::string pKey) {
  if (!pTolvManager) co_return;
  const std::vector<std::string> pieces = Split(pText);
  std::string output;
  // Starts as a blank so that the first translated piece gets no extra blank in front.
  char last = ' ';
  for (const std::string& piece : pieces) {
    if (piece.empty()) continue;
    if (HasSpecial(piece)) {
      output += piece;
      continue;
    }
    const auto request = pTolvManager->Translate(piece, pKey, std::nullopt);
    while (request && !request->IsFinished()) co_await engine::WaitForNextFrame{};
    bool failed = false;
    std::string answer = AnswerOf(request, failed);
    // One failed piece drops the whole output, including pieces already translated, so no
    // half-translated message is delivered.
    if (failed) co_return;
    answer = answer.empty() ? piece : ChatTextFilter::CleanReceived(answer);
    // Cleaning can leave nothing of an answer, and back() below needs at least one character.
    if (answer.empty()) continue;
    if (last != ' ') output += ' ';
    output += answer;
    last = answer.back();
  }
  // A message made of separators alone sends no request, so this wait ensures that even then the
  // result is set a frame later.
  co_await engine::WaitForNextFrame{};
  pResult->Set(output);
}

void TranslateText::Translate() {
  // Unset: the row's own context (a row copied from its template holds no references).
  if (context.Get() == nullptr && gameObject() != nullptr) context = gameObject()->GetComponent<UIModelContextBase>();
  UIModelContextBase* model = context.Get();
  if (model == nullptr) return;
  model->SetValue(isTranslatedKey, library::Value(true));
  std::string text;
  if (!model->IsValueForKeyOfType<std::string>(textKey) || !model->SearchWithKey(textKey, text, false)) return;
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  auto helper = std::make_shared<TranslateChatHelper>(container->TryResolve<ITolvManager>(),
                                                      container->TryResolve<library::ITaskRunner>(),
                                                      container->TryResolve<library::IMainLoopUtility>());
  // Checked before the call because the helper uses its task runner without a test of its own.
  if (!container->TryResolve<library::ITaskRunner>()) return;
  // The answer may come after the row is gone. The callback therefore looks the row up through
  // this reference and drops the answer when it yields null.
  const engine::Ref<TranslateText> self(this);
  helper->Translate(text)->ThenRunInMainThread([self](const std::string& pResult) {
    if (TranslateText* row = self.Get()) row->OnTranslate(pResult);
  });
}

void TranslateText::OnTranslate(const std::string& pResult) {
  // An empty result leaves the original message in place.
  if (pResult.empty()) return;
  if (UIModelContextBase* model = context.Get()) model->SetValue(textKey, library::Value::Literal(pResult));
}

}  // namespace vyk::quillon::feed
