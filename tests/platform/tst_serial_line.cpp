// The real serial line: the framing it makes of the settings text, and on a pseudo-terminal: the
// settings reach the line, a hold keeps arriving bytes from waking anybody, a close still hands over
// what had arrived and is no line event, and one program at a time has the port.
#include "KernelLineSpeed.h"
#include "platform/SerialLine.h"
#include "support/LineVariant.h"
#include "support/Patience.h"
#include "support/RowAsNobody.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#ifdef KELMORA_QSERIALPORT_LINE
#include <QSerialPort>
#else
#include "platform/SerialLineTermios.h"
#endif

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

using namespace kelmora;

namespace {

// The device end of a pseudo-terminal; the program end is at path().
class PtyPeer {
public:
    PtyPeer() {
        fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (fd_ >= 0 && (::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~PtyPeer() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;
    QString path() const { return fd_ >= 0 ? QString::fromLocal8Bit(::ptsname(fd_)) : QString(); }
    // The device end: what is asked of it (speed, framing) applies to the line's end as well.
    int fd() const { return fd_; }
    // The device goes away.
    void hangUp() {
        ::close(fd_);
        fd_ = -1;
    }
    bool send(const QByteArray& bytes) {
        return ::write(fd_, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    }

private:
    int fd_ = -1;
};

// Serves events for `ms`; true when `spy` saw nothing in that time.
bool quietFor(QSignalSpy& spy, int ms) {
    const qsizetype before = spy.size();
    QTest::qWait(ms);
    return spy.size() == before;
}

// What the port holds when it closes.
enum class Before { Nothing, Arrived, Written, HungUp };

// Bytes waiting unread in the driver at the program end of the terminal at `path`: asked of the line's
// own descriptor, found among this process's, without reading them. -1 when nothing has it open.
int waitingInDriver(const QString& path) {
    for (int fd = 0; fd < 1024; ++fd) {
        const char* name = ::ttyname(fd);
        if (name && path == QString::fromLocal8Bit(name)) {
            int n = 0;
            return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
        }
    }
    return -1;
}

} // namespace

class TestSerialLine : public QObject {
    Q_OBJECT
private slots:
    void characterTimeFromSettings_data();
    void characterTimeFromSettings();
#ifdef KELMORA_QSERIALPORT_LINE
    void portFramingFromSettings_data();
    void portFramingFromSettings();
#else
    void terminalFromSettings_data();
    void terminalFromSettings();
#endif
    void settingsReachTheLine_data();
    void settingsReachTheLine();
    void holdAndRead();
    void closeHandsOverWhatArrived();
    void closeReportsNoLineEvent_data();
    void closeReportsNoLineEvent();
    void secondOpenRefused_data();
    void secondOpenRefused();
};

void TestSerialLine::characterTimeFromSettings_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("micros");
    // start bit + data bits + parity bit + stop bits, at the baud rate, rounded up
    QTest::newRow("9600 8N1") << "9600,n,8,1" << 1042;
    QTest::newRow("9600 7E1") << "9600,e,7,1" << 1042;
    QTest::newRow("9600 8E2") << "9600,e,8,2" << 1250;
    QTest::newRow("1200 7N2") << "1200,n,7,2" << 8334;
    QTest::newRow("57600 8O1") << "57600,o,8,1" << 191;
}

void TestSerialLine::characterTimeFromSettings() {
    QFETCH(QString, settings);
    QFETCH(int, micros);
    LineSettings line;
    QVERIFY(parseLineSettings(settings, line));
    QCOMPARE(characterMicrosOf(line), micros);
}

#ifndef KELMORA_QSERIALPORT_LINE
// The terminal settings built from the settings text, over every framing the program offers. A
// pseudo-terminal shows neither the data bits nor parity, so the settings are looked at before they
// reach a port, made from settings with every bit set: a bit the line forgets to clear shows.
void TestSerialLine::terminalFromSettings_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<tcflag_t>("framing");    // data bits, parity and stop bits of c_cflag
    QTest::addColumn<tcflag_t>("inputCheck"); // INPCK where parity is on
    QTest::addColumn<speed_t>("speed");       // B0: no standard code, set on the open port instead

    QTest::newRow("7N1") << "9600,n,7,1" << tcflag_t(CS7) << tcflag_t(0) << speed_t(B9600);
    QTest::newRow("7N2") << "1200,n,7,2" << tcflag_t(CS7 | CSTOPB) << tcflag_t(0) << speed_t(B1200);
    QTest::newRow("7O1") << "2400,o,7,1" << tcflag_t(CS7 | PARENB | PARODD) << tcflag_t(INPCK)
                         << speed_t(B2400);
    QTest::newRow("7O2") << "4800,o,7,2" << tcflag_t(CS7 | PARENB | PARODD | CSTOPB) << tcflag_t(INPCK)
                         << speed_t(B4800);
    QTest::newRow("7E1") << "9600,e,7,1" << tcflag_t(CS7 | PARENB) << tcflag_t(INPCK) << speed_t(B9600);
    QTest::newRow("7E2") << "19200,e,7,2" << tcflag_t(CS7 | PARENB | CSTOPB) << tcflag_t(INPCK)
                         << speed_t(B19200);
    QTest::newRow("8N1") << "9600,n,8,1" << tcflag_t(CS8) << tcflag_t(0) << speed_t(B9600);
    QTest::newRow("8N2") << "38400,n,8,2" << tcflag_t(CS8 | CSTOPB) << tcflag_t(0) << speed_t(B38400);
    QTest::newRow("8O1") << "57600,o,8,1" << tcflag_t(CS8 | PARENB | PARODD) << tcflag_t(INPCK)
                         << speed_t(B57600);
    QTest::newRow("8O2") << "9600,o,8,2" << tcflag_t(CS8 | PARENB | PARODD | CSTOPB) << tcflag_t(INPCK)
                         << speed_t(B9600);
    QTest::newRow("8E1") << "1200,e,8,1" << tcflag_t(CS8 | PARENB) << tcflag_t(INPCK) << speed_t(B1200);
    QTest::newRow("8E2") << "9600,e,8,2" << tcflag_t(CS8 | PARENB | CSTOPB) << tcflag_t(INPCK)
                         << speed_t(B9600);
    QTest::newRow("7E1 at 14400") << "14400,e,7,1" << tcflag_t(CS7 | PARENB) << tcflag_t(INPCK)
                                  << speed_t(B0);
    QTest::newRow("8N2 at 28800") << "28800,n,8,2" << tcflag_t(CS8 | CSTOPB) << tcflag_t(0) << speed_t(B0);
}

void TestSerialLine::terminalFromSettings() {
    QFETCH(QString, settings);
    QFETCH(tcflag_t, framing);
    QFETCH(tcflag_t, inputCheck);
    QFETCH(speed_t, speed);
    LineSettings line;
    QVERIFY(parseLineSettings(settings, line));
    termios t;
    std::memset(&t, 0xFF, sizeof t);

    QCOMPARE(makeLineTermios(t, line), speed != B0);

    QCOMPARE(t.c_cflag & (CSIZE | PARENB | PARODD | CSTOPB), framing);
    QCOMPARE(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    QCOMPARE(t.c_cflag & CRTSCTS, tcflag_t(0));
    // Parity checked on input, nothing marked, stripped or taken for flow control.
    QCOMPARE(t.c_iflag & (INPCK | PARMRK | ISTRIP | IXON | IXOFF | IXANY), inputCheck);
    // Raw bytes both ways; a read returns at once with what is there.
    QCOMPARE(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), tcflag_t(0));
    QCOMPARE(t.c_oflag & OPOST, tcflag_t(0));
    QCOMPARE(t.c_cc[VMIN], cc_t(0));
    QCOMPARE(t.c_cc[VTIME], cc_t(0));
    if (speed != B0) {
        QCOMPARE(::cfgetospeed(&t), speed);
        QCOMPARE(::cfgetispeed(&t), speed);
        // No input speed of its own: it is the output speed.
        QCOMPARE(t.c_cflag & CIBAUD, tcflag_t(0));
    }
}
#else
// The data bits, parity and stop bits the line gives QSerialPort, over every framing the program
// offers, read back from the port it opened: a pseudo-terminal shows neither data bits nor parity.
void TestSerialLine::portFramingFromSettings_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<qint32>("baud");
    QTest::addColumn<QSerialPort::DataBits>("dataBits");
    QTest::addColumn<QSerialPort::Parity>("parity");
    QTest::addColumn<QSerialPort::StopBits>("stopBits");

