// The real serial line on a pseudo-terminal: a hold keeps arriving bytes from waking anybody, a close
// still hands over what had arrived, and one program at a time has the port.
#include "platform/SerialLine.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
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

} // namespace

class TestSerialLine : public QObject {
    Q_OBJECT
private slots:
    void characterTimeFromSettings_data();
    void characterTimeFromSettings();
    void holdAndRead();
    void closeHandsOverWhatArrived();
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
    QVERIFY(spy.wait(5000));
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
    QVERIFY(spy.wait(5000));
    QCOMPARE(line.readLine(), QByteArray("0400\r\n"));
    QCOMPARE(line.readLine(), QByteArray("x"));

    // Closing ends a hold: the next open starts as usual.
    line.holdReading(true);
    line.close();
    QCOMPARE(line.open(peer.path(), QStringLiteral("9600,n,8,1")), OpenResult::Opened);
    QVERIFY(peer.send("y"));
    QVERIFY(spy.wait(5000));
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
    QTest::qWait(50); // into the driver, where the held line leaves it
    line.close();
    QVERIFY(openWhenTold);
    QCOMPARE(handedOver, QByteArray(":0103020123D6\r\n"));
    QVERIFY(!line.isOpen());
}

// A second opener of the port, by its own name or another (a link to it), is refused; the first
// keeps the line, and once it lets go the port opens again.
void TestSerialLine::secondOpenRefused() {
    PtyPeer peer;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("port"));
    QVERIFY(QFile::link(peer.path(), link));
    QtSerialLine first;
    QtSerialLine second;
    QCOMPARE(first.open(peer.path(), QStringLiteral("9600,n,8,1")), OpenResult::Opened);
    QCOMPARE(second.open(peer.path(), QStringLiteral("9600,n,8,1")), OpenResult::Failed);
    QCOMPARE(second.open(link, QStringLiteral("9600,n,8,1")), OpenResult::Failed);
    QVERIFY(!second.isOpen());

    QSignalSpy spy(&first, &SerialLine::readyRead);
    QVERIFY(peer.send("ok"));
    QVERIFY(spy.wait(5000));
    QCOMPARE(first.readLine(), QByteArray("ok"));
    QVERIFY(first.write("sent"));

    first.close();
    QCOMPARE(second.open(link, QStringLiteral("9600,n,8,1")), OpenResult::Opened);
}

QTEST_GUILESS_MAIN(TestSerialLine)
#include "tst_serial_line.moc"
