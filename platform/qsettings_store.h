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
    QString fileName() const { return settings_->fileName(); }

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace kivra
