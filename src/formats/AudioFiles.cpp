#include "formats/AudioFiles.h"

#include <algorithm>
#include <limits>

std::vector<std::uint32_t> ReadAudiohed(const AudioBytes& audiohed) {
    std::vector<std::uint32_t> offsets(audiohed.size() / 4);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::uint8_t* p = audiohed.data() + 4 * i;
        offsets[i] = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
    }
    return offsets;
}

std::vector<AudioBytes> ReadAudiotChunks(const std::vector<std::uint32_t>& offsets, const AudioBytes& audiot) {
    std::vector<AudioBytes> chunks;
    if (offsets.size() < 2)
        return chunks;
    chunks.resize(offsets.size() - 1);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::size_t start = std::min<std::size_t>(offsets[i], audiot.size());
        const std::size_t end = std::min<std::size_t>(offsets[i + 1], audiot.size());
        if (end > start)
            chunks[i].assign(audiot.begin() + static_cast<std::ptrdiff_t>(start),
                             audiot.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return chunks;
}

bool AudiotBuilder::AddChunk(const std::uint8_t* data, std::size_t length) {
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
    offsets_.assign(1, 0);
}
