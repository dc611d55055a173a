#pragma once
#include "platform/FileDialogs.h"

#include <QMargins>
#include <QRect>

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

    // Where a dialog at `geometry` (its inside, without the window frame) goes when it wants `wanted`:
    // as large as that within the screen's `available` area, frame included. `frame` is the dialog's
    // own window frame, null until the window system has framed it; `parentFrame` that of the window
    // it belongs to, its frame's best guess until then. `showing`: it keeps its place (it is placed
    // over its parent later); else it grows about its middle and stays on the available area.
    static QRect fittedGeometry(const QRect& geometry, const QSize& wanted, bool showing,
                                const QRect& available, const QMargins& frame, const QMargins& parentFrame);
    // The part of `available` the inside of such a dialog may take.
    static QRect freeArea(const QRect& available, const QMargins& frame, const QMargins& parentFrame);

private:
    QWidget* parent_;
};

} // namespace kelmora
