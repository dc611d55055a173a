#include "platform/QtFileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace kelmora {

QString QtFileDialogs::qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(parts.at(i) + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

void QtFileDialogs::prepare(QFileDialog& dialog, const FileDialogRequest& request, bool save) {
    // The description names its pattern already ("kmf(*.kmf)"): the dialog shows it as written
    // rather than adding the pattern a second time.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilter(qtFilter(request.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks its own replace question and adds no extension to a typed name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(QString());
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

namespace {

FileDialogResult run(QWidget* parent, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent, request.title, request.initialFolder);
    QtFileDialogs::prepare(dialog, request, save);
    if (dialog.exec() != QDialog::Accepted)
        return {FileDialogOutcome::Cancelled, {}};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return {FileDialogOutcome::InvalidName, {}};
    return {FileDialogOutcome::Chosen, QDir::toNativeSeparators(files.first())};
}

} // namespace

FileDialogResult QtFileDialogs::open(const FileDialogRequest& request) {
    return run(parent_, request, false);
}

FileDialogResult QtFileDialogs::save(const FileDialogRequest& request) {
    return run(parent_, request, true);
}

} // namespace kelmora
