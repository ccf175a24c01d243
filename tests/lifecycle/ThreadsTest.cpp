// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "lifecycle/Gauges.h"
#include "lifecycle/Host.h"
#include "lifecycle/Threads.h"
#include "lifecycle/WakeSignal.h"
#include "support/CoreTest.h"
#include "support/GameFolder.h"

namespace {

TEST(WakeSignal, AStoreWakesAWaiterAndRunsTheListenerAndOnlyTrueCountsAsRaised) {
    auto signal = std::make_shared<WakeSignal>();
    SignalFlag flag(signal);
    std::atomic<int> heard{0};
    signal->SetListener([&] { ++heard; });
    std::thread setter([&] {
        // The pause makes it likely that the main thread is already waiting. The test passes in
        // the other order too, since the wait is on the flag's value.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        flag = true;
    });
    // Without the notification this would wait for ever; the test's own timeout catches that.
    signal->Wait([&] { return flag.load(); });
    // Joined before the next stores, so the first store and its listener call are finished and the
    // count below is exact.
    setter.join();
    flag = false;
    flag = true;
    signal->SetListener(nullptr);
    flag = false;
    // The listener hears true, false and true; the last false comes after it was removed. Two of
    // those stores were true, hence the 2 raised.
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(flag.Raised(), 2u);
    EXPECT_FALSE(signal->WaitFor(std::chrono::milliseconds(1), [&] { return flag.load(); }));
}

// A host whose wait steps block until woken, and which runs or drops the posted refresh steps.
class RecordingHost : public ILifecycleHost {
public:
    void ShowProgress() override {}
    void HideProgress() override {}
    void ShowInactivePage() override {}
    void ShowStatusLine(const std::string&) override {}
    // Waits on a counter, so a wake that arrives before the wait is not lost. Several wakes before
    // a step are used up together by that step. After 5 seconds without one the step returns
    // anyway and is counted, so a missing wake shows as a failed check and not as a hang.
    void WaitStep() override {
        std::unique_lock lock(mutex_);
        if (!woken_.wait_for(lock, std::chrono::seconds(5), [this] { return wakes_ > 0; }))
            ++unwokenSteps;
        wakes_ = 0;
        ++steps;
    }
    void WakeWaitStep() override {
        std::lock_guard lock(mutex_);
        ++wakes_;
        woken_.notify_all();
    }
    // With `runSteps` off the step is dropped: RedrawMap stays set and `ran` is not called, as if
    // the interface never got round to it.
    void PostMapRefresh(std::function<void()> ran) override {
        ++posted;
        if (runSteps) {
            G->RedrawMap = false;  // as a render does
            ran();
        }
    }

