// The decoration group bundler tool: its ground, placing one decoration per tile with its offset,
// nudging inside the tile, the placed list's selection, deleting, resetting behind the pop-up, the
// tool camera, and the lightmap file that may be missing. Reached through the developer menu page.

#if defined(VYK_DEBUG)

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/devtools/DebugMenuController.h"
#include "log/Debug.h"
#include "map/tools/DecorationGroupBundler.h"
#include "map/tools/DecorationGroupBundlerDebugMenu.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::tools::decoration {
namespace {

using engine::Vector3;

// Each test gets its own engine loop, a temporary directory standing in for the project root, and
// a list of the errors logged while it runs. Build has to come first, because it makes the two
// templates and the tool that the other helpers work on.
class DecorationGroupBundlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only error texts are kept, copied out of the view into a string of their own. The sink
    // captures this, so it must be taken out again in TearDown before the fixture dies.
    oldSink = Debug::SetSink([this](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Error) errors.emplace_back(pText);
    });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name together keep the directory apart from those of other tests
    // and of a second run at the same time. One test writes a lightmap file here, which must not
    // turn up in a test that expects none.
    root = std::filesystem::temp_directory_path() /
           ("vyk-bundler-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::create_directories(root);
  }
  void TearDown() override {
    // Sink and input state are global, so both are put back here; a key left held by one test
    // would otherwise still be held in the next. The error code overload keeps a failed removal
    // from throwing.
    Debug::SetSink(oldSink);
    engine::Input::ResetInputState();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  // A tool of width x height unit tiles with one palette of two templates ("Rock", "Bush").
  DecorationGroupBundler* Build(int32_t pWidth, int32_t pHeight) {
    rock = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
    rock->SetName("Rock");
    rock->SetActive(false);
    bush = engine::GameObject::Create("Bush");
    bush->SetActive(false);
    auto list = std::make_shared<DecorationPaletteList>();
    list->palettes.push_back(DecorationPalette{"Nature", {rock, bush}});
    list->palettes.push_back(DecorationPalette{"Empty", {}});
    // AssetsRoot is set before the first frame and before anything is placed, so the lightmap
    // lookup goes to the temporary directory. The tool is returned only after one frame has run on
    // it.
    DecorationGroupBundler* tool = BuildDecorationGroupBundlerScene(list, pWidth, pHeight);
    tool->AssetsRoot = root.string();
    Frame();
    return tool;
  }
  // A step defaults to a thirtieth of a second. Tests that check a distance pass a longer one, so
  // that speed times seconds gives a round number.
  void Frame(float pSeconds = 1.0F / 30) { loop.Step(pSeconds); }
  // Clicks the tile (left button) where the ray hit pAt.
  static void Click(DecorationGroupBundler* pTool, library::Point2D pTile, Vector3 pAt) {
    // This calls the handler directly, with no ray cast, so the caller has to give a point that
    // lies in the tile. For tile (4, 7) that is x from 4 to 5 and z from 7 to 8.
    pTool->TileClickedEventHandler(pTile, pAt);
  }
  // The colour tells which ground material the tile wears. Regular has red and green at 0.5,
  // hovered has red 1.0 and green 0.5, placed has red 0.5 and green 0.55, and focused has 0.55 in
  // both. Green alone therefore does not tell placed from focused.
  static engine::Color Look(DecorationGroupBundler* pTool, library::Point2D pTile) {
    return pTool->TileAt(pTile)->GroundRenderer->sharedMaterialObject()->color();
  }
  // A finger on a list item of the panel, once the frame has laid the list out.
  void TapItem(engine::Component* pItem) {
    // Without this frame a freshly built item has no place on the screen yet. Tap returns the
    // object it hit, so the comparison also catches something else lying over the item. A failed
    // ASSERT here leaves only this helper, and the calling test runs on.
    Frame();
    ASSERT_EQ(::vyk::testing::UIProbe::Tap(*pItem->gameObject()), pItem->gameObject()) << pItem->gameObject()->name();
  }
  void FocusCamera(DecorationGroupBundler* pTool) {
    // The wait is bounded at 300 frames, about 10 seconds of engine time, so a camera that does
    // not arrive fails the test instead of hanging it.
    for (int i = 0; i < 300 && !pTool->cameraController->IsFocusingPoint(); ++i) Frame();
    ASSERT_TRUE(pTool->cameraController->IsFocusingPoint());
  }

  // As the first field it is constructed before the others and destroyed after them.
  engine::Engine loop;
  Debug::Sink oldSink;
  std::vector<std::string> errors;
  std::filesystem::path root;
  // Both templates are plain pointers to scene objects made by Build and stay null until then; the
  // fixture does not delete them.
  engine::GameObject* rock = nullptr;
  engine::GameObject* bush = nullptr;
};

