// Every job end to end as the user starts it (editor menus, toolbar), over a real pseudo-terminal
// with QSerialPort and the real clock, against the simulated device program. The download waits
// are paid for real here, once per job.
#include "TransferFixture.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "files/SaveFile_All.h"
#include "link/General_Function.h"
#include "model/Declare_R1.h"
#include "platform/Platform.h"
#include "shell/UploadCommand.h"
#include "support/ChildProcess.h"
#include "support/FakeMainWindow.h"
#include "transfer/R1TransferCommands.h"
#include "transfer/TransferState.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

const QString kWritten = QStringLiteral("The settings are written completely!");
const QString kSame = QStringLiteral("Compare completed ! The programs are the same.");
const QString kRead = QStringLiteral("The settings are read completely!");

// The simulated device program on its own pseudo-terminal, with the program wired to it: the real
// port and clock, scripted boxes, the main window and the R1 editor as the program wires them.
struct Line {
    explicit Line(QStringList args)
        : device(QStringLiteral(DEVSIM_PROGRAM), args << "--dump" << dir.filePath("dump")) {
        path = device.firstLine();
        resetProgramState();
        resetSettingsFiles();
        qputenv("KELMORA_COM1", path.toLocal8Bit());
        platform::setMessages(&messages);
        platform::setStatus(&status);
        InstallR1TransferCommands(editor);
        commands.shellUpload();
    }
    ~Line() {
        CloseCommPort();
        editor.unload();
        platform::resetServices();
        resetProgramState();
        resetSettingsFiles();
        qunsetenv("KELMORA_COM1");
    }
    // The editor in a function mode with settings of its own, as New leaves it.
    void newEditor(int mode) {
        settingsFiles().DeviceTypeId = 0x010A;
        editor.Show();
        QVERIFY(editor.selectFunctionMode(mode));
        for (const QString& name : frmModeSetting_R1::digitGroupNames()) {
            DigitLabelGroup* g = editor.digitGroup(name);
            for (int cell = 0; cell < 6; ++cell)
                g->setCaption(cell, QString(QLatin1Char("000321"[cell])));
        }
        mdi.SettingsChanged = false;
    }
    QStringList boxes() const { return messages.texts(); }
    // Ends the device; what it received, in the short form.
    QStringList received() {
        CloseCommPort();
        if (!device.terminate())
            return {"device did not end cleanly"};
        QFile file(dir.filePath("dump"));
        if (!file.open(QIODevice::ReadOnly))
            return {"no dump"};
        QStringList out;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = 4096; i < lines.size(); ++i) {
            if (lines[i].isEmpty())
                continue;
            QByteArray request = lines[i].left(lines[i].indexOf(" => "));
            request.replace("\\r", "\r").replace("\\n", "\n");
            out << describeFrame(request);
        }
        return out;
    }

    QTemporaryDir dir;
    ChildProcess device;
    QString path;
    ScriptedMessages messages;
    RecordingStatus status;
    frmMDI mdi;
    frmModeSetting_R1 editor;
    TestCommands commands{mdi};
};

// A download as the editor runs it, then a compare with the editor's settings, then what reached
// the device (or the boxes, when they were not the ones expected).
QStringList downloadThenCompare(Line& line, void (frmModeSetting_R1::*command)(), const QString& compared) {
    (line.editor.*command)();
    line.editor.mCompare_Click();
    if (line.boxes() != QStringList{kWritten, compared})
        return {QStringLiteral("boxes: ") + line.boxes().join(QStringLiteral(" | "))};
    return line.received();
}

// The end of every download: the take-over, the command between the waits, key protection last,
// then the compare's first read.
void checkTakeOver(const QStringList& received) {
    const qsizetype dd = received.indexOf("DD");
    QVERIFY2(dd > 0, qPrintable(received.join(' ')));
    QCOMPARE(received.count("DD"), 1);
    QCOMPARE(received[dd - 1], QStringLiteral("W500=0001"));
    QVERIFY(received[dd + 1].startsWith(QLatin1String("W4FE=")));
    QCOMPARE(received[dd + 2], QStringLiteral("R400"));
}

} // namespace

class TestTransferPty : public QObject {
    Q_OBJECT
private slots:
    void downloadAllFromTheToolbar();
    void downloadA();
    void downloadB();
    void downloadTwoStageTimer();
    void downloadCounterPair();
    void downloadTachometerPair();
    void uploadFromTheToolbar();
    void compareNamesADifference();
};

