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

namespace {

FileDialogResult run(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.initialFolder, QtFileDialogs::qtFilter(request.filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The program asks its own replace question and adds no extension to a typed name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(QString());
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return {FileDialogOutcome::Cancelled, {}};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return {FileDialogOutcome::InvalidName, {}};
    return {FileDialogOutcome::Chosen, QDir::toNativeSeparators(files.first())};
}

} // namespace

FileDialogResult QtFileDialogs::open(const FileDialogRequest& request) {
    return run(parent_, request, QFileDialog::AcceptOpen);
}

FileDialogResult QtFileDialogs::save(const FileDialogRequest& request) {
    return run(parent_, request, QFileDialog::AcceptSave);
}

} // namespace kelmora