TEST_F(DecorationGroupBundlerTest, TheGroundIsBuiltColumnByColumnInTheRegularLookAndThePanelStartsEmpty) {
  DecorationGroupBundler* tool = Build(3, 2);
  engine::GameObject* ground = tool->Ground();
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->name(), "Ground");
  ASSERT_EQ(ground->transform()->childCount(), 6);
  // A unit tile is drawn around its centre, half a unit in from its corner: tile (1, 0) has its
  // quad at x 1.5, z 0.5.
  const std::vector<Vector3> expected{{0.5F, 0, 0.5F}, {0.5F, 0, 1.5F}, {1.5F, 0, 0.5F},
                                      {1.5F, 0, 1.5F}, {2.5F, 0, 0.5F}, {2.5F, 0, 1.5F}};
  for (int i = 0; i < 6; ++i) {
    engine::Transform* quad = ground->transform()->GetChild(i);
    EXPECT_EQ(quad->localPosition(), expected[static_cast<size_t>(i)]) << i;
    auto* handler = quad->gameObject()->GetComponent<DecorationGroundTileHandler>();
    ASSERT_NE(handler, nullptr);
    // The 2 is the height passed to Build. Quad 3 gives 3 / 2 = 1 and 3 % 2 = 1, so it is tile (1,
    // 1); another height needs another divisor here.
    EXPECT_EQ(handler->TileCoords, library::Point2D(i / 2, i % 2)) << i;
    // The tile must hold the renderer of the very quad that carries its coordinates, or a hover on
    // one quad would recolour another.
    EXPECT_EQ(tool->TileAt(handler->TileCoords)->GroundRenderer.Get(), quad->gameObject()->GetComponent<engine::MeshRenderer>());
  }
  EXPECT_EQ(tool->regularGroundMaterial->shader(), engine::Shader::Find("Diffuse"));
  EXPECT_FLOAT_EQ(Look(tool, {2, 1}).r, 0.5F);
  // The focused look is the regular one scaled: 0.5 * 1.1 = 0.55 for the colour, and 1 * 1.1 = 1.1
  // for alpha, which is not clamped to 1. The placed look raises green to 0.55 and leaves red
  // alone.
  EXPECT_FLOAT_EQ(tool->focusedGroundMaterial->color().a, 1.1F) << "all four channels by 1.1";
  EXPECT_FLOAT_EQ(tool->placedGroundMaterial->color().g, 0.55F);
  EXPECT_FLOAT_EQ(tool->placedGroundMaterial->color().r, 0.5F);
  EXPECT_FLOAT_EQ(tool->hoveredGroundMaterial->color().g, 0.5F);
  EXPECT_EQ(tool->state, DecorationGroupBundler::InternalState::Regular);
  DecorationGroupBundlerUI* panel = tool->bundlerUI.Get();
  EXPECT_FALSE(panel->placedDecorationsParent->activeSelf());
  EXPECT_EQ(panel->filePath->text(), "");
  EXPECT_FALSE(panel->saveButton->interactable()) << "no path: nothing to save";
  auto* dropdown = ::vyk::testing::UIProbe::Find("DecorationGroupBundlerUI/PaletteDropdown")->GetComponent<engine::Dropdown>();
  ASSERT_NE(dropdown, nullptr);
  ASSERT_EQ(dropdown->options().size(), 2U);
  EXPECT_EQ(dropdown->options()[0].text, "Nature");
  EXPECT_EQ(dropdown->options()[1].text, "Empty");
  EXPECT_EQ(dropdown->captionText->text(), "Nature");
  ASSERT_EQ(panel->PaletteItems().size(), 2U);
  EXPECT_EQ(panel->PaletteItems()[0]->label->text(), "Rock");
  EXPECT_EQ(panel->PaletteItems()[1]->Template.Get(), bush);
  // No palette item is selected to begin with, so clicking an open tile places nothing until the
  // designer picks one.
  EXPECT_EQ(panel->currentSelectedPaletteItem.Get(), nullptr);
  // The designer picks the empty palette, then the first again.
  dropdown->SetValue(1);
  Frame();
  EXPECT_TRUE(panel->PaletteItems().empty());
  dropdown->SetValue(0);
  Frame();
  ASSERT_EQ(panel->PaletteItems().size(), 2U);
  // The items were rebuilt when the palette changed, so the check goes by the template they stand
  // for and not by an item pointer kept from before.
  EXPECT_EQ(panel->PaletteItems()[0]->Template.Get(), rock);
  // Browsing palettes is not a change to the work, so a reset at this point would need no pop-up.
  EXPECT_FALSE(tool->isDirty);
}