    QTest::newRow("7N1") << "9600,n,7,1" << 9600 << QSerialPort::Data7 << QSerialPort::NoParity
                         << QSerialPort::OneStop;
    QTest::newRow("7N2") << "1200,n,7,2" << 1200 << QSerialPort::Data7 << QSerialPort::NoParity
                         << QSerialPort::TwoStop;
    QTest::newRow("7O1") << "2400,o,7,1" << 2400 << QSerialPort::Data7 << QSerialPort::OddParity
                         << QSerialPort::OneStop;
    QTest::newRow("7O2") << "4800,o,7,2" << 4800 << QSerialPort::Data7 << QSerialPort::OddParity
                         << QSerialPort::TwoStop;
    QTest::newRow("7E1") << "9600,e,7,1" << 9600 << QSerialPort::Data7 << QSerialPort::EvenParity
                         << QSerialPort::OneStop;
    QTest::newRow("7E2") << "14400,e,7,2" << 14400 << QSerialPort::Data7 << QSerialPort::EvenParity
                         << QSerialPort::TwoStop;
    QTest::newRow("8N1") << "9600,n,8,1" << 9600 << QSerialPort::Data8 << QSerialPort::NoParity
                         << QSerialPort::OneStop;
    QTest::newRow("8N2") << "19200,n,8,2" << 19200 << QSerialPort::Data8 << QSerialPort::NoParity
                         << QSerialPort::TwoStop;
    QTest::newRow("8O1") << "28800,o,8,1" << 28800 << QSerialPort::Data8 << QSerialPort::OddParity
                         << QSerialPort::OneStop;
    QTest::newRow("8O2") << "38400,o,8,2" << 38400 << QSerialPort::Data8 << QSerialPort::OddParity
                         << QSerialPort::TwoStop;
    QTest::newRow("8E1") << "57600,e,8,1" << 57600 << QSerialPort::Data8 << QSerialPort::EvenParity
                         << QSerialPort::OneStop;
    QTest::newRow("8E2") << "9600,e,8,2" << 9600 << QSerialPort::Data8 << QSerialPort::EvenParity
                         << QSerialPort::TwoStop;
}

void TestSerialLine::portFramingFromSettings() {
    QFETCH(QString, settings);
    QFETCH(qint32, baud);
    QFETCH(QSerialPort::DataBits, dataBits);
    QFETCH(QSerialPort::Parity, parity);
    QFETCH(QSerialPort::StopBits, stopBits);
    PtyPeer peer;
    QVERIFY(!peer.path().isEmpty());
    QtSerialLine line;
    QCOMPARE(line.open(peer.path(), settings), OpenResult::Opened);

    const auto* port = line.findChild<QSerialPort*>();
    QVERIFY(port);
    QVERIFY(port->isOpen());
    QCOMPARE(port->dataBits(), dataBits);
    QCOMPARE(port->parity(), parity);
    QCOMPARE(port->stopBits(), stopBits);
    QCOMPARE(port->flowControl(), QSerialPort::NoFlowControl);
    QCOMPARE(port->baudRate(QSerialPort::Output), baud);
    QCOMPARE(port->baudRate(QSerialPort::Input), baud);
}
#endif

// Every speed of the program's list with every framing, read back from the other end of the line.
// The speeds outside the POSIX list have no code of their own: the kernel's termios holds the rate.
// A pseudo-terminal keeps the speed, the stop bits and odd parity as asked, but always shows 8 data
// bits and no parity bit; whether the line checks parity on input shows that parity is on.
void TestSerialLine::settingsReachTheLine_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("baud");
    QTest::addColumn<speed_t>("speed"); // B0: none of the standard codes
    QTest::addColumn<bool>("parity");
    QTest::addColumn<bool>("odd");
    QTest::addColumn<bool>("twoStopBits");

