// SPDX-License-Identifier: GPL-3.0-or-later
// The sound info page of VSWAP: which entries count, and the digitized sounds built from pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr std::size_t kSoundPageBytes = 4096;
inline constexpr std::size_t kMaxSoundEntries = 1024;

// Pages a sound of `length` bytes takes: ceil(length / 4096).
inline std::size_t SoundPagesFor(std::size_t length) { return (length + kSoundPageBytes - 1) / kSoundPageBytes; }

// One digitized sound: its entry number in the info page and its samples.
struct CookedSound {
    int Entry = 0;
    std::vector<std::uint8_t> Samples;
};

// What the table claimed that the pages do not hold; all zero for a whole file.
struct SoundDamage {
    int PastLastPage = 0;  // sounds whose pages lie past the last sound page: left out
    int Short = 0;         // sounds whose pages hold fewer bytes than their entries say: cut
    int OverBudget = 0;    // sounds past the reader's limit of bytes: left out
};

struct SoundTable {
    int Entries = 0;    // entries counted
    int LostAtEnd = 0;  // entries after the last sound that hold none (absent or lost)
    std::vector<CookedSound> Sounds;
    SoundDamage Damage;
};

// The digitized sounds of the info page `info` over the sound pages `pages` (in page order,
// null or empty for an empty page; the info page is not among them).
// Entries count as the game counts them: adding each entry's pages from the first until the
// sound pages are used up, at most 1024 and only whole entries inside `info`; absent entries
// (length 0) that then follow at the page after the last one, as this system writes the
// entries of lost sounds at the end, count too. A sound that reaches an empty page is lost, as
// the shareware episode ships its missing sounds; a sound past the last page, or past the limit
// of four times the bytes of the sound pages, is left out as damage. A page shorter than the
// bytes a sound still needs gives what it holds.
// `released`, when given, is called with each page's position once no later sound reads it, so
// that the caller may free the page while the sounds are built.
SoundTable CookSoundTable(const std::vector<std::uint8_t>& info,
                          const std::vector<const std::vector<std::uint8_t>*>& pages,
                          const std::function<void(std::size_t page)>& released = {});

// The clauses of the connect's damage line for VSWAP (formats/Damage.h); none for a whole table.
std::vector<std::string> DescribeSoundDamage(const SoundDamage& damage);
