// The flex grid with its sizers, and the components that fit rectangles to the screen or to
// other rectangles: the safe-area inset, equal slices and the position and edge anchors.
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/device/IDeviceScalerManager.h"
#include "app/runtime/GameContainer.h"
#include "core/LightweightAction.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/RectTransform.h"
#include "ui/windows/layout/DeviceSafeAreaBufferRect.h"
#include "ui/windows/layout/FlexGridLayout.h"
#include "ui/windows/layout/UIAnchors.h"

namespace vyk::quillon {
namespace {

// Builds small trees of UI objects, runs a layout pass or a frame, and compares the resulting
// columns, insets and anchors with sums worked out in the tests. The grid tests vary the axis, the
// sizers and the freezing of the layout. The safe-area tests feed a buffer string through a fake
// settings service that the component finds in a global container. The anchor tests configure an
// anchor on an inactive object and then activate it. Fixtures that touch application or container
// state put it back in TearDown.
engine::RectTransform* Rect(engine::GameObject* pObject) { return dynamic_cast<engine::RectTransform*>(pObject->transform()); }

// The default 100 x 100 doubles as a mark: tests that expect an object to be left alone look for
// that size. A null parent leaves the object at the root.
engine::GameObject* UI(const std::string& pName, engine::GameObject* pParent, engine::Vector2 pSize = {100, 100}) {
  engine::GameObject* made = engine::GameObject::CreateUI(pName);
  if (pParent != nullptr) made->transform()->SetParent(pParent->transform(), false);
  Rect(made)->SetSizeDelta(pSize);
  return made;
}

// Left and top insets from the parent's edges, and the size.
struct Placement {
  float left, top, width, height;
};
// The rectangle is relative to the pivot, and the local position places the pivot in the parent,
// so their sum gives the edges. The top inset counts down from yMax. A 20 x 8 child at (-197, 234)
// in a 500 x 500 parent, pivots centred, has left -197 - 10 + 250 = 43 and top 250 - (234 + 4) =
// 12.
Placement PlacementOf(engine::GameObject* pChild) {
  engine::RectTransform* child = Rect(pChild);
  const auto* parent = dynamic_cast<engine::RectTransform*>(child->parent());
  const engine::Rect own = child->rect();
  const engine::Rect outer = parent->rect();
  const engine::Vector3 at = child->localPosition();
  return {at.x + own.x - outer.x, outer.yMax() - (at.y + own.yMax()), own.width, own.height};
}

class FlexGridTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Application::ResetToDefaults(); }
  // Appends to children without clearing it, so a test that builds a grid per case has to clear
  // the list first, or children[0] would be a destroyed child of the previous grid.
  FlexGridLayout* Grid(const std::vector<engine::Vector2>& pSizes) {
    group = UI("Grid", nullptr, {500, 500});
    auto* grid = group->AddComponent<FlexGridLayout>();
    for (size_t i = 0; i < pSizes.size(); ++i) {
      engine::GameObject* child = UI("c" + std::to_string(i), group);
      auto* element = child->AddComponent<engine::LayoutElement>();
      element->SetPreferredWidth(pSizes[i].x);
      element->SetPreferredHeight(pSizes[i].y);
      children.push_back(child);
    }
    return grid;
  }
  void Frame() { engine.Step(1.0f / 30); }

  engine::Engine engine;
  engine::GameObject* group = nullptr;
  std::vector<engine::GameObject*> children;
};

