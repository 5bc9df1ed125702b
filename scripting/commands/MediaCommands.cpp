// The media, news, device and tutorial-wait commands of the game library: audio events, stories,
// full-screen videos, tagged sequences and tweens, the news popup, the rate prompt, push
// notifications, and the wait for a script event raised while a tutorial runs.
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/ScriptingTag.h"
#include "app/startup/BaseGameManager.h"
#include "assets/audio/VYKAudio.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "player/IUserProfileManager.h"
#include "records/CSVToJSONUtil.h"
#include "scripting/AshveldScriptingManager.h"
#include "scripting/commands/GameCommandSupport.h"
#include "scripting/commands/IStoryPlayer.h"
#include "scripting/commands/IVideoPlayer.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon::commands {

namespace {

using lua::LuaRef;

// The command name is a template argument, so one body serves several commands while each remains
// a type of its own, as Offer needs to build it without arguments.
template <const char* Name>
class CommandPlayAudio final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return Name; }
  LuaRef Execute(std::string pEventName) override {
    VYKAudio::PlayEvent(pEventName);
    return {};
  }
};
// The names are arrays at namespace scope because a string literal cannot be a template argument.
constexpr char MUSIC_PLAY[] = "Music.Play";
constexpr char SOUND_PLAY[] = "Sound.Play";
using CommandPlayMusic = CommandPlayAudio<MUSIC_PLAY>;
using CommandPlaySound = CommandPlayAudio<SOUND_PLAY>;

class CommandPlaySoundAt final : public CommandBaseSynchronous<std::string, std::string> {
 public:
  std::string GetCommandName() const override { return "Sound.PlayAt"; }
  LuaRef Execute(std::string pEventName, std::string pTag) override {
    ScriptingTag::RunActionOnInstances(pTag, [&](ScriptingTag* pTagged) {
      VYKAudio::PlayEvent(pEventName, pTagged->gameObject()->transform());
    });
    VYKAudio::PlayEvent(pEventName);
    return {};
  }
};

// Loads, plays and unloads one story across several frames, then yields a Lua boolean: false when
// no story player is bound or the loading fails, true once the story has been unloaded.
class CommandPlayStory final : public CommandBaseAsynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "Story.Play"; }
  std::string_view GetCommandClassName() const override { return "CommandPlayStory"; }
  // The story player joins "Story" and the name into the story's path.
  engine::Routine Execute(std::string pName) override { return Play(std::move(pName)); }

 private:
  // The name is taken by value so that it lives in the coroutine's frame; a reference could dangle
  // after the first suspension, and the name is needed again for unloading.
  engine::Routine Play(std::string pName) {
    // This shared pointer stays in the coroutine's frame and keeps the player alive through the
    // waits until UnloadStory is called.
    auto stories = FindService<IStoryPlayer>(*gameContext, "story player", GetCommandName());
    auto interpreter = commandExecutor->ScriptInstance();
    if (!stories) {
      co_yield interpreter->Make(false);
      co_return;
    }
    auto loading = stories->LoadStory(pName);
    while (loading && !loading->IsFinished()) co_await engine::WaitForNextFrame{};
    // The exception is checked before Result is read; a null task counts as a failed loading too.
    if (!loading || loading->Exception()) {
      co_yield interpreter->Make(false);
      co_return;
    }
    // A loading that succeeds with a null handler skips the playing but still goes through the
    // unloading and yields true.
    std::shared_ptr<IStoryHandler> story = loading->Result();
    if (story) {
      story->StartStory();
      while (!story->IsStoryFinished()) co_await engine::WaitForNextFrame{};
    }
    // Unloading comes before the yield, so it does not depend on the routine being resumed after
    // handing over its result.
    stories->UnloadStory(pName, story);
    co_yield interpreter->Make(true);
  }
};

// Plays a video and holds the script until the task finishes. The yielded boolean is true only
// when the task ended without an exception.
class CommandPlayVideo final : public CommandBaseAsynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "Video.Play"; }
  std::string_view GetCommandClassName() const override { return "CommandPlayVideo"; }
  engine::Routine Execute(std::string pName) override { return Play(std::move(pName)); }

 private:
  engine::Routine Play(std::string pName) {
    auto interpreter = commandExecutor->ScriptInstance();
    auto videos = FindService<IVideoPlayer>(*gameContext, "video player", GetCommandName());
    // A missing player and a player that returns null end in the same null task, so a single check
    // below answers false for both.
    auto playing = videos ? videos->PlayVideo(pName) : nullptr;
    if (!playing) {
      co_yield interpreter->Make(false);
      co_return;
    }
    while (!playing->IsFinished()) co_await engine::WaitForNextFrame{};
    co_yield interpreter->Make(playing->Exception() == nullptr);
  }
};

