// The job dialog's window: shown modally while the job runs, deaf to its close box and Esc until
// the job has ended, and gone once it has.
#include "TransferFixture.h"

#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"
#include "transfer/frmWriteProcess1View.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

class TestTransferView : public QObject {
    Q_OBJECT
private slots:
    void cannotBeClosedWhileTheJobRuns();
};

void TestTransferView::cannotBeClosedWhileTheJobRuns() {
    TransferEnv t;
    t.env.device.faults().lateMs = 5; // every reply arrives while the job waits
    t.mdi.ProcessOperation = 0;
    QWidget owner;
    InstallJobDialogView(&owner);
    QList<bool> stillShown;
    QString label;
    connect(&t.line, &RecordingLine::readyRead, this, [&] {
        auto* view = qobject_cast<frmWriteProcess1View*>(QApplication::activeModalWidget());
        if (!view || !stillShown.isEmpty())
            return;
        label = view->findChild<QLabel*>()->text();
        view->close();
        stillShown << view->isVisible();
        QTest::keyClick(view, Qt::Key_Escape);
        stillShown << view->isVisible();
    });
    ShowJobDialog();
    QCOMPARE(stillShown, (QList<bool>{true, true}));
    QCOMPARE(label, QStringLiteral("Read…"));
    QCOMPARE(t.env.status.text(4), QStringLiteral("The settings are read completely!"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(owner.findChildren<frmWriteProcess1View*>().isEmpty());
}

QTEST_MAIN(TestTransferView)
#include "tst_transfer_view.moc"