// The first column holds 10 and 40 and becomes 40; the second row holds heights 8 and 5 and
// becomes 8. The width is 40 + 20 + 30 plus two gaps of 2, so 94, and 96 with the padding. The
// height is 5 + 8 + 4 = 17, and 23 with the padding.
TEST_F(FlexGridTest, ColumnsAndRowsTakeTheirLargestMember) {
  FlexGridLayout* grid = Grid({{10, 5}, {20, 5}, {30, 5}, {40, 8}, {5, 5}});
  grid->Spacing = {2, 4};
  grid->padding = {1, 1, 3, 3};
  std::vector<std::vector<float>> seen;
  grid->OnColumnAndRowCalculated.AddListener([&](std::vector<float>& pColumns, std::vector<float>& pRows) {
    seen = {pColumns, pRows};
    EXPECT_EQ(&pColumns, &grid->ColumnWidths());  // the grid's own lists
  });
  grid->RebuildLayoutImmediate();
  EXPECT_EQ(grid->ColumnWidths(), (std::vector<float>{40, 20, 30}));
  EXPECT_EQ(grid->RowHeights(), (std::vector<float>{5, 8}));
  EXPECT_EQ(seen[0], grid->ColumnWidths());
  EXPECT_EQ(grid->GridWidth(), 94);
  EXPECT_EQ(grid->GridHeight(), 17);
  EXPECT_EQ(grid->minWidth(), 96);
  EXPECT_EQ(grid->minHeight(), 23);
  // The fifth child is in the second column and row: left 1 + 40 + 2, top 3 + 5 + 4. It is
  // stretched to its cell, 20 wide though it prefers 5.
  const Placement fifth = PlacementOf(children[4]);
  EXPECT_EQ(fifth.left, 1 + 42);
  EXPECT_EQ(fifth.top, 3 + 9);
  EXPECT_EQ(fifth.width, 20);
  EXPECT_EQ(fifth.height, 8);
}

