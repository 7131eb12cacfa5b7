// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qsettings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kivra {

namespace {

// What identifies the file on the disk: a save replaces it with a new one (written beside it and
// renamed into place), so a save that worked always leaves another file there.
struct FileStamp {
    bool exists = false;
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0, changed = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& fileName) {
    struct stat st {};
    FileStamp s;
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0) return s;
    s.exists = true;
    s.regular = S_ISREG(st.st_mode);
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

// A system error in the words of the message "... cannot be written ... because <reason>".
std::string reasonFor(int error, const char* readOnly = "the folder is read-only") {
    switch (error) {
        case EACCES:
        case EPERM: return readOnly;
        case EROFS: return "the disk it is on is read-only";
        case ENOSPC: return "the disk is full";
        case EDQUOT: return "the disk quota is used up";
        case ENOTDIR: return "a file stands where a folder should be";
        default: {
            std::string text = std::strerror(error);
            if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
            return text;
        }
    }
}

// Tries what a save does in the folder: a new file beside the records, filled and flushed to the
// disk. The error the system gave, or 0 when it all worked.
int tryWritingIn(const QString& folder, qint64 bytes) {
    QByteArray path = QFile::encodeName(folder + QStringLiteral("/.kivraslot.conf.XXXXXX"));
    const int fd = ::mkstemp(path.data());
    if (fd < 0) return errno;
    int error = 0;
    const std::vector<char> block(4096, ' ');
    for (qint64 left = std::max<qint64>(bytes, 1); left > 0 && error == 0;) {
        const ssize_t n = ::write(fd, block.data(), static_cast<std::size_t>(std::min<qint64>(left, 4096)));
        if (n < 0) error = errno;
        else left -= n;
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    ::unlink(path.constData());
    return error;
}

}  // namespace

StoreProblem whyFileCannotBeWritten(const QString& fileName) {
    const QFileInfo file(fileName);
    const QString folder = QDir::cleanPath(file.absolutePath());
    StoreProblem problem{QDir::toNativeSeparators(folder).toStdString(), {}};
    struct stat st {};
    auto statOf = [&st](const QString& path) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; };

    if (statOf(folder) && !S_ISDIR(st.st_mode)) {
        problem.reason = "a file stands where that folder should be";
        return problem;
    }
    if (!statOf(folder)) {
        // The folder is missing: find what keeps it from being made, from the top down.
        QString path;
        for (const QString& part : folder.split('/', Qt::SkipEmptyParts)) {
            path += '/' + part;
            if (statOf(path)) {
                if (S_ISDIR(st.st_mode)) continue;
                problem.reason = "a file named " + QDir::toNativeSeparators(path).toStdString() +
                                 " stands where a folder should be";
                return problem;
            }
            if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
                problem.reason = "the folder cannot be made: " + reasonFor(errno, "the folder above it is read-only");
                return problem;
            }
        }
    }
    if (statOf(fileName) && S_ISDIR(st.st_mode)) {
        problem.reason = "a folder named " + file.fileName().toStdString() + " stands where the records' file should be";
        return problem;
    }
    const qint64 size = statOf(fileName) ? static_cast<qint64>(st.st_size) : 0;
    if (const int error = tryWritingIn(folder, size + 1024)) {
        problem.reason = reasonFor(error);
        return problem;
    }
    if (statOf(fileName) && ::access(QFile::encodeName(fileName).constData(), W_OK) != 0) {
        problem.reason = reasonFor(errno, "the file is read-only");
        return problem;
    }
    problem.reason = "the file could not be replaced";
    return problem;
}

QSettingsStore::QSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "kivraslot", "kivraslot")) {}

QSettingsStore::QSettingsStore(const QString& fileName)
    : settings_(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {}

QString QSettingsStore::userFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kivraslot/kivraslot.conf");
}

std::optional<std::string> QSettingsStore::read(const std::string& section, const std::string& key) {
    const QString path = QString::fromStdString(section + "/" + key);
    if (!settings_->contains(path)) return std::nullopt;
    const QVariant value = settings_->value(path);
    // A hand-edited value with commas reads back as a list: take it as the text it was.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(", ").toStdString();
    return value.toString().toStdString();
}

bool QSettingsStore::write(const std::string& section, const std::string& key, const std::string& value) {
    // The value is held until the next sync, which says whether it reached the disk.
    settings_->setValue(QString::fromStdString(section + "/" + key), QString::fromStdString(value));
    return true;
}

bool QSettingsStore::sync() {
    const FileStamp before = stampOf(fileName());
    settings_->sync();
    // QSettings keeps the first problem it met for good, even once the file can be written again,
    // and a file it found malformed (a byte-order mark left by an editor) hides any later one. So
    // only a store that never met a problem is taken at its word; otherwise the disk says whether
    // this sync replaced the file.
    bool ok = settings_->status() == QSettings::NoError;
    if (!ok) {
        const FileStamp after = stampOf(fileName());
        ok = after.regular && after != before;
    }
    failed_ = !ok;
    problem_.reset();
    return ok;
}

std::optional<StoreProblem> QSettingsStore::problem() const {
    if (!failed_) return std::nullopt;
    // Found when asked (the player is told once a spell), not at every failing save.
    if (!problem_) problem_ = whyFileCannotBeWritten(fileName());
    return problem_;
}

}  // namespace kivra
