// The file dialogs as the user sees them, set up as the program shows them but never run: the
// file-type list shows each filter's description once and still filters by its pattern.
#include "platform/QtFileDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QtTest>

using namespace kelmora;

class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void filterShownOnce_data();
    void filterShownOnce();
};

void TestFileDialogs::filterShownOnce_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("settings, Open") << "kmf(*.kmf)|*.kmf" << false << "kmf(*.kmf)"
                                    << "*.kmf";
    QTest::newRow("settings, Save As") << "kmf(*.kmf)|*.kmf" << true << "kmf(*.kmf)"
                                       << "*.kmf";
    QTest::newRow("log file") << "log file(*.txt)|*.txt" << true << "log file(*.txt)"
                              << "*.txt";
}

void TestFileDialogs::filterShownOnce() {
    QFETCH(QString, filter);
    QFETCH(bool, save);
    QFETCH(QString, shown);
    QFETCH(QString, pattern);
    QFileDialog dialog;
    QtFileDialogs::prepare(dialog, FileDialogRequest{QStringLiteral("Open"), filter, QDir::tempPath(), {}},
                           save);
    // The toolkit's own dialog, whose list can be read (no desktop dialog stands in here).
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    QCOMPARE(types->count(), 1);
    QCOMPARE(types->itemText(0), shown);
    auto* files = dialog.findChild<QFileSystemModel*>();
    QVERIFY(files);
    QCOMPARE(files->nameFilters(), QStringList{pattern});
}

QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"
