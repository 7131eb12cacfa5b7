// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the program when the system asks: SIGTERM, SIGINT and SIGHUP are turned into a request
// on the window thread, where the game leaves as its "&exit" menu does.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kivra {

class ExitSignals : public QObject {
    Q_OBJECT
public:
    explicit ExitSignals(QObject* parent = nullptr);
    ~ExitSignals() override;

signals:
    void exitRequested(int signal);

private:
    void readSignal();
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kivra
