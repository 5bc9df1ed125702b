/*
 * Opens a prompt that describes an unmet condition and offers a button leading to where it can be
 * met, handing the condition record to the go-to handler.
 */
#include "logic/actions/ConditionFailedPrompt.h"

#include <memory>

#include "app/services/IGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

void ConditionFailedPrompt(IWindowUIStack& pStack, const std::string& pCondition, const IGameData* pGameData) {
  const auto table = pGameData ? pGameData->Conditions() : nullptr;
  const auto record = table ? table->GetConditionData(pCondition) : nullptr;
  // A missing table or unknown condition leaves the description empty, and the prompt still opens.
  const std::string description = record ? ConditionGameData::GetLocalizedDescription(*record) : std::string();
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("ConditionFailedTitle", true), description, true);
  // The record is captured by value, since the button is pressed after this function has returned.
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("GO_TO_TEXT", true), [record] {
    auto context = std::make_shared<library::ValueDictionary>();
    context->insert_or_assign("Context", library::Value::Record(record));
    GameUtil::HandleGoTo(context);
  }));
  pStack.OpenWindow(std::make_shared<PromptUIData>(config));
}

}  // namespace vyk::quillon
