// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/VgaItem.h"

const std::vector<std::uint8_t>& EVgaItem::Stored() const {
    static const std::vector<std::uint8_t> kNone;
    return stored_ ? *stored_ : kNone;
}