TEST_F(DecorationGroupBundlerTest, OneDecorationPerTileIsPlacedWithItsOffsetAndWithoutTheMissingLightmapsLoggedOnce) {
  // A ground that is not square, with its last tile in use, shows up swapped coordinates: (7, 4)
  // would lie outside a width of 5.
  DecorationGroupBundler* tool = Build(5, 8);
  DecorationGroupBundlerUI* panel = tool->bundlerUI.Get();
  // Entering comes before the click, as it does with a real pointer, and makes the tile current.
  tool->TileEnteredEventHandler({4, 7});
  EXPECT_FLOAT_EQ(Look(tool, {4, 7}).g, 0.5F) << "hovered";
  EXPECT_FLOAT_EQ(Look(tool, {4, 7}).r, 1.0F);
  // The first click on a tile only opens it for editing. Placing takes a further click on the same
  // tile with a palette item selected, which is why the tests click twice.
  Click(tool, {4, 7}, {4.3F, 0.2F, 7.9F});
  EXPECT_EQ(tool->state, DecorationGroupBundler::InternalState::EditingTile);
  EXPECT_TRUE(panel->placedDecorationsParent->activeSelf());
  EXPECT_FLOAT_EQ(Look(tool, {4, 7}).r, 0.55F) << "focused";
  EXPECT_EQ(tool->cameraController->state, DecocartionBundlerCameraController::InternalState::Focusing);
  tool->TileEnteredEventHandler({0, 0});
  EXPECT_EQ(tool->currentTile, tool->TileAt({4, 7})) << "hovering does nothing while editing";

  Click(tool, {4, 7}, {4.3F, 0.2F, 7.9F});
  EXPECT_TRUE(tool->TileAt({4, 7})->Decorations.empty()) << "no palette item selected";
  TapItem(panel->PaletteItems()[0]);
  EXPECT_EQ(panel->currentSelectedPaletteItem.Get(), panel->PaletteItems()[0]);
  EXPECT_FLOAT_EQ(panel->PaletteItems()[0]->background->color().y, 0.75F) << "drawn selected";
  Click(tool, {4, 7}, {4.3F, 0.2F, 7.9F});
  // This is a reference to the tile's own list, not a copy of it.
  const auto& placed = tool->TileAt({4, 7})->Decorations;
  ASSERT_EQ(placed.size(), 1U);
  // The offset is the hit point less the tile's corner: 4.3 - 4 = 0.3 and 7.9 - 7 = 0.9, with the
  // height 0.2 kept as it is.
  EXPECT_EQ(placed[0]->Offset, Vector3(0.3F, 0.2F, 0.9F));
  EXPECT_EQ(placed[0]->Template.Get(), rock);
  ASSERT_NE(placed[0]->Decoration.Get(), nullptr);
  EXPECT_EQ(placed[0]->Decoration->name(), "Rock");
  // The instance stands at corner plus offset, which is the point that was clicked.
  EXPECT_EQ(placed[0]->Decoration->transform()->position(), Vector3(4.3F, 0.2F, 7.9F));
  EXPECT_TRUE(tool->isDirty);
  ASSERT_EQ(panel->PlacedItems().size(), 1U);
  EXPECT_EQ(panel->currentSelectedPlacedItem.Get(), panel->PlacedItems()[0]) << "the first item is selected";
  EXPECT_EQ(panel->PlacedItems()[0]->label->text(), "Rock");
  // A lightmap file that cannot be read is reported but does not stop the placing; the record, the
  // instance and the list item are all there by now.
  ASSERT_EQ(errors.size(), 1U) << "the missing lightmap file is logged";
  EXPECT_NE(errors[0].find("LightmapData.bytes"), std::string::npos);

  // The tile already holds its one decoration, so this click is refused with an error naming the
  // template, and the list keeps its size.
  Click(tool, {4, 7}, {4.6F, 0, 7.1F});
  EXPECT_EQ(tool->TileAt({4, 7})->Decorations.size(), 1U);
  ASSERT_EQ(errors.size(), 2U);
  EXPECT_EQ(errors[1], "Multiple decorations in a tile are not supported yet: Rock");

  // A second tile, then a file that does not decode: placed still, and not logged again.
  std::filesystem::create_directories(root / "Assets/GameData");
  std::ofstream(root / "Assets/GameData/LightmapData.bytes") << "not a table";
  // The first of these clicks moves the editing to tile (1, 1) and the second places there. The
  // rock is still the selected palette item, so no new tap is needed.
  Click(tool, {1, 1}, {1.5F, 0, 1.5F});
  Click(tool, {1, 1}, {1.5F, 0, 1.5F});
  EXPECT_EQ(tool->TileAt({1, 1})->Decorations.size(), 1U);
  // The missing file counts as one failure and the undecodable one as another. The log still has
  // just two entries, one for the lightmap and one for the refused second decoration.
  EXPECT_EQ(tool->LightmapFailures(), 2);
  EXPECT_EQ(errors.size(), 2U) << "logged once";
  // The offset helper agrees with the placement.
  EXPECT_EQ(DecorationGroupBundler::CalculatePlacedDecoOffset(*tool->TileAt({4, 7}), {4.3F, 0.2F, 7.9F}),
            Vector3(0.3F, 0.2F, 0.9F));
}

