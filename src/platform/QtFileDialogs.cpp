#include "platform/QtFileDialogs.h"
#include "platform/DialogGeometry.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace kelmora {

namespace {

// Sizes a file dialog to what it shows: the sidebar's names and every column of the detail list
// (its title and the listed folder's entries) whole, the dialog grown for them as far as the screen's
// free area allows. Qt's own sizes come from English samples that cut longer names, dates and other
// languages. The dialog is fitted as it shows, whenever the list changes what it shows (another
// folder however the user got there, entries read, added, renamed or changed) and whenever the
// detail list is brought up; a column the user sized by hand keeps at least that width. The dialog
// itself only grows: its size beyond that is the user's.
class FitToContents final : public QObject {
public:
    explicit FitToContents(QFileDialog& dialog)
        : QObject(&dialog), dialog_(dialog),
          sidebar_(dialog.findChild<QListView*>(QStringLiteral("sidebar"))),
          tree_(dialog.findChild<QTreeView*>(QStringLiteral("treeView"))),
          splitter_(dialog.findChild<QSplitter*>(QStringLiteral("splitter"))) {
        // Only Qt's own dialog has these; a platform's dialog sizes itself.
        if (!sidebar_ || !tree_ || !tree_->model() || !splitter_ || splitter_->count() != 2 ||
            splitter_->widget(0) != sidebar_)
            return;
        header_ = tree_->header();
        headerViewport_ = header_->viewport();
        dialog.installEventFilter(this);
        tree_->installEventFilter(this);
        headerViewport_->installEventFilter(this);
        connect(header_, &QHeaderView::sectionResized, this, &FitToContents::resized);
        // Qt sorts the list anew whenever what it lists changes: another folder shown (also one the
        // name field's completion has read already, which is not read again), entries read, added or
        // renamed, hidden files shown. Every sort ends in a layout change.
        connect(tree_->model(), &QAbstractItemModel::layoutChanged, this, &FitToContents::refit);
        // The end of every reading of the shown folder. Qt reads each folder it goes to, one it showed
        // before too (Back, Forward), save one the completion has read; it reads the shown folder
        // again as an entry appears, goes or is renamed; and where it watches files as well
        // (QT_FILESYSTEMMODEL_WATCH_FILES), a shown file that changes size, which it does not sort.
        if (auto* files = dialog.findChild<QFileSystemModel*>())
            connect(files, &QFileSystemModel::directoryLoaded, this, [this](const QString& folder) {
                if (QDir(folder) == dialog_.directory())
                    refit();
            });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only compared, never called: the filter also sees the events of widgets being destroyed.
        if (watched == headerViewport_) {
            // A section resized between a press on the header and its release is the user's doing
            // (a double click on a section's edge sizes it too).
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                byHand_ = true;
            else if (event->type() == QEvent::MouseButtonRelease)
                byHand_ = false;
            return false;
        }
        if (event->type() != QEvent::Show)
            return false;
        if (watched == &dialog_)
            fit(true);
        else if (watched == tree_ && dialog_.isVisible())
            // Shown with the dialog, or by the detail button: fitted once the showing is over.
            refit();
        return false;
    }

private:
    // Fits once the events at hand are over: a folder's listing arrives in parts, each sorted, then
    // its reading ends. However many of these come in one turn of the event loop, they make one fit.
    void refit() {
        if (!dialog_.isVisible() || refitting_)
            return;
        refitting_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                refitting_ = false;
                fit(false);
            },
            Qt::QueuedConnection);
    }

    void resized(int column, int, int width) {
        if (!byHand_ || fitting_)
            return;
        // The stretched last column follows the list's width, not the hand.
        int last = header_->count() - 1;
        while (last > 0 && header_->isSectionHidden(header_->logicalIndex(last)))
            --last;
        if (header_->stretchLastSection() && header_->visualIndex(column) == last)
            return;
        byHandWidths_.insert(column, width);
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
    QHeaderView* header_ = nullptr;
    QObject* headerViewport_ = nullptr;
    QHash<int, int> byHandWidths_; // column: the width the user gave it
    bool byHand_ = false;
    bool fitting_ = false;
    bool refitting_ = false;
};

void FitToContents::fit(bool showing) {
    if (!dialog_.isVisible())
        return;
    const QScopedValueRollback<bool> fitting(fitting_, true);
    const QRect available = dialog_.screen()->availableGeometry();
    const QMargins frame = frameMargins(dialog_);
    const QMargins parentFrame =
        dialog_.parentWidget() ? frameMargins(*dialog_.parentWidget()->window()) : QMargins();
    const QRect free = dialogFreeArea(available, frame, parentFrame);

    // Each column as wide as its title and its widest entry (its title alone in an empty folder), or
    // as the user made it if wider, no wider than the screen. The list view shows names alone.
    int columns = 0;
    if (tree_->isVisible()) {
        const QAbstractItemView* entries = tree_; // the tree's own measure, public through its base
        for (int column = 0; column < header_->count(); ++column) {
            if (header_->isSectionHidden(column))
                continue;
            const int needs = std::max({header_->sectionSizeHint(column), entries->sizeHintForColumn(column),
                                        byHandWidths_.value(column)});
            const int width = std::min(needs, free.width());
            header_->resizeSection(column, width);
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
    const QRect placed = dialog_.geometry();
    const QRect fitted =
        fittedDialogGeometry(placed, QSize(placed.width() + grow, placed.height()), showing, free);
    if (showing)
        dialog_.resize(fitted.size());
    else if (fitted != placed)
        dialog_.setGeometry(fitted);

    const int room = splitter_->width() - splitter_->handleWidth();
    const int sidebarShare = std::min(sidebarWidth, room / 2);
    splitter_->setSizes({sidebarShare, room - sidebarShare});
    // Columns wider than a list the screen cannot widen keep their widths: the list scrolls to them.
    if (tree_->isVisible())
        header_->setStretchLastSection(columns <= tree_->viewport()->width());
}

// Qt 6.4 writes the flexible day period "B" of a region's time format (zh_TW: "Bh:mm") as the
// letter itself; its morning/afternoon field "AP" (上午/下午 there) is what that region reads.
QString withKnownDayPeriod(const QString& format) {
    QString known;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('B')) {
            known += c;
            continue;
        }
        while (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('B'))
            ++i;
        known += QStringLiteral("AP");
    }
    return known;
}

// The dialog's list with the Date Modified column written in `format`, the system's own short
// date and time format made one Qt can write.
class RegionDates final : public QIdentityProxyModel {
public:
    RegionDates(QString format, QObject* parent) : QIdentityProxyModel(parent), format_(std::move(format)) {}

    QVariant data(const QModelIndex& index, int role) const override {
        static constexpr int kDateModified = 3; // QFileSystemModel's columns: name, size, type, date
        if (role == Qt::DisplayRole && index.column() == kDateModified) {
            const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
            const QDateTime changed = files ? files->lastModified(mapToSource(index)) : QDateTime();
            if (changed.isValid())
                return QLocale::system().toString(changed, format_);
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    QString format_;
};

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
    // Qt's file list writes dates from the system's formats: where it cannot write one, the list
    // writes it in a form it can (every other region's dates stay as Qt writes them).
    const QString dates = QLocale::system().dateTimeFormat(QLocale::ShortFormat);
    if (const QString known = withKnownDayPeriod(dates); known != dates)
        dialog.setProxyModel(new RegionDates(known, &dialog));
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
