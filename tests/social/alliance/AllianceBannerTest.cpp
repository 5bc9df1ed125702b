/*
 * Checks how an alliance banner is packed into one integer, drawn, edited and bound to a model.
 * Each layer owns a byte, from the top: flag, background, midground, foreground; a zero byte means
 * no art, or "leave as it is" when pushed onto another banner. The converter tests pin that
 * arithmetic, and the widget tests follow it through table rows to layer images. The layer lists
 * built from the table are static and shared by the views, so the fixture forgets them around each
 * test. Editor assembles the object tree that the picker and editor tests press on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "core/Value.h"
#include "data/core/AllianceGameData.h"
#include "log/Debug.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectTransform.h"
#include "social/alliance/AllianceBannerConverter.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon {
namespace {

using ::testing::HasSubstr;
using C = AllianceBannerConverter;

// A nonzero byte of the second argument replaces the banner's byte and a zero byte keeps it:
// 0x01020304 with 0x00AB00CD keeps 01 and 03 and takes AB and CD. Matching follows the same idea,
// comparing only the bytes that are nonzero in the second argument.
TEST(AllianceBannerConverterTest, BytesArePushedAndMatchedPerLayer) {
  EXPECT_EQ(C::allDefaultByteVector(), 0x01010101);
  // A flag byte of 3 pushed into the default banner: flag 3, art 1 in the three others.
  EXPECT_EQ(C::updateByte(16843009, 0x03000000), 0x03010101);
  EXPECT_EQ(C::updateByte(16843009, 0), 16843009);
  EXPECT_EQ(C::updateByte(0x01020304, 0x00AB00CD), 0x01AB03CD);
  // The flag byte reaches the sign bit, so the result is a negative int32_t; the cast from
  // unsigned keeps the expected bit pattern readable.
  EXPECT_EQ(C::updateByte(0, static_cast<int32_t>(0xFF000000u)), static_cast<int32_t>(0xFF000000u));

  const int32_t banner = 0x03020100;  // flag 3, background 2, midground 1, no foreground
  EXPECT_TRUE(C::byteMatches(banner, 0x00020000));
  EXPECT_FALSE(C::byteMatches(banner, 0x00050000));
  // Zero asks for no layer at all, so it matches whatever the banner is.
  EXPECT_TRUE(C::byteMatches(banner, 0));
  EXPECT_FALSE(C::byteMatches(banner, 0x00000001));  // no foreground art

  EXPECT_TRUE(C::hasDataInSlot(banner, AllianceBannerComponents::Flag));
  EXPECT_TRUE(C::hasDataInSlot(banner, AllianceBannerComponents::Background));
  EXPECT_TRUE(C::hasDataInSlot(banner, AllianceBannerComponents::Midground));
  EXPECT_FALSE(C::hasDataInSlot(banner, AllianceBannerComponents::Foreground));
  // Color and NUM_ENTRIES have no byte of their own. With -1 all four bytes are 0xFF, so a false
  // here cannot come from an empty byte.
  EXPECT_FALSE(C::hasDataInSlot(-1, AllianceBannerComponents::Color));
  EXPECT_FALSE(C::hasDataInSlot(-1, AllianceBannerComponents::NUM_ENTRIES));
}

// The packed order is red, green, blue from the top byte down, with the low byte in the place of
// alpha. Reading gives alpha 1 even for a low byte of 0, and writing gives 0xFF even for an alpha
// of 0.
TEST(AllianceBannerConverterTest, ColoursIgnoreTheLowByteOnReadAndWriteItAs255) {
  const engine::Color read = C::ColorFromInt(static_cast<int32_t>(0xFF803300u));  // low byte 0
  EXPECT_FLOAT_EQ(read.r, 1.0f);
  EXPECT_FLOAT_EQ(read.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(read.b, 51.0f / 255.0f);
  EXPECT_FLOAT_EQ(read.a, 1.0f);
  // 0.5 * 255 is 127.5, which is cut to 0x7F and not rounded to 0x80.
  EXPECT_EQ(C::ColorToInt({1.0f, 0.5f, 0.0f, 0.0f}), static_cast<int32_t>(0xFF7F00FFu));  // truncated, alpha 255
  // 0.999 * 255 is about 254.7, so blue becomes 0xFE; only a full 1.0 reaches 0xFF.
  EXPECT_EQ(C::ColorToInt({2.0f, -1.0f, 0.999f, 1}), static_cast<int32_t>(0xFF00FEFFu));   // clamped
  // The widget has a conversion of its own that yields bytes instead of floats; it must ignore the
  // low byte in the same way.
  const engine::Color32 bytes = AllianceCompositeBannerWidget::ColorFromInt(static_cast<int32_t>(0x10203000u));
  EXPECT_EQ(bytes.r, 0x10);
  EXPECT_EQ(bytes.g, 0x20);
  EXPECT_EQ(bytes.b, 0x30);
  EXPECT_EQ(bytes.a, 255);
}

TEST(AllianceBannerConverterTest, RandomColoursDrawRedGreenBlueInOrderAndNeverZero) {
  engine::Random::InitState(7);
  const int32_t first = C::randomColorThatHasHue();
  // Seeding again with the same number replays the sequence, so the draws made by hand below must
  // equal those made inside the function.
  engine::Random::InitState(7);
  // The upper bound is exclusive, so red runs from 1 to 255 but green and blue only from 1 to 254.
  // Each draw is a statement of its own because C++ does not fix the order of calls inside one
  // expression, and the order decides which channel gets which number.
  const auto red = static_cast<uint32_t>(engine::Random::Range(1, 256));
  const auto green = static_cast<uint32_t>(engine::Random::Range(1, 255));
  const auto blue = static_cast<uint32_t>(engine::Random::Range(1, 255));
  EXPECT_EQ(static_cast<uint32_t>(first), (red << 24) | (green << 16) | (blue << 8) | 0xFFu);

  bool redReached255 = false;
  // Red has 255 equally likely values, so 3000 draws miss 255 with a chance of about 1 in 100,000.
  // The loop goes on from the seed above and therefore does not vary between runs.
  for (int i = 0; i < 3000; ++i) {
    const auto colour = static_cast<uint32_t>(C::randomColorThatHasHue());
    ASSERT_EQ(colour & 0xFFu, 0xFFu);
    ASSERT_NE((colour >> 24) & 0xFFu, 0u);
    ASSERT_NE((colour >> 16) & 0xFFu, 0u);
    ASSERT_NE((colour >> 8) & 0xFFu, 0u);
    ASSERT_NE((colour >> 16) & 0xFFu, 0xFFu);
    ASSERT_NE((colour >> 8) & 0xFFu, 0xFFu);
    redReached255 |= ((colour >> 24) & 0xFFu) == 0xFFu;
  }
  EXPECT_TRUE(redReached255);
}

// The banner table: flag 1-2, background 1, midground 1, foreground 1 and 2 (rows of one layer
// each), and one row with art in two layers.
std::shared_ptr<const AllianceGameData> BannerTable(bool pWithMidground = true) {
  data::AllianceGameDataStorage storage;
  std::vector<data::AllianceBannerData> rows = {
      {0x01000000, "flag1"}, {0x00010000, "back1"}, {0x00000001, "fore1"},
      {0x02000000, "flag2"}, {0x00000002, "fore2"}, {0x00020200, "backmid2"},
  };
  // Appended last, so it comes after the two-layer row in table order. Without it that row holds
  // the only midground art.
  if (pWithMidground) rows.push_back({0x00000100, "mid1"});
  storage.allianceBannerData = rows;
  return std::make_shared<const AllianceGameData>(std::move(storage));
}

// Gives each test a running engine, a fresh set of layer lists and a record of logged errors. The
// lists are forgotten both before and after, because they are static: a table left by one test
// would otherwise be drawn from by the next.
class AllianceBannerWidgetTest : public ::testing::Test {
 public:
  void SetUp() override {
    AllianceCompositeBannerWidget::ForgetLayerLists();
    // The sink captures this fixture, so TearDown must put the old one back before the fixture is
    // destroyed. Levels other than Error are dropped.
    oldSink = Debug::SetSink([this](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Error) errors.emplace_back(pText);
    });
  }
  void TearDown() override {
    Debug::SetSink(oldSink);
    AllianceCompositeBannerWidget::ForgetLayerLists();
  }

  // A banner view with its four layer images.
  AllianceCompositeBannerWidget* MakeView(const std::string& pName) {
    engine::GameObject* root = engine::GameObject::CreateUI(pName);
    auto* view = root->AddComponent<AllianceCompositeBannerWidget>();
    auto layer = [&](const char* pLayer) {
      engine::GameObject* object = engine::GameObject::CreateUI(pLayer);
      object->transform()->SetParent(root->transform());
      object->AddComponent<engine::RawImage>();
      auto* image = object->AddComponent<UIIndirectImage>();
      // Layers start inactive, so finding one active later proves that drawing switched it on.
      object->SetActive(false);
      return image;
    };
    view->BannerFlag = layer("Flag");
    view->BannerBackground = layer("Background");
    view->BannerMidground = layer("Midground");
    view->BannerForeground = layer("Foreground");
    return view;
  }
  // Empty for a layer that has not been given any art yet.
  static std::string Art(UIIndirectImage* pImage) { return pImage->TextureReference().LoadablePath(); }

  engine::Engine engine;
  std::vector<std::string> errors;
  Debug::Sink oldSink;
};

// One view is taken through a series of changes, and each step builds on the banner left by the
// step before, so the steps cannot be reordered.
TEST_F(AllianceBannerWidgetTest, TheViewDrawsEachLayerFromItsByteAndTintsOnlyTheFlag) {
  AllianceCompositeBannerWidget* view = MakeView("View");
  view->SetColorFromInt(0x11223344);
  view->Init(BannerTable());
  EXPECT_TRUE(view->HasInit());
  EXPECT_EQ(view->BannerByteVector(), C::DEFAULT_BANNER);
  EXPECT_EQ(view->BannerColor(), engine::Color::white());
  EXPECT_EQ(view->BannerColorInt32(), 0x11223344);  // Init leaves the packed colour alone

  // A row with art in two layers matches only a banner with both of its bytes.
  view->SetBannerIDAndColorThenRefresh(0x02020000, static_cast<int32_t>(0xFF000000u));
  // The default 0x01010101 takes flag 2 and background 2. Row 0x00020200 also wants midground 2,
  // but that byte is still 1, so the background finds no art.
  EXPECT_EQ(view->BannerByteVector(), 0x02020101);
  EXPECT_EQ(Art(view->BannerBackground.Get()), "") << "background 2 with midground 1: no row";
  EXPECT_THAT(Art(view->BannerMidground.Get()), HasSubstr("mid1"));
  view->SetBannerIDAndColorThenRefresh(0x00000200, static_cast<int32_t>(0xFF000000u));
  // Only the midground byte is pushed; flag 2 and background 2 remain from the previous call. Now
  // both bytes of the two-layer row match, and it supplies the art of both layers.
  EXPECT_EQ(view->BannerByteVector(), 0x02020201);
  EXPECT_THAT(Art(view->BannerFlag.Get()), HasSubstr("flag2"));
  EXPECT_THAT(Art(view->BannerBackground.Get()), HasSubstr("backmid2"));
  EXPECT_THAT(Art(view->BannerMidground.Get()), HasSubstr("backmid2"));
  EXPECT_THAT(Art(view->BannerForeground.Get()), HasSubstr("fore1"));
  EXPECT_TRUE(view->BannerForeground->gameObject()->activeSelf());
  // The tint holds red in x and green in y. The colour 0xFF000000 is pure red, so a green of 0 on
  // the flag and of 1 on the background tells the tinted layer from an untinted one.
  const engine::Vector4 tint = view->BannerFlag->GetRawImageComponent()->color();
  EXPECT_EQ(tint.x, 1.0f);
  EXPECT_EQ(tint.y, 0.0f);
  EXPECT_EQ(view->BannerBackground->GetRawImageComponent()->color().y, 1.0f);  // untinted

  // A byte that no row matches keeps the layer's art.
  view->UpdateBannerElements(0x09000000);
  EXPECT_THAT(Art(view->BannerFlag.Get()), HasSubstr("flag2"));

  // preserveAlpha keeps the flag image's own alpha.
  view->preserveAlpha = true;
  engine::RawImage* flag = view->BannerFlag->GetRawImageComponent();
  flag->SetColor({1, 1, 1, 0.25f});
  view->SetColorHSV(2.0f / 3, 1, 1);
  EXPECT_EQ(flag->color().w, 0.25f);
  EXPECT_EQ(flag->color().z, 1.0f);
  // Hue 2/3 at full saturation and value is blue. The packed colour still ends in 0xFF, although
  // the image keeps an alpha of 0.25.
  EXPECT_EQ(view->BannerColorInt32(), static_cast<int32_t>(0x0000FFFFu));
}

TEST_F(AllianceBannerWidgetTest, LayerListsAreBuiltOnceAndSharedByViewsThatKeepTheirOwnBanner) {
  AllianceCompositeBannerWidget* first = MakeView("First");
  AllianceCompositeBannerWidget* second = MakeView("Second");
  first->Init(BannerTable());
  // This table lacks "mid1", so if the lists were built again the midground would have one row and
  // the size check below would fail.
  second->Init(BannerTable(false));  // a later table is not seen
  ASSERT_TRUE(AllianceCompositeBannerWidget::LayerLists().has_value());
  const AllianceBannerLayerLists& lists = *AllianceCompositeBannerWidget::LayerLists();
  EXPECT_EQ(lists.FlagList.size(), 2u);
  // These are "back1" and the two-layer row, which is listed under each layer it has art for.
  EXPECT_EQ(lists.BackgroundList.size(), 2u);
  ASSERT_EQ(lists.MidgroundList.size(), 2u);  // the two-layer row, then "mid1", in table order
  EXPECT_EQ(lists.MidgroundList[0].ImageName, "backmid2");
  EXPECT_EQ(lists.ForegroundList.size(), 2u);

  first->SetBannerIDAndColorThenRefresh(0x02000000, 0);
  second->SetBannerIDAndColorThenRefresh(0x00000002, -1);
  // Both views started from the default banner. Each shows only its own push, so the shared lists
  // carry no banner state.
  EXPECT_EQ(first->BannerByteVector(), 0x02010101);
  EXPECT_EQ(second->BannerByteVector(), 0x01010102);
  EXPECT_NE(first->BannerColor(), second->BannerColor());
}

TEST_F(AllianceBannerWidgetTest, RandomBannersTakeOneRowPerLayerAndAnEmptyLayerGivesZero) {
  AllianceCompositeBannerWidget* view = MakeView("View");
  view->Init(BannerTable());
  // Repeated because a single draw could fill every layer by luck. The functions are static and
  // draw from the lists that Init has built.
  for (int i = 0; i < 50; ++i) {
    const int32_t banner = AllianceCompositeBannerWidget::GetRandomCompositeBanner();
    for (const auto layer : {AllianceBannerComponents::Flag, AllianceBannerComponents::Background,
                             AllianceBannerComponents::Midground, AllianceBannerComponents::Foreground}) {
      EXPECT_TRUE(C::hasDataInSlot(banner, layer)) << banner;
    }
  }
  // Color is not a layer: the answer is 0 without a logged error, whereas a real layer with no
  // rows does log one, as seen further down.
  EXPECT_EQ(AllianceCompositeBannerWidget::GetRandomBannerComponentOfType(AllianceBannerComponents::Color), 0);
  EXPECT_TRUE(errors.empty());

  // Lists that already exist are kept by Init, so they must be forgotten before the one-row table
  // can take effect.
  AllianceCompositeBannerWidget::ForgetLayerLists();
  data::AllianceGameDataStorage storage;
  storage.allianceBannerData = std::vector<data::AllianceBannerData>{{0x01000000, "flag1"}};
  view->Init(std::make_shared<const AllianceGameData>(std::move(storage)));
  EXPECT_EQ(AllianceCompositeBannerWidget::GetRandomBannerComponentOfType(AllianceBannerComponents::Midground), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("midground"));
  // With a single flag row the outcome is fixed whatever the random draw: flag 1 and three empty
  // layers.
  EXPECT_EQ(AllianceCompositeBannerWidget::GetRandomCompositeBanner(), 0x01000000);
  view->RandomizeBanner();
  // The banner is replaced, not pushed. Pushing would ignore the zero bytes and leave the default
  // art 1 in the other three layers.
  EXPECT_EQ(view->BannerByteVector(), 0x01000000);
  EXPECT_EQ(static_cast<uint32_t>(view->BannerColorInt32()) & 0xFFu, 0xFFu);
}

// An editor with its preview, art items and the two pickers, each picker 200 x 100.
struct Editor {
  // Builds the tree by hand and wires every reference before the test calls Init on the editor.
  // Both pickers get the same pivot, since that is what the edge test varies.
  explicit Editor(AllianceBannerWidgetTest& pTest, engine::Vector2 pPivot) {
    root = engine::GameObject::CreateUI("Editor");
    editor = root->AddComponent<AllianceBannerWidget>();
    auto child = [&](const char* pName, engine::GameObject* pParent) {
      engine::GameObject* object = engine::GameObject::CreateUI(pName);
      object->transform()->SetParent(pParent->transform());
      return object;
    };
    editor->CompositeBanner = pTest.MakeView("Preview");
    editor->CompositeBanner->transform()->SetParent(root->transform());
    editor->BannerRoot = child("BannerRoot", root);
    editor->BannerItemRoot = child("Items", root);
    editor->ColorPickerRoot = child("Pickers", root);
    engine::GameObject* item = child("ItemTemplate", root);
    item->SetActive(false);
    child("Selected", item);
    item->AddComponent<engine::Button>();  // the item's press
    auto* itemComponent = item->AddComponent<AllianceCreateBannerItem>();
    itemComponent->SelectedBacking = item->transform()->Find("Selected")->gameObject();
    editor->AllianceCreateBannerItemTemplate = itemComponent;
    auto picker = [&](const char* pName) {
      engine::GameObject* object = child(pName, editor->ColorPickerRoot.Get());
      auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
      // The pivot is the origin of local space. At a width of 200, local x runs from 0 to 200 for
      // pivot 0, from -100 to 100 for 0.5 and from -200 to 0 for 1.
      rect->SetPivot(pPivot);
      rect->SetSizeDelta({200, 100});
      child("Crosshair", object);
      return object;
    };
    engine::GameObject* strip = picker("Hue");
    hue = strip->AddComponent<AllianceBannerColorPickerH>();
    hue->crosshair = strip->transform()->Find("Crosshair")->gameObject();
    engine::GameObject* square = picker("SV");
    // The picker's own material ends up on this image, so the image has to be on the same object.
    square->AddComponent<engine::RawImage>();
    sv = square->AddComponent<AllianceBannerColorPickerSV>();
    sv->crosshair = square->transform()->Find("Crosshair")->gameObject();
    editor->ColorPickerH = hue;
    editor->ColorPickerSV = sv;
  }
  // A press at a point of a picker given in its local space.
  static void PressAt(engine::Component& pPicker, engine::Vector2 pLocal) {
    engine::PointerEventData press;
    // Both positions get the same point, as in a press without any drag.
    press.pressPosition = press.position = testing::UIProbe::ScreenPoint(*pPicker.gameObject(), pLocal);
    // The handler is called directly, with no hit test in between, so a point outside the
    // rectangle still reaches the picker. The clamping checks depend on this.
    dynamic_cast<engine::IPointerDownHandler&>(pPicker).OnPointerDown(press);
  }
  // Measured in the picker's local space, the same space PressAt takes, so the two can be compared
  // directly.
  static float CrosshairX(engine::Component& pPicker) {
    return pPicker.transform()->Find("Crosshair")->localPosition().x;
  }

  engine::GameObject* root;
  AllianceBannerWidget* editor;
  AllianceBannerColorPickerH* hue;
  AllianceBannerColorPickerSV* sv;
};

// Checks that picking and placing the crosshair both allow for the pivot. Hue 0 and hue 1 are the
// same red, so the colour alone cannot tell the two edges apart; the crosshair position does that.
TEST_F(AllianceBannerWidgetTest, TheHueStripsEdgesAreHueZeroAndOneAtEveryPivot) {
  for (const float pivot : {0.0f, 0.5f, 1.0f}) {
    Editor made(*this, {pivot, 0.5f});
    made.editor->Init(BannerTable(), nullptr);
    const float left = -200 * pivot;
    const float right = 200 - 200 * pivot;
    // Starts from hue 0.5, so the hue of 0 read after the first press can only come from that
    // press. Full saturation and value keep the hue readable from the colour.
    made.editor->CompositeBanner->SetColorHSV(0.5f, 1, 1);

    Editor::PressAt(*made.hue, {left, 0});
    EXPECT_NEAR(engine::RGBToHSV(made.editor->CompositeBanner->BannerColor()).h, 0.0f, 1e-5) << pivot;
    Editor::PressAt(*made.hue, {left - 500, 0});  // outside: clamped to the edge
    EXPECT_FLOAT_EQ(Editor::CrosshairX(*made.hue), left);
    Editor::PressAt(*made.hue, {right + 500, 0});
    EXPECT_FLOAT_EQ(Editor::CrosshairX(*made.hue), right);
    EXPECT_EQ(made.editor->CompositeBanner->BannerColor(), (engine::Color{1, 0, 0, 1}));  // hue 1 is red

    // Placing the crosshair for a colour is the inverse of picking, whatever the pivot.
    Editor::PressAt(*made.hue, {left + 50, 0});  // hue 0.25
    const engine::Color picked = made.editor->CompositeBanner->BannerColor();
    made.hue->SetHue(picked);
    EXPECT_NEAR(Editor::CrosshairX(*made.hue), left + 50, 1e-3) << pivot;
    // The square shows the picked hue at full saturation and value.
    const engine::Color square = made.sv->ColorSquareMaterial()->GetColor("_Color");
    // Hue 0.25 lies halfway between yellow at 1/6 and green at 1/3, so red is 0.5 and green is 1.
    EXPECT_NEAR(square.r, 0.5f, 1e-5);
    EXPECT_NEAR(square.g, 1.0f, 1e-5);
    // Each pass builds its own editor; the finished one is switched off before the next is made.
    made.root->SetActive(false);
  }
}

TEST_F(AllianceBannerWidgetTest, TheSquarePicksSaturationAndValueAndAZeroIsAlmostZero) {
  Editor made(*this, {0.5f, 0.5f});
  made.editor->Init(BannerTable(), nullptr);
  // Hue 1/3 is green, so the green channel shows the value directly in the checks below.
  made.editor->CompositeBanner->SetColorHSV(1.0f / 3, 1, 1);
  // With a centred pivot the 200 x 100 square spans -100 to 100 across, which is saturation, and
  // -50 to 50 upwards, which is value.
  Editor::PressAt(*made.sv, {-100, -50});  // bottom left: saturation 0, value 0
  const engine::Color dark = made.editor->CompositeBanner->BannerColor();
  EXPECT_GT(dark.g, 0.0f);  // value 0.0001, not 0
  EXPECT_LT(dark.g, 0.001f);
  Editor::PressAt(*made.sv, {100, 50});
  // Top right is saturation 1 and value 1. The result is pure green again, so the hue has survived
  // the almost black pick before it.
  EXPECT_EQ(made.editor->CompositeBanner->BannerColorInt32(), static_cast<int32_t>(0x00FF00FFu));
  // Its own material: the raw image draws with a copy, not the shared default.
  EXPECT_TRUE(made.sv->GetComponent<engine::RawImage>()->hasOwnMaterial());
  EXPECT_NE(made.sv->ColorSquareMaterial(), engine::Graphic::defaultGraphicMaterial());

  // A square of no size picks nothing.
  dynamic_cast<engine::RectTransform*>(made.sv->transform())->SetSizeDelta({0, 100});
  const int32_t before = made.editor->CompositeBanner->BannerColorInt32();
  Editor::PressAt(*made.sv, {0, 0});
  EXPECT_EQ(made.editor->CompositeBanner->BannerColorInt32(), before);
}

// Follows one banner from SetCurrent through a pressed item to the confirm callback, then shows a
// layer value that the table does not know.
TEST_F(AllianceBannerWidgetTest, TheEditorMapsTheLayersArtAndConfirmsThePreview) {
  Editor made(*this, {0.5f, 0.5f});
  // Both start at 0, which differs from the expected results, so a callback that never runs fails
  // the checks.
  int32_t confirmedBanner = 0;
  int32_t confirmedColor = 0;
  made.editor->Init(BannerTable(), [&](int32_t pBanner, int32_t pColor) {
    confirmedBanner = pBanner;
    confirmedColor = pColor;
  });
  EXPECT_EQ(made.editor->Mode(), AllianceBannerComponents::Flag);
  EXPECT_EQ(made.editor->Items().size(), 2u);  // the flag rows

  // Flag 2, background 2, midground 2, foreground 1. The editor is in flag mode, so the selected
  // row is 0x02000000, the second of the two flag items.
  made.editor->SetCurrent(0x02020201, static_cast<int32_t>(0x336699FFu));
  made.editor->Show();
  EXPECT_TRUE(made.editor->isShowing());
  ASSERT_TRUE(made.editor->Selected().has_value());
  EXPECT_EQ(made.editor->Selected()->ID, 0x02000000);
  std::vector<AllianceCreateBannerItem*> items = made.editor->Items();
  EXPECT_FALSE(items[0]->SelectedBacking->activeSelf());
  EXPECT_TRUE(items[1]->SelectedBacking->activeSelf());

  made.editor->OnSelectModeClicked(AllianceBannerComponents::Foreground);
  // Fetched again because the items belong to the mode: the earlier list held the flag rows.
  items = made.editor->Items();
  ASSERT_EQ(items.size(), 2u);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*items[1]->gameObject(), ""));  // "fore2"
  EXPECT_TRUE(items[1]->SelectedBacking->activeSelf());
  EXPECT_FALSE(items[0]->SelectedBacking->activeSelf());

  made.editor->SetMode(AllianceBannerComponents::Color);
  EXPECT_FALSE(made.editor->BannerItemRoot->activeSelf());
  EXPECT_TRUE(made.editor->ColorPickerRoot->activeSelf());
  made.editor->OnConfirm();
  // Pressing "fore2" pushed 0x00000002 into 0x02020201, which changes only the last byte. The
  // colour comes back as it was set, since no picker was pressed.
  EXPECT_EQ(confirmedBanner, 0x02020202);
  EXPECT_EQ(confirmedColor, static_cast<int32_t>(0x336699FFu));

  // A layer with no row matching the preview pushes nothing.
  made.editor->SetCurrent(0x00000900, 0);
  made.editor->SetMode(AllianceBannerComponents::Midground);
  EXPECT_FALSE(made.editor->Selected().has_value());
  // SetCurrent pushes only its nonzero byte, so midground becomes 9 and the rest stays. Entering
  // the mode does not swap the unknown 9 for the first row's art.
  EXPECT_EQ(made.editor->CompositeBanner->BannerByteVector(), 0x02020902);
  made.editor->Hide();
  EXPECT_FALSE(made.editor->isShowing());
}

// Checks that the bound view waits until both the banner and the colour key are in the context,
// then draws them together.
TEST_F(AllianceBannerWidgetTest, TheBoundViewDrawsTheTwoKeysOfItsContextAndNeedsBoth) {
  // The test hands the bound view no table. Another view's Init fills the shared lists that the
  // bound banner draws from.
  MakeView("First")->Init(BannerTable());  // the layer lists exist
  engine::GameObject* row = engine::GameObject::CreateUI("Row");
  auto* context = row->AddComponent<UIModelContextBase>();
  AllianceCompositeBannerWidget* banner = MakeView("Banner");
  // The banner hangs below the row that carries the context, and this is in place before
  // QuickSetup runs.
  banner->transform()->SetParent(row->transform());
  auto* bound = banner->gameObject()->AddComponent<UIModelBannerView>();
  bound->BannerIdKey = "BannerId";
  bound->BannerColorIdKey = "BannerColorId";
  bound->QuickSetup();
  // QuickSetup has found the banner widget on its own object; the test sets only the two key
  // names.
  EXPECT_EQ(bound->CompositeBanner.Get(), banner);
  engine.Step(0.1f);

  context->SetValue("BannerId", library::Value(int32_t{0x02000000}));
  bound->HandleContextChanged();
  EXPECT_TRUE(banner->HasInit()) << "initialised at the first change";
  EXPECT_EQ(banner->BannerByteVector(), C::DEFAULT_BANNER) << "no colour key yet: unchanged";
  context->SetValue("BannerColorId", library::Value(int32_t{static_cast<int32_t>(0x00FF00FFu)}));
  bound->HandleContextChanged();
  // The waiting id is now applied: 0x02000000 pushed into the default 0x01010101 changes just the
  // flag byte.
  EXPECT_EQ(banner->BannerByteVector(), 0x02010101);
  EXPECT_EQ(banner->BannerColor(), (engine::Color{0, 1, 0, 1}));
  EXPECT_THAT(Art(banner->BannerFlag.Get()), HasSubstr("flag2"));
}

}  // namespace
}  // namespace vyk::quillon
