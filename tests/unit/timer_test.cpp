// TTimer on the headless backend's virtual clock, advanced by the driver: exact and instant.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "CpuClock.h"
#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/CustomControl.h>
#include <nuvcontrols/ui/Timer.h>

using namespace Nuv;

namespace {

class Timers : public HeadlessFixture {
 protected:
  // A timer on the form that notes the virtual time of each of its ticks under its name.
  TTimer* Timer(const std::string& name, uint32_t interval) {
    auto* t = CreateComponent<TTimer>(form.get());
    t->SetName(name);
    t->SetInterval(interval);
    t->OnTimer = [this, name](TObject*) { ticks.push_back(name + "@" + std::to_string(Driver().Now())); };
    return t;
  }
  size_t Running() { return static_cast<THeadlessBackend*>(Application().Backend())->TimerCount(); }
  std::vector<std::string> ticks;
};

}  // namespace

TEST_F(Timers, ADefaultTimerTicksEverySecondOncePerElapsedInterval) {
  auto* t = CreateComponent<TTimer>(form.get());
  EXPECT_EQ(t->Interval(), 1000u);
  EXPECT_TRUE(t->Enabled());
  EXPECT_TRUE(t->Running());
  std::vector<uint64_t> at;
  TObject* sender = nullptr;
  t->OnTimer = [&](TObject* s) {
    sender = s;
    at.push_back(Driver().Now());
  };
  auto& d = Driver();
  d.AdvanceTime(999);
  EXPECT_TRUE(at.empty());
  d.AdvanceTime(1);
  EXPECT_EQ(at, (std::vector<uint64_t>{1000}));
  EXPECT_EQ(sender, t);
  // Several intervals in one advance: one tick for each, each at its own time.
  d.AdvanceTime(3500);
  EXPECT_EQ(at, (std::vector<uint64_t>{1000, 2000, 3000, 4000}));
  EXPECT_EQ(d.Now(), 4500u);
  d.AdvanceTime(500);
  EXPECT_EQ(at.back(), 5000u);
}

TEST_F(Timers, TimersTickInOrderOfDueTimeAndThoseDueTogetherInTheOrderTheyStarted) {
  Timer("a", 30);
  Timer("b", 50);
  Timer("c", 150);
  Driver().AdvanceTime(150);
  EXPECT_EQ(ticks, (std::vector<std::string>{"a@30", "b@50", "a@60", "a@90", "b@100", "a@120",
                                             "a@150", "b@150", "c@150"}));
}

TEST_F(Timers, IntervalZeroOrDisabledStopsAndAChangeStartsTheIntervalAfresh) {
  TTimer* t = Timer("t", 100);
  auto& d = Driver();
  d.AdvanceTime(250);  // ticks at 100 and 200
  t->SetInterval(0);
  EXPECT_FALSE(t->Running());
  d.AdvanceTime(1000);
  t->SetInterval(100);  // at 1250: next due at 1350
  d.AdvanceTime(150);
  t->SetEnabled(false);
  EXPECT_FALSE(t->Running());
  EXPECT_EQ(Running(), 0u);
  d.AdvanceTime(1000);
  t->SetEnabled(true);  // at 2400: next at 2500
  d.AdvanceTime(60);
  t->SetInterval(30);  // at 2460: the change starts afresh, next at 2490
  d.AdvanceTime(40);
  EXPECT_EQ(ticks, (std::vector<std::string>{"t@100", "t@200", "t@1350", "t@2490"}));
}

TEST_F(Timers, FreeingTheTimerOrItsOwnerStopsIt) {
  TTimer* t = Timer("t", 10);
  auto* owner = CreateComponent<TComponent>(form.get());
  auto* owned = CreateComponent<TTimer>(owner);
  int ownedTicks = 0;
  owned->OnTimer = [&](TObject*) { ++ownedTicks; };
  EXPECT_EQ(Running(), 2u);
  form->DestroyComponent(t);
  form->DestroyComponent(owner);
  EXPECT_EQ(Running(), 0u);
  Driver().AdvanceTime(5000);
  EXPECT_TRUE(ticks.empty());
  EXPECT_EQ(ownedTicks, 0);
}

TEST_F(Timers, AHandlerMayFreeItsOwnTimerOrStartAndStopOthers) {
  TTimer* self = Timer("self", 10);
  TTimer* other = Timer("other", 25);
  TTimer* late = nullptr;
  self->OnTimer = [&](TObject*) {
    ticks.push_back("self@" + std::to_string(Driver().Now()));
    form->DestroyComponent(self);  // frees the timer whose tick is running
    other->SetInterval(5);         // restarts another: due at 15
    late = Timer("late", 1);       // starts one more: due at 11
  };
  Driver().AdvanceTime(16);
  // A restarted timer counts as started when it was restarted: "other" before "late".
  EXPECT_EQ(ticks, (std::vector<std::string>{"self@10", "late@11", "late@12", "late@13",
                                             "late@14", "other@15", "late@15", "late@16"}));
  EXPECT_NE(late, nullptr);
}

