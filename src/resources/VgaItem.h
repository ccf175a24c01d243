// SPDX-License-Identifier: GPL-3.0-or-later
// The common base of the VGAGRAPH chunk objects, and the chunk kept as it was stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class EVgaItem {
public:
    virtual ~EVgaItem() = default;

    // Takes an expanded chunk as read. False when the object cannot hold it so that it would be
    // written back as it was; the reader then keeps the stored bytes (KeepStored).
    virtual bool LoadChunk(const std::uint8_t* data, std::size_t length) = 0;
    // The expanded chunk to write (when the item is not kept as stored).
    virtual std::vector<std::uint8_t> PackChunk() = 0;

    // A chunk kept as stored, with its 4-byte length, is written back byte for byte until the
    // object is given new contents.
    void KeepStored(std::vector<std::uint8_t> bytes) { stored_ = std::move(bytes); }
    bool IsStored() const { return stored_.has_value(); }
    // The stored bytes; empty unless IsStored().
    const std::vector<std::uint8_t>& Stored() const;

    // Keeps the stored bytes (with their 4-byte length) of a chunk the object holds, beside a
    // digest of `packed`, the expanded bytes they hold: a save writes them again for as long as
    // PackChunk gives those bytes.
    void KeepWritten(std::vector<std::uint8_t> stored, std::span<const std::uint8_t> packed);
    // The bytes KeepWritten kept when `packed` is what they hold; null otherwise.
    const std::vector<std::uint8_t>* WrittenFor(std::span<const std::uint8_t> packed) const;

protected:
    void DropStored() { stored_.reset(); }

private:
    std::optional<std::vector<std::uint8_t>> stored_;
    std::vector<std::uint8_t> written_;
    std::size_t writtenLength_ = 0, writtenDigest_ = 0;
};

// A chunk no other object can hold (the 8x8 tiles without a stored length, a chunk of one byte,
// a length out of range, bits that end before the length): its stored bytes.
class EVgaRaw : public EVgaItem {
public:
    explicit EVgaRaw(std::vector<std::uint8_t> stored) { KeepStored(std::move(stored)); }
    bool LoadChunk(const std::uint8_t*, std::size_t) override { return false; }
    std::vector<std::uint8_t> PackChunk() override { return {}; }
    std::size_t StoredSize() const { return Stored().size(); }
};
