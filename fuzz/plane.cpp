// SPDX-License-Identifier: GPL-3.0-or-later
// A stored level plane: both layers expanded, then compressed and expanded again.
#include "FuzzSupport.h"
#include "formats/MapCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Plane plane = ExpandPlane(data, size);
    const Bytes compressed = CompressPlane(plane);
    Check(ExpandPlane(compressed.data(), compressed.size()) == plane, "a compressed plane expands to itself");
    return 0;
}