class CommandSequenceDriverPlay final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "SequenceDriver.Play"; }
  LuaRef Execute(std::string pTag) override {
    std::vector<SequenceDriver*> sequences;
    // The found components are collected first and then played; when the list stays empty, the
    // command does nothing.
    ScriptingTag::TryGet(pTag, sequences);
    for (SequenceDriver* sequence : sequences) sequence->PlaySequence();
    return {};
  }
};

class CommandTweenerPlay final : public CommandBaseSynchronous<std::string, float> {
 public:
  std::string GetCommandName() const override { return "Tweener.Play"; }
  LuaRef Execute(std::string pTag, float pDuration) override {
    std::vector<tween::Tween*> tweens;
    ScriptingTag::TryGet(pTag, tweens);
    for (tween::Tween* tween : tweens) {
      // The new duration overwrites the tween's own and stays there after the play. Progress goes
      // back to 0 before the start, so a tween that is halfway through begins again instead of
      // going on from the middle.
      tween->duration = pDuration;
      tween->SetProgress(0.0f);
      tween->PlayForward();
    }
    return {};
  }
};

class CommandTweenerReset final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "Tweener.Reset"; }
  LuaRef Execute(std::string pTag) override {
    std::vector<tween::Tween*> tweens;
    ScriptingTag::TryGet(pTag, tweens);
    for (tween::Tween* tween : tweens) tween->ResetToBeginning();
    return {};
  }
};

class CommandShowNews final : public CommandBaseSynchronous<bool> {
 public:
  std::string GetCommandName() const override { return "System.ShowNews"; }
  LuaRef Execute(bool pOn) override {
    // The context's own news manager comes first. The lookup runs only when that is unset, so the
    // missing service is logged only when both are absent.
    auto news = gameContext->NewsManager ? gameContext->NewsManager : FindService<INewsManager>(*gameContext, "news service", GetCommandName());
    if (news) news->SetShowNews(pOn);
    return {};
  }
};

// The script does not wait for the popup: the command returns at once and the callbacks show the
// news later. They capture nothing of the command, so they may outlive it. The boolean argument is
// accepted but not used.
class CommandPopNews final : public CommandBaseSynchronous<bool> {
 public:
  std::string GetCommandName() const override { return "System.PopNews"; }
  LuaRef Execute(bool) override {
    // Once the news service is bound and has initialised.
    library::GameContainer::ResolveWhenInitialized<INewsManager>(
        library::GameContainer::Callback<INewsManager>([](std::shared_ptr<INewsManager> pNews) {
          if (!pNews) return;
          // A service that has an initialisation step is shown after it; one without the interface
          // is shown right away.
          if (auto* initializable = dynamic_cast<IInitializableManager*>(pNews.get())) {
            // The callback is handed to the news service itself, so it holds only a weak pointer;
            // a shared one could make the service keep itself alive. If the service is gone by
            // then, nothing is shown.
            std::weak_ptr<INewsManager> weak = pNews;
            initializable->InvokeWhenInitialized(IInitializableManager::Callback([weak] {
              if (auto news = weak.lock()) news->ShowNews();
            }));
          } else {
            pNews->ShowNews();
          }
        }));
    return {};
  }
};

// Opens the rating prompt and holds the script until a callback clears the shared flag. It yields
// no result, so the script cannot tell the outcomes apart.
class CommandRateUs final : public CommandBaseAsynchronous<> {
 public:
  std::string GetCommandName() const override { return "Device.RateUs"; }
  std::string_view GetCommandClassName() const override { return "CommandRateUs"; }
  engine::Routine Execute() override { return Rate(); }

