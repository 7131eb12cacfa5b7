// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/history_files.h"

#include "platform/qsettings_store.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace kivra {

namespace {

// Ten games of a hundred free spins each are a few hundred kilobytes; a file far larger was not
// written by the game and is not read.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

bool validSlot(int slot) { return slot >= 1 && slot <= 6; }

}  // namespace

HistoryFiles::HistoryFiles()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/kivraslot/history") {}

HistoryFiles::HistoryFiles(const QString& folder) : folder_(folder) {}

QString HistoryFiles::fileFor(int slot) const { return folder_ + QStringLiteral("/player%1.json").arg(slot); }

std::optional<std::string> HistoryFiles::read(int slot) {
    if (!validSlot(slot)) return std::nullopt;
    QFile file(fileFor(slot));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile) return std::nullopt;
    const QByteArray bytes = file.read(kLargestFile);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool HistoryFiles::write(int slot, const std::string& text) {
    if (!validSlot(slot) || folder_.isEmpty()) return false;
    if (writeFile(slot, text)) {
        problem_.reset();
        return true;
    }
    problem_ = whyFileCannotBeWritten(fileFor(slot));
    return false;
}

bool HistoryFiles::writeFile(int slot, const std::string& text) {
    if (!QDir().mkpath(folder_)) return false;
    // Written beside the old file and put in its place in one step: a crash leaves one or the other.
    QSaveFile file(fileFor(slot));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool HistoryFiles::remove(int slot) {
    if (!validSlot(slot)) return false;
    QFile file(fileFor(slot));
    return !file.exists() || file.remove();
}

}  // namespace kivra
