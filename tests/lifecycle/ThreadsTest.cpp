#include <chrono>

#include "lifecycle/Fixture.h"
#include "lifecycle/GameFolder.h"
#include "lifecycle/Progress.h"
#include "lifecycle/Threads.h"

namespace {

using ThreadsTest = CoreTest;

TEST_F(ThreadsTest, OneReadRequestRunsOnlyThatFamily) {
    REQUIRE_SHAREWARE();
    ShareWareCopy copy;
    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    Manager->Levels.Maps->SetMapCode(0, 0, 999, 0);
    Gauges.Vswap.SetRange(40, 17);
    Gauges.Audiot.SetRange(40, 18);
    Gauges.Gamemaps.SetRange(100, 0);
    Manager->Levels.RequestReadWolf();
    WaitMaps();
    EXPECT_FALSE(G->ReadMapsRequest);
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
    G->MapsBusy = true;
    G->WriteMapsRequest = true;
    G->ReadMapsRequest = true;
    // The read replaces the edit with the empty level on disk, then the write saves that; the
    // family stays busy until both have run.
    WaitMaps();
    EXPECT_FALSE(G->ReadMapsRequest || G->WriteMapsRequest);
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(1, 1, 2), 0);
    EXPECT_EQ(fs::file_size(dir.path() / "MAPHEAD.WL1"), 402u);
}

TEST(ThreadShutdown, AllFiveThreadsStopPromptly) {
    platform::ScopedMessageRecorder messages;
    CreateCore("ThreadShutdown");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto start = std::chrono::steady_clock::now();
    StopThreads();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(MapWindowThread || WolfThread || VSWAPThread || VGAThread || AUDIOTThread);
    EXPECT_LT(elapsed, std::chrono::milliseconds(500)) << "about 100 ms per thread at most";
    DestroyCore();
}

}  // namespace