TEST_F(DecorationGroupBundlerTest, ArrowsNudgeTheSelectedDecorationInsideItsTileOnlyWhileTheCameraIsFocused) {
  DecorationGroupBundler* tool = Build(2, 2);
  DecorationGroupBundlerUI* panel = tool->bundlerUI.Get();
  tool->TileEnteredEventHandler({1, 0});
  Click(tool, {1, 0}, {1.5F, 0, 0.5F});
  TapItem(panel->PaletteItems()[1]);
  Click(tool, {1, 0}, {1.5F, 0, 0.5F});
  ASSERT_EQ(tool->TileAt({1, 0})->Decorations.size(), 1U);
  // This copies the handle and not the record, so later nudges show through it.
  const auto record = tool->TileAt({1, 0})->Decorations[0];
  // Placing has set the flag, so it is cleared here; when it is set again, that is the work of a
  // nudge.
  tool->isDirty = false;
  engine::Input::SetKeyHeld(engine::KeyCode::RightArrow, true);
  Frame(0.1F);
  EXPECT_FALSE(tool->isDirty) << "the camera is still on its way: no nudge";
  FocusCamera(tool);
  // The right arrow has stayed held while the camera travelled, so the starting offset is read
  // only now, after the arrival.
  const float before = record->Offset.x;
  engine::Input::SetKeyHeld(engine::KeyCode::LeftShift, true);
  Frame(0.5F);
  // Right of the tool camera is world +x: a tenth of 1 unit per second for half a second.
  EXPECT_NEAR(record->Offset.x - before, 0.05F, 1e-4F);
  // The world position follows the record: tile corner 1 plus the offset, written here as the
  // start 1.5 plus what the offset has gained over 0.5.
  EXPECT_NEAR(record->Decoration->transform()->position().x, 1.5F + (record->Offset.x - 0.5F), 1e-4F);
  EXPECT_TRUE(tool->isDirty);
  engine::Input::SetKeyHeld(engine::KeyCode::LeftShift, false);
  // At speed 10 a tenth of a second makes a nudge of 1 unit, more than any place in the tile
  // leaves room for. Such a nudge is dropped whole: the decoration is not moved up to the edge.
  tool->placedTileMovingSpeed = 10;
  const Vector3 kept = record->Decoration->transform()->position();
  Frame(0.1F);  // 1 unit: offset.x would reach 1.55
  EXPECT_EQ(record->Decoration->transform()->position(), kept) << "a nudge out of the tile is ignored";
  EXPECT_NEAR(record->Offset.x, kept.x - 1.0F, 1e-4F);
  engine::Input::SetKeyHeld(engine::KeyCode::RightArrow, false);

  // Escape leaves the tile: hovered again, list hidden, camera back.
  engine::Input::SetKeyDown(engine::KeyCode::Escape);
  Frame();
  EXPECT_EQ(tool->state, DecorationGroupBundler::InternalState::Regular);
  EXPECT_FALSE(panel->placedDecorationsParent->activeSelf());
  EXPECT_FLOAT_EQ(Look(tool, {1, 0}).r, 1.0F);
  EXPECT_EQ(tool->cameraController->state, DecocartionBundlerCameraController::InternalState::UnFocusing);
  // The way back is spread over frames like the way in, so the state is polled, again for at most
  // 300 frames.
  for (int i = 0; i < 300 && tool->cameraController->state != DecocartionBundlerCameraController::InternalState::Normal; ++i) {
    Frame();
  }
  EXPECT_EQ(tool->cameraController->state, DecocartionBundlerCameraController::InternalState::Normal);
  // The camera has to end where it started, not merely come to rest.
  EXPECT_EQ(tool->cameraController->transform()->position(), tool->cameraController->originalPosition);
}

