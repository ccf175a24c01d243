// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/VgaItem.h"

#include <functional>
#include <string_view>

namespace {

// std::hash need only agree with itself within one run of the program, so the digest must not be
// saved to a file.
std::size_t Digest(std::span<const std::uint8_t> bytes) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

const std::vector<std::uint8_t>& EVgaItem::Stored() const {
    // One shared empty vector, so that a reference can be returned when nothing is stored.
    static const std::vector<std::uint8_t> kNone;
    return stored_ ? *stored_ : kNone;
}

// Only the length and digest of `packed` are kept, so its bytes need not outlive the call.
void EVgaItem::KeepWritten(std::vector<std::uint8_t> stored, std::span<const std::uint8_t> packed) {
    written_ = std::move(stored);
    writtenLength_ = packed.size();
    writtenDigest_ = Digest(packed);
}

const std::vector<std::uint8_t>* EVgaItem::WrittenFor(std::span<const std::uint8_t> packed) const {
    // The length is compared first, which spares the hash for most changes of size.
    if (written_.empty() || packed.size() != writtenLength_ || Digest(packed) != writtenDigest_)
        return nullptr;
    return &written_;
}
