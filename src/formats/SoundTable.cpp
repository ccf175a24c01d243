// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/SoundTable.h"

#include <algorithm>

#include "formats/Damage.h"
#include "formats/VswapFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint16_t Word(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

bool HasEntry(const Bytes& info, std::size_t n) { return n < kMaxSoundEntries && 4 * n + 4 <= info.size(); }

// The first loop counts entries until their pages add up to soundPages: with 3 pages, lengths 5000
// and 100 take 2 + 1 pages and give n = 2. The second loop adds the absent entries that follow.
// They are included in n, so callers stop at e + trailing < n to skip them.
std::size_t CountEntries(const Bytes& info, std::size_t soundPages, int& trailing) {
    std::size_t n = 0;
    for (std::size_t page = 0; page < soundPages && HasEntry(info, n); ++n)
        page += SoundPagesFor(Word(info, 4 * n + 2));
    trailing = 0;
    for (; HasEntry(info, n) && Word(info, 4 * n) == soundPages && Word(info, 4 * n + 2) == 0; ++n)
        ++trailing;
    return n;
}

enum class Built { Whole, Short, Lost, PastLastPage };

Built BuildSound(std::size_t first, std::size_t length, const std::vector<const Bytes*>& pages, Bytes& samples) {
    samples.reserve(length);
    Built result = Built::Whole;
    std::size_t remaining = length;
    for (std::size_t page = first; remaining > 0; ++page) {
        if (page >= pages.size())
            return Built::PastLastPage;
        if (!pages[page] || pages[page]->empty())
            return Built::Lost;
        const Bytes& from = *pages[page];
        const std::size_t wanted = std::min(remaining, kSoundPageBytes);
        const std::size_t take = std::min(wanted, from.size());
        if (take < wanted)
            result = Built::Short;
        samples.insert(samples.end(), from.begin(), from.begin() + static_cast<std::ptrdiff_t>(take));
        // Subtracts what the page should have given, not what it gave, so a short page does not
        // shift the rest of the sound onto further pages. Length 5000 over pages of 4000 and 4096
        // bytes gives 4000 + 904 samples and Short.
        remaining -= wanted;
    }
    return result;
}

}  // namespace

SoundTable CookSoundTable(const Bytes& info, const std::vector<const Bytes*>& pages,
                          const std::function<void(std::size_t page)>& released) {
    SoundTable table;
    int trailing = 0;
    const std::size_t n = CountEntries(info, pages.size(), trailing);
    table.Entries = static_cast<int>(n);
    // The last entry that reads each page; a page no entry reads is left to the caller.
    std::vector<std::size_t> lastReader(pages.size(), SIZE_MAX);
    // Entries run in ascending order, so a later reader overwrites an earlier one and the last
    // stays. SIZE_MAX matches no entry, so unread pages are not released.
    for (std::size_t e = 0; e + trailing < n; ++e) {
        const std::size_t first = Word(info, 4 * e), length = Word(info, 4 * e + 2);
        for (std::size_t page = first; page < first + SoundPagesFor(length) && page < pages.size(); ++page)
            lastReader[page] = e;
    }
    auto release = [&](std::size_t e) {
        const std::size_t first = Word(info, 4 * e), length = Word(info, 4 * e + 2);
        for (std::size_t page = first; released && page < first + SoundPagesFor(length) && page < pages.size(); ++page)
            if (lastReader[page] == e)
                released(page);
    };
    // Summed before the first release, since the caller may free a page once it is released.
    std::size_t budget = 0;
    for (const Bytes* page : pages)
        budget += page ? page->size() : 0;
    budget *= kVswapByteLimitFactor;

    for (std::size_t e = 0; e + trailing < n; ++e) {
        const std::size_t length = Word(info, 4 * e + 2);
        if (length == 0)
            continue;
        Bytes samples;
        const Built built = BuildSound(Word(info, 4 * e), length, pages, samples);
        // BuildSound has copied the samples by now, and the pages of a sound that is dropped below
        // are released as well.
        release(e);
        // A dropped sound uses up no budget, so a smaller one after it can still fit.
        const bool overBudget = built != Built::Lost && built != Built::PastLastPage && samples.size() > budget;
        table.Damage.PastLastPage += built == Built::PastLastPage;
        table.Damage.OverBudget += overBudget;
        if (built == Built::Lost || built == Built::PastLastPage || overBudget) {
            ++table.LostAtEnd;
            continue;
        }
        table.Damage.Short += built == Built::Short;
        budget -= samples.size();
        // Starting again at each kept sound leaves just the losses after the last one. For kept,
        // lost, kept, lost, lost and one trailing entry, the result is 2 + 1 = 3.
        table.LostAtEnd = 0;
        table.Sounds.push_back({static_cast<int>(e), std::move(samples)});
    }
    table.LostAtEnd += trailing;
    return table;
}

// Sounds lost to an empty page have no counter in SoundDamage and so give no clause.
std::vector<std::string> DescribeSoundDamage(const SoundDamage& d) {
    std::vector<std::string> clauses;
    AddCounted(clauses, d.PastLastPage, "digitized sound lies past the last sound page and was left out",
               "digitized sounds lie past the last sound page and were left out");
    AddCounted(clauses, d.Short, "digitized sound has fewer bytes in its pages than its entry says and was cut",
               "digitized sounds have fewer bytes in their pages than their entries say and were cut");
    const std::string limit = std::to_string(kVswapByteLimitFactor) + " times the size of the sound pages";
    AddCounted(clauses, d.OverBudget,
               "digitized sound repeats pages of other sounds beyond " + limit + " and was left out",
               "digitized sounds repeat pages of other sounds beyond " + limit + " and were left out");
    return clauses;
}
