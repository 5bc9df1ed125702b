#pragma once
// Shared fixture of the engine tests: a fresh engine per test, device and
// application settings at their defaults, and the error log captured.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "log/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"

namespace vyk::engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::ResetToDefaults();
    Screen::ResetToDefaults();
    SystemInfo::ResetToDefaults();
    PlayerPrefs::Reload();
    oldSink_ = Debug::SetSink([this](LogLevel pLevel, std::string_view pFilter, std::string_view pText) {
      if (pLevel == LogLevel::Error) errors.push_back({std::string(pFilter), std::string(pText)});
    });
    engine = std::make_unique<Engine>();
  }
  void TearDown() override {
    engine.reset();
    Debug::SetSink(oldSink_);
    Application::ResetToDefaults();
    PlayerPrefs::Reload();
  }

  void Frames(int pCount, float pDelta = 0.1f) {
    for (int i = 0; i < pCount; ++i) engine->Step(pDelta);
  }

  struct Error {
    std::string filter;
    std::string text;
  };
  std::vector<Error> errors;
  // Hook journal of Recorder components; outlives the engine, whose
  // teardown still writes OnDisable / OnDestroy into it.
  std::vector<std::string> journal;
  std::unique_ptr<Engine> engine;

 private:
  Debug::Sink oldSink_;
};

// Writes "<tag>.<Hook>" into a shared journal for every hook (FixedUpdate
// only when asked, since its count depends on the frame lengths).
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>* pJournal, std::string pTag, bool pRecordFixed = false)
      : journal_(pJournal), tag_(std::move(pTag)), recordFixed_(pRecordFixed) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override {
    if (recordFixed_) Note("FixedUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool pPaused) override { Note(pPaused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnLowMemory() override { Note("LowMemory"); }

 protected:
  void Note(const char* pHook) { journal_->push_back(tag_ + "." + pHook); }

 private:
  std::vector<std::string>* journal_;
  std::string tag_;
  bool recordFixed_;
};

}  // namespace vyk::engine::testing
