// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/one_copy.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/message_box.h"

namespace kivra {

namespace {

// What the copies say to each other, a line each.
const QByteArray kComeForward = QByteArrayLiteral("come forward\n");
const QByteArray kCameForward = QByteArrayLiteral("came forward\n");
const QByteArray kCannot = QByteArrayLiteral("cannot\n");

// How long a second copy waits for the first to answer: the first may still be starting.
constexpr int kAnswerMs = 5000;

// An address in the system's abstract namespace for local sockets: nothing on the disk to clean
// up, gone with the copy that listens there.
socklen_t addressOf(const QByteArray& name, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(name.size()), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.constData(), n);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

// Waits up to `ms` for `fd` to have something to read; false when nothing came.
bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    int r;
    do r = ::poll(&p, 1, ms);
    while (r < 0 && errno == EINTR);
    return r > 0;
}

// Reads one short line (what the copies say to each other); empty when none came in time.
QByteArray readLine(int fd, int ms) {
    QByteArray line;
    QElapsedTimer t;
    t.start();
    char c = 0;
    while (!line.endsWith('\n') && line.size() < 64) {
        const int left = ms - static_cast<int>(t.elapsed());
        if (left <= 0 || !readable(fd, left)) return {};
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        line += c;
    }
    return line;
}

bool sendLine(int fd, const QByteArray& line) {
    return ::send(fd, line.constData(), static_cast<std::size_t>(line.size()), MSG_NOSIGNAL) == line.size();
}

}  // namespace

OneCopy::OneCopy(const QString& recordsFile, QObject* parent)
    : QObject(parent), records_(QFileInfo(recordsFile).absoluteFilePath()) {}

OneCopy::~OneCopy() {
    delete notifier_;
    if (listen_ >= 0) ::close(listen_);
    if (fd_ >= 0) ::close(fd_);  // lets go of the lock
}

bool OneCopy::lockAt(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    return fd_ >= 0;
}

OneCopy::Claim OneCopy::claim() {
    // Beside the records, so that every copy on the same file finds it, whatever its environment;
    // where that folder cannot hold it (read-only, say), in the runtime folder under the records'
    // name.
    const QString folder = QFileInfo(records_).absolutePath();
    bool locked = QDir().mkpath(folder) && lockAt(records_ + QStringLiteral(".running"));
    if (!locked) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        const QString canonical = QFileInfo(records_).canonicalFilePath();
        const QByteArray name =
            QCryptographicHash::hash(QFile::encodeName(canonical.isEmpty() ? records_ : canonical),
                                     QCryptographicHash::Sha1)
                .toHex();
        locked = !runtime.isEmpty() &&
                 lockAt(runtime + QStringLiteral("/kivraslot-") + QString::fromLatin1(name) + QStringLiteral(".running"));
    }
    if (!locked) return Claim::Playing;  // nowhere to keep a lock: the game plays all the same

    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const Claim c = errno == EWOULDBLOCK ? askHolder() : Claim::Playing;
        if (c != Claim::Playing) {
            ::close(fd_);
            fd_ = -1;
        }
        return c;
    }
    // This copy plays. The address of a copy that was killed goes first, so that the next copy
    // waits for this one's rather than knocking where no one listens.
    if (::ftruncate(fd_, 0) != 0) return Claim::Playing;
    const QByteArray name = QStringLiteral("kivraslot-%1-%2")
                                .arg(QCoreApplication::applicationPid())
                                .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'))
                                .toLatin1();
    sockaddr_un address{};
    const socklen_t length = addressOf(name, address);
    listen_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const bool listening = listen_ >= 0 && ::bind(listen_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                           ::listen(listen_, 4) == 0;
    if (listening) {
        notifier_ = new QSocketNotifier(listen_, QSocketNotifier::Read);
        connect(notifier_, &QSocketNotifier::activated, this, &OneCopy::answer);
    }
    // Without an address a second copy says that the game is already running.
    const QByteArray line = listening ? name + '\n' : QByteArray("\n");
    const ssize_t written = ::pwrite(fd_, line.constData(), static_cast<std::size_t>(line.size()), 0);
    (void)written;
    return Claim::Playing;
}

OneCopy::Claim OneCopy::askHolder() {
    // The copy that holds the lock names its address just after taking it.
    QByteArray address;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 2000) {
        QByteArray content(256, '\0');
        const ssize_t n = ::pread(fd_, content.data(), static_cast<std::size_t>(content.size()), 0);
        if (n > 0 && content.left(n).contains('\n')) {
            address = content.left(n).trimmed();
            break;
        }
        QThread::msleep(20);
    }
    if (address.isEmpty()) return Claim::AlreadyRunning;
    sockaddr_un where{};
    const socklen_t length = addressOf(address, where);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Claim::AlreadyRunning;
    const bool came = ::connect(fd, reinterpret_cast<sockaddr*>(&where), length) == 0 && sendLine(fd, kComeForward) &&
                      readLine(fd, kAnswerMs) == kCameForward;
    ::close(fd);
    return came ? Claim::BroughtForward : Claim::AlreadyRunning;
}

void OneCopy::answer() {
    for (;;) {
        const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        // The other copy says its line as soon as it is connected.
        const bool asked = readLine(fd, 1000) == kComeForward;
        const bool came = asked && comeForward && comeForward();
        sendLine(fd, came ? kCameForward : kCannot);
        ::close(fd);
    }
}

void OneCopy::sayAlreadyRunning() {
    const auto box = makeMessageBox("Dedir_Kivra",
                                    "Kivra Is Already Running !!\r\r"
                                    "Another copy of the game is playing these player records.\r"
                                    "Switch to its window to play on.",
                                    MsgIcon::Information, MsgButtons::Ok, MsgResult::Ok, nullptr);
    waitForAnswer(*box);
}

}  // namespace kivra
