#pragma once
// TimeoutWWW<T>: a one-shot HTTP request (a GET, or a POST of a form when one is given) that
// delivers its body decoded as a T, or reports that it took too long.
//
// The request starts at construction and is polled once per frame from the main-loop
// utility's update list; a Timer on the same list fires when the time-out passes first.
// Guarantees:
//   - At most one of OnReceiveResponse and OnTimeOut is raised, never inside the constructor
//     (subscribing right after construction is in time).
//   - A response that arrives in time stops the timer: OnTimeOut is not raised afterwards; a
//     time-out abandons the request: a body arriving later raises nothing.
//   - A request that fails (unknown host, refused connect, HTTP error status) raises neither.
//   - A kind without a decoder (TimeoutWWWDecoder<T>::Supported false) completes without
//     raising OnReceiveResponse. Text (std::string) and raw bytes (std::vector<uint8_t>) are
//     the kinds the client decodes; textures, audio clips and bundles have no headless decoder.
//   - Whichever ends it, the object disposes itself: the timer stops, the request is released
//     and both events lose their subscribers. Dispose is safe to call more than once, and the
//     destructor disposes.
//
//   TimeoutWWW<std::string> www(url, 10.0f, time, mainLoop);
//   www.SubscribeOnReceiveResponse([](const std::string& pBody) { ... });
//   www.SubscribeOnTimeOut([] { ... });
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/ITime.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/MulticastDelegate.h"
#include "app/runtime/Timer.h"
#include "core/IMainLoopUtility.h"
#include "net/startup/HttpRequest.h"
#include "net/startup/WWWForm.h"

namespace vyk::library {

template <class T>
struct TimeoutWWWDecoder {
  static constexpr bool Supported = false;
  static T Decode(const std::string&) { return T{}; }
};

template <>
struct TimeoutWWWDecoder<std::string> {
  static constexpr bool Supported = true;
  static std::string Decode(const std::string& pBody) { return pBody; }
};

template <>
struct TimeoutWWWDecoder<std::vector<uint8_t>> {
  static constexpr bool Supported = true;
  static std::vector<uint8_t> Decode(const std::string& pBody) { return {pBody.begin(), pBody.end()}; }
};

template <class T>
class TimeoutWWW {
 public:
  static constexpr float DEFAULT_TIMEOUT_LENGTH = 30.0f;
  using ResponseDelegate = Delegate<void(const T&)>;
  using OnTimeOutDelegate = Delegate<void()>;

  TimeoutWWW(std::string pUrl, ITime& pTime, std::shared_ptr<IMainLoopUtility> pMainLoopUtility = nullptr)
      : TimeoutWWW(std::move(pUrl), DEFAULT_TIMEOUT_LENGTH, pTime, std::move(pMainLoopUtility)) {}
  TimeoutWWW(std::string pUrl, float pTimeout, ITime& pTime,
             std::shared_ptr<IMainLoopUtility> pMainLoopUtility = nullptr)
      : mainLoopUtility(pMainLoopUtility ? std::move(pMainLoopUtility)
                                         : std::static_pointer_cast<IMainLoopUtility>(MainLoopUtility::Instance())) {
    Init(std::move(pUrl), pTimeout, pTime);
  }
  // A POST of the form.
  TimeoutWWW(std::string pUrl, const WWWForm& pForm, float pTimeout, ITime& pTime,
             std::shared_ptr<IMainLoopUtility> pMainLoopUtility = nullptr)
      : mainLoopUtility(pMainLoopUtility ? std::move(pMainLoopUtility)
                                         : std::static_pointer_cast<IMainLoopUtility>(MainLoopUtility::Instance())) {
    Init(std::move(pUrl), pTimeout, pTime, pForm.EncodedBody());
  }
  ~TimeoutWWW() { Dispose(); }
  TimeoutWWW(const TimeoutWWW&) = delete;
  TimeoutWWW& operator=(const TimeoutWWW&) = delete;

  void SubscribeOnReceiveResponse(const ResponseDelegate& pSubscriber) { onReceiveResponse.Subscribe(pSubscriber); }
  void UnsubscribeOnReceiveResponse(const ResponseDelegate& pSubscriber) { onReceiveResponse.Unsubscribe(pSubscriber); }
  void SubscribeOnTimeOut(const OnTimeOutDelegate& pSubscriber) { onTimeOut.Subscribe(pSubscriber); }
  void UnsubscribeOnTimeOut(const OnTimeOutDelegate& pSubscriber) { onTimeOut.Unsubscribe(pSubscriber); }

  bool IsDisposed() const { return disposed; }

  void Dispose() {
    if (disposed) return;
    disposed = true;
    if (mainLoopUtility) mainLoopUtility->UnsubscribeOnUpdate(updateDelegate);
    if (timer) {
      // Dispose may run inside the timer's own elapse: the timer is stopped here and freed
      // only with this object, never while it is stepping.
      timer->Stop();
      timer->UnsubscribeElapsed(elapsedDelegate);
    }
    www.reset();
    onReceiveResponse.Clear();
    onTimeOut.Clear();
  }

 private:
  void Init(std::string pUrl, float pTimeout, ITime& pTime, std::optional<std::string> pPostBody = std::nullopt) {
    timer = std::make_unique<Timer>(pTimeout, pTime, mainLoopUtility);
    timer->SubscribeElapsed(elapsedDelegate);
    // The request routine: restart the timer, then start the request and poll it per frame.
    timer->Stop();
    timer->Start();
    HttpRequest::Options options;
    options.totalTimeout = std::chrono::milliseconds(static_cast<int64_t>(pTimeout * 1000.0f) + 1000);
    options.postBody = std::move(pPostBody);
    options.postContentType = WWWForm::CONTENT_TYPE;
    www = std::make_unique<HttpRequest>(std::move(pUrl), options);
    if (mainLoopUtility) mainLoopUtility->SubscribeOnUpdate(updateDelegate);
  }

  void Poll() {
    if (disposed || !www || !www->IsDone()) return;
    if (!www->Failed() && onReceiveResponse.HasSubscribers()) {
      if constexpr (TimeoutWWWDecoder<T>::Supported) {
        const T value = TimeoutWWWDecoder<T>::Decode(www->Body());
        onReceiveResponse.Invoke(value);
      }
    }
    Dispose();
  }

  void OnTimeOutHandler(Timer&) {
    if (disposed) return;
    onTimeOut.Invoke();
    Dispose();
  }

  std::shared_ptr<IMainLoopUtility> mainLoopUtility;
  std::unique_ptr<Timer> timer;
  std::unique_ptr<HttpRequest> www;
  MulticastDelegate<const T&> onReceiveResponse;
  MulticastDelegate<> onTimeOut;
  IHeartbeat::UpdateDelegate updateDelegate = IHeartbeat::UpdateDelegate::From(this, &TimeoutWWW::Poll);
  typename Timer::TimerElapsed elapsedDelegate = Timer::TimerElapsed::From(this, &TimeoutWWW::OnTimeOutHandler);
  bool disposed = false;
};

}  // namespace vyk::library
