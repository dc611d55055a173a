// An R4 device end to end from the R2/R3/R4 editor's commands, over a real pseudo-terminal with
// QSerialPort and the real clock, against the simulated device program: download (its waits paid
// for real), compare, then an upload into a fresh editor that compares as the same. And a device
// that goes away while a download waits to send its take-over command.
#include "TransferFixture.h"

#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveSetting_R3.h"
#include "link/General_Function.h"
#include "model/Declare_R2.h"
#include "model/Declare_R3.h"
#include "model/Family.h"
#include "platform/Platform.h"
#include "shell/UploadCommand.h"
#include "support/ChildProcess.h"
#include "support/FakeMainWindow.h"
#include "transfer/R23TransferCommands.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

class TestTransferR23Pty : public QObject {
    Q_OBJECT
private slots:
    void downloadCompareUpload();
    void deviceGoneBeforeTakeOver();
};

void TestTransferR23Pty::downloadCompareUpload() {
    QTemporaryDir dir;
    ChildProcess device(QStringLiteral(DEVSIM_PROGRAM),
                        {"--type", "4", "--mode", "3", "--dump", dir.filePath("dump")});
    const QString path = device.firstLine();
    resetProgramState();
    resetSettingsFiles();
    qputenv("KELMORA_COM1", path.toLocal8Bit());
    ScriptedMessages messages;
    RecordingStatus status;
    platform::setMessages(&messages);
    platform::setStatus(&status);
    frmMDI mdi;
    test::TestCommands commands(mdi);
    commands.shellUpload();
    InstallR23TransferJobs();

    settingsFiles().DeviceTypeId = deviceTypeWord(4);
    frmModeSetting_R3& editor = frmModeSetting_R3::window();
    InstallR23FileCommands(editor);
    InstallR23TransferCommands(editor);
    editor.Show();
    QVERIFY(editor.selectFunctionMode(6));
    QVERIFY(editor.r3Panels.cboCountInputMode_batch_R3.setIndex(2));
    QVERIFY(editor.r3Panels.cboOutputMode_batch_R3.setIndex(4));
    for (int cell = 0; cell < 6; ++cell)
        editor.r3Panels.lblCounterSetting_batch_2_R3.setCaption(cell, QString(QLatin1Char("000042"[cell])));

    editor.mDownload_Click();
    editor.mCompare_Click();
    QCOMPARE(messages.texts(), (QStringList{"The settings are written completely!",
                                            "Compare completed ! The programs are the same."}));

    // The device's settings come back into a fresh editor, which compares as the same.
    editor.unload();
    resetR3Settings();
    resetR23State();
    messages.shown.clear();
    mdi.mUpload_Click();
    QCOMPARE(messages.texts(), QStringList{"The settings are read completely!"});
    QVERIFY(frmModeSetting_R3::instance());
    QCOMPARE(r23().FuncMode_R23, qint16(6));
    QCOMPARE(editor.caption(), QStringLiteral("Unknown01.kmf"));
    QCOMPARE(editor.r3Panels.lblCounterSetting_batch_2_R3.caption(4), QStringLiteral("4"));
    editor.mCompare_Click();
    QCOMPARE(messages.texts().last(), QStringLiteral("Compare completed ! The programs are the same."));

    // What the device received of the download: 0x4D2 first, the images, 0x578, the command.
    CloseCommPort();
    QVERIFY(device.terminate());
    QFile file(dir.filePath("dump"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList received;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 4096; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        QByteArray request = lines[i].left(lines[i].indexOf(" => "));
        request.replace("\\r", "\r").replace("\\n", "\n");
        received << describeFrame(request);
    }
    const qsizetype start = received.indexOf("W4D2=0000");
    QVERIFY2(start > 0, qPrintable(received.join(' ')));
    QCOMPARE(received.mid(start + 1, 2), (QStringList{"W432=0006", "W434=0000"}));
    QVERIFY(received.contains("W6B0=0042"));
    QCOMPARE(received.mid(received.indexOf("W6C8=0000") + 1, 2), (QStringList{"W578=0001", "DD"}));

    editor.unload();
    resetR23EditorWindow();
    platform::resetServices();
    resetProgramState();
    resetSettingsFiles();
    qunsetenv("KELMORA_COM1");
}

void TestTransferR23Pty::deviceGoneBeforeTakeOver() {
    ChildProcess device(QStringLiteral(DEVSIM_PROGRAM), {"--type", "2"});
    const QString path = device.firstLine();
    QVERIFY2(!path.isEmpty(), qPrintable(device.errorOutput()));
    resetProgramState();
    resetSettingsFiles();
    qputenv("KELMORA_COM1", path.toLocal8Bit());
    ScriptedMessages messages;
    RecordingStatus status;
    platform::setMessages(&messages);
    platform::setStatus(&status);
    InstallR23TransferJobs();
    settingsFiles().DeviceTypeId = deviceTypeWord(2);
    frmModeSetting_R3& editor = frmModeSetting_R3::window();
    InstallR23TransferCommands(editor);
    editor.Show();
    QVERIFY(editor.selectFunctionMode(0));
    // The device program ends (an adapter pulled) at the first tick of the progress timer, which
    // the job starts for its wait before the take-over command.
    bool gone = false;
    TestJobDialog jobDialog([&](frmWriteProcess1& dialog) {
        QObject::connect(&dialog, &frmWriteProcess1::changed, &dialog, [&] {
            if (!gone && dialog.timerRunning() && dialog.progress() > 2) {
                gone = true;
                device.terminate();
            }
        });
        dialog.Form_Activate();
    });

    editor.mDownload_Click();

    QVERIFY(gone);
    QCOMPARE(messages.texts(), QStringList{"Failed to download the settings!"});
    QCOMPARE(status.text(4), QStringLiteral("Failed to download the settings!"));

    editor.unload();
    resetR23EditorWindow();
    platform::resetServices();
    resetProgramState();
    resetSettingsFiles();
    qunsetenv("KELMORA_COM1");
}

QTEST_GUILESS_MAIN(TestTransferR23Pty)
#include "tst_transfer_r23_pty.moc"