// The count fixes the rows on the vertical axis and the columns on the horizontal one; the other
// number is five children divided by it, rounded up, so 2 gives 3. Nine columns shrink to five,
// one per child, and zero or a negative count gives no lines at all.
TEST_F(FlexGridTest, LineCountsFollowTheAxis) {
  struct Case {
    FlexGridLayout::Axis axis;
    int32_t count;
    size_t columns, rows;
  };
  const std::vector<Case> cases = {
      {FlexGridLayout::Axis::Vertical, 2, 3, 2}, {FlexGridLayout::Axis::Horizonal, 2, 2, 3},
      {FlexGridLayout::Axis::Horizonal, 9, 5, 1}, {FlexGridLayout::Axis::Horizonal, 0, 0, 0},
      {FlexGridLayout::Axis::Vertical, -4, 0, 0},
  };
  for (const Case& c : cases) {
    children.clear();
    FlexGridLayout* grid = Grid({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    grid->GridAxis = c.axis;
    grid->AxisCount = c.count;
    grid->padding = {4, 6, 0, 0};
    grid->RebuildLayoutImmediate();
    EXPECT_EQ(grid->ColumnWidths().size(), c.columns) << c.count;
    EXPECT_EQ(grid->RowHeights().size(), c.rows) << c.count;
    if (c.count <= 0) {
      EXPECT_EQ(grid->minWidth(), 10);  // the padding alone
      const Placement first = PlacementOf(children[0]);
      EXPECT_EQ(first.width, 0);
      EXPECT_EQ(first.left, 4);
    }
    engine::DestroyImmediate(group);
  }
}

// The natural width is 94, so 106 is missing. Without a cell sizer each column gets a third,
// 35.33. Weights {1, 0} read as 1, 0, 0, so the first column becomes 40 + 106 = 146. Minimums {0,
// 35} lift 20 and 30 to 35; without weights nothing is shared out, and the grid stays narrower
// than 200.
TEST_F(FlexGridTest, TheSizerSharesTheMissingWidthByWeight) {
  struct Case {
    const char* what;
    bool cellSizer;
    std::vector<float> weights, minimums;
    std::vector<float> columns;
  };
  const float share = 106.0f / 3.0f;  // 200 - (40 + 20 + 30 + 2 x 2)
  const std::vector<Case> cases = {
      {"evenly without a cell sizer", false, {}, {}, {40 + share, 20 + share, 30 + share}},
      {"weights 1, 0 repeat their last entry", true, {1, 0}, {}, {146, 20, 30}},
      {"no weights: no stretch", true, {}, {}, {40, 20, 30}},
      {"minimums repeat their last entry", true, {}, {0, 35}, {40, 35, 35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    children.clear();
    FlexGridLayout* grid = Grid({{40, 5}, {20, 5}, {30, 5}});
    grid->Spacing = {2, 0};
    auto* sizer = group->AddComponent<FlexGridLayoutSizer>();
    sizer->GridMinWidthValue = 200;
    if (c.cellSizer) {
      auto* cells = group->AddComponent<FlexGridLayoutCellSizer>();
      cells->ColumnFlexSpaces = c.weights;
      cells->ColumnMinWidths = c.minimums;
      sizer->CellSizer = cells;
    }
    grid->Sizer = sizer;
    grid->RebuildLayoutImmediate();
    ASSERT_EQ(grid->ColumnWidths().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(grid->ColumnWidths()[i], c.columns[i], 1e-3) << i;
    engine::DestroyImmediate(group);
  }
}

TEST_F(FlexGridTest, AFrozenGridIgnoresThePassesUntilAskedOrThawed) {
  FlexGridLayout* grid = Grid({{10, 10}, {20, 10}});
  grid->AutoUpdateLayout = false;
  Frame();
  EXPECT_TRUE(grid->ColumnWidths().empty());
  EXPECT_EQ(PlacementOf(children[0]).width, 100);  // untouched
  // Inactive, the group lays out no child: ManualUpdate gathers the children directly (whose
  // elements, inactive, report no size).
  group->SetActive(false);
  grid->ManualUpdate();
  EXPECT_EQ(grid->ColumnWidths(), (std::vector<float>{0, 0}));
  EXPECT_EQ(PlacementOf(children[1]).width, 0);
  group->SetActive(true);
  grid->ManualUpdate();
  EXPECT_EQ(grid->ColumnWidths(), (std::vector<float>{10, 20}));
  EXPECT_EQ(PlacementOf(children[1]).left, 10);
  // An ordinary pass would now make the first column 30; the frozen grid keeps the 10 from its
  // last manual update.
  children[0]->GetComponent<engine::LayoutElement>()->SetPreferredWidth(30);
  Frame();
  EXPECT_EQ(grid->ColumnWidths(), (std::vector<float>{10, 20}));  // frozen
  // The coroutine turns the automatic layout on and later off again by itself: the first frame
  // picks up the 30, and after the third the flag is false.
  grid->StartCoroutine(grid->SetToAutoForFrames(2));
  Frame();
  EXPECT_EQ(grid->ColumnWidths(), (std::vector<float>{30, 20}));
  Frame();
  Frame();
  EXPECT_FALSE(grid->AutoUpdateLayout);
  // While editing the passes always run.
  children[0]->GetComponent<engine::LayoutElement>()->SetPreferredWidth(35);
  engine::Application::SetEditMode(true);
  grid->RebuildLayoutImmediate();
  EXPECT_EQ(grid->ColumnWidths(), (std::vector<float>{35, 20}));
}

// --- safe area ------------------------------------------------------------------------------

class FakeScaler : public IDeviceScalerManager {
 public:
  bool IsHalting() const override { return false; }
  void SubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate&) override {}
  void UnsubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate&) override {}
  void ResumeGameFromLowEndDevicePause() override {}
  // Counts each call, with or without a buffer, so reads tells how often the settings were asked
  // for. The counter is mutable because the interface method is const.
  std::optional<data::DeviceScalerDataEntry> CurrentSettings() const override {
    ++reads;
    if (!buffer) return std::nullopt;
    data::DeviceScalerDataEntry entry;
    entry.RoundedCornerBuffer = *buffer;
    return entry;
  }
  void SubscribeOnDeviceSettingsDidChange(const StatusDelegate& pSubscriber) override { changed.Subscribe(pSubscriber); }
  void UnsubscribeOnDeviceSettingsDidChange(const StatusDelegate& pSubscriber) override { changed.Unsubscribe(pSubscriber); }
  void Raise() { changed.Invoke(); }

  std::optional<std::string> buffer;
  mutable int reads = 0;
  library::LightweightAction<> changed;
};

// The global container pointer refers to a member of this fixture. Members are destroyed in
// reverse order, the container before the engine, so the UI objects outlive it and the pointer has
// to be cleared in TearDown, before either goes.
class SafeAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library::GameContainer::SetDiContainer(&container);
    scaler = std::make_shared<FakeScaler>();
    parent = UI("Parent", nullptr, {1000, 500});
    inset = UI("Inset", parent);
  }
  void TearDown() override {
    library::GameContainer::SetDiContainer(nullptr);
    engine::Application::ResetToDefaults();
  }
  DeviceSafeAreaBufferRect* Add() { return inset->AddComponent<DeviceSafeAreaBufferRect>(); }
  static void ExpectAnchors(engine::RectTransform* pRect, engine::Vector2 pMin, engine::Vector2 pMax) {
    EXPECT_NEAR(pRect->anchorMin().x, pMin.x, 1e-6);
    EXPECT_NEAR(pRect->anchorMin().y, pMin.y, 1e-6);
    EXPECT_NEAR(pRect->anchorMax().x, pMax.x, 1e-6);
    EXPECT_NEAR(pRect->anchorMax().y, pMax.y, 1e-6);
  }

  engine::Engine engine;
  di::Container container;
  std::shared_ptr<FakeScaler> scaler;
  engine::GameObject* parent = nullptr;
  engine::GameObject* inset = nullptr;
};

TEST_F(SafeAreaTest, TheBufferInsetsFromTheParentOnceTheServiceIsBound) {
  scaler->buffer = "0.05;0;0.02;0.03";
  DeviceSafeAreaBufferRect* safe = Add();  // enabled before the service exists
  EXPECT_EQ(safe->DeviceManager(), nullptr);
  // Binding is enough to apply the inset: no frame runs between this and the checks, though the
  // component was enabled earlier without a service.
  container.BindInstance<IDeviceScalerManager>(std::static_pointer_cast<IDeviceScalerManager>(scaler));
  ASSERT_EQ(safe->DeviceManager(), scaler);
  // The buffer's order is top, right, bottom, left, as fractions of the parent: 0.05;0;0.02;0.03
  // gives the minimum (0.03, 0.02) and the maximum (1 - 0, 1 - 0.05). Zero offsets then put the
  // edges exactly on the anchors.
  ExpectAnchors(Rect(inset), {0.03f, 0.02f}, {1, 0.95f});
  EXPECT_EQ(Rect(inset)->offsetMin(), engine::Vector2(0, 0));
  EXPECT_EQ(Rect(inset)->offsetMax(), engine::Vector2(0, 0));

  // A settings change re-applies; the inset's own change does not re-enter it.
  scaler->buffer = "0.1;0.1;0.1;0.1";
  scaler->reads = 0;
  scaler->Raise();
  EXPECT_EQ(scaler->reads, 1);
  ExpectAnchors(Rect(inset), {0.1f, 0.1f}, {0.9f, 0.9f});
  // A change of the parent's size reaches the stretched inset: applied once more.
  Rect(parent)->SetSizeDelta({800, 400});
  EXPECT_EQ(scaler->reads, 2);
  safe->SetEnabled(false);
  scaler->Raise();
  EXPECT_EQ(scaler->reads, 2);
}

// The text must hold exactly four numbers with a point as the decimal mark. Blanks around a number
// and an exponent are accepted; an empty field, a fifth number or a decimal comma refuses the
// whole text.
TEST_F(SafeAreaTest, BuffersThatAreNotFourInvariantNumbersChangeNothing) {
  struct Case {
    const char* text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"0.05;0;0.02;0.03", true}, {" 0.05 ; 0 ;0.02; 3e-2", true}, {"0.05;0;0.02", false},
      {"0.05;0;0.02;0.03;0", false}, {"0,05;0;0,02;0,03", false}, {"a;b;c;d", false}, {"", false}, {";;;", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceSafeAreaBufferRect::ParseBuffer(c.text).has_value(), c.valid) << c.text;
  }
  // A comma locale does not change how the buffer is read.
  struct GlobalLocale {
    std::locale previous = std::locale();
    // The destructor puts the locale back on every way out of the test, including GTEST_SKIP and a
    // failed ASSERT, both of which return early.
    ~GlobalLocale() { std::locale::global(previous); }
  } restore;
  try {
    std::locale::global(std::locale("de_DE.utf8"));
  } catch (const std::exception&) {
    GTEST_SKIP() << "no de_DE.utf8 locale on this machine";
  }
  const auto parsed = DeviceSafeAreaBufferRect::ParseBuffer("0.05;0;0.02;0.03");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_FLOAT_EQ((*parsed)[0], 0.05f);
  EXPECT_FALSE(DeviceSafeAreaBufferRect::ParseBuffer("0,05;0;0,02;0,03").has_value());

  container.BindInstance<IDeviceScalerManager>(std::static_pointer_cast<IDeviceScalerManager>(scaler));
  scaler->buffer = "0.05;0;0.02";
  Add();
  ExpectAnchors(Rect(inset), {0.5f, 0.5f}, {0.5f, 0.5f});
  EXPECT_EQ(Rect(inset)->sizeDelta(), engine::Vector2(100, 100));
}

