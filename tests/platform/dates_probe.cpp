// The Date Modified column of the file dialog as the program sets it up, under the locale the
// environment gives this process (Qt reads it once a process): lists the folder named on the command
// line and prints each entry's name and shown date, a tab between them, one entry a line.
//   dates_probe <folder> <entries>     waits until the list holds that many entries
#include "platform/QtFileDialogs.h"
#include "support/Patience.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTreeView>
#include <cstdio>

using namespace kelmora;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = app.arguments().value(1);
    const int entries = app.arguments().value(2).toInt();
    QFileDialog dialog(nullptr, QStringLiteral("Open"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QtFileDialogs::prepare(
        dialog, FileDialogRequest{QStringLiteral("Open"), QStringLiteral("kmf(*.kmf)|*.kmf"), folder, {}},
        false);
    const auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree || !tree->model())
        return 2;
    const QAbstractItemModel* model = tree->model();
    // The list is read on a thread of its own; the dates come with each entry.
    const auto listed = [&] {
        const QModelIndex root = tree->rootIndex();
        if (model->rowCount(root) != entries)
            return false;
        for (int row = 0; row < entries; ++row)
            if (model->index(row, 3, root).data().toString().isEmpty())
                return false;
        return true;
    };
    if (!QTest::qWaitFor(listed, test::kPatienceMs))
        return 3;
    const QModelIndex root = tree->rootIndex();
    for (int row = 0; row < entries; ++row)
        std::printf("%s\t%s\n", model->index(row, 0, root).data().toString().toUtf8().constData(),
                    model->index(row, 3, root).data().toString().toUtf8().constData());
    return 0;
}
