#pragma once
// BasicContext: the base of the game's contexts. Each transition stores its done callback
// (one at a time) and calls the matching On... hook; the default hooks complete at once.
// A derived context overrides a hook to do its work and calls the matching ...Done when it
// is finished; a ...Done without a stored callback does nothing.
//
// Main thread only.

#include <string>
#include <string_view>
#include <utility>

#include "app/flow/IGameContext.h"

namespace vyk::library {

class BasicContext : public IGameContext {
 public:
  static constexpr std::string_view DEBUG_FILTER = "ContextManager";

  explicit BasicContext(std::string pName) : name(std::move(pName)) {}

  void Start(DoneCallback pDoneCallback) override {
    doneCallback = std::move(pDoneCallback);
    OnStart();
  }
  void Finish(DoneCallback pDoneCallback) override {
    doneCallback = std::move(pDoneCallback);
    OnFinish();
  }
  void Activate(DoneCallback pDoneCallback) override {
    doneCallback = std::move(pDoneCallback);
    OnActivate();
  }
  void Deactivate(DoneCallback pDoneCallback) override {
    doneCallback = std::move(pDoneCallback);
    OnDeactivate();
  }
  std::string GetName() const override { return name; }

 protected:
  virtual void OnStart() { OnStartDone(); }
  virtual void OnActivate() { OnActivateDone(); }
  virtual void OnDeactivate() { OnDeactivateDone(); }
  virtual void OnFinish() { OnFinishDone(); }

  void OnStartDone() { CallDone(); }
  void OnFinishDone() { CallDone(); }
  void OnActivateDone() { CallDone(); }
  void OnDeactivateDone() { CallDone(); }

 private:
  void CallDone() {
    DoneCallback callback = std::move(doneCallback);
    doneCallback = nullptr;
    if (callback) callback(*this);
  }

  std::string name;
  DoneCallback doneCallback;
};

}  // namespace vyk::library
