/*
 * Stores text values in QSettings under a "section/key" path, either in the platform's native
 * per-user settings for "kivraslot" or in a named INI file. Reads give no value for an absent key,
 * writes and sync report the store's status, and sync also reports whether the store can still be
 * written.
 */
#include "players/qsettings_store.h"

#include <QStringList>

namespace kivra {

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
    return settings_->status() == QSettings::NoError;
}

bool QSettingsStore::sync() {
    settings_->sync();
    // Status is read after sync, so a failure to write the values out is reported as well as one
    // in holding them.
    return settings_->status() == QSettings::NoError && settings_->isWritable();
}

}  // namespace kivra
