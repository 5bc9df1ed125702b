#pragma once
// InfoTableBase: the base of the information tables (a building's or a unit's level table) that
// a bound view feeds with a level and a data object. Init runs OnInit once, however often it is
// called; SetDataObject hands the table its level, its data object and the main-loop utility
// (nothing in the base: each table shows them its own way).
//
// Main thread only.

#include <memory>

#include "core/IMainLoopUtility.h"
#include "core/Value.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class InfoTableBase : public engine::Component {
 public:
  InfoTableBase() = default;
  // A copy initialises afresh.
  InfoTableBase(const InfoTableBase& pOther) : engine::Component(pOther) {}
  void Init() {
    if (initialized) return;
    initialized = true;
    OnInit();
  }
  bool IsInitialized() const { return initialized; }
  virtual void SetDataObject(const library::Value& pLevel, const library::Value& pDataObject,
                             const std::shared_ptr<library::IMainLoopUtility>& pMainLoopUtility) {
    (void)pLevel;
    (void)pDataObject;
    (void)pMainLoopUtility;
  }

 protected:
  virtual void OnInit() {}

 private:
  bool initialized = false;
};

}  // namespace vyk::quillon
