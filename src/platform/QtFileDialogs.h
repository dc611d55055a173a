#pragma once
#include "platform/FileDialogs.h"

class QFileDialog;
class QWidget;

namespace kelmora {

class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    FileDialogResult open(const FileDialogRequest& request) override;
    FileDialogResult save(const FileDialogRequest& request) override;

    // "kmf(*.kmf)|*.kmf" as a Qt name filter: "kmf(*.kmf) (*.kmf)", of which the dialog shows the
    // description alone (see prepare()).
    static QString qtFilter(const QString& filter);
    // Sets up `dialog` for `request` (all but its title and folder) as open() (save false) or save()
    // shows it; shown, Qt's own dialog sizes itself to show its sidebar and its list's columns whole,
    // on every folder it lists, and its dates as the region writes them.
    static void prepare(QFileDialog& dialog, const FileDialogRequest& request, bool save);

private:
    QWidget* parent_;
};

} // namespace kelmora
