#pragma once
// TimeoutWWWTest and TimeoutWWWTestCommonSetup: the developer scene that exercises the HTTP
// request with time-out (net/startup/TimeoutWWW.h). Developer builds only (VYK_DEBUG).
//
// TimeoutWWWTestCommonSetup bootstraps the library's main-loop services when its scene starts
// (InitializationHelper::Initialize), so it goes on an object made before the test's. The test
// component starts one request of its dataType against url with timeoutLength (10 s unless set
// otherwise) at its Start, and records the outcome:
//   - Text: a non-empty body is a success, an empty one a failure;
//   - Texture, Audio, AssetBundle: the object must exist; the headless engine decodes none of
//     them, so a finished request of these kinds is a failure (no object);
//   - a fired time-out is a success of the scene: it shows that the time-out path works;
//   - a request that fails (unknown host, refused, HTTP error) is a failure.
// The outcome is written to the log under "WWW". wwwForm is kept and not read.
//
//   auto* setup = engine::GameObject::Create("Setup");
//   setup->AddComponent<TimeoutWWWTestCommonSetup>();
//   auto* test = engine::GameObject::Create("Test")->AddComponent<TimeoutWWWTest>();
//   test->url = "http://127.0.0.1:4201/ip";
//   ... step frames until test->Outcome() != TimeoutWWWTest::Result::Pending
//
// Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <memory>
#include <string>

#include "net/startup/TimeoutWWW.h"
#include "platform/engine/Component.h"

namespace vyk::library::tests {

enum class WWWTestDataType : int32_t { Text = 0, Texture = 1, Audio = 2, AssetBundle = 3 };

// The kinds of body the headless engine has no decoder for.
struct WWWTexture {};
struct WWWAudioClip {};
struct WWWAssetBundle {};

class TimeoutWWWTestCommonSetup final : public engine::Component {
 public:
  void Start() override;
};

class TimeoutWWWTest final : public engine::Component {
 public:
  enum class Result { Pending, Success, Failure };

  static constexpr float DEFAULT_TIMEOUT = 10.0f;

  // Editor-set fields.
  std::string url;
  float timeoutLength = DEFAULT_TIMEOUT;
  WWWTestDataType dataType = WWWTestDataType::Text;
  std::string wwwForm;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  Result Outcome() const { return result; }
  bool TimedOut() const { return timedOut; }
  // The text received (Text kind).
  const std::string& Body() const { return body; }

 private:
  template <class T>
  void Begin();
  bool RequestEnded() const;
  void Finish(Result pResult, const std::string& pWhy);

  std::unique_ptr<TimeoutWWW<std::string>> text;
  std::unique_ptr<TimeoutWWW<WWWTexture>> texture;
  std::unique_ptr<TimeoutWWW<WWWAudioClip>> audio;
  std::unique_ptr<TimeoutWWW<WWWAssetBundle>> bundle;
  Result result = Result::Pending;
  bool timedOut = false;
  bool received = false;
  std::string body;
};

}  // namespace vyk::library::tests

#endif  // VYK_DEBUG
