// Descriptions at the form reader's limits (the captions costliest to lay out, the most
// objects, the most text) are read and painted in bounded time and memory, and what the
// layer lays out of a text is the whole of it wherever that is affordable.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "CpuClock.h"
#include "fuzz/LargeDescriptions.h"
#include "fuzz/RegisteredClasses.h"
#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>

using namespace Nuv;

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Each paint of a control is meant to take at most 50 ms; the bound here leaves room for a
// loaded machine (ctest runs tests side by side) and for the sanitizers.
constexpr double kPaintBoundMs = kSanitized ? 1000 : 200;
// Peak memory of reading and painting: 20 times the description plus this much.
constexpr long kBaseKB = 64 * 1024;

long StatusKB(const char* key) {
  std::ifstream f("/proc/self/status");
  for (std::string line; std::getline(f, line);)
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
  return -1;
}

double Ms(NuvTest::TThreadCpuClock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

class TextLimits : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() { NuvFuzz::RegisterAllClasses(); }
  void SetUp() override { Application().Initialize(std::make_unique<THeadlessBackend>()); }
  void TearDown() override { Application().Reset(); }

  // A form of its own holding what text describes, as its only child.
  static std::unique_ptr<TForm> Read(const std::string& text) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    std::unique_ptr<TComponent> made = CreateComponentFromText(text, form.get());
    auto* control = dynamic_cast<TControl*>(made.get());
    form->InsertComponent(std::move(made));
    if (control) control->SetParent(form.get());
    return form;
  }

  static void Collect(TWinControl& parent, std::vector<TControl*>& out) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      out.push_back(parent.Controls(i));
      if (auto* w = dynamic_cast<TWinControl*>(parent.Controls(i))) Collect(*w, out);
    }
  }
};

}  // namespace

TEST_P(TextLimits, ReadAndPaintedInBoundedTimeAndMemory) {
  std::string text;
  for (auto& c : NuvFuzz::LargeDescriptions({}, GetParam())) text = std::move(c.Text);
  ASSERT_FALSE(text.empty());
  {
    // Fonts found and the text engine started before anything is measured.
    auto warm = Read("object W: TNuvButton\n  Caption = 'Warm '#1488#9'x'\nend\n");
    THeadlessDriver d(*warm);
    d.ProcessPaints();
  }
  malloc_trim(0);  // what earlier work freed goes back, so the peak below is this one's
  { std::ofstream("/proc/self/clear_refs") << "5"; }  // the peak starts again from here
  const long baseKB = StatusKB("VmRSS:");

  const auto t0 = NuvTest::TThreadCpuClock::now();
  std::unique_ptr<TForm> form = Read(text);
  const auto t1 = NuvTest::TThreadCpuClock::now();
  THeadlessDriver driver(*form);
  driver.ProcessPaints();
  const auto t2 = NuvTest::TThreadCpuClock::now();
  std::vector<TControl*> controls;
  Collect(*form, controls);
  ASSERT_FALSE(controls.empty());
  const double firstPaint = Ms(t2 - t1);
  EXPECT_LT(firstPaint, kPaintBoundMs * static_cast<double>(controls.size()))
      << controls.size() << " controls";
  // Each control painted again alone: a parent's paint includes its children's, so the
  // bound is for those without children.
  double worst = 0;
  int painted = 0;
  for (size_t i = 0; i < controls.size() && painted < 20; ++i) {
    if (auto* w = dynamic_cast<TWinControl*>(controls[i]); w && w->ControlCount() > 0) continue;
    ++painted;
    controls[i]->Invalidate();
    const auto a = NuvTest::TThreadCpuClock::now();
    driver.ProcessPaints();
    worst = std::max(worst, Ms(NuvTest::TThreadCpuClock::now() - a));
  }
  EXPECT_GT(painted, 0);
  EXPECT_LT(worst, kPaintBoundMs);
  RecordProperty("read_ms", std::to_string(Ms(t1 - t0)));
  RecordProperty("first_paint_ms", std::to_string(firstPaint));
  RecordProperty("repaint_ms", std::to_string(worst));

  const long peakKB = StatusKB("VmHWM:");
  if (kSanitized || peakKB < 0 || baseKB < 0) return;  // the sanitizers hold freed memory back
  const long grownKB = peakKB - baseKB;
  RecordProperty("peak_growth_kb", std::to_string(grownKB));
  EXPECT_LT(grownKB, 20 * static_cast<long>(text.size() / 1024) + kBaseKB)
      << text.size() << " bytes of description";
}

INSTANTIATE_TEST_SUITE_P(AtTheReaderLimits, TextLimits, ::testing::ValuesIn(NuvFuzz::LargeDescriptionNames()),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

// What is affordable to lay out is laid out whole: a caption of 40,000 letters measures
// 40,000 letters wide. Beyond that only the start is laid out, so a longer text of the same
// letters measures as wide as the start, and a text of its start followed by anything else
// measures the same too.
TEST(TextLayoutBudget, AffordableTextIsLaidOutWholeAndCostlyTextFromItsStart) {
  Application().Initialize(std::make_unique<THeadlessBackend>());
  TBitmap b;
  b.SetSize(100, 20);
  TCanvas& c = b.Canvas();
  const int32_t one = c.TextWidth("x");
  ASSERT_GT(one, 0);
  EXPECT_EQ(c.TextWidth(std::string(40000, 'x')), 40000 * one);
  EXPECT_EQ(c.TextWidth(std::string(2000, '\t')), 2000 * c.TextWidth("\t"));

  const int32_t start = c.TextWidth(std::string(1u << 20, 'x'));
  EXPECT_GT(start, 10000 * one);
  EXPECT_LT(start, 100000 * one);
  EXPECT_EQ(c.TextWidth(std::string(1u << 19, 'x')), start);
  EXPECT_EQ(c.TextWidth(std::string(1u << 19, 'x') + std::string(1u << 19, '\t')), start);

  // Line breaks make the text costlier: 1,500 short lines are laid out whole, 40,000 are not.
  std::string lines;
  for (int i = 0; i < 1500; ++i) lines += "x\n";
  const int32_t lineHeight = c.TextHeight("x");
  EXPECT_EQ(c.TextHeight(lines), 1500 * lineHeight + lineHeight);
  for (int i = 1500; i < 40000; ++i) lines += "x\n";
  const int32_t shownLines = c.TextHeight(lines) / lineHeight;
  EXPECT_GT(shownLines, 200);
  EXPECT_LT(shownLines, 40000);
  Application().Reset();
}

// A family that no installed font has is said once on stderr, however many follow.
TEST(TextFonts, AMissingFamilyIsSaidOnce) {
  Application().Initialize(std::make_unique<THeadlessBackend>());
  TBitmap b;
  b.SetSize(100, 20);
  ::testing::internal::CaptureStderr();
  b.Canvas().TextOut(0, 0, "plain");
  for (int i = 0; i < 3; ++i) {
    b.Canvas().Font().SetName("NoSuchFamilyAnywhere" + std::to_string(i));
    b.Canvas().TextOut(0, 0, "Ag");
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no font of the family 'NoSuchFamilyAnywhere0'"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  Application().Reset();
}