// Anchors at the parent's corners make the offsets insets from its edges, negative on the right
// and top. Left is 0.037 x 1000 + 3 = 40, bottom 0.064 x 500 + 2 = 34, right -(2 x 37) - 1 = -75.
// The top takes no share of the size, just its offset, -7.
TEST_F(SafeAreaTest, TheFixedInsetModeUsesTheParentsSize) {
  DeviceSafeAreaBufferRect* safe = Add();
  Rect(inset)->SetAnchorMin({0, 0});
  Rect(inset)->SetAnchorMax({1, 1});
  safe->leftBufferOffset = 3;
  safe->bottomBufferOffset = 2;
  safe->rightBufferOffset = 1;
  safe->topBufferOffset = 7;
  safe->rightBufferMultiplier = 2;
  safe->EnforceIPhoneXDimensions();
  EXPECT_NEAR(Rect(inset)->offsetMin().x, 0.037f * 1000 + 3, 1e-3);
  EXPECT_NEAR(Rect(inset)->offsetMin().y, 0.064f * 500 + 2, 1e-3);
  EXPECT_NEAR(Rect(inset)->offsetMax().x, -2 * 0.037f * 1000 - 1, 1e-3);
  EXPECT_NEAR(Rect(inset)->offsetMax().y, -7, 1e-3);
}

