// The serial line on POSIX systems: the line owns its descriptor. It is set up once at open (raw,
// the settings' speed and framing, a read returns at once with what is there), watched by its own
// notifier that takes everything waiting on each wake, and held by switching that notifier off.
#include "platform/SerialLine.h"

#include "platform/LineSpeed.h"
#include "platform/SerialLineTermios.h"

#include <QSocketNotifier>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <asm/ioctls.h>
#include <linux/serial.h>
#endif

namespace kelmora {

namespace {

// The line events a driver counts, in the order of Private::lineErrorCounts.
constexpr std::array<int, 5> kCountedLineEvents{
    1001, // break signal received
    1004, // framing error
    1006, // receive overrun
    1008, // receive buffer overflow
    1009, // parity error
};

// The driver's error counters; false when the driver keeps none (a pseudo-terminal, some adapters).
bool readLineErrorCounts([[maybe_unused]] int fd, [[maybe_unused]] std::array<int, 5>& out) {
#ifdef Q_OS_LINUX
    serial_icounter_struct c{};
    if (::ioctl(fd, TIOCGICOUNT, &c) != 0)
        return false;
    out = {c.brk, c.frame, c.overrun, c.buf_overrun, c.parity};
    return true;
#else
    return false;
#endif
}

speed_t standardSpeed(qint32 baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B0;
    }
}

// The port's settings as they were, made those of `line`; a speed without a standard code is set
// once the rest is in place.
bool setUpLine(int fd, const LineSettings& line) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return false;
    const bool standard = makeLineTermios(t, line);
    if (::tcsetattr(fd, TCSANOW, &t) != 0)
        return false;
    return standard || setAnyLineSpeed(fd, line.baud);
}

} // namespace

bool makeLineTermios(termios& t, const LineSettings& line) {
    ::cfmakeraw(&t);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | PARMRK);
    t.c_cflag |= CLOCAL | CREAD;
#ifdef CRTSCTS
    t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
#endif
#ifdef CIBAUD
    // The input speed follows the output speed: a split one left by the port's last user would stay.
    t.c_cflag &= ~static_cast<tcflag_t>(CIBAUD);
#endif
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
    t.c_cflag |= line.dataBits == 5 ? CS5 : line.dataBits == 6 ? CS6 : line.dataBits == 7 ? CS7 : CS8;
    if (line.parity != 'n') {
        t.c_cflag |= PARENB | (line.parity == 'o' ? PARODD : 0);
        t.c_iflag |= INPCK;
    }
    if (line.stopBits == 2)
        t.c_cflag |= CSTOPB;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t speed = standardSpeed(line.baud);
    return speed != B0 && ::cfsetispeed(&t, speed) == 0 && ::cfsetospeed(&t, speed) == 0;
}

struct QtSerialLine::Private {
    explicit Private(QtSerialLine& line) : q(line) {}

    // Takes everything waiting in the driver into `input`. False once the line has hung up or
    // fails to read (what came before that is kept).
    bool drain();
    // The notifier's wake: every waiting byte, then readers are told.
    void readable();
    // Reported once; the line closes on the next turn of the event loop, after its readers have
    // taken what had arrived.
    void lineFailed();
    void reportLineErrors();

    QtSerialLine& q;
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray input; // taken from the driver, not yet read
    bool held = false;
    bool failed = false;
    bool closing = false;
    int characterMicros = 0;
    // The driver's error counters at the last look; not every driver keeps them.
    std::array<int, 5> lineErrorCounts{};
    bool lineErrorCountsKnown = false;
};

bool QtSerialLine::Private::drain() {
    if (fd < 0 || failed)
        return !failed;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            input.append(buffer, n);
            // One read takes all there is; a full buffer may have left some behind.
            if (n < static_cast<ssize_t>(sizeof buffer))
                return true;
            continue;
        }
        if (n == 0) {
            // Nothing waiting (a read returns at once), or a hung-up line: only a poll tells them apart.
            pollfd p{fd, POLLIN, 0};
            return ::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLHUP | POLLERR | POLLNVAL));
        }
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

void QtSerialLine::Private::readable() {
    const qsizetype before = input.size();
    const bool alive = drain();
    // Bytes received with a line error arrive like any others: look at the counters first.
    if (input.size() > before) {
        reportLineErrors();
        emit q.readyRead();
    }
    if (!alive)
        lineFailed();
}

void QtSerialLine::Private::lineFailed() {
    if (failed || fd < 0)
        return;
    failed = true;
    // A dead line keeps waking the notifier: stop watching it.
    if (notifier)
        notifier->setEnabled(false);
    emit q.commEvent(kLineLostEvent);
    const int failedFd = fd;
    QMetaObject::invokeMethod(
        &q,
        [this, failedFd] {
            if (failed && fd == failedFd) // not closed and reopened since
                q.close();
        },
        Qt::QueuedConnection);
}

