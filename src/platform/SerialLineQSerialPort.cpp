// The serial line through QSerialPort, for systems without the POSIX line (Windows). The port reads
// into its own buffer whenever events run; a hold keeps its chunks from waking a reader, and a close
// first takes what still waits in the driver.
#include "platform/SerialLine.h"

#include <QSerialPort>

namespace kelmora {

struct QtSerialLine::Private {
    QSerialPort* port = nullptr;
    bool portErrorReported = false;
    int characterMicros = 0;
    bool held = false;
    bool closing = false;
};

QtSerialLine::QtSerialLine(QObject* parent) : SerialLine(parent), d_(std::make_unique<Private>()) {
    QSerialPort* port = new QSerialPort(this);
    d_->port = port;
    connect(port, &QSerialPort::readyRead, this, [this] {
        if (!d_->held && !d_->closing)
            emit readyRead();
    });
    connect(port, &QSerialPort::aboutToClose, this, &SerialLine::closed);
    connect(port, &QSerialPort::errorOccurred, this, [this, port](QSerialPort::SerialPortError e) {
        // Failures to open are the opener's to report; a close's last look may find nothing.
        if (!port->isOpen() || d_->closing)
            return;
        switch (e) {
        case QSerialPort::ResourceError: // the device went away
        case QSerialPort::ReadError:     // the line hung up
            // A dead line keeps failing, and QSerialPort keeps trying while it stays open: report it
            // once and close, outside the port's own notification.
            if (!d_->portErrorReported) {
                d_->portErrorReported = true;
                emit commEvent(kLineLostEvent);
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (d_->portErrorReported) // not reopened since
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
    });
}

QtSerialLine::~QtSerialLine() {
    d_->port->close();
}

OpenResult QtSerialLine::open(const QString& path, const QString& settings) {
    QSerialPort* port = d_->port;
    if (port->isOpen())
        return OpenResult::AlreadyOpen;
    LineSettings line;
    if (!parseLineSettings(settings, line))
        return OpenResult::Failed;
    port->setPortName(path);
    port->setBaudRate(line.baud);
    port->setParity(line.parity == 'o'   ? QSerialPort::OddParity
                    : line.parity == 'e' ? QSerialPort::EvenParity
                                         : QSerialPort::NoParity);
    port->setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits));
    port->setStopBits(line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    if (!port->open(QIODevice::ReadWrite))
        return OpenResult::Failed;
    // Some ports refuse DTR and RTS; the line works without them.
    port->setDataTerminalReady(true);
    port->setRequestToSend(true);
    port->clearError();
    d_->portErrorReported = false;
    d_->characterMicros = characterMicrosOf(line);
    return OpenResult::Opened;
}

void QtSerialLine::close() {
    QSerialPort* port = d_->port;
    if (!port->isOpen() || d_->closing)
        return;
    // What waits in the driver into the port's buffer, where those told of the close read it.
    d_->closing = true;
    port->waitForReadyRead(0);
    port->close();
    port->clearError();
    d_->held = false;
    d_->closing = false;
}

void QtSerialLine::holdReading(bool hold) {
    if (!d_->port->isOpen())
        return;
    d_->held = hold;
    if (hold)
        return;
    // Let go, it tells of what came meanwhile once the caller is back in the event loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (d_->port->isOpen() && !d_->held && d_->port->bytesAvailable() > 0)
                emit readyRead();
        },
        Qt::QueuedConnection);
}

int QtSerialLine::characterMicros() const {
    return d_->port->isOpen() ? d_->characterMicros : 0;
}

bool QtSerialLine::isOpen() const {
    return d_->port->isOpen();
}

void QtSerialLine::clearBuffers() {
    if (d_->port->isOpen())
        d_->port->clear(QSerialPort::AllDirections); // both in one request: nothing arrives between
}

bool QtSerialLine::write(const QByteArray& data) {
    return d_->port->isOpen() && d_->port->write(data) == data.size();
}

bool QtSerialLine::flush() {
    QSerialPort* port = d_->port;
    if (!port->isOpen())
        return false;
    if (port->bytesToWrite() > 0)
        port->flush();
    while (port->bytesToWrite() > 0) {
        if (!port->waitForBytesWritten(1000))
            return false;
    }
    return true;
}

qint64 QtSerialLine::bytesAvailable() {
    return d_->port->isOpen() ? d_->port->bytesAvailable() : 0;
}

int QtSerialLine::readByte() {
    char c = 0;
    if (!d_->port->isOpen() || d_->port->read(&c, 1) != 1)
        return -1;
    return static_cast<unsigned char>(c);
}

QByteArray QtSerialLine::readLine() {
    // From the port's own buffer: no system call.
    return d_->port->isOpen() ? d_->port->readLine() : QByteArray();
}

} // namespace kelmora