    struct Rate {
        int baud;
        speed_t speed;
    };
    const Rate rates[] = {{1200, B1200},   {2400, B2400}, {4800, B4800},   {9600, B9600},  {14400, B0},
                          {19200, B19200}, {28800, B0},   {38400, B38400}, {57600, B57600}};
    for (const Rate& rate : rates) {
        for (const char parity : {'n', 'o', 'e'}) {
            for (const int data : {7, 8}) {
                for (const int stop : {1, 2}) {
                    const QString settings = QStringLiteral("%1,%2,%3,%4")
                                                 .arg(rate.baud)
                                                 .arg(QLatin1Char(parity))
                                                 .arg(data)
                                                 .arg(stop);
                    QTest::newRow(qPrintable(settings)) << settings << rate.baud << rate.speed
                                                        << (parity != 'n') << (parity == 'o') << (stop == 2);
                }
            }
        }
    }
}

void TestSerialLine::settingsReachTheLine() {
    QFETCH(QString, settings);
    QFETCH(int, baud);
    QFETCH(speed_t, speed);
    QFETCH(bool, parity);
    QFETCH(bool, odd);
    QFETCH(bool, twoStopBits);
    PtyPeer peer;
    QVERIFY(!peer.path().isEmpty());
    QtSerialLine line;
    QCOMPARE(line.open(peer.path(), settings), OpenResult::Opened);

    termios t{};
    QCOMPARE(::tcgetattr(peer.fd(), &t), 0);
    QCOMPARE(bool(t.c_cflag & PARODD), odd);
    QCOMPARE(bool(t.c_cflag & CSTOPB), twoStopBits);
#ifndef KELMORA_QSERIALPORT_LINE // QSerialPort leaves parity unchecked on input
    QCOMPARE(bool(t.c_iflag & INPCK), parity);
#else
    Q_UNUSED(parity);
#endif
    kelmora::test::KernelLineSpeed kernel;
    QVERIFY(kelmora::test::readKernelLineSpeed(peer.fd(), kernel));
    if (speed != B0) {
        QVERIFY(!kernel.other);
        QCOMPARE(::cfgetospeed(&t), speed);
        QCOMPARE(::cfgetispeed(&t), speed);
    } else {
        QVERIFY(kernel.other);
        QCOMPARE(kernel.output, unsigned(baud));
        QCOMPARE(kernel.input, unsigned(baud));
    }
}

