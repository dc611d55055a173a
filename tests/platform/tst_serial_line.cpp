// The real serial line on a pseudo-terminal: the read threshold and the hold act in the driver, so a
// waiting reader is told of bytes only when it asked to be.
#include "platform/SerialLine.h"

#include <QSignalSpy>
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
    void thresholdAndHold();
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

void TestSerialLine::thresholdAndHold() {
    PtyPeer peer;
    QVERIFY(!peer.path().isEmpty());
    QtSerialLine line;
    QCOMPARE(line.characterMicros(), 0);
    QCOMPARE(line.open(peer.path(), QStringLiteral("9600,n,8,1")), OpenResult::Opened);
    QCOMPARE(line.characterMicros(), 1042);
    QSignalSpy spy(&line, &SerialLine::readyRead);

    // Fewer bytes than the threshold wake nobody; the one that meets it does, and all are there.
    line.setReadThreshold(5);
    QVERIFY(peer.send(":01"));
    QVERIFY(quietFor(spy, 100));
    QVERIFY(peer.send("03"));
    QVERIFY(spy.wait(5000));
    QCOMPARE(line.readLine(), QByteArray(":0103"));

    // Held, the line wakes nobody however much comes; let go, it tells at once.
    line.setReadThreshold(1);
    line.holdReading(true);
    QVERIFY(peer.send("0400\r\n"));
    QVERIFY(quietFor(spy, 100));
    line.holdReading(false);
    QVERIFY(spy.wait(5000));
    QCOMPARE(line.readLine(), QByteArray("0400\r\n"));

    // Back at 1, every byte tells.
    QVERIFY(peer.send("x"));
    QVERIFY(spy.wait(5000));
    QCOMPARE(line.readLine(), QByteArray("x"));

    // Closing ends a hold and a threshold: the next open starts as usual.
    line.setReadThreshold(20);
    line.holdReading(true);
    line.close();
    QCOMPARE(line.open(peer.path(), QStringLiteral("9600,n,8,1")), OpenResult::Opened);
    QVERIFY(peer.send("y"));
    QVERIFY(spy.wait(5000));
    QCOMPARE(line.readLine(), QByteArray("y"));
}

QTEST_GUILESS_MAIN(TestSerialLine)
#include "tst_serial_line.moc"
