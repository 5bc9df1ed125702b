/*
 * Runs one timed HTTP request per test component and turns its end into a logged result. Start
 * creates the request that fits the data type; its callbacks only set flags, and Update judges
 * them once the request has disposed itself. Judging there also covers a failed request, which
 * raises no callback at all.
 */
#include "net/startup/TimeoutWWWTest.h"

#if defined(VYK_DEBUG)

#include "app/flow/InitializationHelper.h"
#include "app/runtime/Time.h"
#include "log/Debug.h"

namespace vyk::library::tests {

namespace {
constexpr std::string_view kFilter = "WWW";
}

void TimeoutWWWTestCommonSetup::Start() { InitializationHelper::Initialize(); }

template <class T>
void TimeoutWWWTest::Begin() {
  auto www = std::make_unique<TimeoutWWW<T>>(url, timeoutLength, Time::Default());
  // Both callbacks capture this, so the request must not outlive the component; OnDestroy ensures
  // that by destroying it.
  www->SubscribeOnReceiveResponse(typename TimeoutWWW<T>::ResponseDelegate([this](const T& pValue) {
    received = true;
    if constexpr (std::is_same_v<T, std::string>) body = pValue;
  }));
  www->SubscribeOnTimeOut(typename TimeoutWWW<T>::OnTimeOutDelegate([this] { timedOut = true; }));
  if constexpr (std::is_same_v<T, std::string>) {
    text = std::move(www);
  } else if constexpr (std::is_same_v<T, WWWTexture>) {
    texture = std::move(www);
  } else if constexpr (std::is_same_v<T, WWWAudioClip>) {
    audio = std::move(www);
  } else {
    bundle = std::move(www);
  }
}

void TimeoutWWWTest::Start() {
  Debug::Log(kFilter, "TimeoutWWWTest: " + url + " (" + std::to_string(timeoutLength) + " s)");
  switch (dataType) {
    case WWWTestDataType::Text: Begin<std::string>(); break;
    case WWWTestDataType::Texture: Begin<WWWTexture>(); break;
    case WWWTestDataType::Audio: Begin<WWWAudioClip>(); break;
    case WWWTestDataType::AssetBundle: Begin<WWWAssetBundle>(); break;
    default: Finish(Result::Failure, "unknown data type"); break;
  }
}

// At most one pointer is set, since Start begins a single request. With none set, as after an
// unknown data type, there is nothing to wait for.
bool TimeoutWWWTest::RequestEnded() const {
  if (text) return text->IsDisposed();
  if (texture) return texture->IsDisposed();
  if (audio) return audio->IsDisposed();
  if (bundle) return bundle->IsDisposed();
  return true;
}

void TimeoutWWWTest::Update() {
  // The Pending test makes a verdict final: later frames neither log again nor change the result,
  // including the failure Start records for an unknown type.
  if (result != Result::Pending || !RequestEnded()) return;
  // Tested before received, which is also false after a time-out and would turn this success into
  // a failure.
  if (timedOut) {
    Finish(Result::Success, "timed out (the time-out path works)");
  } else if (!received) {
    Finish(Result::Failure, "no object (failed request or a kind without a decoder)");
  } else if (dataType == WWWTestDataType::Text && body.empty()) {
    Finish(Result::Failure, "empty text");
  } else {
    Finish(Result::Success, "received");
  }
}

void TimeoutWWWTest::Finish(Result pResult, const std::string& pWhy) {
  result = pResult;
  const std::string line = std::string("TimeoutWWWTest ") + (pResult == Result::Success ? "succeeded: " : "failed: ") + pWhy;
  if (pResult == Result::Success) {
    Debug::Log(kFilter, line);
  } else {
    Debug::LogError(kFilter, line);
  }
}

// Destroying a request disposes it, which stops its timer and ends its polling. A result still
// Pending at this point stays Pending.
void TimeoutWWWTest::OnDestroy() {
  text.reset();
  texture.reset();
  audio.reset();
  bundle.reset();
}

}  // namespace vyk::library::tests

#endif  // VYK_DEBUG