// --- slices and anchors ---------------------------------------------------------------------

TEST(DivideAnchorPointsTest, ActiveItemsShareTheParentEqually) {
  engine::Engine engine;
  engine::GameObject* parent = UI("Parent", nullptr, {300, 100});
  auto* divide = parent->AddComponent<DivideAnchorPoints>();
  std::vector<engine::GameObject*> items = {UI("a", parent), UI("b", parent), UI("c", parent)};
  for (engine::GameObject* item : items) divide->Items.emplace_back(Rect(item));
  // Two of the three items remain, so each gets half: a takes 0 to 0.5 and c takes 0.5 to 1,
  // closing the gap that b leaves.
  items[1]->SetActive(false);
  divide->RecalculateAnchors();
  EXPECT_EQ(Rect(items[0])->anchorMin(), engine::Vector2(0, 0));
  EXPECT_EQ(Rect(items[0])->anchorMax(), engine::Vector2(0.5f, 1));
  EXPECT_EQ(Rect(items[2])->anchorMin(), engine::Vector2(0.5f, 0));
  EXPECT_EQ(Rect(items[2])->anchorMax(), engine::Vector2(1, 1));
  EXPECT_EQ(Rect(items[1])->anchorMin(), engine::Vector2(0.5f, 0.5f));  // inactive: untouched
  divide->Axis = DivideAnchorPoints::AxisEnum::Y;
  divide->RecalculateAnchors();
  EXPECT_EQ(Rect(items[0])->anchorMax(), engine::Vector2(1, 0.5f));  // the first takes the bottom
  for (engine::GameObject* item : items) item->SetActive(false);
  divide->RecalculateAnchors();  // no active item: nothing
}

// The own object is created inactive, so an anchor can be configured before it first runs. The
// target, 40 x 20 at (100, 50), has its edges at x 80 and 120 and at y 40 and 60, which the
// expected values build on.
class AnchorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = UI("Canvas", nullptr, {1000, 1000});
    target = UI("Target", canvas, {40, 20});
    Rect(target)->SetAnchoredPosition({100, 50});
    own = UI("Own", canvas, {10, 10});
    own->SetActive(false);
  }
  void Frame() { engine.Step(1.0f / 30); }
  engine::Engine engine;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* target = nullptr;
  engine::GameObject* own = nullptr;
};

