// SPDX-License-Identifier: GPL-3.0-or-later
#include "modtree/TreeFiles.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/GameFile.h"

namespace modtree {

// Builds and finds the numbered file names of a tree, and moves bytes, JSON and text between files
// and memory. PieceName puts the number from Numbered in front, padded but never cut (7 with three
// digits is "007", 1234 stays "1234"), and ScanNumbered later identifies a file by that number
// alone, so the name after it may be altered freely. Latin1FromUtf8 and Utf8FromLatin1 convert
// texts in opposite directions.
std::string Numbered(int number, int digits) {
    std::string text = std::to_string(number);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
}

// Control characters, bytes from 0x7F up and characters that Windows forbids in file names become
// "_", and trailing spaces and dots are dropped: 3, 2, "a/b." and ".png" give "03-a_b.png". A name
// with nothing left yields just the number and extension.
std::string PieceName(int number, int digits, const std::string& name, const std::string& extension) {
    std::string safe;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        safe += u < 0x20 || u >= 0x7F || std::strchr("/\\:*?\"<>|", c) ? '_' : c;
    }
    while (!safe.empty() && (safe.back() == ' ' || safe.back() == '.'))
        safe.pop_back();
    return Numbered(number, digits) + (safe.empty() ? "" : "-" + safe) + extension;
}

// A missing folder gives an empty result without an error. The extension is compared in any letter
// case, the prefix exactly.
NumberedFiles ScanNumbered(const fs::path& folder, const std::string& extension, const std::string& prefix) {
    NumberedFiles found;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return found;
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = entry.path().filename().string();
        if (lower(entry.path().extension().string()) != lower(extension) || name.rfind(prefix, 0) != 0)
            continue;
        std::size_t at = prefix.size(), end = at;
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])))
            ++end;
        // At most six digits keeps std::stoi within int. With the prefix "vga-", "vga-012-x.png"
        // has its digits at 4 to 6 and yields 12, while "vga-12x.png" is ignored.
        if (end == at || end - at > 6 || (name[end] != '-' && name[end] != '.'))
            continue;
        const int number = std::stoi(name.substr(at, end - at));
        // Padding does not tell files apart: "12.png" and "012.png" are both number 12.
        if (auto it = found.files.find(number); it != found.files.end()) {
            found.error = "'" + it->second.filename().string() + "' and '" + name + "' both hold number " +
                          std::to_string(number);
            return found;
        }
        found.files[number] = entry.path();
    }
    return found;
}

std::string Sha256Of(const std::vector<std::uint8_t>& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

bool ReadBytes(const fs::path& path, std::vector<std::uint8_t>& bytes) { return platform::ReadFileBytes(path, bytes); }

bool WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    return platform::WriteFileBytes(path, bytes);
}

bool WriteJson(const fs::path& path, const QJsonObject& object) {
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    return platform::WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string TreePath(const fs::path& tree, const fs::path& path) {
    return path.lexically_relative(tree).generic_string();
}

bool Latin1FromUtf8(const std::vector<std::uint8_t>& utf8, std::string& bytes, std::string& problem) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                                           static_cast<qsizetype>(utf8.size()));
    // fromUtf8 puts a replacement character where the input is malformed, so only a round trip
    // back to the same bytes proves it valid.
    if (text.toUtf8() != QByteArray(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()))) {
        problem = "is not valid UTF-8";
        return false;
    }
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // U+0000 is refused although Latin-1 has it. On this failure `bytes` keeps the characters
        // converted so far.
        if (c > 0xFF || c == 0) {
            problem = "holds the character U+" + QString::number(c, 16).toUpper().rightJustified(4, '0').toStdString() +
                      " at character " + std::to_string(i) + ", which the game's texts cannot hold";
            return false;
        }
        bytes += static_cast<char>(c);
    }
    return true;
}

std::vector<std::uint8_t> Utf8FromLatin1(const std::string& bytes) {
    const QByteArray utf8 = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8();
    return {utf8.begin(), utf8.end()};
}

}  // namespace modtree
