#include "platform/QtFileDialogs.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace kelmora {

namespace {

// Sizes a file dialog to what it shows: the sidebar's names and every column of the detail list
// (its title and the listed folder's entries) whole, the dialog grown for them as far as the screen's
// free area allows. Qt's own sizes come from English samples that cut longer names, dates and other
// languages. The dialog is fitted as it shows, once its folder is listed (the listing arrives
// later) and whenever the detail list is brought up; otherwise the user sizes it.
class FitToContents final : public QObject {
public:
    explicit FitToContents(QFileDialog& dialog)
        : QObject(&dialog), dialog_(dialog),
          sidebar_(dialog.findChild<QListView*>(QStringLiteral("sidebar"))),
          tree_(dialog.findChild<QTreeView*>(QStringLiteral("treeView"))),
          splitter_(dialog.findChild<QSplitter*>(QStringLiteral("splitter"))) {
        // Only Qt's own dialog has these; a platform's dialog sizes itself.
        if (!sidebar_ || !tree_ || !splitter_ || splitter_->count() != 2 || splitter_->widget(0) != sidebar_)
            return;
        dialog.installEventFilter(this);
        tree_->installEventFilter(this);
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            listing_ = connect(model, &QFileSystemModel::directoryLoaded, this, &FitToContents::listed);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        if (watched == &dialog_)
            fit(true);
        else if (watched == tree_ && dialog_.isVisible())
            // Shown with the dialog, or by the detail button: fitted once the showing is over.
            QMetaObject::invokeMethod(
                this, [this] { fit(false); }, Qt::QueuedConnection);
        return false;
    }

private:
    void listed(const QString& folder) {
        if (QDir(folder) != dialog_.directory())
            return;
        // Listed before it shows: the fit as it shows sees the entries already.
        if (dialog_.isVisible())
            fit(false);
        disconnect(listing_);
    }

    // The window frame around the dialog: its own once the window system has framed it, its
    // parent's before (Qt knows a frame only once the window is on the screen).
    QMargins frame() const {
        const QMargins own = frameMargins(dialog_);
        if (!own.isNull() || !dialog_.parentWidget())
            return own;
        return frameMargins(*dialog_.parentWidget()->window());
    }

    static QMargins frameMargins(const QWidget& window) {
        const QRect outer = window.frameGeometry();
        const QRect inner = window.geometry();
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    }

    // `showing`: the dialog is about to show, and is placed over its parent once it has its size.
    void fit(bool showing);

    QFileDialog& dialog_;
    QListView* sidebar_;
    QTreeView* tree_;
    QSplitter* splitter_;
    QMetaObject::Connection listing_;
};

void FitToContents::fit(bool showing) {
    if (!dialog_.isVisible())
        return;
    const QRect free = dialog_.screen()->availableGeometry().marginsRemoved(frame());

    // Each column as wide as its title and its widest entry (its title alone until the folder is
    // listed), no wider than the screen. The list view shows names alone.
    int columns = 0;
    QHeaderView* header = tree_->header();
    if (tree_->isVisible()) {
        const QAbstractItemView* entries = tree_; // the tree's own measure, public through its base
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const int width = std::min(
                std::max(header->sectionSizeHint(column), entries->sizeHintForColumn(column)), free.width());
            header->resizeSection(column, width);
            columns += width;
        }
    }
    // The sidebar as wide as its longest name, leaving the list at least half the screen.
    int places = 0;
    for (int row = 0; row < sidebar_->model()->rowCount(); ++row) {
        const QModelIndex index = sidebar_->model()->index(row, 0);
        places =
            std::max(places, sidebar_->visualRect(index).left() + sidebar_->sizeHintForIndex(index).width());
    }
    const int sidebarWidth =
        std::min(sidebar_->width() + std::max(0, places - sidebar_->viewport()->width()), free.width() / 2);

    // The dialog grows by what the sidebar and the list lack, within the free area: as it shows,
    // before it is placed over its parent; once shown, about its middle.
    const int grow = std::max(0, sidebarWidth - splitter_->sizes().at(0)) +
                     (tree_->isVisible() ? std::max(0, columns - tree_->viewport()->width()) : 0);
    QRect placed = dialog_.geometry();
    const QSize size(std::min(placed.width() + grow, free.width()), std::min(placed.height(), free.height()));
    if (showing) {
        dialog_.resize(size);
    } else {
        placed.translate(-(size.width() - placed.width()) / 2, 0);
        placed.setSize(size);
        placed.moveLeft(std::clamp(placed.left(), free.left(), free.right() + 1 - size.width()));
        placed.moveTop(std::clamp(placed.top(), free.top(), free.bottom() + 1 - size.height()));
        dialog_.setGeometry(placed);
    }

    const int room = splitter_->width() - splitter_->handleWidth();
    const int sidebarShare = std::min(sidebarWidth, room / 2);
    splitter_->setSizes({sidebarShare, room - sidebarShare});
    // Columns wider than a list the screen cannot widen keep their widths: the list scrolls to them.
    if (tree_->isVisible())
        header->setStretchLastSection(columns <= tree_->viewport()->width());
}

} // namespace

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
    new FitToContents(dialog);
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