TEST_F(DecorationGroupBundlerTest, TheSelectionFollowsItsDecorationAcrossTilesAndIsClearedWhenTheListIsRebuiltEmpty) {
  DecorationGroupBundler* tool = Build(3, 1);
  DecorationGroupBundlerUI* panel = tool->bundlerUI.Get();
  tool->TileEnteredEventHandler({0, 0});
  Click(tool, {0, 0}, {0.5F, 0, 0.5F});
  TapItem(panel->PaletteItems()[0]);
  Click(tool, {0, 0}, {0.5F, 0, 0.5F});
  FocusCamera(tool);
  // Taken once the camera has arrived, so any later difference would come from changing tiles.
  const Vector3 cameraAt = tool->cameraController->transform()->position();
  // Another tile while focused: it becomes current without moving the camera.
  Click(tool, {2, 0}, {2.5F, 0, 0.5F});
  Frame();
  EXPECT_EQ(tool->currentTile, tool->TileAt({2, 0}));
  EXPECT_EQ(tool->cameraController->transform()->position(), cameraAt);
  EXPECT_TRUE(panel->PlacedItems().empty());
  EXPECT_EQ(panel->currentSelectedPlacedItem.Get(), nullptr) << "an empty list selects nothing";
  EXPECT_FLOAT_EQ(Look(tool, {0, 0}).g, 0.55F) << "the left tile shows it holds a decoration";
  // Tile (2, 0) is current by now, so this second click on it places. The palette selection has
  // outlived the change of tile.
  Click(tool, {2, 0}, {2.5F, 0, 0.5F});  // places a rock on the third tile
  // A click on a tile other than the current one only switches to it. Nothing is placed and no
  // error is logged, although a palette item is selected and the tile is full.
  Click(tool, {0, 0}, {0.5F, 0, 0.5F});
  ASSERT_EQ(panel->PlacedItems().size(), 1U);
  EXPECT_EQ(panel->currentSelectedPlacedItem.Get(), panel->PlacedItems()[0]) << "that decoration's item is selected";

  // A right click asks to delete; the list is rebuilt empty and the selection goes with it.
  engine::PointerEventData right;
  right.button = engine::InputButton::Right;
  // The reference is taken while the decoration still exists. It reads null once the object is
  // destroyed, where a plain pointer would dangle. Destruction is checked a frame after the
  // delete.
  const engine::Ref<engine::GameObject> decoration = tool->TileAt({0, 0})->Decorations[0]->Decoration;
  // The delete rebuilds the list, and the clicked item goes with it, so nothing of that item may
  // be used after this call.
  panel->PlacedItems()[0]->gameObject()->GetComponent<PlacedDecorationItemClicker>()->OnPointerClick(right);
  EXPECT_TRUE(tool->TileAt({0, 0})->Decorations.empty());
  EXPECT_TRUE(panel->PlacedItems().empty());
  EXPECT_EQ(panel->currentSelectedPlacedItem.Get(), nullptr);
  Frame();
  EXPECT_EQ(decoration.Get(), nullptr) << "the instance is destroyed";
  // Nudging with nothing selected does nothing (and reads no destroyed item).
  tool->isDirty = false;
  tool->MoveSelectedPlacedDecoration({1, 0, 0}, 1);
  EXPECT_FALSE(tool->isDirty);
  // The look a tile falls back to depends on what it holds. With its decoration gone it returns to
  // green 0.5, where it showed 0.55 before.
  tool->UnHighlitTile(tool->TileAt({0, 0}));
  EXPECT_FLOAT_EQ(Look(tool, {0, 0}).g, 0.5F) << "back to the regular look";
  // A middle click does nothing; a left click selects.
  Click(tool, {2, 0}, {2.5F, 0, 0.5F});
  engine::PointerEventData middle;
  middle.button = engine::InputButton::Middle;
  // Opening the tile has selected its first item by itself. The selection is emptied so that the
  // middle click has something to get wrong.
  panel->SelectPlacedItem(nullptr);
  panel->PlacedItems()[0]->OnPointerClick(middle);
  EXPECT_EQ(panel->currentSelectedPlacedItem.Get(), nullptr);
  TapItem(panel->PlacedItems()[0]);
  EXPECT_EQ(panel->currentSelectedPlacedItem.Get(), panel->PlacedItems()[0]);
}

