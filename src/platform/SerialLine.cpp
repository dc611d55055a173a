/*
 * Supplies SerialLine's default readLine(), holdReading() and characterMicros(), plus helpers for
 * line settings. readLine() builds a line from single readByte() calls. The default hold does
 * nothing and the default timing is 0. characterMicrosOf() turns settings into time per character,
 * parseLineSettings() checks the comma-separated text, and serialPortPath() maps a port number to
 * a device path.
 */
#include "platform/SerialLine.h"

#include <QStringList>
#include <QtGlobal>

namespace kelmora {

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

void SerialLine::holdReading(bool /*hold*/) {}

int SerialLine::characterMicros() const {
    return 0;
}

int characterMicrosOf(const LineSettings& line) {
    if (line.baud <= 0)
        return 0;
    // A start bit, the data bits, one bit unless parity is 'n', then the stop bits: 8,n,1 gives
    // 1+8+0+1 = 10.
    const qint64 bits = 1 + line.dataBits + (line.parity == 'n' ? 0 : 1) + line.stopBits;
    // Rounds up, so at 9600 baud 10 bits give (10000000+9599)/9600 = 1042 µs.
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
    // Parity is kept as one lower-case letter.
    out = {baud, parity.at(0).toLatin1(), data, stop};
    return true;
}

QString serialPortPath(int portNumber) {
    // Port 3 reads KELMORA_COM3, and any non-empty value is used as the path.
    const QByteArray mapped = qgetenv(QByteArray("KELMORA_COM") + QByteArray::number(portNumber));
    if (!mapped.isEmpty())
        return QString::fromLocal8Bit(mapped);
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(portNumber);
#else
    // Port numbers start at 1 while ttyS devices start at 0, so port 1 is /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
#endif
}

} // namespace kelmora
