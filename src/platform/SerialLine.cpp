#include "platform/SerialLine.h"

#include <QSerialPort>
#include <QStringList>
#include <QtGlobal>

namespace kelmora {

bool parseLineSettings(const QString& text, LineSettings& out)
{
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

QString serialPortPath(int portNumber)
{
    const QByteArray mapped = qgetenv(QByteArray("KELMORA_COM") + QByteArray::number(portNumber));
    if (!mapped.isEmpty())
        return QString::fromLocal8Bit(mapped);
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(portNumber);
#else
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
#endif
}

QtSerialLine::QtSerialLine(QObject* parent) : SerialLine(parent), port_(new QSerialPort(this))
{
    connect(port_, &QSerialPort::readyRead, this, &SerialLine::readyRead);
    connect(port_, &QSerialPort::aboutToClose, this, &SerialLine::closed);
}

QtSerialLine::~QtSerialLine()
{
    port_->close();
}

OpenResult QtSerialLine::open(const QString& path, const QString& settings)
{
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
    return OpenResult::Opened;
}

void QtSerialLine::close()
{
    if (port_->isOpen())
        port_->close();
}

bool QtSerialLine::isOpen() const
{
    return port_->isOpen();
}

void QtSerialLine::clearBuffers()
{
    if (!port_->isOpen())
        return;
    port_->clear(QSerialPort::Output);
    port_->clear(QSerialPort::Input);
}

bool QtSerialLine::write(const QByteArray& data)
{
    if (!port_->isOpen())
        return false;
    return port_->write(data) == data.size();
}

bool QtSerialLine::flush()
{
    if (!port_->isOpen())
        return false;
    port_->flush();
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(1000))
            return false;
    }
    return true;
}

qint64 QtSerialLine::bytesAvailable()
{
    return port_->isOpen() ? port_->bytesAvailable() : 0;
}

int QtSerialLine::readByte()
{
    char c = 0;
    if (!port_->isOpen() || port_->read(&c, 1) != 1)
        return -1;
    return static_cast<unsigned char>(c);
}

} // namespace kelmora