TEST_F(DecorationGroupBundlerTest, AResetOfChangedWorkWaitsForThePopupsContinueAndClearsEveryTile) {
  DecorationGroupBundler* tool = Build(2, 1);
  DecorationGroupBundlerUI* panel = tool->bundlerUI.Get();
  tool->TileEnteredEventHandler({0, 0});
  Click(tool, {0, 0}, {0.5F, 0, 0.5F});
  TapItem(panel->PaletteItems()[0]);
  Click(tool, {0, 0}, {0.5F, 0, 0.5F});
  ASSERT_TRUE(tool->isDirty);
  using ::vyk::testing::UIProbe;
  // Press returns false for a button that is not shown, which is how the test tells that the
  // pop-up is still closed.
  EXPECT_FALSE(UIProbe::Press("DecorationGroupBundlerUI/AreYouSurePopup/ContinueButton")) << "no pop-up shown yet";
  ASSERT_TRUE(UIProbe::Press("DecorationGroupBundlerUI/ResetButton"));
  EXPECT_TRUE(panel->popupWindowParent->activeSelf());
  EXPECT_EQ(tool->TileAt({0, 0})->Decorations.size(), 1U) << "nothing until continue";
  ASSERT_TRUE(UIProbe::Press("DecorationGroupBundlerUI/AreYouSurePopup/CancelButton"));
  EXPECT_FALSE(panel->popupWindowParent->activeSelf());
  EXPECT_EQ(tool->TileAt({0, 0})->Decorations.size(), 1U);
  // Cancelling has left the work changed, so the second press opens the pop-up again, and this
  // time the reset goes through.
  ASSERT_TRUE(UIProbe::Press("DecorationGroupBundlerUI/ResetButton"));
  ASSERT_TRUE(UIProbe::Press("DecorationGroupBundlerUI/AreYouSurePopup/ContinueButton"));
  EXPECT_FALSE(panel->popupWindowParent->activeSelf());
  EXPECT_TRUE(tool->TileAt({0, 0})->Decorations.empty());
  EXPECT_FALSE(tool->isDirty);
  // The reset also leaves the tile that was being edited: there is no current tile, no selection
  // and no placed list, and the state is back to Regular.
  EXPECT_EQ(tool->currentTile, nullptr);
  EXPECT_EQ(tool->state, DecorationGroupBundler::InternalState::Regular);
  EXPECT_EQ(panel->currentSelectedPlacedItem.Get(), nullptr);
  EXPECT_FALSE(panel->placedDecorationsParent->activeSelf());
  // The reset has cleared isDirty, so this second one has nothing to ask about.
  ASSERT_TRUE(UIProbe::Press("DecorationGroupBundlerUI/ResetButton"));
  EXPECT_FALSE(panel->popupWindowParent->activeSelf()) << "nothing changed: reset at once";
}