    int steps = 0;
    int unwokenSteps = 0;
    // Atomic because the tests read and set these while the thread that posts refreshes is
    // running.
    std::atomic<int> posted{0};
    std::atomic<bool> runSteps{true};

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    int wakes_ = 0;
};

class HostedTest : public CoreTest {
protected:
    void SetUp() override { Host = &host; }
    // The threads can call the host, so they are stopped before the pointer is cleared and before
    // the fixture and its host go away. A test may have stopped them already, so StopThreads has
    // to allow a second call.
    void TearDown() override {
        StopThreads();
        Host = nullptr;
        CoreTest::TearDown();
    }
    RecordingHost host;
};

TEST_F(HostedTest, TheWaitForTheWorkersIsWokenByTheLastBusyFlag) {
    REQUIRE_SHAREWARE();
    SharewareCopy copy;
    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    // At least one wait step must have run, or the check for steps that timed out would prove
    // nothing.
    EXPECT_GE(host.steps, 1);
    EXPECT_EQ(host.unwokenSteps, 0) << "a wait step ran until its own timeout";
    G->SetMapsChanged(true);
    G->SetVswapChanged(true);
    EXPECT_TRUE(Manager->SaveAll());
    EXPECT_EQ(host.unwokenSteps, 0);
}

TEST_F(HostedTest, TheMapRefreshIsPostedOncePerRedrawRequestAndNeverWhileNothingAsks) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(host.posted, 0) << "nothing asked for a redraw";
    G->RedrawMap = true;
    // Polls for up to 500 * 2 ms = 1 second and leaves as soon as the post arrives.
    for (int i = 0; i < 500 && host.posted == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(host.posted, 1);
    // A redraw the step could not show stays pending without being retried until asked again.
    host.runSteps = false;
    G->RedrawMap = true;
    for (int i = 0; i < 500 && host.posted == 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Time for a wrong retry to show: it would raise the count from 2 to 3.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_EQ(host.posted, 2);
    EXPECT_TRUE(G->RedrawMap);
}

TEST_F(HostedTest, AStepThatNeverRunsDoesNotHoldUpTheShutDown) {
    host.runSteps = false;
    G->RedrawMap = true;
    for (int i = 0; i < 500 && host.posted == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(host.posted, 1);
    // The posted step is still outstanding here, so a shutdown that waited for it would exceed the
    // limit.
    const auto start = std::chrono::steady_clock::now();
    StopThreads();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

using ThreadsTest = CoreTest;

TEST_F(ThreadsTest, OneReadRequestRunsOnlyThatFamily) {
    REQUIRE_SHAREWARE();
    SharewareCopy copy;
    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    // A marker that exists in memory alone; reading the level again has to overwrite it.
    Manager->Levels.Maps->SetMapCode(0, 0, 999, 0);
    // Values that a run of the VSWAP or AUDIOT worker would disturb. They are set after the
    // connect, which uses the gauges itself.
    Gauges.Vswap.SetRange(40, 17);
    Gauges.Audiot.SetRange(40, 18);
    Gauges.Gamemaps.SetRange(100, 0);
    Manager->Levels.RequestReadWolf();
    WaitMaps();
    EXPECT_FALSE(G->ReadMapsRequest);
    // For the ten levels the gauge runs from 0 to 9, the index of the last one.
    EXPECT_EQ(Gauges.Gamemaps.MaxValue, 9);
    EXPECT_EQ(Gauges.Gamemaps.Position, 9);
    EXPECT_EQ(Gauges.Vswap.Position, 17);
    EXPECT_EQ(Gauges.Audiot.Position, 18);
    EXPECT_NE(Manager->Levels.Maps->GetMapCode(0, 0, 0), 999) << "the level was read again";
}

TEST_F(ThreadsTest, BothRequestsRunReadFirstThenWrite) {
    TempDir dir;
    MakeGameFolder(dir.path(), "WL1", 10);
    ASSERT_TRUE(ConnectAuto(dir.path()));
    Manager->Levels.Maps->SetMapCode(1, 1, 77, 2);
    G->SetMapsChanged(true);
    // A request wakes the thread at once, so the thread is started anew with both requests
    // already raised and finds them together.
    WolfThread->Terminate();
    WolfThread.reset();
    // The request flags are raised directly here, so the busy flag is raised by hand as well;
    // WaitMaps could otherwise return before the new thread has begun.
    G->MapsBusy = true;
    G->WriteMapsRequest = true;
    G->ReadMapsRequest = true;
    WolfThread = std::make_unique<ThreadWolf>(Manager->Levels);
    ASSERT_TRUE(WolfThread->Start());
    // The read replaces the edit with the empty level on disk, then the write saves that; the
    // family stays busy until both have run.
    WaitMaps();
    EXPECT_FALSE(G->ReadMapsRequest || G->WriteMapsRequest);
    // Writing first would have put 77 on disk and the read would have brought it back, so 0 shows
    // that the read came first.
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(1, 1, 2), 0);
    EXPECT_EQ(fs::file_size(dir.path() / "MAPHEAD.WL1"), 402u);
}

TEST(ThreadShutdown, AllFiveThreadsStopPromptly) {
    platform::ScopedMessageRecorder messages;
    CreateCore("ThreadShutdown");
    // Gives the new threads time to start and settle into their waits, so the stop is measured on
    // idle threads.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto start = std::chrono::steady_clock::now();
    StopThreads();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // StopThreads has to clear the thread pointers too, not just end the threads.
    EXPECT_FALSE(MapWindowThread || WolfThread || VSWAPThread || VGAThread || AUDIOTThread);
    EXPECT_LT(elapsed, std::chrono::milliseconds(500)) << "about 100 ms per thread at most";
    DestroyCore();
}

}  // namespace
