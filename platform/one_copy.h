// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game plays a set of player records at a time. Two copies on the same records
// would each keep their own record in memory and store it over the other's, so whatever one of
// them played would be lost. The records are the same when they are the same settings file.
//
// The copy that plays holds a lock on a file beside the records (or, when that folder cannot take
// one, in the user's runtime folder): the system lets go of it when the copy ends, however it
// ends, so a copy that was killed keeps no one out. Beside the lock it names where it listens; a
// second copy started on the same records asks it there to bring its window forward, and ends.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

namespace kivra {

class OneCopy : public QObject {
public:
    // The records are the settings file `recordsFile`.
    explicit OneCopy(const QString& recordsFile, QObject* parent = nullptr);
    ~OneCopy() override;
    OneCopy(const OneCopy&) = delete;
    OneCopy& operator=(const OneCopy&) = delete;

    enum class Claim {
        Playing,         // this copy plays the records: no other does (or no lock can be had anywhere)
        BroughtForward,  // another copy plays them and has brought its window to the front
        AlreadyRunning,  // another copy plays them and could not come forward
    };
    // Takes the records for this copy, or asks the copy that has them to come forward. Writes
    // nothing when another copy has them.
    Claim claim();

    // What this copy does when another asks it to come forward: true when its window came to the
    // front.
    std::function<bool()> comeForward;

    // The message of a copy that could not bring the other forward: the game is already running.
    static void sayAlreadyRunning();

private:
    bool lockAt(const QString& path);
    Claim askHolder();
    void answer();

    QString records_;
    int fd_ = -1;      // the lock file, held open as long as this copy plays
    int listen_ = -1;  // where this copy listens for the next one
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kivra