void TestSerialLine::holdAndRead() {
    PtyPeer peer;
    QVERIFY(!peer.path().isEmpty());
    QtSerialLine line;
    QCOMPARE(line.characterMicros(), 0);
    QCOMPARE(line.open(peer.path(), QStringLiteral("9600,n,8,1")), OpenResult::Opened);
    QCOMPARE(line.characterMicros(), 1042);
    QSignalSpy spy(&line, &SerialLine::readyRead);

    // Every byte that arrives tells, and one wake brings everything that was waiting.
    QVERIFY(peer.send(":01"));
    QVERIFY(spy.wait(kelmora::test::kPatienceMs));
    QCOMPARE(line.readLine(), QByteArray(":01"));

    // Held, the line wakes nobody however much comes; a read still takes it.
    line.holdReading(true);
    QVERIFY(peer.send("03"));
    QVERIFY(quietFor(spy, 100));
    QCOMPARE(line.readLine(), QByteArray("03"));
    QVERIFY(peer.send("0400\r\nx"));
    QVERIFY(quietFor(spy, 100));
    // Let go, it tells at once of what waits.
    line.holdReading(false);
    QVERIFY(spy.wait(kelmora::test::kPatienceMs));
    QCOMPARE(line.readLine(), QByteArray("0400\r\n"));
    QCOMPARE(line.readLine(), QByteArray("x"));

    // Closing ends a hold: the next open starts as usual.
    line.holdReading(true);
    line.close();
    QCOMPARE(line.open(peer.path(), QStringLiteral("9600,n,8,1")), OpenResult::Opened);
    QVERIFY(peer.send("y"));
    QVERIFY(spy.wait(kelmora::test::kPatienceMs));
    QCOMPARE(line.readLine(), QByteArray("y"));
}