// The point followed is the target's right edge, 100 + 40 / 2, plus the offset of 5, so 125. After
// the target moves to -30, the next frame gives -5. With yPosition off, y stays 0 although the
// target is at 50.
TEST_F(AnchorTest, APositionAnchorFollowsItsTargetOnTheChosenAxes) {
  auto* anchor = own->AddComponent<UIAnchorPosition>();
  anchor->Target = Rect(target);
  anchor->positionTarget = UIAnchorPosition::Position::Right;
  anchor->positionOffset = {5, 0};
  anchor->yPosition = false;
  own->SetActive(true);
  Frame();
  EXPECT_NEAR(Rect(own)->anchoredPosition().x, 100 + 20 + 5, 1e-3);
  EXPECT_NEAR(Rect(own)->anchoredPosition().y, 0, 1e-3);  // y kept
  Rect(target)->SetAnchoredPosition({-30, 0});
  Frame();
  EXPECT_NEAR(Rect(own)->anchoredPosition().x, -30 + 20 + 5, 1e-3);
}

TEST_F(AnchorTest, AnOnStartAnchorRunsOnceEvenWhenReEnabled) {
  auto* anchor = own->AddComponent<UIAnchorPosition>();
  anchor->Anchor = AnchorUpdate::OnStart;
  anchor->Target = Rect(target);
  own->SetActive(true);
  Frame();
  EXPECT_NEAR(Rect(own)->anchoredPosition().x, 100, 1e-3);
  EXPECT_NEAR(Rect(own)->anchoredPosition().y, 50, 1e-3);
  // The target moves away before the object is switched off and on: a second run would give 0, so
  // 100 shows that there was none.
  Rect(target)->SetAnchoredPosition({0, 0});
  own->SetActive(false);
  own->SetActive(true);
  Frame();
  EXPECT_NEAR(Rect(own)->anchoredPosition().x, 100, 1e-3);
}

// The side in an option picks the edge that moves, not the slot it is stored in: the Bottom option
// in topAnchor puts the bottom edge at 40. The left edge goes to 80 - 2 = 78. Anchors at the
// canvas centre give the offsets and the target's position one origin.
TEST_F(AnchorTest, AnEdgeAnchorMovesTheEdgeItsOptionNames) {
  Rect(own)->SetAnchorMin({0.5f, 0.5f});
  Rect(own)->SetAnchorMax({0.5f, 0.5f});
  auto* stretch = own->AddComponent<UIAnchorStretch>();
  stretch->Anchor = AnchorUpdate::WhenEnabled;
  stretch->leftAnchor.Target = Rect(target);     // side Left: the own left edge to the target's left
  stretch->leftAnchor.PixelOffset = -2;
  stretch->topAnchor = UIAnchorStretch::AnchorOption(UIAnchorStretch::Side::Bottom, Rect(target), 0);  // a bottom in the top slot
  const engine::Vector2 maxBefore = Rect(own)->offsetMax();
  own->SetActive(true);
  EXPECT_NEAR(Rect(own)->offsetMin().x, 100 - 20 - 2, 1e-3);
  EXPECT_NEAR(Rect(own)->offsetMin().y, 50 - 10, 1e-3);
  EXPECT_NEAR(Rect(own)->offsetMax().x, maxBefore.x, 1e-3);  // no right target
  EXPECT_NEAR(Rect(own)->offsetMax().y, maxBefore.y, 1e-3);  // no top target
}

