/*
 * Runs a simulated device behind the master side of a pseudo-terminal and paces both directions at
 * the configured baud. receive drains the master into incoming_, stamping each byte with the time
 * it would have fully arrived. takeIn hands due bytes to the device and queues its replies with
 * their delays, and transmit writes those replies no faster than the line allows. run repeats
 * takeIn and transmit, then sleeps in ppoll until nextWake's deadline, new input, a full buffer
 * draining, or the stop descriptor. A zero charTime_ turns pacing off in both directions.
 */
#include "devsim/PtyServer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace devsim {
namespace {

constexpr int kBitsPerChar = 10; // start, 8 data, stop

// ORs the extra flags into the existing descriptor and status flags, so flags already set are
// kept.
void setFlags(int fd, int fdFlags, int statusFlags) {
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | fdFlags);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | statusFlags);
}

// Escapes CR and LF so each request and reply prints on one log line; other bytes pass through
// unchanged.
QByteArray printable(QByteArrayView bytes) {
    QByteArray out;
    for (char c : bytes)
        out += (c == '\r' ? QByteArray("\\r") : c == '\n' ? QByteArray("\\n") : QByteArray(1, c));
    return out;
}

} // namespace

PtyServer::PtyServer(Device& device, int baud, bool verbose) : device_(device), verbose_(verbose) {
    if (baud > 0) {
        // At 9600 baud charTime_ is 10 * 1e9 / 9600 = 1,041,666 ns and chunk_ is 9600 / 10 / 1000
        // = 0, clamped to 1. At 115200 baud they are 86,805 ns and 11. A baud of zero or less
        // leaves charTime_ zero, which means unpaced.
        charTime_ = std::chrono::duration_cast<Clock::duration>(
            std::chrono::nanoseconds(std::chrono::nanoseconds::rep(kBitsPerChar) * 1'000'000'000 / baud));
        // Wake about once a millisecond at most, however fast the line.
        chunk_ = std::max<qsizetype>(1, baud / kBitsPerChar / 1000);
    }
}

PtyServer::~PtyServer() {
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
}

bool PtyServer::open(QString* error) {
    if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
        *error = QStringLiteral("openpty: %1").arg(std::strerror(errno));
        return false;
    }
    // Raw mode lets bytes pass the line discipline unaltered, with no echo and no CR/LF
    // translation.
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    // A non-blocking master lets receive and transmit loop until EAGAIN instead of stalling the
    // serving loop.
    setFlags(master_, FD_CLOEXEC, O_NONBLOCK);
    setFlags(slave_, FD_CLOEXEC, 0);
    char name[256];
    if (::ttyname_r(slave_, name, sizeof name) != 0) {
        *error = QStringLiteral("ttyname: %1").arg(std::strerror(errno));
        return false;
    }
    slavePath_ = name;
    return true;
}

int PtyServer::run(int stopFd) {
    for (;;) {
        const Clock::time_point now = Clock::now();
        takeIn(now);
        if (!transmit(now))
            return 1;

        // POLLOUT is requested only while blocked_; otherwise an always-writable master would wake
        // the loop without pause.
        pollfd fds[2] = {{master_, short(POLLIN | (blocked_ ? POLLOUT : 0)), 0}, {stopFd, POLLIN, 0}};
        timespec timeout{};
        timespec* wait = nullptr;
        const Clock::time_point wake = nextWake();
        if (wake != Clock::time_point::max()) {
            // A deadline already past gives a zero timeout, so ppoll returns at once. No deadline
            // leaves wait null, which blocks until an event.
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wake - Clock::now()).count();
            timeout.tv_sec = ns > 0 ? ns / 1'000'000'000 : 0;
            timeout.tv_nsec = ns > 0 ? ns % 1'000'000'000 : 0;
            wait = &timeout;
        }
        if (::ppoll(fds, 2, wait, nullptr) < 0) {
            if (errno == EINTR)
                continue;
            std::perror("kelmora-devsim: poll");
            return 1;
        }
        // Input first: a request that arrived with the stop signal still makes it into the log.
        if ((fds[0].revents & POLLIN) && !receive())
            return 1;
        // Unpaced bytes are stamped with their receive time, so this hands them to the device in
        // the same pass.
        takeIn(Clock::now());
        if (fds[0].revents & POLLOUT)
            blocked_ = false;
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            // stderr is the last word: a failure to write there has nowhere to be told.
            (void)std::fprintf(stderr, "kelmora-devsim: the terminal hung up\n");
            return 1;
        }
        if (fds[1].revents & POLLIN)
            return 0;
    }
}

