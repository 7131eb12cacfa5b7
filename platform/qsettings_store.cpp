// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qsettings_store.h"

#include <QStringList>

namespace kivra {

namespace {

// QSettings keeps the first problem it met. A file it found malformed when reading it (a byte-order
// mark left by an editor, a broken section header) is still written whole by the next sync, so
// only a failure to read or write the file counts.
bool stored(const QSettings& settings) { return settings.status() != QSettings::AccessError; }

}  // namespace

QSettingsStore::QSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "kivraslot", "kivraslot")) {}

QSettingsStore::QSettingsStore(const QString& fileName)
    : settings_(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {}

std::optional<std::string> QSettingsStore::read(const std::string& section, const std::string& key) {
    const QString path = QString::fromStdString(section + "/" + key);
    if (!settings_->contains(path)) return std::nullopt;
    const QVariant value = settings_->value(path);
    // A hand-edited value with commas reads back as a list: take it as the text it was.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(", ").toStdString();
    return value.toString().toStdString();
}

bool QSettingsStore::write(const std::string& section, const std::string& key, const std::string& value) {
    settings_->setValue(QString::fromStdString(section + "/" + key), QString::fromStdString(value));
    return stored(*settings_);
}

bool QSettingsStore::sync() {
    settings_->sync();
    return stored(*settings_) && settings_->isWritable();
}

}  // namespace kivra
