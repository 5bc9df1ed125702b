/*
 * Walks a service's start-up declarations and compares each with the client's table of jobs and
 * reset callbacks, then checks that the names a test expects were among them. Rows are found by
 * class name and method name together, so a test must pass the class name exactly as the table
 * spells it.
 */
#pragma once
// Checks a service's start-up declarations against the client's declaration table.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/DeclaredStartupJobs.h"
#include "app/startup/StartupDeclarations.h"

namespace vyk::quillon::testing {

// Every declared method of pDeclarations matches its row (job or reset callback) of the
// declaration table under pClassName, and every row named in pExpected is declared.
inline void ExpectMatchesTable(const StartupDeclarations& pDeclarations, std::string_view pClassName,
                        const std::vector<std::string>& pExpected) {
  std::vector<std::string> declared;
  for (const DeclaredMethod& method : pDeclarations.Methods) {
    SCOPED_TRACE(std::string(pClassName) + "::" + method.MethodName);
    declared.push_back(method.MethodName);
    if (method.Initializing) {
      auto jobs = DeclaredStartupJobs::Jobs();
      auto row = std::find_if(jobs.begin(), jobs.end(), [&](const DeclaredStartupJob& r) {
        return r.ClassName == pClassName && r.Method == method.MethodName;
      });
      // A missing row leaves this helper here, before the end iterator could be dereferenced; the
      // methods after it and the expected names then go unchecked.
      ASSERT_NE(row, jobs.end()) << "no job row";
      ASSERT_TRUE(method.Initializing->JobName().has_value());
      EXPECT_EQ(*method.Initializing->JobName(), row->JobName);
      EXPECT_EQ(method.IsRoutine(), row->IsRoutine);
      EXPECT_EQ(static_cast<int32_t>(method.Initializing->Flags()), row->Flags);
      EXPECT_EQ(method.Initializing->LoadingLevel(), row->LoadingLevel);
      // Copied into a vector of strings so that the comparison covers order too: the same names in
      // another order fail.
      std::vector<std::string> expectedDependencies(row->DeclaredDependencies.begin(), row->DeclaredDependencies.end());
      EXPECT_EQ(method.Initializing->Dependencies(), expectedDependencies);
    }
    // Not an else: one method may be both a job and a reset callback, and then both rows have to
    // match.
    if (method.Resetting) {
      EXPECT_FALSE(method.IsRoutine()) << "a reset callback is a plain body";
      auto resets = DeclaredStartupJobs::ResetCallbacks();
      auto row = std::find_if(resets.begin(), resets.end(), [&](const DeclaredResetCallback& r) {
        return r.ClassName == pClassName && r.Method == method.MethodName;
      });
      ASSERT_NE(row, resets.end()) << "no reset row";
      EXPECT_EQ(static_cast<int32_t>(method.Resetting->Flags()), row->Flags);
      EXPECT_EQ(method.Resetting->Priority(), row->Priority);
    }
    EXPECT_TRUE(method.Initializing || method.Resetting) << "declared without a role";
  }
  for (const std::string& name : pExpected) {
    EXPECT_NE(std::find(declared.begin(), declared.end(), name), declared.end()) << pClassName << "::" << name;
  }
}

}  // namespace vyk::quillon::testing
