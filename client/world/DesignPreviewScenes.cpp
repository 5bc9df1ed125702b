/*
 * Builds two preview scenes wholly in code, one for drawing from probability trees and one for
 * trying skills, and compiles to nothing beyond its header unless VYK_DEBUG is defined.
 * Registration stores one callback per scene, and the objects are made when a callback runs. Both
 * builders follow the same order: a context object, a root switched off at once, the pieces and
 * their references, the optional installer, and last the root switched on. The components refer to
 * each other by raw pointers, so a piece must exist before its pointer is handed on.
 */
#include "client/world/DesignPreviewScenes.h"

#if defined(VYK_DEBUG)

#include <memory>
#include <string>
#include <utility>

#include "binding/context/UIModelContextBase.h"
#include "logic/preview/ProbabilityTreeDemo.h"
#include "logic/preview/SkillDemo.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

using engine::GameObject;

// pParent must not be null. The new object is returned so that callers can add components to it or
// hang further children under it.
GameObject* Child(GameObject* pParent, std::string pName) {
  GameObject* child = GameObject::CreateUI(std::move(pName));
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// Returns the text component rather than its object, so the result can go straight into a
// component's field or be given its text in the same statement.
engine::Text* Label(GameObject* pParent, std::string pName) { return Child(pParent, std::move(pName))->AddComponent<engine::Text>(); }

// A button under pParent wired, in the scene, to pCall on pTarget.
template <class T, class F>
GameObject* AddButton(GameObject* pParent, const char* pName, T* pTarget, F pCall) {
  // pName serves as both the object's name and the visible caption, so renaming a button also
  // changes what it shows.
  GameObject* object = Child(pParent, pName);
  object->AddComponent<engine::Image>();
  object->AddComponent<engine::Button>()->onClick.AddPersistentListener(pTarget, std::move(pCall));
  Label(object, "Label")->SetText(pName);
  return object;
}

// An input under pParent whose ended edits go to pCall on pTarget.
template <class T, class F>
engine::InputField* AddInput(GameObject* pParent, const char* pName, T* pTarget, F pCall) {
  // The input is returned because the skill scene adds a text component to the same object
  // afterwards.
  auto* input = Child(pParent, pName)->AddComponent<engine::InputField>();
  input->onEndEdit.AddPersistentListener(pTarget, std::move(pCall));
  return input;
}

// Does nothing if the object's transform is not a RectTransform, since the cast then gives null.
void SetSize(GameObject* pObject, float pWidth, float pHeight) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(pObject->transform())) rect->SetSizeDelta(engine::Vector2{pWidth, pHeight});
}

void BuildProbabilityTreeScene(const DesignPreviewScenes::Setup& pSetup) {
  using demo::ProbabilityTreeDemo;
  using demo::ProbabilityTreeGroupDisplay;
  GameObject* context = GameObject::Create(DesignPreviewScenes::SCENE_CONTEXT);
  GameObject* root = GameObject::CreateUI(DesignPreviewScenes::PROBABILITY_TREE_SCENE);
  // The root stays off while its components still have empty fields; it is switched on at the end,
  // once the viewer, panel and installer references are set.
  root->SetActive(false);

  // The templates the viewer and the tag panel copy.
  GameObject* templates = Child(root, "Templates");
  GameObject* nodeObject = Child(templates, "Node");
  SetSize(nodeObject, DesignPreviewScenes::NODE_WIDTH, DesignPreviewScenes::NODE_HEIGHT);
  auto* node = nodeObject->AddComponent<demo::ProbabilityTreeDemoNode>();
  node->background = nodeObject->AddComponent<engine::Image>();
  node->nodeName = Label(nodeObject, "Name");
  node->nodeWeight = Label(nodeObject, "Weight");
  node->nodeCount = Label(nodeObject, "Count");
  node->duplicates = Label(nodeObject, "Duplicates");
  node->condition = Label(nodeObject, "Condition");
  GameObject* boxObject = Child(templates, "ResultBox");
  auto* box = boxObject->AddComponent<demo::ProbabilityResultBox>();
  GameObject* line = Child(boxObject, "Line");
  box->textTemplate = line->AddComponent<engine::Text>();
  // The sample line is switched off itself, not just through Templates: a copy of the box placed
  // elsewhere no longer has that inactive parent to hide it.
  line->SetActive(false);
  GameObject* itemObject = Child(templates, "Item");
  auto* item = itemObject->AddComponent<demo::DemoNodeGeneric>();
  item->background = itemObject->AddComponent<engine::Image>();
  item->text = Label(itemObject, "Label");
  // The callback captures nothing and acts on the node passed to it, so the lambda itself holds no
  // pointer to this template.
  itemObject->AddComponent<engine::Button>()->onClick.AddPersistentListener(item, [](demo::DemoNodeGeneric& pItem) {
    pItem.OnClick();
  });
  // Switching off the parent hides all three templates while leaving their own active flags on, so
  // a copy under an active parent can show without being switched on.
  templates->SetActive(false);

  // The viewer.
  auto* viewer = root->AddComponent<ProbabilityTreeDemo>();
  viewer->nodeTemplate = node;
  viewer->colorCycle = {{0.95F, 0.55F, 0.45F, 1}, {0.55F, 0.8F, 0.5F, 1}, {0.5F, 0.65F, 0.95F, 1}, {0.9F, 0.8F, 0.4F, 1}};
  AddInput(root, "TreeName", viewer, [](ProbabilityTreeDemo& pViewer, const std::string& pName) { pViewer.PopulateTree(pName); });
  viewer->inputTitle = Label(root, "InputTitle");
  AddButton(root, "GenerateResults", viewer, [](ProbabilityTreeDemo& pViewer) { pViewer.GenerateResults(); });
  AddButton(root, "GenerateChances", viewer, [](ProbabilityTreeDemo& pViewer) { pViewer.GenerateChances(); });
  GameObject* treeView = Child(root, "TreeView");
  GameObject* content = Child(treeView, "Content");
  viewer->scrollViewContentBox = content->transform();
  // The start marker sits inside the content box, so it moves along with the content.
  viewer->treeStartPosition = Child(content, "TreeStart")->transform();
  GameObject* resultsObject = Child(root, "Results");
  auto* results = resultsObject->AddComponent<demo::ProbabilityDemoDisplayResults>();
  results->contentBox = Child(resultsObject, "Content")->transform();
  results->resultBox = box;
  viewer->results = results;
  GameObject* loading = Child(root, "Loading");
  Label(loading, "Label")->SetText("Loading...");
  viewer->loading = loading;

  // The tag panel: it switches itself off until the game data are there; its button switches it
  // on again (and so lists the tags anew).
  GameObject* panelObject = Child(root, "TagPanel");
  auto* panel = panelObject->AddComponent<ProbabilityTreeGroupDisplay>();
  panel->demo = viewer;
  // The panel's template is the generic item, a different component type from the viewer's node
  // despite the shared field name.
  panel->nodeTemplate = item;
  panel->groupContainer = Child(panelObject, "Tags")->transform();
  panel->treeContainer = Child(panelObject, "Trees")->transform();
  panel->contentContainer = Child(panelObject, "Contents")->transform();
  AddButton(root, "Groups", panel, [](ProbabilityTreeGroupDisplay& pPanel) {
    // Off before on, so that a press is a real change of state even when the panel is already
    // enabled.
    pPanel.SetEnabled(false);
    pPanel.SetEnabled(true);
  });

  // StartInstaller may be empty; the viewer then gets a null installer and the scene still opens.
  // It runs on the separate context object, while the root is still off.
  engine::Component* installer = pSetup.StartInstaller ? pSetup.StartInstaller(*context) : nullptr;
  viewer->installer = installer;
  root->SetActive(true);
}