 private:
  engine::Routine Rate() {
    // The flag lives on the heap and is shared with the callbacks, because a prompt or platform
    // callback may still run after this routine has been destroyed.
    auto waiting = std::make_shared<bool>(true);
    auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("RATE_US_TITLE"),
                                                 GameText::Get("RATE_US_DESCRIPTION"), true, [waiting] { *waiting = false; });
    std::shared_ptr<ITolvManager> platform = gameContext->TOLVManager;
    config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("RATE"), [waiting, platform] {
      // Without a platform manager no rating callback would come, so the button ends the wait
      // itself.
      if (!platform) {
        *waiting = false;
        return;
      }
      // Both callbacks clear the flag, so the script goes on whichever of them is called.
      platform->RateUs([waiting](const std::string&) { *waiting = false; }, [waiting](const std::string&) { *waiting = false; });
    }));
    WindowUIStack* stack = CurrentGameStack(*gameContext);
    // Without a stack the prompt is never opened and nothing could clear the flag, so the routine
    // must end here instead of entering the wait.
    if (stack == nullptr) co_return;
    stack->OpenWindow(std::make_shared<PromptUIData>(config));
    while (*waiting) co_await engine::WaitForNextFrame{};
  }
};

class CommandSubscribeToPushNotifications final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "Device.SubscribeToPushNotifications"; }
  LuaRef Execute() override {
    // Without a platform manager this does nothing and, unlike the commands that use FindService,
    // logs nothing.
    if (gameContext->TOLVManager) gameContext->TOLVManager->SubscribeToPushNotifications();
    return {};
  }
};

// Turns a Lua list of names into hashes and subscribes to them all in one call. An argument that
// is no table is logged and the script goes on, while a bad entry inside the table throws a script
// error.
class CommandListenToPushNotifications final : public CommandBaseSynchronous<LuaRef> {
 public:
  std::string GetCommandName() const override { return "ListenToPushNotifications"; }
  LuaRef Execute(LuaRef pNames) override {
    if (!pNames.IsTable()) {
      Debug::LogError(LOG_FILTER, "ListenToPushNotifications Lua Command called with an invalid input, needs a table list of names");
      return {};
    }
    std::vector<int32_t> ids;
    std::string failure;
    pNames.ForEach([&](const LuaRef&, const LuaRef& pValue) {
      // Returning from the callback does not end ForEach, so after the first failure the remaining
      // entries are skipped here and that first message is the one reported.
      if (!failure.empty()) return;
      if (!pValue.IsString()) {
        failure = "ListenToPushNotifications needs names, found a " + pValue.ToDisplayText();
        return;
      }
      try {
        ids.push_back(CSVToJSONUtil::GetStringHash(*pValue.AsString()));
      } catch (const ZeroHashError& pError) {
        failure = pError.what();
      }
    });
    // Thrown before the profile manager is reached, so one bad name means that none of the list is
    // subscribed. An empty table passes and hands over an empty list.
    if (!failure.empty()) throw CommandScriptError(failure);
    if (auto profiles = FindService<IUserProfileManager>(*gameContext, "user profile manager", GetCommandName())) {
      profiles->SubscribePushNotifications(ids);
    }
    return {};
  }
};

// Wait stores what is awaited and subscribes, OnThatEventPlayed sets eventPlayed when a
// notification matches, and the routine polls that flag each frame. A non-empty awaitingEvent
// marks a wait in progress, so one command object serves one wait at a time.
class CommandWaitForTutorialEvent final : public CommandBaseAsynchronous<std::string, std::string, std::string> {
 public:
  // The listeners are bound to this object, so they must be removed before it goes; otherwise the
  // notification center would call into a destroyed command.
  ~CommandWaitForTutorialEvent() override { Clear(); }
  std::string GetCommandName() const override { return "CommandWaitForTutorialEvent"; }
  std::string_view GetCommandClassName() const override { return "CommandWaitForTutorialEvent"; }
  engine::Routine Execute(std::string pEvent, std::string pTrigger, std::string pCondition) override {
    return Wait(std::move(pEvent), std::move(pTrigger), std::move(pCondition));
  }
  void Reset() override {
    CommandBaseAsynchronous::Reset();
    Clear();
  }