// Those told of a close read what had arrived and nobody had read yet.
void TestSerialLine::closeHandsOverWhatArrived() {
    PtyPeer peer;
    QtSerialLine line;
    QCOMPARE(line.open(peer.path(), QStringLiteral("9600,n,8,1")), OpenResult::Opened);
    QByteArray handedOver;
    bool openWhenTold = false;
    connect(&line, &SerialLine::closed, this, [&] {
        openWhenTold = line.isOpen();
        handedOver = line.readLine();
    });
    line.holdReading(true);
    QVERIFY(peer.send(":0103020123D6\r\n"));
    // Into the driver, where the held line leaves it; no events meanwhile, so nothing reads it there.
    const QDeadlineTimer patience(kelmora::test::kPatienceMs);
    while (waitingInDriver(peer.path()) < 15 && !patience.hasExpired())
        QThread::msleep(1);
    QCOMPARE(waitingInDriver(peer.path()), 15);
    line.close();
    QVERIFY(openWhenTold);
    QCOMPARE(handedOver, QByteArray(":0103020123D6\r\n"));
    QVERIFY(!line.isOpen());
}

// A close is no line event, whatever waits in the port and however the line goes: a search that ends
// by closing the port must not leave panel 4 telling of output that does not leave it.
void TestSerialLine::closeReportsNoLineEvent_data() {
    QTest::addColumn<Before>("before");
    QTest::addColumn<bool>("destroyed"); // the line goes while open, instead of closing
    QTest::newRow("nothing waiting") << Before::Nothing << false;
    QTest::newRow("bytes arrived") << Before::Arrived << false; // some told of, some not yet
    QTest::newRow("bytes written") << Before::Written << false;
    QTest::newRow("device gone") << Before::HungUp << false; // not yet noticed
    QTest::newRow("device gone, line destroyed") << Before::HungUp << true;
}

void TestSerialLine::closeReportsNoLineEvent() {
    QFETCH(Before, before);
    QFETCH(bool, destroyed);
    PtyPeer peer;
    QVERIFY(!peer.path().isEmpty());
    auto line = std::make_unique<QtSerialLine>();
    QCOMPARE(line->open(peer.path(), QStringLiteral("9600,n,8,1")), OpenResult::Opened);
    QSignalSpy events(line.get(), &SerialLine::commEvent);
    switch (before) {
    case Before::Nothing:
        break;
    case Before::Arrived: {
        QSignalSpy told(line.get(), &SerialLine::readyRead);
        QVERIFY(peer.send(":0103020123"));
        QVERIFY(told.wait(kelmora::test::kPatienceMs));
        QVERIFY(peer.send("D6\r\n"));
        break;
    }
    case Before::Written:
        QVERIFY(line->write(":010304040001F3\r\n"));
        break;
    case Before::HungUp:
        peer.hangUp();
        break;
    }
    if (destroyed) {
        line.reset();
    } else {
        line->close();
        QVERIFY(!line->isOpen());
    }
    QTest::qWait(50); // what the close left queued is served too
    QVERIFY2(events.isEmpty(),
             qPrintable(QStringLiteral("line event %1").arg(events.value(0).value(0).toInt())));
}

// A second opener of the port, by its own name or another (a link to it), is refused; the first
// keeps the line, and once it lets go the port opens again.
void TestSerialLine::secondOpenRefused_data() {
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("by its name") << false;
    QTest::newRow("through a link") << true;
}

void TestSerialLine::secondOpenRefused() {
    QFETCH(bool, throughLink);
    if (throughLink && kelmora::test::passesExclusiveOpenThroughLink()) {
        // What keeps this open out, root passes: the row runs as a user it binds.
        const QString failure = kelmora::test::runRowAsNobody();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        return;
    }
    PtyPeer peer;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("port"));
    QVERIFY(QFile::link(peer.path(), link));
    const QString secondPath = throughLink ? link : peer.path();
    QtSerialLine first;
    QtSerialLine second;
    QCOMPARE(first.open(peer.path(), QStringLiteral("9600,n,8,1")), OpenResult::Opened);
    QCOMPARE(second.open(secondPath, QStringLiteral("9600,n,8,1")), OpenResult::Failed);
    QVERIFY(!second.isOpen());

    QSignalSpy spy(&first, &SerialLine::readyRead);
    QVERIFY(peer.send("ok"));
    QVERIFY(spy.wait(kelmora::test::kPatienceMs));
    QCOMPARE(first.readLine(), QByteArray("ok"));
    QVERIFY(first.write("sent"));

    first.close();
    QCOMPARE(second.open(secondPath, QStringLiteral("9600,n,8,1")), OpenResult::Opened);
}

QTEST_GUILESS_MAIN(TestSerialLine)
#include "tst_serial_line.moc"