void BuildSkillScene(const DesignPreviewScenes::Setup& pSetup) {
  using demo::SkillDemo;
  using demo::TestSkillsLocDescriptions;
  GameObject* context = GameObject::Create(DesignPreviewScenes::SCENE_CONTEXT);
  GameObject* root = GameObject::CreateUI(DesignPreviewScenes::SKILL_SCENE);
  root->SetActive(false);
  auto* model = root->AddComponent<UIModelContextBase>();
  auto* skills = root->AddComponent<SkillDemo>();
  skills->contextBase = model;
  GameObject* loading = Child(root, "Loading");
  Label(loading, "Label")->SetText("Loading...");
  skills->loadingScreen = loading;
  GameObject* content = Child(root, "Content");
  skills->turnOnAfterLoading = content;
  // This level goes to the SkillDemo; the SkillLevel input below feeds the descriptions component
  // separately, so editing one does not call the other.
  AddInput(content, "Level", skills, [](SkillDemo& pDemo, const std::string& pLevel) { pDemo.SetLevel(pLevel); });

  GameObject* descriptionsObject = Child(content, "SkillDescriptions");
  auto* descriptions = descriptionsObject->AddComponent<TestSkillsLocDescriptions>();
  descriptions->gameDataFolder = pSetup.gameDataFolder;
  auto* levelInput = AddInput(descriptionsObject, "SkillLevel", descriptions,
                              [](TestSkillsLocDescriptions& pTest, const std::string& pLevel) { pTest.SetLevel(pLevel); });
  // The text sits on the input's own object, unlike the labels, which are children.
  descriptions->levelText = levelInput->gameObject()->AddComponent<engine::Text>();
  auto* skillInput = AddInput(descriptionsObject, "Skill", descriptions,
                              [](TestSkillsLocDescriptions& pTest, const std::string& pSkill) { pTest.DisplaySkill(pSkill); });
  descriptions->skillText = skillInput->gameObject()->AddComponent<engine::Text>();
  descriptions->outputText = Label(descriptionsObject, "Output");
  // With the content off by itself, switching on the root shows the loading label alone, and the
  // descriptions under the content stay inactive until the content is switched on.
  content->SetActive(false);

  engine::Component* installer = pSetup.StartInstaller ? pSetup.StartInstaller(*context) : nullptr;
  // Must come before the root is switched on, so that the component does not become active with
  // this field still unset.
  skills->installer = installer;
  root->SetActive(true);
}

}  // namespace

void DesignPreviewScenes::Register(Setup pSetup) {
  // Both callbacks share this one constant copy and keep it alive, so the caller's Setup need not
  // outlive the call.
  auto setup = std::make_shared<const Setup>(std::move(pSetup));
  // Each run of the callback builds a new context and root; nothing is kept from an earlier run.
  engine::SceneManager::RegisterScene(PROBABILITY_TREE_SCENE, [setup](engine::Scene) { BuildProbabilityTreeScene(*setup); });
  engine::SceneManager::RegisterScene(SKILL_SCENE, [setup](engine::Scene) { BuildSkillScene(*setup); });
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
