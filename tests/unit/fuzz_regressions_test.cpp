// Every input the form-reader fuzz target ever failed on, replayed through the same checks:
// read (alone and into forms), paint, write, read again. One file per case in
// tests/data/fuzz-regressions/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FormTextCheck.h"
#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/ui/Application.h>

namespace {

namespace fs = std::filesystem;

const fs::path kCaseDir = fs::path(NUV_TEST_DATA_DIR) / "fuzz-regressions";

std::vector<std::string> CaseFiles() {
  std::vector<std::string> names;
  // The case list is built while googletest registers its tests, outside any test body, so a
  // missing directory gives an empty list here instead of an exception from directory_iterator.
  if (fs::is_directory(kCaseDir))
    for (const auto& entry : fs::directory_iterator(kCaseDir))
      if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting keeps the order of the cases the same between
  // machines.
  std::sort(names.begin(), names.end());
  return names;
}

class FuzzRegression : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    NuvFuzz::RegisterAllClasses();
    Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>());
  }
  void TearDown() override { Nuv::Application().Reset(); }
};

TEST_P(FuzzRegression, ReadsPaintsAndWritesBack) {
  std::ifstream in(kCaseDir / GetParam(), std::ios::binary);
  ASSERT_TRUE(in) << GetParam();
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  // Run returns a list of problems, and ADD_FAILURE does not stop the test, so one replay reports
  // the whole list.
  for (const std::string& problem : NuvFuzz::TFormTextCheck::Run(text)) ADD_FAILURE() << problem;
}

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  // Googletest accepts only letters, digits and underscores here, so "a-b.txt" becomes "a_b".
  // Names must also stay unique after this replacement.
  for (char c : fs::path(info.param).stem().string())
    name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FuzzRegression, ::testing::ValuesIn(CaseFiles()), CaseName);

// ValuesIn over an empty list runs no case; this test makes that a failure.
TEST(FuzzRegressionFiles, ThereAreCases) { EXPECT_FALSE(CaseFiles().empty()) << kCaseDir; }

}  // namespace
