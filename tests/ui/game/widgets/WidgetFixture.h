#pragma once
// The frame of the game window widget tests: the binding tests' headless frame (engine, heartbeat,
// main loop, model context systems) with the screen and the application settings at their
// defaults, frames of a chosen length, and UI objects made by code.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon::testing {

class WidgetFixture : public BindingFixture {
 protected:
  void SetUp() override {
    engine::Screen::ResetToDefaults();
    engine::Application::ResetToDefaults();
    BindingFixture::SetUp();
  }
  void TearDown() override {
    BindingFixture::TearDown();
    engine::Screen::ResetToDefaults();
    engine::Application::ResetToDefaults();
  }

  void Frames(int pCount, float pDelta = 0.1f) {
    for (int i = 0; i < pCount; ++i) engine.Step(pDelta);
  }

  static engine::RectTransform* RectOf(engine::GameObject* pObject) {
    return static_cast<engine::RectTransform*>(pObject->transform());
  }
  // A UI object of a size under pParent (a root when null).
  static engine::GameObject* MakeSized(const std::string& pName, engine::Vector2 pSize, engine::GameObject* pParent = nullptr) {
    engine::GameObject* object = MakeUI(pName, pParent);
    RectOf(object)->SetSizeDelta(pSize);
    return object;
  }
  // A root canvas of a scale factor.
  static engine::GameObject* MakeCanvas(float pScale = 1) {
    engine::GameObject* object = engine::GameObject::CreateUI("Canvas");
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetScaleFactor(pScale);
    canvas->Refresh();
    return object;
  }
};

}  // namespace vyk::quillon::testing
