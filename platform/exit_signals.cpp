// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/exit_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace kivra {
namespace {

// Index 0 is written by the signal handler and index 1 is read on the event loop's thread, so the
// handler never touches Qt. A QSocketNotifier on index 1 calls readSignal, which reads one byte
// and emits exitRequested with it. If socketpair fails, no handlers are installed and the signals
// keep their default action. The destructor sets SIGTERM, SIGINT and SIGHUP back to their default
// action.
int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: the signal number goes down the pipe. errno is kept as the
// interrupted code left it.
extern "C" void onExitSignal(int sig) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    const ssize_t written = ::write(signalPipe[0], &byte, 1);
    (void)written;
    errno = savedErrno;
}

}  // namespace

ExitSignals::ExitSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ExitSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = onExitSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls the signal interrupts are resumed rather than failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

ExitSignals::~ExitSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

void ExitSignals::readSignal() {
    unsigned char byte = 0;
    if (::read(signalPipe[1], &byte, 1) == 1) emit exitRequested(byte);
}

}  // namespace kivra
