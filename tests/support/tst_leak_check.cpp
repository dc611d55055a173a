// Leaks on purpose, for the sanitized build's leak check to find. Our code runs under Qt's frames
// (a test function under QTest and QMetaMethod, a slot under the event loop, a paint event under
// QtWidgets' painting), and a leak suppression that names any frame on such a stack would hide
// every leak of ours; ExpectLeaks.cmake fails the test unless the report names each leak below.
// The test functions themselves pass: only the leak check at exit may fail this program.
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace {

// Each leak is made in a function of its own, the name the report must show. No pointer to a block
// is kept anywhere (that would make it reachable, no leak); the volatile write keeps the compiler from
// dropping the allocation.
Q_NEVER_INLINE void plantedLeakOfBytes() {
    char* bytes = new char[200];
    static_cast<volatile char*>(bytes)[0] = 1;
}

Q_NEVER_INLINE void plantedLeakOfAnObject() {
    auto* orphan = new QObject; // no parent, never deleted
    orphan->setObjectName(QStringLiteral("orphan"));
}

Q_NEVER_INLINE void plantedLeakInPainting() {
    char* bytes = new char[300];
    static_cast<volatile char*>(bytes)[0] = 1;
}

class LeakyWidget : public QWidget {
public:
    int painted = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        if (painted++ == 0)
            plantedLeakInPainting();
    }
};

} // namespace

class TestLeakCheck : public QObject {
    Q_OBJECT
private slots:
    void leakInATestFunction() { plantedLeakOfBytes(); }

    void leakInASlotTheEventLoopRuns() {
        QEventLoop loop;
        bool ran = false;
        QTimer::singleShot(0, &loop, [&] {
            plantedLeakOfAnObject();
            ran = true;
            loop.quit();
        });
        loop.exec();
        QVERIFY(ran);
    }

    void leakInAPaintEvent() {
        LeakyWidget widget;
        widget.resize(40, 30);
        widget.grab();
        QVERIFY(widget.painted > 0);
    }
};

QTEST_MAIN(TestLeakCheck)
#include "tst_leak_check.moc"