void TestTransferPty::downloadAllFromTheToolbar() {
    Line line({"--type", "1"});
    QVERIFY2(!line.path.isEmpty(), qPrintable(line.device.errorOutput()));
    line.newEditor(0);
    line.mdi.Toolbar1_ButtonClick(QStringLiteral("Download"));
    QCOMPARE(line.boxes(), QStringList{kWritten});
    QCOMPARE(line.status.text(4), kWritten);
    line.editor.mCompare_Click();
    QCOMPARE(line.boxes().last(), kSame);
    const QStringList received = line.received();
    checkTakeOver(received);
    QCOMPARE(received.mid(0, 5), (QStringList{"R400", "R402", "R404", "W4E0=0000", "W606=0000"}));
}

void TestTransferPty::downloadA() {
    Line line({"--type", "1", "--mode", "1"});
    line.newEditor(1);
    // Channel B keeps what the device held: the compare finds the editor's tachometer different.
    const QStringList received = downloadThenCompare(line, &frmModeSetting_R1::mDownload_A_Click,
                                                     QStringLiteral("Program different :Startup Time"));
    checkTakeOver(received);
    QVERIFY(!received.contains("W610=0001"));
}

void TestTransferPty::downloadB() {
    Line line({"--type", "1", "--mode", "1"});
    line.newEditor(1);
    // Timer A keeps what the device held.
    const QStringList received = downloadThenCompare(line, &frmModeSetting_R1::mDownload_B_Click,
                                                     QStringLiteral("Program different :Set Value"));
    checkTakeOver(received);
    QVERIFY(received.contains("W610=0001"));
    QVERIFY(!received.contains("W498=0000"));
}

void TestTransferPty::downloadTwoStageTimer() {
    Line line({"--type", "1"});
    line.newEditor(5);
    const QStringList received = downloadThenCompare(line, &frmModeSetting_R1::mDownload_Click, kSame);
    checkTakeOver(received);
    QVERIFY(received.contains("W606=0001"));
}

void TestTransferPty::downloadCounterPair() {
    Line line({"--type", "1"});
    line.newEditor(3);
    const QStringList received = downloadThenCompare(line, &frmModeSetting_R1::mDownload_Click, kSame);
    checkTakeOver(received);
    QVERIFY(received.contains("W670=0001"));
}

void TestTransferPty::downloadTachometerPair() {
    Line line({"--type", "1"});
    line.newEditor(6);
    const QStringList received = downloadThenCompare(line, &frmModeSetting_R1::mDownload_Click, kSame);
    checkTakeOver(received);
    QCOMPARE(received.count("W49A=0000"), 2);
}

void TestTransferPty::uploadFromTheToolbar() {
    // A batch counter pair whose first set value is 654321, output time 12.34.
    Line line({"--type", "1", "--mode", "3", "--set", "0x672=0x21", "--set", "0x674=0x43", "--set",
               "0x675=0x65", "--set", "0x676=0x34", "--set", "0x678=0x12", "--set", "0x560=0x0A"});
    line.mdi.Toolbar1_ButtonClick(QStringLiteral("Upload"));
    QCOMPARE(line.boxes(), QStringList{kRead});
    QVERIFY(line.editor.isLoaded());
    QCOMPARE(R1FunctionMode(r1()), 3);
    QCOMPARE(line.editor.lblCounterSetting_C_Dual_0.digits(), QStringLiteral("654321"));
    QCOMPARE(line.editor.lblHoldCounter_C_Dual_0.digits(), QStringLiteral("001234"));
    QCOMPARE(r1().OutputMode_DC2_R1, quint8(10));
    QCOMPARE(line.editor.caption(), QStringLiteral("Unknown01.kmf"));
    QVERIFY(line.mdi.SettingsChanged);
    QVERIFY(line.mdi.controlsEnabled());
    const QStringList received = line.received();
    for (const QString& frame : received)
        QVERIFY2(frame.startsWith(QLatin1Char('R')), qPrintable(frame));
}

void TestTransferPty::compareNamesADifference() {
    Line line({"--type", "1", "--mode", "5", "--set", "0x63A=0x01"});
    line.mdi.Toolbar1_ButtonClick(QStringLiteral("Upload"));
    QCOMPARE(line.boxes(), QStringList{kRead});
    line.editor.mCompare_Click();
    QCOMPARE(line.boxes().last(), kSame);
    line.editor.lblTimerSetting_T_Dual_1.setCaption(5, QStringLiteral("7"));
    line.editor.mCompare_Click();
    QCOMPARE(line.boxes().last(), QStringLiteral("Program different :Set Value"));
    QCOMPARE(line.status.text(4), QStringLiteral("The settings are compared completely!"));
    QCOMPARE(line.received().last(), QStringLiteral("R636"));
}

QTEST_GUILESS_MAIN(TestTransferPty)
#include "tst_transfer_pty.moc"
