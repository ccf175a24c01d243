// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/AudioFiles.h"

#include <algorithm>
#include <limits>

#include "formats/Damage.h"

namespace {
// Turns the AUDIOHED offsets and the AUDIOT bytes into separate chunks, and builds both files
// again from chunks. A damaged entry gives an empty or cut chunk instead of an error, so the
// chunks after it keep their numbers; the tallies of such damage can then be turned into message
// clauses. For writing, chunks are added in their final order and Finish hands over both files.
constexpr std::size_t kByteLimitFactor = 4;
}

std::vector<std::uint32_t> ReadAudiohed(const AudioBytes& audiohed) {
    std::vector<std::uint32_t> offsets(audiohed.size() / 4);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::uint8_t* p = audiohed.data() + 4 * i;
        // The top byte is made unsigned first, since shifting it by 24 as an int could run into
        // the sign bit.
        offsets[i] = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
    }
    return offsets;
}

std::vector<AudioBytes> ReadAudiotChunks(const std::vector<std::uint32_t>& offsets,
                                         std::span<const std::uint8_t> audiot, AudiotDamage* damage) {
    AudiotDamage found;
    std::vector<AudioBytes> chunks;
    if (offsets.size() >= 2)
        chunks.resize(offsets.size() - 1);
    // Overlapping entries can name the same bytes again and again, so this bounds the memory used:
    // a 100-byte file yields at most 400 bytes of chunks.
    std::size_t budget = kByteLimitFactor * audiot.size();
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::uint32_t start = offsets[i], end = offsets[i + 1];
        if (end <= start) {
            // Equal offsets are an ordinary empty chunk; only an end before the start adds to the
            // damage.
            found.Backwards += end < start;
            continue;
        }
        if (start >= audiot.size()) {
            ++found.PastEnd;
            continue;
        }
        found.CutAtEnd += end > audiot.size();
        const std::size_t size = std::min<std::size_t>(end, audiot.size()) - start;
        // A chunk that does not fit uses up nothing, so a smaller one after it may still be read.
        if (size > budget) {
            ++found.OverBudget;
            continue;
        }
        budget -= size;
        chunks[i].assign(audiot.begin() + static_cast<std::ptrdiff_t>(start),
                         audiot.begin() + static_cast<std::ptrdiff_t>(start + size));
    }
    if (damage)
        *damage = found;
    return chunks;
}

std::vector<std::string> DescribeAudiotDamage(const AudiotDamage& d, const std::string& audiotName) {
    std::vector<std::string> clauses;
    AddSpanClauses(clauses, "chunk", "chunks", d.Backwards, d.PastEnd, d.CutAtEnd, audiotName);
    const std::string limit = std::to_string(kByteLimitFactor) + " times the size of " + audiotName;
    AddCounted(clauses, d.OverBudget, "chunk repeats bytes of other chunks beyond " + limit + " and was left empty",
               "chunks repeat bytes of other chunks beyond " + limit + " and were left empty");
    return clauses;
}

bool AudiotBuilder::AddChunk(const std::uint8_t* data, std::size_t length) {
    // Added in 64 bits so that a sum past the 32-bit range is seen rather than wrapped.
    const std::uint64_t end = std::uint64_t{offsets_.back()} + length;
    if (end > std::numeric_limits<std::uint32_t>::max())
        return false;
    if (length)
        audiot_.insert(audiot_.end(), data, data + length);
    offsets_.push_back(static_cast<std::uint32_t>(end));
    return true;
}

void AudiotBuilder::Finish(AudioBytes& audiohed, AudioBytes& audiot) {
    audiohed.clear();
    audiohed.reserve(4 * offsets_.size());
    for (std::uint32_t offset : offsets_)
        for (int b = 0; b < 4; ++b)
            audiohed.push_back(static_cast<std::uint8_t>(offset >> (8 * b)));
    audiot = std::move(audiot_);
    audiot_.clear();
    // The single 0 must be put back, because AddChunk reads the last offset as the start of the
    // next chunk.
    offsets_.assign(1, 0);
}
