// Key-down input, the colour base of UI graphics and the local file request of the engine
// stand-in.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/LocalFileRequest.h"
#include "platform/engine/Text.h"

namespace vyk::engine {
namespace {

// Key presses are queued: one Step turns a fed key into a key that is down, and the next Step
// takes it away again.
TEST(KeyInputTest, AKeyIsDownForTheOneFrameAfterItWasFed) {
  Engine engine;
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  Input::SetKeyDown(KeyCode::Space);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "fed for the next frame";
  engine.Step(1.0f / 30);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
  engine.Step(1.0f / 30);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "down in one frame only";
  Input::SetKeyDown(KeyCode::A);
  // The reset also discards what is still queued, so the A fed just before does not arrive with
  // the following frame.
  Input::ResetInputState();
  engine.Step(1.0f / 30);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
}

TEST(GraphicTest, ImagesAndTextsShareTheColourBase) {
  Engine engine;
  auto* object = GameObject::Create("ui");
  auto* image = object->AddComponent<Image>();
  auto* text = object->AddComponent<Text>();
  // Asking for the base class finds both derived components on the object, in the order they were
  // added.
  std::vector<Graphic*> graphics = object->GetComponents<Graphic>();
  ASSERT_EQ(graphics.size(), 2u);
  EXPECT_EQ(graphics[0], image);
  EXPECT_EQ(graphics[1], text);
  EXPECT_EQ(image->color().x, 1.0f) << "white by default";
  // Written through the base pointer and read back through the Text, as both see the one colour
  // kept in Graphic.
  graphics[1]->SetColor(Vector4{0, 0.5f, 1, 1});
  EXPECT_EQ(text->color().y, 0.5f);
  auto* copy = Instantiate(object)->GetComponent<Text>();
  EXPECT_EQ(copy->color().z, 1.0f) << "a copy keeps the colour";
  // Blends each channel on its own and does not force the result into the range 0 to 1: halfway
  // from 0 to -1 is -0.5.
  const Vector4 half = Graphic::Lerp(Vector4{0, 0, 0, 0}, Vector4{1, 0.5f, -1, 1}, 0.5f);
  EXPECT_FLOAT_EQ(half.x, 0.5f);
  EXPECT_FLOAT_EQ(half.y, 0.25f);
  EXPECT_FLOAT_EQ(half.z, -0.5f);
  // The blend factor, in contrast, is limited: -3 is treated as 0, where an unlimited blend would
  // give -3.
  EXPECT_FLOAT_EQ(Graphic::Lerp(Vector4{}, Vector4{1, 1, 1, 1}, -3).x, 0.0f) << "clamped below";
}

TEST(LocalFileRequestTest, IsDoneFromTheNextFrameWithTheFileOrAReason) {
  // The process id in the folder name keeps test runs going on at the same time from sharing
  // files.
  const auto folder = std::filesystem::temp_directory_path() / ("vyk-request-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The explicit length of 9 (7 characters of JSON, a zero byte and "z") keeps the string from
  // ending at the zero byte. The temporary stream is closed at the end of this statement, so the
  // file is complete before it is requested.
  std::ofstream(folder / "a.json", std::ios::binary) << std::string("{\"x\":1}\0z", 9);
  Engine engine;
  auto present = LocalFileRequest::Get((folder / "a.json").string());
  auto missing = LocalFileRequest::Get((folder / "none.json").string());
  auto directory = LocalFileRequest::Get(folder.string());
  EXPECT_FALSE(present->isDone()) << "never done in the frame that started it";
  engine.Step(1.0f / 30);
  ASSERT_TRUE(present->isDone());
  EXPECT_EQ(present->text(), std::string("{\"x\":1}\0z", 9));
  EXPECT_TRUE(present->error().empty());
  // A failed request is done as well, with empty text and a reason that names the file. Callers
  // therefore have to check error() and not isDone() alone.
  EXPECT_TRUE(missing->isDone());
  EXPECT_TRUE(missing->text().empty());
  EXPECT_NE(missing->error().find("none.json"), std::string::npos);
  EXPECT_FALSE(directory->error().empty()) << "a folder is no file";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vyk::engine
