/*
 * Builds the check's scene from plain engine objects and then drives it as a user would: text goes
 * in through the input field, work starts through button clicks, and the outcome is read back from
 * the result label. The scene manager holds the builder under the scene's name, and a run loads
 * the scene only when no debugger is found in it. Object names are the link between the building
 * half and the driving half, so a renamed object must change in both.
 */
#include "app/devtools/TaskRunnerTestScreen.h"

#if defined(VYK_DEBUG)

#include <thread>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace vyk::library {

namespace {

engine::GameObject* Child(engine::GameObject* pParent, std::string pName, bool pUI) {
  engine::GameObject* child = pUI ? engine::GameObject::CreateUI(std::move(pName)) : engine::GameObject::Create(std::move(pName));
  child->transform()->SetParent(pParent->transform());
  return child;
}

void BuildScreen() {
  engine::GameObject* root = engine::GameObject::Create(std::string(TaskRunnerTestScreen::ROOT_NAME));
  auto* result = Child(root, "Result", true)->AddComponent<engine::Text>();
  auto* spinner = Child(root, "Spinner", true)->AddComponent<engine::Text>();
  auto* debugger = root->AddComponent<TaskRunnerDebugger>();
  debugger->text = result;
  debugger->marker = spinner;

  engine::GameObject* row = Child(root, "Controls", true);
  auto* input = Child(row, "Input", true)->AddComponent<engine::InputField>();
  // The listeners hold this reference and test it on each call, so an event that comes after the
  // component is gone does nothing.
  engine::Ref<TaskRunnerDebugger> target(debugger);
  input->onValueChanged.AddListener([target](const std::string& pText) {
    if (TaskRunnerDebugger* d = target.Get()) d->inputText = pText;
  });
  // The inner listener copies target and pAction because it outlives this function, while the
  // outer lambda may capture by reference since it is called only here. The name given to the
  // object is the key by which RunScenarios later finds the button.
  const auto addButton = [&](std::string_view pName, void (TaskRunnerDebugger::*pAction)()) {
    auto* button = Child(row, std::string(pName), true)->AddComponent<engine::Button>();
    button->onClick.AddListener([target, pAction] {
      if (TaskRunnerDebugger* d = target.Get()) (d->*pAction)();
    });
  };
  addButton(TaskRunnerTestScreen::BUTTON_ALL_AT_ONCE, &TaskRunnerDebugger::AllAtOnce);
  addButton(TaskRunnerTestScreen::BUTTON_ONE_TASK_PER_STEP, &TaskRunnerDebugger::OneTaskPerStep);
  addButton(TaskRunnerTestScreen::BUTTON_BLOCKING, &TaskRunnerDebugger::Blocking);
}

// Searches depth first and returns the first match, or null; pParent itself is not tested. Looking
// for "Blocking" from the root passes "Result" and "Spinner", then goes down into "Controls".
engine::GameObject* FindChild(engine::GameObject* pParent, std::string_view pName) {
  engine::Transform* transform = pParent->transform();
  for (int i = 0; i < transform->childCount(); ++i) {
    engine::GameObject* child = transform->GetChild(i)->gameObject();
    if (child->name() == pName) return child;
    if (engine::GameObject* deeper = FindChild(child, pName)) return deeper;
  }
  return nullptr;
}

}  // namespace

void TaskRunnerTestScreen::Register() {
  engine::SceneManager::RegisterScene(std::string(SCENE_NAME), [](engine::Scene) { BuildScreen(); });
}

TaskRunnerDebugger* TaskRunnerTestScreen::Find() {
  engine::Scene scene = engine::SceneManager::GetSceneByName(SCENE_NAME);
  if (!scene.IsValid() || !scene.isLoaded()) return nullptr;
  for (engine::GameObject* root : scene.GetRootGameObjects()) {
    if (root->name() == ROOT_NAME) return root->GetComponent<TaskRunnerDebugger>();
  }
  return nullptr;
}

std::vector<TaskRunnerTestScreen::ScenarioResult> TaskRunnerTestScreen::RunScenarios(
    engine::Engine& pEngine, std::string_view pInput, TaskRunnerDebugger::Sleeper pSleeper) {
  if (!engine::SceneManager::IsSceneRegistered(SCENE_NAME)) Register();
  TaskRunnerDebugger* debugger = Find();
  if (debugger == nullptr) {
    engine::SceneManager::LoadScene(SCENE_NAME, engine::LoadSceneMode::Additive);
    debugger = Find();
  }
  std::vector<ScenarioResult> results;
  if (debugger == nullptr) return results;
  debugger->SetSleeper(std::move(pSleeper));
  engine::GameObject* root = debugger->gameObject();
  FindChild(root, "Input")->GetComponent<engine::InputField>()->SetText(std::string(pInput));
  // Held as a reference that can be tested: if the label goes away during a scenario, the wait
  // ends and the shown text is empty.
  const engine::Ref<engine::Text> label = debugger->text;

  for (std::string_view name : {BUTTON_ALL_AT_ONCE, BUTTON_ONE_TASK_PER_STEP, BUTTON_BLOCKING}) {
    ScenarioResult result{std::string(name), {}, 0};
    try {
      FindChild(root, name)->GetComponent<engine::Button>()->Click();
    } catch (const TaskRunnerDebuggerInputError& e) {
      result.shown = e.what();
      results.push_back(std::move(result));
      continue;
    }
    if (auto work = debugger->PendingWork()) work->Wait();  // pool work only
    // The continuation that shows the result is handed to the main loop by the pool thread
    // right after the work ends; step frames until it has run.
    const auto waiting = [&] { return label && label->text() == TaskRunnerDebugger::PROCESSING; };
    // If the frame limit is reached, the result carries the PROCESSING text as its shown value. A
    // continuation that runs in the second step gives frames = 2.
    while (waiting() && result.frames < MAX_FRAMES_PER_SCENARIO) {
      pEngine.Step(1.0f / 30);
      ++result.frames;
      if (waiting()) std::this_thread::yield();
    }
    result.shown = label ? label->text() : std::string();
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace vyk::library

#endif  // VYK_DEBUG
