// SPDX-License-Identifier: GPL-3.0-or-later
// Level files and floor files: the records found, each inside the file.
#include "FuzzSupport.h"
#include "formats/LvlFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes file(data, data + size);
    const LevelFileContents contents = ParseLevelFile(file);
    Check(contents.records.size() <= static_cast<std::size_t>(kMaxLevelFileRecords), "at most 999 records");
    for (const std::uint8_t* record : contents.records)
        Check(record >= file.data() && record + kLevelRecordBytes <= file.data() + file.size(),
              "every record lies inside the file");
    return 0;
}
