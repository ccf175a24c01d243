// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Resources.h"

#include <QFile>

namespace platform {

// Reads a resource compiled into the program through QFile and Qt's ":/" path; `data` is cleared
// first, so an empty name or failed open leaves it empty.
bool LoadBuiltInResource(const std::string& name, std::vector<std::uint8_t>& data) {
    data.clear();
    if (name.empty())
        return false;
    QFile file(QStringLiteral(":/") + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    data.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace platform
