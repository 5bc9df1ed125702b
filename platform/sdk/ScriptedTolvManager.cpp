/*
 * Turns configuration and login requests into closures on a shared queue and runs them later in
 * request order. The answer or failure text is copied into the closure when the request is made,
 * so a script changed afterwards does not alter an answer already waiting. Pump and the frame
 * component both drain the queue through Answer.
 */
#include "platform/sdk/ScriptedTolvManager.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::sdk {

namespace {

// Answers the manager's queued requests once per frame.
class ScriptedTolvFramePump final : public engine::Component {
 public:
  std::function<void()> pump;
  void Update() override {
    if (pump) pump();
  }
};

}  // namespace

void ScriptedTolvManager::GetAppConfig(AppConfigSuccess pOnSuccess, Failure pOnFailure) {
  ++appConfigRequests;
  if (appConfig) {
    pending->push_back([config = *appConfig, done = std::move(pOnSuccess)] {
      if (done) done(config);
    });
  } else {
    pending->push_back([message = appConfigFailure.value_or("No platform configuration"), failed = std::move(pOnFailure)] {
      if (failed) failed(message);
    });
  }
}

void ScriptedTolvManager::TolvLogin(SocialAccountTypes pAccountType, bool pForce, LoginSuccess pOnSuccess,
                                    Failure pOnFailure) {
  ++loginRequests;
  lastLoginType = pAccountType;
  lastLoginForced = pForce;
  if (login) {
    pending->push_back([data = *login, done = std::move(pOnSuccess)] {
      if (done) done(data);
    });
  } else {
    pending->push_back([message = loginFailure.value_or("No platform account"), failed = std::move(pOnFailure)] {
      if (failed) failed(message);
    });
  }
}

int ScriptedTolvManager::Answer(Queue& pQueue) {
  Queue batch;
  // Emptying pQueue before the loop matters: a callback that makes a new request appends to
  // pQueue, not to the deque being iterated.
  batch.swap(pQueue);
  for (auto& answer : batch) answer();
  return static_cast<int>(batch.size());
}

int ScriptedTolvManager::Pump() { return Answer(*pending); }

bool ScriptedTolvManager::AnswerEachFrame() {
  // A repeated call returns here, so no second pump object drains the same queue.
  if (answeringEachFrame) return true;
  if (engine::Engine::Current() == nullptr) return false;
  auto* pump = engine::GameObject::Create("_ScriptedTolvManager")->AddComponent<ScriptedTolvFramePump>();
  std::weak_ptr<Queue> queue = pending;
  pump->pump = [queue] {
    if (auto living = queue.lock()) Answer(*living);
  };
  answeringEachFrame = true;
  return true;
}

}  // namespace vyk::sdk
