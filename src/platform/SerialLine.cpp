#include "platform/SerialLine.h"

#include <QSerialPort>
#include <QSocketNotifier>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif
#ifdef Q_OS_UNIX
#include <cerrno>
#include <termios.h>
#include <unistd.h>
#endif

namespace kelmora {

namespace {

// The line events a driver counts, in the order of QtSerialLine::lineErrorCounts_.
constexpr std::array<int, 5> kCountedLineEvents{
    1001, // break signal received
    1004, // framing error
    1006, // receive overrun
    1008, // receive buffer overflow
    1009, // parity error
};

// The driver's error counters; false when the driver keeps none (a pseudo-terminal, some adapters).
bool readLineErrorCounts([[maybe_unused]] QSerialPort& port, [[maybe_unused]] std::array<int, 5>& out) {
#ifdef Q_OS_LINUX
    serial_icounter_struct c{};
    if (::ioctl(port.handle(), TIOCGICOUNT, &c) != 0)
        return false;
    out = {c.brk, c.frame, c.overrun, c.buf_overrun, c.parity};
    return true;
#else
    return false;
#endif
}

} // namespace

QByteArray SerialLine::readLine() {
    QByteArray line;
    while (bytesAvailable() > 0) {
        const int b = readByte();
        if (b < 0)
            break;
        line += static_cast<char>(b);
        if (b == '\n')
            break;
    }
    return line;
}

void SerialLine::setReadThreshold(int /*count*/) {}

void SerialLine::holdReading(bool /*hold*/) {}

int SerialLine::characterMicros() const {
    return 0;
}

int characterMicrosOf(const LineSettings& line) {
    if (line.baud <= 0)
        return 0;
    const qint64 bits = 1 + line.dataBits + (line.parity == 'n' ? 0 : 1) + line.stopBits;
    return static_cast<int>((bits * 1000000 + line.baud - 1) / line.baud);
}

bool parseLineSettings(const QString& text, LineSettings& out) {
    const QStringList f = text.split(QLatin1Char(','));
    if (f.size() != 4)
        return false;
    bool ok = false;
    const int baud = f[0].toInt(&ok);
    if (!ok || baud <= 0)
        return false;
    const QString parity = f[1].toLower();
    if (parity != QLatin1String("n") && parity != QLatin1String("o") && parity != QLatin1String("e"))
        return false;
    const int data = f[2].toInt(&ok);
    if (!ok || data < 5 || data > 8)
        return false;
    const int stop = f[3].toInt(&ok);
    if (!ok || (stop != 1 && stop != 2))
        return false;
    out = {baud, parity.at(0).toLatin1(), data, stop};
    return true;
}

QString serialPortPath(int portNumber) {
    const QByteArray mapped = qgetenv(QByteArray("KELMORA_COM") + QByteArray::number(portNumber));
    if (!mapped.isEmpty())
        return QString::fromLocal8Bit(mapped);
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(portNumber);
#else
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
#endif
}

QtSerialLine::QtSerialLine(QObject* parent) : SerialLine(parent), port_(new QSerialPort(this)) {
    // Bytes received with a line error arrive like any others: look at the counters first.
    connect(port_, &QSerialPort::readyRead, this, [this] {
        reportLineErrors();
        emit readyRead();
    });
    connect(port_, &QSerialPort::aboutToClose, this, &SerialLine::closed);
    connect(port_, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { reportPortError(e); });
}

void QtSerialLine::reportPortError(int error) {
    if (!port_->isOpen())
        return; // failures to open are the opener's to report
    switch (error) {
    case QSerialPort::ResourceError: // the device went away
    case QSerialPort::ReadError:     // the line hung up
        // A dead line keeps failing, and QSerialPort keeps trying while it stays open: report it once and
        // close, outside the port's own notification.
        if (!portErrorReported_) {
            portErrorReported_ = true;
            emit commEvent(1011);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (portErrorReported_) // not reopened since
                        close();
                },
                Qt::QueuedConnection);
        }
        break;
    case QSerialPort::TimeoutError: // output that does not leave the port
        emit commEvent(1002);
        break;
    default:
        break;
    }
}

void QtSerialLine::reportLineErrors() {
    std::array<int, 5> now{};
    if (!lineErrorCountsKnown_ || !readLineErrorCounts(*port_, now))
        return;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i] != lineErrorCounts_[i])
            emit commEvent(kCountedLineEvents[i]);
    }
    lineErrorCounts_ = now;
}

QtSerialLine::~QtSerialLine() {
    port_->close();
}