  // Counts the event when its name, its first parameter (when there is one and a trigger is
  // awaited) and the awaited condition all match.
  void OnThatEventPlayed(const std::string& pEventName, const std::vector<library::Value>& pParameters) {
    // The check for empty matters once a wait is cleared: an event with an empty name would
    // otherwise equal the empty awaitingEvent.
    if (awaitingEvent.empty() || pEventName != awaitingEvent) return;
    // With the trigger "Door" awaited, the parameters {"Door"} match, {"Window"} and {5} do not,
    // and an event without parameters passes.
    if (!pParameters.empty() && !awaitingTrigger.empty()) {
      const auto* first = pParameters.front().GetIf<std::string>();
      if (first == nullptr || *first != awaitingTrigger) return;
    }
    if (!awaitingCondition.empty()) {
      // The condition is evaluated only at the moment of the event. If it is false then, or no
      // evaluator exists, that event is lost and the wait needs another one.
      if (!gameContext->ConditionEvaluator || !gameContext->ConditionEvaluator->EvaluateCondition(awaitingCondition, nullptr)) {
        return;
      }
    }
    eventPlayed = true;
  }

  // Forgets the awaited event and both subscriptions.
  void Clear() {
    // The texts are cleared before the subscription check, so a wait that started without a
    // notification center is forgotten too.
    awaitingEvent.clear();
    awaitingTrigger.clear();
    awaitingCondition.clear();
    // The destructor, a reset, the skip notification and a finished wait can all come here, so a
    // repeated call must find nothing left to remove.
    if (!subscribed) return;
    subscribed = false;
    // The listeners are removed from the center they were added to, even if the context holds
    // another by now. If that center is gone, there is nothing to remove.
    if (auto center = subscribedCenter.lock()) {
      center->RemoveListener(AshveldScriptingManager::ON_SCRIPT_EVENT, eventListener);
      center->RemoveListener(library::NotificationKeys::ON_SKIP_CURRENT_TUTORIAL, skipListener);
    }
  }

 private:
  engine::Routine Wait(std::string pEvent, std::string pTrigger, std::string pCondition) {
    // A second wait on the same object ends at once and leaves the first one's texts and listeners
    // as they are.
    if (!awaitingEvent.empty()) co_return;
    // Clear leaves this flag set after a finished wait, so without the reset here the next wait
    // would end immediately.
    eventPlayed = false;
    if (gameContext->NotificationCenter) {
      // Both delegates are kept as members because Clear has to hand them to RemoveListener again.
      eventListener = library::NotifyDelegate<std::string, std::vector<library::Value>>::From(
          this, &CommandWaitForTutorialEvent::OnThatEventPlayed);
      skipListener = library::NotifyDelegate<>::From(this, &CommandWaitForTutorialEvent::Clear);
      gameContext->NotificationCenter->AddListener(AshveldScriptingManager::ON_SCRIPT_EVENT, eventListener);
      gameContext->NotificationCenter->AddListener(library::NotificationKeys::ON_SKIP_CURRENT_TUTORIAL, skipListener);
      subscribedCenter = gameContext->NotificationCenter;
      subscribed = true;
    }
    awaitingEvent = std::move(pEvent);
    awaitingTrigger = std::move(pTrigger);
    awaitingCondition = std::move(pCondition);
    while (true) {
      if (eventPlayed) {
        Clear();
        co_return;
      }
      co_await engine::WaitForNextFrame{};
    }
  }

  std::string awaitingEvent;
  std::string awaitingTrigger;
  std::string awaitingCondition;
  bool eventPlayed = false;
  bool subscribed = false;
  std::weak_ptr<library::INotificationCenter> subscribedCenter;
  library::NotifyDelegate<std::string, std::vector<library::Value>> eventListener;
  library::NotifyDelegate<> skipListener;
};

}  // namespace

// Offer builds a temporary command just to read its name, so these classes must be constructible
// and destructible without a game context. A name already in the table has its factory replaced.
void AddMediaCommands(CommandFactories& pFactories) {
  Offer<CommandPlayMusic>(pFactories);
  Offer<CommandPlaySound>(pFactories);
  Offer<CommandPlaySoundAt>(pFactories);
  Offer<CommandPlayStory>(pFactories);
  Offer<CommandPlayVideo>(pFactories);
  Offer<CommandSequenceDriverPlay>(pFactories);
  Offer<CommandTweenerPlay>(pFactories);
  Offer<CommandTweenerReset>(pFactories);
  Offer<CommandWaitForTutorialEvent>(pFactories);
  Offer<CommandShowNews>(pFactories);
  Offer<CommandPopNews>(pFactories);
  Offer<CommandSubscribeToPushNotifications>(pFactories);
  Offer<CommandRateUs>(pFactories);
  Offer<CommandListenToPushNotifications>(pFactories);
}

}  // namespace vyk::quillon::commands