void QtSerialLine::Private::reportLineErrors() {
    std::array<int, 5> now{};
    if (!lineErrorCountsKnown || !readLineErrorCounts(fd, now))
        return;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i] != lineErrorCounts[i])
            emit q.commEvent(kCountedLineEvents[i]);
    }
    lineErrorCounts = now;
}

QtSerialLine::QtSerialLine(QObject* parent) : SerialLine(parent), d_(std::make_unique<Private>(*this)) {}

QtSerialLine::~QtSerialLine() {
    if (d_->fd >= 0) {
        delete d_->notifier;
        ::ioctl(d_->fd, TIOCNXCL);
        ::close(d_->fd);
    }
}

OpenResult QtSerialLine::open(const QString& path, const QString& settings) {
    if (d_->fd >= 0)
        return OpenResult::AlreadyOpen;
    LineSettings line;
    if (!parseLineSettings(settings, line))
        return OpenResult::Failed;
    const QByteArray file = path.toLocal8Bit();
    const int fd = ::open(file.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OpenResult::Failed;
    // One program on a port: the lock keeps out every other that asks for it (also one running as
    // root), the exclusive mode every other open but root's.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0 || !setUpLine(fd, line)) {
        ::close(fd);
        return OpenResult::Failed;
    }
    // A pseudo-terminal refuses DTR and RTS; the line works without them.
    const int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIS, &lines);
    ::tcflush(fd, TCIOFLUSH);
    d_->fd = fd;
    d_->input.clear();
    d_->held = false;
    d_->failed = false;
    d_->characterMicros = characterMicrosOf(line);
    d_->lineErrorCountsKnown = readLineErrorCounts(fd, d_->lineErrorCounts);
    d_->notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, this);
    connect(d_->notifier, &QSocketNotifier::activated, this, [this] { d_->readable(); });
    return OpenResult::Opened;
}

void QtSerialLine::close() {
    if (d_->fd < 0 || d_->closing)
        return;
    // Whatever had arrived is still read by those told of the close.
    d_->closing = true;
    d_->drain();
    emit closed();
    // Closing may be asked for from the notifier's own wake: it goes once that is over.
    d_->notifier->setEnabled(false);
    d_->notifier->deleteLater();
    d_->notifier = nullptr;
    ::ioctl(d_->fd, TIOCNXCL);
    ::close(d_->fd);
    d_->fd = -1;
    d_->input.clear();
    d_->held = false;
    d_->failed = false;
    d_->closing = false;
}

bool QtSerialLine::isOpen() const {
    return d_->fd >= 0;
}

void QtSerialLine::holdReading(bool hold) {
    if (d_->fd < 0 || d_->failed)
        return;
    d_->held = hold;
    d_->notifier->setEnabled(!hold);
}

int QtSerialLine::characterMicros() const {
    return d_->fd >= 0 ? d_->characterMicros : 0;
}

void QtSerialLine::clearBuffers() {
    if (d_->fd < 0)
        return;
    // Both directions in one request: nothing can arrive between the two.
    ::tcflush(d_->fd, TCIOFLUSH);
    d_->input.clear();
}

bool QtSerialLine::write(const QByteArray& data) {
    if (d_->fd < 0 || d_->failed)
        return false;
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(d_->fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        // The driver's buffer is full (a frame fits it many times over): wait for room, not for ever.
        pollfd p{d_->fd, POLLOUT, 0};
        if (::poll(&p, 1, 1000) <= 0 || !(p.revents & POLLOUT))
            return false;
    }
    return true;
}

// A write hands everything to the driver: nothing stays in the program.
bool QtSerialLine::flush() {
    return d_->fd >= 0 && !d_->failed;
}

// Bytes the notifier has not brought yet are in the driver: a held line reads them on request.
qint64 QtSerialLine::bytesAvailable() {
    if (d_->fd < 0)
        return 0;
    if (d_->held && !d_->drain())
        d_->lineFailed();
    return d_->input.size();
}

int QtSerialLine::readByte() {
    if (bytesAvailable() <= 0)
        return -1;
    const auto b = static_cast<unsigned char>(d_->input.front());
    d_->input.remove(0, 1);
    return b;
}

QByteArray QtSerialLine::readLine() {
    if (bytesAvailable() <= 0)
        return QByteArray();
    const qsizetype end = d_->input.indexOf('\n');
    const qsizetype n = end < 0 ? d_->input.size() : end + 1;
    QByteArray line = d_->input.left(n);
    d_->input.remove(0, n);
    return line;
}

} // namespace kelmora