TEST_F(Timers, AHandlerMayFreeItsForm) {
  TForm* owned = nullptr;
  Application().CreateForm(owned);
  auto* t = CreateComponent<TTimer>(owned);
  t->SetInterval(20);
  auto* bar = CreateComponent<NuvProgressBar::TNuvProgressBar>(owned);
  bar->SetParent(owned);
  bar->SetBounds(0, 0, 100, 16);
  int fired = 0;
  t->OnTimer = [&](TObject*) {
    ++fired;
    bar->SetPosition(50);
    Application().DestroyComponent(owned);
  };
  {
    THeadlessDriver d(*owned);
    d.AdvanceTime(100);
  }
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(Application().ComponentCount(), 0);
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Timers, AHandlerMayResetTheApplication) {
  TForm* owned = nullptr;
  Application().CreateForm(owned);
  auto* t = CreateComponent<TTimer>(owned);
  t->SetInterval(10);
  int fired = 0;
  t->OnTimer = [&](TObject*) {
    ++fired;
    form.reset();
    Application().Reset();  // frees the form, the timer and the backend whose clock runs
  };
  {
    THeadlessDriver d(*owned);
    d.AdvanceTime(100);
  }
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(Application().Initialized());
}

TEST_F(Timers, WhatATickChangesIsPaintedBeforeTheNextTick) {
  // A control that asks for a repaint, which only the paint cycle after the tick honours.
  class TSwatch : public TCustomControl {
   public:
    explicit TSwatch(TComponent* owner) : TCustomControl(owner) {}
    TGraphicsColor fill = clRed;
    void Paint() override {
      Canvas().Brush().SetColor(fill);
      Canvas().FillRect(ClientRect());
    }
  };
  auto* swatch = Make<TSwatch>();
  swatch->SetBounds(0, 0, 20, 20);
  auto* bar = Make<NuvProgressBar::TNuvProgressBar>();
  bar->SetBounds(10, 40, 200, 16);
  bar->SetMax(100);
  auto* t = CreateComponent<TTimer>(form.get());
  t->SetInterval(40);
  auto& d = Driver();
  const TGraphicsColor empty = d.Pixel(*bar, 140, 8);
  const TGraphicsColor colours[] = {clBlue, clLime, clYellow, clAqua};
  std::vector<TGraphicsColor> seen;
  t->OnTimer = [&](TObject*) {
    seen.push_back(d.Pixel(5, 5));
    swatch->fill = colours[seen.size() - 1];
    swatch->Invalidate();
    bar->SetPosition(bar->Position() + 25);
  };
  d.AdvanceTime(160);
  EXPECT_EQ(seen, (std::vector<TGraphicsColor>{clRed, clBlue, clLime, clYellow}));
  EXPECT_EQ(d.Pixel(5, 5), clAqua);
  EXPECT_EQ(bar->Position(), 100);
  EXPECT_NE(d.Pixel(*bar, 140, 8), empty);
}

TEST_F(Timers, ATimerInADescriptionStartsOnceReadAndIsWrittenBack) {
  const char* text =
      "object Form1: TForm\n"
      "  object Timer1: TTimer\n"
      "    Interval = 250\n"
      "  end\n"
      "  object Timer2: TTimer\n"
      "    Enabled = False\n"
      "    Interval = 0\n"
      "  end\n"
      "end\n";
  (void)TTimer::StaticClassInfo();
  ReadComponentFromText(*form, text);
  auto* t1 = dynamic_cast<TTimer*>(form->FindComponent("Timer1"));
  auto* t2 = dynamic_cast<TTimer*>(form->FindComponent("Timer2"));
  ASSERT_TRUE(t1 && t2);
  EXPECT_EQ(t1->Interval(), 250u);
  EXPECT_TRUE(t1->Running());
  EXPECT_FALSE(t2->Enabled());
  EXPECT_FALSE(t2->Running());
  int count = 0;
  t1->OnTimer = [&](TObject*) { ++count; };
  Driver().AdvanceTime(1000);
  EXPECT_EQ(count, 4);
  // Written back: the timers first, as read (the form adds its own bounds).
  const std::string written = WriteComponentToText(*form);
  const std::string objects = std::string(text).substr(std::string(text).find("  object Timer1"));
  EXPECT_EQ(written.substr(written.find("  object Timer1")), objects) << written;
}