// A window template holding the grid with its sizers and the anchors copies whole, and each
// copy refers to the parts of its own copy: a copied grid stretches by its own sizer to its own
// reference, and copied anchors follow the copied targets, not the template's.
TEST_F(AnchorTest, ACopiedTemplatesGridAndAnchorsReferToTheirOwnParts) {
  engine::GameObject* window = UI("Window", canvas, {400, 400});
  window->SetActive(false);
  engine::GameObject* reference = UI("Reference", window, {200, 50});
  engine::GameObject* gridObject = UI("Grid", window, {400, 100});
  auto* grid = gridObject->AddComponent<FlexGridLayout>();
  auto* sizer = gridObject->AddComponent<FlexGridLayoutSizer>();
  auto* cells = gridObject->AddComponent<FlexGridLayoutCellSizer>();
  cells->ColumnFlexSpaces = {1, 0};
  sizer->CellSizer = cells;
  sizer->GridMinWidthRectRef = Rect(reference);
  grid->Sizer = sizer;
  grid->AxisCount = 2;
  for (int i = 0; i < 2; ++i) {
    auto* element = UI("c" + std::to_string(i), gridObject)->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(40);
    element->SetPreferredHeight(10);
  }
  engine::GameObject* marker = UI("Marker", window, {40, 20});
  Rect(marker)->SetAnchoredPosition({100, 50});
  engine::GameObject* follower = UI("Follower", window, {10, 10});
  auto* position = follower->AddComponent<UIAnchorPosition>();
  position->Target = Rect(marker);
  auto* stretch = UI("Edge", window, {10, 10})->AddComponent<UIAnchorStretch>();
  stretch->Anchor = AnchorUpdate::WhenEnabled;
  stretch->leftAnchor.Target = Rect(marker);
  auto* divide = window->AddComponent<DivideAnchorPoints>();
  divide->Items = {Rect(reference), Rect(marker), Rect(target)};

  // The copy takes over the template's inactive state, so its rectangles can be changed before its
  // anchors run.
  engine::GameObject* copy = engine::Instantiate(window);
  ASSERT_NE(copy, nullptr) << "every component has a copy of its own";
  auto* copiedGrid = copy->transform()->Find("Grid")->gameObject()->GetComponent<FlexGridLayout>();
  auto* copiedSizer = copiedGrid->gameObject()->GetComponent<FlexGridLayoutSizer>();
  EXPECT_EQ(copiedGrid->Sizer.Get(), copiedSizer);
  EXPECT_EQ(copiedSizer->CellSizer.Get(), copiedGrid->gameObject()->GetComponent<FlexGridLayoutCellSizer>());
  EXPECT_EQ(copiedSizer->GridMinWidthRectRef.Get(), copy->transform()->Find("Reference"));
  engine::GameObject* copiedMarker = copy->transform()->Find("Marker")->gameObject();
  auto* copiedFollower = copy->transform()->Find("Follower")->gameObject();
  EXPECT_EQ(copiedFollower->GetComponent<UIAnchorPosition>()->Target.Get(), Rect(copiedMarker));
  EXPECT_EQ(copy->transform()->Find("Edge")->gameObject()->GetComponent<UIAnchorStretch>()->leftAnchor.Target.Get(),
            Rect(copiedMarker));
  const auto& items = copy->GetComponent<DivideAnchorPoints>()->Items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].Get(), Rect(copiedMarker));
  EXPECT_EQ(items[2].Get(), Rect(target)) << "a rectangle outside the template stays";

  // The copy works on its own parts: its grid reaches the width of its own reference, the first
  // column taking all the extra width; its follower sits on its own marker.
  Rect(copy->transform()->Find("Reference")->gameObject())->SetSizeDelta({300, 50});
  Rect(copiedMarker)->SetAnchoredPosition({-60, 0});
  copy->SetActive(true);
  copiedGrid->ManualUpdate();
  // Two columns of 40 leave 220 of the 300 to fill, and the weights {1, 0} give all of it to the
  // first: 260. A sizer still tied to the template's 200 would give 160.
  EXPECT_NEAR(copiedGrid->ColumnWidths().at(0), 300 - 40, 1e-3);
  EXPECT_NEAR(copiedGrid->ColumnWidths().at(1), 40, 1e-3);
  Frame();
  EXPECT_NEAR(Rect(copiedFollower)->anchoredPosition().x, -60, 1e-3);
  // The template's window is inactive, so its follower has not run and sits at 0, not at its
  // marker's 100.
  EXPECT_NEAR(Rect(follower)->anchoredPosition().x, 0, 1e-3) << "the template's follower stays";
}

}  // namespace
}  // namespace vyk::quillon
