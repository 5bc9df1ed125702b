#pragma once
// TaskRunnerTestScreen: the developer scene of the task runner check, and the developer command
// that runs its scenarios headless.
//
// The scene SCENE_NAME ("TaskRunnerTestScreen") holds one object "TaskRunnerDebugger" with the
// TaskRunnerDebugger component (which brings up its own heartbeat, main-loop utility and task
// runner), its two labels ("Result", "Spinner") and the control row "Controls": an input field
// "Input" bound to the component's input text and the buttons "All at Once", "One Task Per
// Step" and "Blocking" bound to its three actions. Pressing a button is Button::Click on it.
//
// RunScenarios loads the scene, types the input, presses each button in that order and steps
// frames until each result is shown. It waits for the pool-side work (never on a clock), then
// steps frames until the main-thread continuation has shown the result, at most
// MAX_FRAMES_PER_SCENARIO frames each. An input the screen rejects gives its error text as the
// shown value of every scenario, and nothing is started.
//
// Developer builds only (VYK_DEBUG). Main thread only; needs a running engine.

#if defined(VYK_DEBUG)

#include <string>
#include <string_view>
#include <vector>

#include "app/devtools/TaskRunnerDebugger.h"
#include "platform/engine/Engine.h"

namespace vyk::library {

class TaskRunnerTestScreen {
 public:
  static constexpr std::string_view SCENE_NAME = "TaskRunnerTestScreen";
  static constexpr std::string_view ROOT_NAME = "TaskRunnerDebugger";
  static constexpr std::string_view BUTTON_ALL_AT_ONCE = "All at Once";
  static constexpr std::string_view BUTTON_ONE_TASK_PER_STEP = "One Task Per Step";
  static constexpr std::string_view BUTTON_BLOCKING = "Blocking";
  static constexpr int MAX_FRAMES_PER_SCENARIO = 100000;

  struct ScenarioResult {
    std::string button;
    // The result label's text once the scenario ended, or the rejected input's error.
    std::string shown;
    // Frames stepped until the result showed.
    int frames = 0;
  };

  // Registers the scene's builder with the engine's scene manager (replacing an older one).
  static void Register();
  // The debugger of the loaded scene, or null.
  static TaskRunnerDebugger* Find();
  // Loads the scene when it is not loaded, then runs the three scenarios with pInput. An empty
  // sleeper keeps the real 50 ms pause per step.
  static std::vector<ScenarioResult> RunScenarios(engine::Engine& pEngine, std::string_view pInput,
                                                  TaskRunnerDebugger::Sleeper pSleeper = {});
};

}  // namespace vyk::library

#endif  // VYK_DEBUG
