// The monitor window drawn from its model during a run, and its menu driving logging as a user does;
// KELMORA_SCREENSHOT_DIR keeps a picture of it.
#include "MonitorFixture.h"
#include "monitor/Logging.h"
#include "monitor/frmMonitoring.h"
#include "monitor/frmMonitoringView.h"
#include "resources/StringTable.h"
#include "support/Patience.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// The items of the view's menu titled `title`, separators left out.
QList<QAction*> menuItems(const QWidget& view, const QString& title) {
    for (const QMenuBar* bar : view.findChildren<QMenuBar*>()) {
        for (QAction* m : bar->actions()) {
            if (m->menu() && m->text() == title) {
                QList<QAction*> items = m->menu()->actions();
                items.removeIf([](const QAction* a) { return a->isSeparator(); });
                return items;
            }
        }
    }
    return {};
}

// Each item as "text" or "text (off)" when it cannot be chosen.
QStringList itemStates(const QList<QAction*>& items) {
    QStringList states;
    for (const QAction* a : items)
        states << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
    return states;
}

} // namespace

class TestMonitorView : public QObject {
    Q_OBJECT
private slots:
    void drawsARun_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("language");
        QTest::newRow("R1 timer + counter, English") << 1 << 0 << kLangEnglish;
        QTest::newRow("R2 2-stage timer, Traditional Chinese") << 2 << 2 << kLangTraditionalChinese;
        QTest::newRow("R3 batch counter, Simplified Chinese") << 3 << 6 << kLangSimplifiedChinese;
        QTest::newRow("R4 tachometer, English") << 4 << 8 << kLangEnglish;
    }
    void drawsARun() {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(int, language);
        MonitorEnv m(type, mode);
        setStringLanguage(language);
        frmMonitoring w;
        TestMonitorHost host(w);
        host.onShowEditor = [] {};
        host.onToolbar = [](bool) {};
        frmMonitoringView view(w);
        w.Show();
        QVERIFY(view.isVisible());
        w.ImageStart_Click();
        QVERIFY(monitorState().MonitoringActive);
        m.device->updateLive(123456);
        w.Timer1_monitor_Timer();
        QVERIFY(!monitorState().MonitorTickFailed);
        const auto texts = view.findChildren<QPlainTextEdit*>();
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts[0]->toPlainText().startsWith(LoadResString(294)));
        const QImage shot = view.grab().toImage();
        QVERIFY(!shot.isNull());
        const QByteArray dir = qgetenv("KELMORA_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(dir));
            QVERIFY(
                shot.save(QString::fromLocal8Bit(dir) +
                          QStringLiteral("/monitor-r%1-mode%2-%3.png").arg(type).arg(mode).arg(language)));
        }
        w.ImageStop_Click();
        w.Unload();
        QVERIFY(!view.isVisible());
    }

    // Logging started and stopped from the Option menu as a user does: while it runs, Log off is the
    // item that can be chosen, and choosing it ends logging.
    void logOffFromTheMenu() {
        MonitorEnv m;
        QTemporaryDir dir;
        const QString logPath = dir.filePath(QStringLiteral("run log.txt"));
        frmMonitoring w;
        TestMonitorHost host(w);
        host.onShowEditor = [] {};
        host.onToolbar = [](bool) {};
        host.onChooseLogFile = [&logPath](QString& path, bool& cancelled) {
            path = logPath;
            cancelled = false;
            return qint16(0);
        };
        host.onLoggingDialog = [&w] {
            frmLogging dialog(w);
            dialog.Form_Load();
            dialog.txtScanRate = QStringLiteral("1"); // a line every log tick
            QVERIFY(dialog.OKButton_Click());
        };
        frmMonitoringView view(w);
        w.Show();
        const QList<QAction*> items = menuItems(view, QStringLiteral("Option(&O)"));
        QCOMPARE(itemStates(items), (QStringList{"Communication Settings", "Logging...", "Log off (off)"}));

        items[1]->trigger();
        QVERIFY(w.logTimerOn());
        QCOMPARE(itemStates(items), (QStringList{"Communication Settings", "Logging... (off)", "Log off"}));
        w.ImageStart_Click();
        QVERIFY(monitorState().MonitoringActive);
        w.Timer1_log_Timer();
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll();
        QCOMPARE(logged.count("\r\n"), 1);

        items[2]->trigger();
        QVERIFY(!w.logTimerOn());
        QVERIFY(!IsLogFileOpen());
        QCOMPARE(itemStates(items),
                 (QStringList{"Communication Settings (off)", "Logging...", "Log off (off)"}));
        w.Timer1_log_Timer(); // the run goes on, the file takes no more lines
        w.Timer1_log_Timer();
        log.seek(0);
        QCOMPARE(log.readAll(), logged);
        w.ImageStop_Click();
        w.Unload();
    }

    // In the logging dialog's rate box, Tab and Shift+Tab move the focus like anywhere else; only
    // typed characters other than digits and Backspace are dropped.
    void loggingDialogKeys() {
        MonitorEnv m;
        frmMonitoring w;
        frmLogging model(w);
        frmLoggingView dialog(model);
        dialog.show(); // modal, yet shown without a loop of its own
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog, kPatienceMs));
        auto* rate = dialog.findChild<QLineEdit*>();
        auto* errors = dialog.findChild<QCheckBox*>();
        const auto delimiters = dialog.findChildren<QRadioButton*>();
        QVERIFY(rate && errors && delimiters.size() == 3);
        QCOMPARE(QApplication::focusWidget(), rate);

        rate->clear();
        QTest::keyClicks(rate, QStringLiteral("1a-2 .3"));
        QTest::keyClick(rate, Qt::Key_Backspace);
        QCOMPARE(rate->text(), QStringLiteral("12"));

        QTest::keyClick(rate, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), errors);
        QTest::keyClick(errors, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), delimiters[0]);
        QTest::keyClick(delimiters[0], Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), errors);
        QTest::keyClick(errors, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), rate);
        QTest::keyClick(rate, Qt::Key_Tab, Qt::ShiftModifier); // Shift+Tab as some systems send it
        QVERIFY(QApplication::focusWidget() != rate);
        QCOMPARE(rate->text(), QStringLiteral("12"));
        dialog.reject();
    }
};

QTEST_MAIN(TestMonitorView)
#include "tst_monitor_view.moc"