OpenResult QtSerialLine::open(const QString& path, const QString& settings) {
    if (port_->isOpen())
        return OpenResult::AlreadyOpen;
    LineSettings line;
    if (!parseLineSettings(settings, line))
        return OpenResult::Failed;
    port_->setPortName(path);
    port_->setBaudRate(line.baud);
    port_->setParity(line.parity == 'o'   ? QSerialPort::OddParity
                     : line.parity == 'e' ? QSerialPort::EvenParity
                                          : QSerialPort::NoParity);
    port_->setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits));
    port_->setStopBits(line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite))
        return OpenResult::Failed;
    // A pseudo-terminal refuses DTR and RTS; the line works without them.
    port_->setDataTerminalReady(true);
    port_->setRequestToSend(true);
    port_->clearError();
    portErrorReported_ = false;
    lineErrorCountsKnown_ = readLineErrorCounts(*port_, lineErrorCounts_);
    characterMicros_ = characterMicrosOf(line);
    readThreshold_ = 1;
    lineControl_.reset();
#ifdef Q_OS_UNIX
    auto t = std::make_unique<termios>();
    if (::tcgetattr(port_->handle(), t.get()) == 0 && !(t->c_lflag & ICANON) && t->c_cc[VTIME] == 0) {
        usualMinimum_ = t->c_cc[VMIN];
        lineControl_ = std::move(t);
    }
#endif
    // The port reads through a notifier of its own on the descriptor; without it, no hold.
    readNotifier_ = nullptr;
    for (QSocketNotifier* n : port_->findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly)) {
        if (n->type() == QSocketNotifier::Read && n->socket() == port_->handle())
            readNotifier_ = n;
    }
    return OpenResult::Opened;
}

void QtSerialLine::close() {
    if (port_->isOpen())
        port_->close();
    readThreshold_ = 1;
    lineControl_.reset();
}

// The driver's minimum read count (VMIN, with no inter-character timer) also decides when a poll
// reports the line readable, so the port's read notifier fires once that many bytes are waiting.
// Only the control characters change: the drivers leave the line itself alone.
void QtSerialLine::setReadThreshold(int count) {
    count = std::clamp(count, 1, 255);
    if (!lineControl_ || !port_->isOpen() || count == readThreshold_)
        return;
#ifdef Q_OS_UNIX
    lineControl_->c_cc[VMIN] = count == 1 ? usualMinimum_ : static_cast<cc_t>(count);
    if (::tcsetattr(port_->handle(), TCSANOW, lineControl_.get()) == 0)
        readThreshold_ = count;
#endif
}

// The port switches its notifier back on whenever it is read from; a hold lasts until then at most.
void QtSerialLine::holdReading(bool hold) {
    if (readNotifier_ && port_->isOpen())
        readNotifier_->setEnabled(!hold);
}

int QtSerialLine::characterMicros() const {
    return port_->isOpen() ? characterMicros_ : 0;
}

bool QtSerialLine::isOpen() const {
    return port_->isOpen();
}

void QtSerialLine::clearBuffers() {
    if (!port_->isOpen())
        return;
    // Both directions in one request: nothing can arrive between the two.
    port_->clear(QSerialPort::AllDirections);
}

bool QtSerialLine::write(const QByteArray& data) {
    if (!port_->isOpen())
        return false;
    qint64 done = 0;
#ifdef Q_OS_UNIX
    // A frame fits the driver's buffer: straight to the descriptor, without the port's write
    // notifier (which costs a wake-up of the event loop to switch on and off).
    if (port_->bytesToWrite() == 0) {
        const ssize_t n = ::write(port_->handle(), data.constData(), static_cast<size_t>(data.size()));
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        done = std::max<qint64>(n, 0);
    }
#endif
    return done == data.size() ||
           port_->write(data.constData() + done, data.size() - done) == data.size() - done;
}

bool QtSerialLine::flush() {
    if (!port_->isOpen())
        return false;
    if (port_->bytesToWrite() > 0)
        port_->flush();
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(1000))
            return false;
    }
    return true;
}

qint64 QtSerialLine::bytesAvailable() {
    return port_->isOpen() ? port_->bytesAvailable() : 0;
}

int QtSerialLine::readByte() {
    char c = 0;
    if (!port_->isOpen() || port_->read(&c, 1) != 1)
        return -1;
    return static_cast<unsigned char>(c);
}

QByteArray QtSerialLine::readLine() {
    // From the port's own buffer: no system call.
    return port_->isOpen() ? port_->readLine() : QByteArray();
}

} // namespace kelmora
