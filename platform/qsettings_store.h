// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store on the desktop: QSettings, organisation and application "kivraslot"
// (~/.config/kivraslot/kivraslot.conf). Sections are groups.
#pragma once

#include <QSettings>
#include <memory>

#include "session/settings_store.h"

namespace kivra {

class QSettingsStore final : public SettingsStore {
public:
    QSettingsStore();                                   // the per-user store
    explicit QSettingsStore(const QString& fileName);  // a store in a file of its own
    std::optional<std::string> read(const std::string& section, const std::string& key) override;
    bool write(const std::string& section, const std::string& key, const std::string& value) override;
    bool sync() override;
    std::optional<StoreProblem> problem() const override;
    QString fileName() const { return settings_->fileName(); }

    // The per-user store's file, found as QSettings finds it, without opening the store.
    static QString userFileName();

private:
    std::unique_ptr<QSettings> settings_;
    bool failed_ = false;                          // the last sync did not reach the disk
    mutable std::optional<StoreProblem> problem_;  // why, once asked

};

// Why a file cannot be written where it is: its folder and a reason a player understands (a
// read-only folder, a folder in the file's place, a full disk, ...), found by trying on the disk
// what writing the file takes.
StoreProblem whyFileCannotBeWritten(const QString& fileName);

}  // namespace kivra