TEST(TimerWithoutApplication, WaitsForTheWindowSystemAndIsStoppedByReset) {
  Application().Reset();
  TTimer early(nullptr);
  EXPECT_FALSE(early.Running());
  Application().Initialize(std::make_unique<THeadlessBackend>());
  early.SetEnabled(true);
  EXPECT_TRUE(early.Running());
  int count = 0;
  early.OnTimer = [&](TObject*) { ++count; };
  auto* backend = static_cast<THeadlessBackend*>(Application().Backend());
  backend->AdvanceTime(2000, nullptr);
  EXPECT_EQ(count, 2);
  // The window system goes: the timer outlives it without ticking or touching it.
  Application().Reset();
  early.SetInterval(10);
  EXPECT_FALSE(early.Running());
}

// The clock's range ends and its cost: a clock at its end stays there, an advance costs by
// ticks whatever the number of timers, and a timer far behind catches up a bounded number of
// intervals.
class TimerClock : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().Initialize(std::make_unique<THeadlessBackend>());
    backend = static_cast<THeadlessBackend*>(Application().Backend());
  }
  void TearDown() override { Application().Reset(); }
  THeadlessBackend* backend = nullptr;
};

TEST_F(TimerClock, AClockAtTheEndOfItsRangeStaysThereAndATimerStartedThenNeverTicks) {
  backend->AdvanceTime(UINT64_MAX, nullptr);
  ASSERT_EQ(backend->Now(), UINT64_MAX);
  for (uint32_t interval : {1u, 1000u, UINT32_MAX}) {
    SCOPED_TRACE(interval);
    int ticks = 0;
    auto t = std::make_unique<TTimer>(nullptr);
    t->SetInterval(interval);
    // A wrapped due time would tick at once and go on: stop it after a few.
    t->OnTimer = [&](TObject*) {
      if (++ticks == 3) t.reset();
    };
    backend->AdvanceTime(1, nullptr);
    backend->AdvanceTime(UINT64_MAX, nullptr);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(backend->Now(), UINT64_MAX);
  }
  // One millisecond before the end: a timer of 1 ms is due exactly at the end, which never
  // comes; one started before it ticks on the last millisecond there is.
  Application().Reset();
  Application().Initialize(std::make_unique<THeadlessBackend>());
  backend = static_cast<THeadlessBackend*>(Application().Backend());
  backend->AdvanceTime(UINT64_MAX - 2, nullptr);
  TTimer t(nullptr);
  t.SetInterval(1);
  std::vector<uint64_t> at;
  t.OnTimer = [&](TObject*) { at.push_back(backend->Now()); };
  backend->AdvanceTime(5, nullptr);
  EXPECT_EQ(at, std::vector<uint64_t>{UINT64_MAX - 1});
}

TEST_F(TimerClock, TenThousandTimersCostByTicksNotByTicksTimesTimers) {
  std::vector<std::unique_ptr<TTimer>> timers;
  uint64_t ticks = 0;
  for (int i = 0; i < 10000; ++i) {
    timers.push_back(std::make_unique<TTimer>(nullptr));
    timers.back()->SetInterval(10);
    timers.back()->OnTimer = [&](TObject*) { ++ticks; };
  }
  const auto start = NuvTest::TThreadCpuClock::now();
  backend->AdvanceTime(1000, nullptr);
  const double seconds = std::chrono::duration<double>(NuvTest::TThreadCpuClock::now() - start).count();
  EXPECT_EQ(ticks, 1000000u);
  // A million ticks take well under a second; a scan of every timer at each tick took 100 s.
  EXPECT_LT(seconds, 20.0);
}

TEST_F(TimerClock, ATimerFarBehindCatchesUpItsLastIntervalsOnly) {
  constexpr uint64_t K = THeadlessBackend::kMaxCatchUpTicks;
  struct Case {
    uint64_t advance, interval, ticks, lastTick;
  };
  const Case cases[] = {
      {K * 10, 10, K, K * 10},                 // behind by K - 1 after the first: all exact
      {K * 10 + 10, 10, K + 1, K * 10 + 10},   // behind by exactly K: still all
      {K * 10 + 20, 10, K + 1, K * 10 + 20},   // one more: the first is skipped
      {K * 10 + 29, 10, K + 1, K * 10 + 20},   // the phase is kept
      {uint64_t{1} << 62, 1000, K + 1, (uint64_t{1} << 62) / 1000 * 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.advance);
    TearDown();
    SetUp();
    TTimer t(nullptr);
    t.SetInterval(static_cast<uint32_t>(c.interval));
    uint64_t ticks = 0, last = 0, previous = 0;
    bool ordered = true;
    t.OnTimer = [&](TObject*) {
      ++ticks;
      ordered = ordered && backend->Now() > previous && backend->Now() % c.interval == 0;
      previous = last = backend->Now();
    };
    backend->AdvanceTime(c.advance, nullptr);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(last, c.lastTick);
    EXPECT_TRUE(ordered);
    EXPECT_EQ(backend->Now(), c.advance);
  }
}
