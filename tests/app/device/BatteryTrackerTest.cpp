// The battery drain label and the revision label.
#include <gtest/gtest.h>

#include "app/device/BatteryTracker.h"
#include "platform/device/Battery.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::library {
namespace {

TEST(BatteryTrackerTest, RatesPerHourOfRealTime) {
  engine::Engine engineInstance;
  device::Battery::SetBattery(device::BatteryStatus::Discharging, 0.80f);
  int64_t now = 1'000'000;
  auto* object = engine::GameObject::Create("Battery");
  auto* label = object->AddComponent<engine::Text>();
  auto* tracker = object->AddComponent<BatteryTracker>();
  tracker->SetClock([&] { return now; });
  engineInstance.Step(0.1f);  // Start: rate 0
  EXPECT_EQ(label->text(), "0.00 BAT");
  // 0.005 below the last reading: under the measurement interval, no new rate.
  device::Battery::SetBattery(device::BatteryStatus::Discharging, 0.795f);
  now += 60'000;
  engineInstance.Step(0.6f);
  EXPECT_EQ(label->text(), "0.00 BAT");
  // 0.02 down over 2 minutes: -0.6 of a charge per hour, shown as -60.00 and red.
  device::Battery::SetBattery(device::BatteryStatus::Discharging, 0.78f);
  now += 60'000;
  engineInstance.Step(0.6f);
  EXPECT_EQ(label->text(), "-60.00 BAT");
  EXPECT_EQ(label->color().x, 1.0f);
  EXPECT_EQ(label->color().y, 0.0f);
  // Charging again, same instant as the last reading: no division by zero, no new rate.
  device::Battery::SetBattery(device::BatteryStatus::Charging, 0.90f);
  engineInstance.Step(0.6f);
  EXPECT_EQ(label->text(), "-60.00 BAT");
  device::Battery::ResetToDefaults();
}

TEST(HUDGameRevisionTest, RemovesItsObject) {
  engine::Engine engineInstance;
  auto* object = engine::GameObject::Create("Revision");
  object->AddComponent<HUDGameRevision>();
  engineInstance.Step(0.1f);
  EXPECT_EQ(engine::GameObject::Find("Revision"), nullptr);
}

// Copies of a label template holding the tracker or the revision label: each copy shows on its own
// label with the template's settings.
TEST(BatteryTrackerTest, ACopyOfALabelTemplateTracksOnItsOwnLabel) {
  engine::Engine engineInstance;
  device::Battery::SetBattery(device::BatteryStatus::Discharging, 0.80f);
  int64_t now = 1'000'000;
  auto* stored = engine::GameObject::Create("BatteryTemplate");
  stored->SetActive(false);
  stored->AddComponent<engine::Text>();
  auto* original = stored->AddComponent<BatteryTracker>();
  original->SetClock([&] { return now; });
  original->measurementInterval = 0.05f;
  engine::GameObject* copy = engine::Instantiate(stored);
  ASSERT_NE(copy, nullptr) << "the tracker has a copy of its own";
  auto* label = copy->GetComponent<engine::Text>();
  auto* tracker = copy->GetComponent<BatteryTracker>();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->measurementInterval, 0.05f);
  copy->SetActive(true);
  engineInstance.Step(0.1f);
  EXPECT_EQ(label->text(), "0.00 BAT");
  // 0.02 is below the copied measurement interval: no new rate; 0.06 over two minutes is.
  device::Battery::SetBattery(device::BatteryStatus::Discharging, 0.78f);
  now += 60'000;
  engineInstance.Step(0.6f);
  EXPECT_EQ(label->text(), "0.00 BAT");
  device::Battery::SetBattery(device::BatteryStatus::Discharging, 0.74f);
  now += 60'000;
  engineInstance.Step(0.6f);
  EXPECT_EQ(label->text(), "-180.00 BAT");
  EXPECT_EQ(stored->GetComponent<engine::Text>()->text(), "") << "the template's label is left alone";

  auto* revisionTemplate = engine::GameObject::Create("RevisionTemplate");
  revisionTemplate->SetActive(false);
  revisionTemplate->AddComponent<HUDGameRevision>();
  const engine::Ref<engine::GameObject> stays(revisionTemplate);
  engine::GameObject* revision = engine::Instantiate(revisionTemplate);
  ASSERT_NE(revision, nullptr) << "the revision label has a copy of its own";
  const engine::Ref<engine::GameObject> shown(revision);
  revision->SetActive(true);
  engineInstance.Step(0.1f);
  EXPECT_EQ(shown.Get(), nullptr) << "the copy removes its own object";
  EXPECT_NE(stays.Get(), nullptr) << "the template stays";
  device::Battery::ResetToDefaults();
}

}  // namespace
}  // namespace vyk::library
