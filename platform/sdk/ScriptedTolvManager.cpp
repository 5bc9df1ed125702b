#include "platform/sdk/ScriptedTolvManager.h"

namespace vyk::sdk {

void ScriptedTolvManager::GetAppConfig(AppConfigSuccess pOnSuccess, Failure pOnFailure) {
  ++appConfigRequests;
  if (appConfig) {
    pending.push_back([config = *appConfig, done = std::move(pOnSuccess)] {
      if (done) done(config);
    });
  } else {
    pending.push_back([message = appConfigFailure.value_or("No platform configuration"), failed = std::move(pOnFailure)] {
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
    pending.push_back([data = *login, done = std::move(pOnSuccess)] {
      if (done) done(data);
    });
  } else {
    pending.push_back([message = loginFailure.value_or("No platform account"), failed = std::move(pOnFailure)] {
      if (failed) failed(message);
    });
  }
}

int ScriptedTolvManager::Pump() {
  std::deque<std::function<void()>> batch;
  batch.swap(pending);
  for (auto& answer : batch) answer();
  return static_cast<int>(batch.size());
}

}  // namespace vyk::sdk