TEST_F(DecorationGroupBundlerTest, TheMiddleButtonPansTheToolCameraAlongItsFlattenedAxes) {
  DecorationGroupBundler* tool = Build(1, 1);
  DecocartionBundlerCameraController* camera = tool->cameraController.Get();
  // Both axes lie in the ground plane, so panning along them keeps the camera at its height.
  EXPECT_NEAR(camera->Forward().y, 0, 1e-5F);
  EXPECT_NEAR(camera->Forward().z, 1, 1e-5F);
  EXPECT_NEAR(camera->Right().x, 1, 1e-5F);
  const Vector3 start = camera->transform()->position();
  // This frame passes with the button up, which gives the pan a known position to measure the next
  // movement from.
  engine::Input::SetMousePosition({100, 100, 0});
  Frame();
  engine::Input::SetMouseButton(2, true);
  engine::Input::SetMousePosition({103, 98, 0});
  Frame();
  // The mouse went 3 to the right and 2 down. The camera goes the opposite way, 3 to the left and
  // 2 forward, one unit per pixel, so the ground follows the pointer.
  EXPECT_EQ(camera->transform()->position(), start + Vector3(-3, 0, 2));
  engine::Input::SetMouseButton(2, false);
  engine::Input::SetMousePosition({200, 200, 0});
  Frame();
  EXPECT_EQ(camera->transform()->position(), start + Vector3(-3, 0, 2)) << "only while held";
}

// Pointers reach the tiles through the tool camera: moving onto a tile hovers it, a tap edits it
// and focuses the camera on the point hit.
TEST_F(DecorationGroupBundlerTest, APointerOverTheGroundHoversAndATapEditsTheTileUnderIt) {
  // Screen points depend on the resolution, so it is fixed before they are worked out. It is
  // global, and the end of the test puts it back for the others.
  engine::Screen::SetResolution(1280, 720);
  DecorationGroupBundler* tool = Build(4, 4);
  engine::Camera* camera = tool->cameraController->gameObject()->GetComponent<engine::Camera>();
  // Both points hold for the camera where it stands now. No frame runs after this, so they still
  // hit the same tiles after the tap has started the focusing.
  const Vector3 over = camera->WorldToScreenPoint({2.5F, 0, 1.5F});
  const Vector3 beside = camera->WorldToScreenPoint({0.5F, 0, 1.5F});
  engine::PointerEventDispatcher pointers;
  pointers.Press({beside.x, beside.y});
  EXPECT_EQ(tool->currentTile, tool->TileAt({0, 1})) << "pressing on a tile enters it";
  pointers.Move({over.x, over.y});
  EXPECT_EQ(tool->currentTile, tool->TileAt({2, 1})) << "moving onto another";
  EXPECT_FLOAT_EQ(Look(tool, {2, 1}).r, 1.0F);
  EXPECT_FLOAT_EQ(Look(tool, {0, 1}).r, 0.5F) << "the one left is drawn plain again";
  // The drag is ended first, so that the tap is a press and release of its own on one tile.
  pointers.Release({over.x, over.y});
  pointers.Tap({over.x, over.y});
  EXPECT_EQ(tool->state, DecorationGroupBundler::InternalState::EditingTile);
  EXPECT_EQ(tool->currentTile, tool->TileAt({2, 1}));
  EXPECT_EQ(tool->cameraController->state, DecocartionBundlerCameraController::InternalState::Focusing);
  // The hit point has gone to the screen and back through a ray, so it is compared with a small
  // tolerance.
  EXPECT_NEAR(tool->cameraController->focusPosition.x, 2.5F, 1e-3F) << "in front of the point hit";
  engine::Screen::ResetToDefaults();
}