bool PtyServer::receive() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        // A read of zero bytes is treated as a failure, just like an error.
        if (n <= 0) {
            std::perror("kelmora-devsim: read");
            return false;
        }
        const Clock::time_point now = Clock::now();
        // A character arrives one character time after the line is free for it: a burst that a
        // pseudo-terminal delivers at once still takes its wire time.
        Clock::time_point at = std::max(now, inputFree_);
        for (ssize_t i = 0; i < n; ++i) {
            // Three bytes at 9600 baud on a free line come due about 1.04, 2.08 and 3.13 ms after
            // now.
            at += charTime_;
            incoming_.push_back({at, buffer[i]});
        }
        inputFree_ = at;
    }
}

// Hands the device every character that has fully arrived by now.
void PtyServer::takeIn(Clock::time_point now) {
    QByteArray arrived;
    while (!incoming_.empty() && incoming_.front().due <= now) {
        arrived += incoming_.front().byte;
        incoming_.pop_front();
    }
    if (arrived.isEmpty())
        return;
    // Remembering the log size before feed means only the exchanges this call added get printed.
    const qsizetype logged = device_.log().size();
    for (Reply& r : device_.feed(arrived))
        queue_.push_back({now + std::chrono::milliseconds(r.delayMs), std::move(r.bytes)});
    if (verbose_) {
        for (qsizetype i = logged; i < device_.log().size(); ++i) {
            const Exchange& e = device_.log()[i];
            (void)std::fprintf(stderr, "kelmora-devsim: %s => %s\n", printable(e.request).constData(),
                               e.reply.isEmpty() ? "(none)" : printable(e.reply).constData());
        }
    }
}

PtyServer::Clock::time_point PtyServer::charDeadline(qsizetype chars) const {
    return sendStart_ + charTime_ * chars;
}

// Writes every character whose time has come. A paced character counts as sent once its last bit
// would have left the line, so a reply of n characters ends n character times after it started.
bool PtyServer::transmit(Clock::time_point now) {
    while (!queue_.empty() && !blocked_) {
        Outgoing& head = queue_.front();
        if (!sending_) {
            if (now < head.due)
                return true;
            sending_ = true;
            sent_ = 0;
            // A reply starts at its due time or when the previous reply finished, whichever is
            // later, so back-to-back replies never overlap on the line.
            sendStart_ = charTime_ == Clock::duration::zero() ? now : std::max(head.due, lineFree_);
        }
        qsizetype due = head.bytes.size();
        if (charTime_ != Clock::duration::zero())
            due = std::min<qsizetype>(due, (now - sendStart_) / charTime_);
        if (due > sent_) {
            const ssize_t n = ::write(master_, head.bytes.constData() + sent_, size_t(due - sent_));
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                std::perror("kelmora-devsim: write");
                return false;
            }
            if (n > 0)
                sent_ += n;
            if (sent_ < due) {
                // A short write retries at once. EAGAIN sets blocked_, so run waits for POLLOUT
                // before writing again.
                blocked_ = n < 0 && errno != EINTR;
                if (!blocked_)
                    continue;
                return true;
            }
        }
        // A paced reply that is only partly due waits for the next wake.
        if (sent_ < head.bytes.size())
            return true;
        // When unpaced, charTime_ is zero, so lineFree_ is just sendStart_.
        lineFree_ = charDeadline(sent_);
        sending_ = false;
        queue_.pop_front();
    }
    return true;
}

PtyServer::Clock::time_point PtyServer::nextWake() const {
    const Clock::time_point input = incoming_.empty() ? Clock::time_point::max() : incoming_.front().due;
    if (queue_.empty() || blocked_)
        return input;
    if (!sending_)
        return std::min(input, queue_.front().due);
    // Waking at the deadline of the next chunk_ characters lets a fast line write several
    // characters per wake instead of one.
    return std::min(input, charDeadline(std::min(sent_ + chunk_, queue_.front().bytes.size())));
}

} // namespace devsim
