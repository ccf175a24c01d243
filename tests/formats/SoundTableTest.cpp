// SPDX-License-Identifier: GPL-3.0-or-later
// The sound info page: which entries count, lost and absent sounds, and tables that claim more
// than the sound pages hold.
#include <gtest/gtest.h>

#include "formats/Damage.h"
#include "formats/SoundTable.h"
#include "support/TestData.h"
#include "support/VswapBytes.h"

namespace {

using Entries = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

struct Pages {
    std::vector<Bytes> bytes;
    std::vector<const Bytes*> View() const {
        std::vector<const Bytes*> view;
        for (const Bytes& b : bytes)
            view.push_back(b.empty() ? nullptr : &b);
        return view;
    }
};

Pages Full(std::size_t count) {
    Pages p;
    for (std::size_t i = 0; i < count; ++i)
        p.bytes.emplace_back(4096, static_cast<std::uint8_t>(i + 1));
    return p;
}

std::vector<int> EntriesOf(const SoundTable& t) {
    std::vector<int> e;
    for (const CookedSound& s : t.Sounds)
        e.push_back(s.Entry);
    return e;
}

TEST(SoundTable, EntriesCountAsTheGameCountsThem) {
    struct Case {
        const char* name;
        Entries entries;
        Pages pages;
        int counted;
        std::vector<int> sounds;
        int lostAtEnd;
    } cases[] = {
        {"until the pages are used up", {{0, 4096}, {1, 8192}, {0, 10}, {0, 10}}, Full(3), 2, {0, 1}, 0},
        // As the shareware ships: sounds whose pages are empty are lost, not damage.
        {"lost in the middle and at the end",
         {{0, 4096}, {1, 4096}, {2, 4096}, {3, 4096}},
         Pages{{Bytes(4096, 1), {}, Bytes(4096, 3), {}}},
         4,
         {0, 2},
         1},
        // As this system writes lost sounds at the end: absent entries at the page after the last.
        {"absent entries after the last page", {{0, 4096}, {1, 0}, {1, 0}, {0, 0}}, Full(1), 3, {0}, 2},
        {"absent entries inside", {{0, 4096}, {1, 0}, {1, 4096}}, Full(2), 3, {0, 2}, 0},
        {"no entry inside the info page", {}, Full(2), 0, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const SoundTable t = CookSoundTable(SoundInfo(k.entries), k.pages.View());
        EXPECT_EQ(t.Entries, k.counted);
        EXPECT_EQ(EntriesOf(t), k.sounds);
        EXPECT_EQ(t.LostAtEnd, k.lostAtEnd);
        EXPECT_TRUE(DescribeSoundDamage(t.Damage).empty());
    }
    Entries many(2000, {0, 0});
    EXPECT_EQ(CookSoundTable(SoundInfo(many), Full(1).View()).Entries, 1024) << "at most 1024 entries";
}

TEST(SoundTable, SoundsAreAssembledFromTheirPages) {
    Pages pages{{Bytes(4096, 1), Bytes(4096, 2), Bytes(1, 3), Bytes(300, 4)}};
    const SoundTable t = CookSoundTable(SoundInfo({{0, 8193}, {3, 300}}), pages.View());
    ASSERT_EQ(t.Sounds.size(), 2u);
    Bytes first(4096, 1);
    first.resize(8192, 2);
    first.push_back(3);
    EXPECT_EQ(t.Sounds[0].Samples, first);
    EXPECT_EQ(t.Sounds[1].Samples, Bytes(300, 4));
}

// The reader frees pages while it cooks: a page is released once, only after the last sound
// that reads it is built, and the sounds are the same as without releasing.
TEST(SoundTable, APageIsReleasedOnceAfterItsLastReader) {
    Pages pages = Full(5);
    const Bytes info = SoundInfo({{0, 8192}, {1, 100}, {3, 4096}, {4, 0}});  // page 2 is read by none
    std::vector<std::size_t> released;
    const SoundTable t = CookSoundTable(info, pages.View(), [&](std::size_t page) {
        released.push_back(page);
        pages.bytes[page] = Bytes(4096, 0xEE);  // what the reader still reads after this is wrong
    });
    EXPECT_EQ(released, (std::vector<std::size_t>{0, 1, 3}));
    ASSERT_EQ(t.Sounds.size(), 3u);
    Bytes first(4096, 1);
    first.resize(8192, 2);
    EXPECT_EQ(t.Sounds[0].Samples, first);
    EXPECT_EQ(t.Sounds[1].Samples, Bytes(100, 2)) << "page 1 is released after the second sound";
    EXPECT_EQ(t.Sounds[2].Samples, Bytes(4096, 4));
}

TEST(SoundTable, TablesThatClaimMoreThanThePagesHoldAreCutAndSaidSo) {
    struct Case {
        const char* name;
        Entries entries;
        Pages pages;
        std::size_t heldBytes;
        std::string line;
    };
    // One page of sound among 299 empty ones, and 300 entries that all name it.
    Pages onePage = Full(1);
    onePage.bytes.resize(300);
    const Case cases[] = {
        {"past the last page",
         {{0, 4096}, {7, 100}},
         Full(2),
         4096,
         "VSWAP.WL1 is damaged: 1 digitized sound lies past the last sound page and was left out."},
        {"pages shorter than the entry",
         {{0, 8000}},
         Pages{{Bytes(4096, 1), Bytes(100, 2)}},
         4196,
         "VSWAP.WL1 is damaged: 1 digitized sound has fewer bytes in its pages than its entry says and was cut."},
        {"every entry on the same page", Entries(300, {0, 4096}), onePage, 4 * 4096,
         "VSWAP.WL1 is damaged: 296 digitized sounds repeat pages of other sounds beyond 4 times the size of the "
         "sound pages and were left out."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const SoundTable t = CookSoundTable(SoundInfo(k.entries), k.pages.View());
        std::size_t held = 0;
        for (const CookedSound& s : t.Sounds)
            held += s.Samples.size();
        EXPECT_EQ(held, k.heldBytes);
        EXPECT_EQ(DamageLine("VSWAP.WL1", DescribeSoundDamage(t.Damage)), k.line);
    }
}

}  // namespace