// A mouse over the ground with no button down: the tile under it is the current one, drawn
// hovered, and the one it left plain again; while a tile is edited, hovering changes nothing.
TEST_F(DecorationGroupBundlerTest, AMouseOverTheGroundWithoutAPressHoversTheTileUnderIt) {
  engine::Screen::SetResolution(1280, 720);
  DecorationGroupBundler* tool = Build(4, 4);
  engine::Camera* camera = tool->cameraController->gameObject()->GetComponent<engine::Camera>();
  const Vector3 first = camera->WorldToScreenPoint({0.5F, 0, 1.5F});
  const Vector3 second = camera->WorldToScreenPoint({2.5F, 0, 1.5F});
  engine::PointerEventDispatcher pointers;
  pointers.Hover({first.x, first.y});
  EXPECT_EQ(tool->currentTile, tool->TileAt({0, 1}));
  EXPECT_FLOAT_EQ(Look(tool, {0, 1}).r, 1.0F);
  pointers.Hover({second.x, second.y});
  EXPECT_EQ(tool->currentTile, tool->TileAt({2, 1}));
  EXPECT_FLOAT_EQ(Look(tool, {2, 1}).r, 1.0F);
  EXPECT_FLOAT_EQ(Look(tool, {0, 1}).r, 0.5F) << "the tile left is drawn plain again";

  pointers.Tap({second.x, second.y});
  ASSERT_EQ(tool->state, DecorationGroupBundler::InternalState::EditingTile);
  // The camera has not moved since the points were taken, so this one still lies over tile (0, 1).
  // It is the editing state that keeps the current tile, not a ray that missed.
  pointers.Hover({first.x, first.y});
  EXPECT_EQ(tool->currentTile, tool->TileAt({2, 1})) << "the edited tile stays current";
  engine::Screen::ResetToDefaults();
}

TEST_F(DecorationGroupBundlerTest, TheDeveloperPageOpensAndClosesTheTool) {
  // The page is given a function that supplies the palettes. With a null argument the list still
  // has one entry, named Map Decorations, as the dropdown shows below.
  DecorationGroupBundlerDebugMenu page([] { return DecorationGroupBundlerDebugMenu::MapDecorationPalettes(nullptr); });
  // One pass draws the page once. The press is scripted before the pass begins, so that the button
  // drawn under that label reports it; null draws without pressing.
  auto pass = [&](const char* pPress) {
    if (pPress != nullptr) engine::GUI::ScriptPress(pPress);
    engine::GUI::BeginPass();
    page.Draw(400);
    engine::GUI::EndPass();
  };
  pass(nullptr);
  EXPECT_EQ(page.Tool(), nullptr);
  pass(DecorationGroupBundlerDebugMenu::OPEN_BUTTON);
  ASSERT_NE(page.Tool(), nullptr);
  Frame();
  ASSERT_NE(page.Tool()->Ground(), nullptr);
  EXPECT_EQ(page.Tool()->Ground()->transform()->childCount(), 16);
  ASSERT_EQ(page.Tool()->bundlerUI->palleteSelectionDropdown->options().size(), 1U);
  EXPECT_EQ(page.Tool()->bundlerUI->palleteSelectionDropdown->options()[0].text, "Map Decorations");
  // A reference is used because it turns null when the ground is destroyed, which the frame after
  // closing gives time for.
  engine::Ref<engine::GameObject> groundRef(page.Tool()->Ground());
  pass(DecorationGroupBundlerDebugMenu::CLOSE_BUTTON);
  Frame();
  EXPECT_EQ(page.Tool(), nullptr);
  EXPECT_EQ(groundRef.Get(), nullptr);
}

}  // namespace
}  // namespace vyk::quillon::tools::decoration

#endif  // VYK_DEBUG
