// The program's windows as a user first sees them, measured under a real window system (xcb on
// Xvfb, see CMakeLists.txt): each editor window and the monitor window show whole from their first
// showing on, in every function mode and language, every drop-down entry whole in its box and its
// list; the dialogs show whole on the screen; and the main window stays on the screen.
// With KELMORA_SCREENSHOT_DIR set it also keeps a picture of every window it measured.
#include "app/Program.h"
#include "app/QtTranslation.h"
#include "editor_r1/frmModeSetting_R1.h"
#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveFile_All.h"
#include "link/frmCommSetupView.h"
#include "model/Declare_All.h"
#include "monitor/frmMonitoring.h"
#include "monitor/frmMonitoringView.h"
#include "platform/Platform.h"
#include "platform/QtFileDialogs.h"
#include "resources/StringTable.h"
#include "shell/NewCommand.h"
#include "shell/frmMDIView.h"
#include "shell/frmMacTypeSel.h"
#include "shell/frmMacTypeSelView.h"
#include "support/FakeMainWindow.h"
#include "support/Patience.h"
#include "support/TestEnv.h"
#include "transfer/frmWriteProcess1View.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Layouts run from posted events, as they do before the user sees anything.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

QString nameOf(const QWidget* w) {
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += QLatin1Char('#') + w->objectName();
    return name;
}

QString path(const QWidget* w, const QWidget* root) {
    QStringList parts;
    for (; w && w != root; w = w->parentWidget())
        parts.prepend(nameOf(w));
    return parts.join(QLatin1Char('/'));
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every entry of a drop-down shows whole in its box (a line edit keeps a margin of two pixels on
// either side of its text, a box's own label one).
void entryFaults(const QComboBox* box, const QWidget* root, QStringList& faults) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const int room = field.width() - (box->isEditable() ? 4 : 2);
    for (int i = 0; i < box->count(); ++i) {
        const int needs = box->fontMetrics().horizontalAdvance(box->itemText(i));
        if (needs > room)
            faults << QStringLiteral("%1 entry \"%2\" needs %3 of its %4 pixels")
                          .arg(path(box, root), box->itemText(i))
                          .arg(needs)
                          .arg(room);
    }
}

// Every visible drop-down under `root`, opened: its list shows its entries whole.
QStringList listFaults(QWidget* root) {
    QStringList faults;
    for (QComboBox* box : root->findChildren<QComboBox*>()) {
        if (!box->isVisible() || box->count() == 0)
            continue;
        box->showPopup();
        const QAbstractItemView* list = box->view();
        const int needs = list->sizeHintForColumn(0);
        const int has = list->viewport()->width();
        box->hidePopup();
        if (has < needs)
            faults << QStringLiteral("%1 list %2 pixels wide, its entries need %3")
                          .arg(path(box, root))
                          .arg(has)
                          .arg(needs);
    }
    return faults;
}

// Every visible widget under `parent` lies inside it and has the room it needs at least, and no two
// visible siblings overlap.
void collectFaults(const QWidget* parent, const QWidget* root, QStringList& faults) {
    QList<const QWidget*> shown;
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        shown.append(w);
        // What a scroll area holds is reached by scrolling.
        const auto* scroll = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        const bool scrolled = scroll && scroll->viewport() == parent;
        if (!scrolled && !parent->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 %2 outside its parent %3")
                          .arg(path(w, root), rectText(w->geometry()), rectText(parent->rect()));
        // A size the window's design fixes is the designer's choice; any other is the layout's.
        const QSize needs = w->minimumSizeHint().expandedTo(w->minimumSize());
        const bool fixedWidth = w->minimumWidth() == w->maximumWidth();
        const bool fixedHeight = w->minimumHeight() == w->maximumHeight();
        if ((!fixedWidth && w->width() < needs.width()) || (!fixedHeight && w->height() < needs.height()))
            faults << QStringLiteral("%1 %2 smaller than it needs (%3x%4)")
                          .arg(path(w, root), rectText(w->geometry()))
                          .arg(needs.width())
                          .arg(needs.height());
        // A drop-down's line edit and arrow are the style's: its entries are what it must show.
        if (const auto* box = qobject_cast<const QComboBox*>(w))
            entryFaults(box, root, faults);
        else
            collectFaults(w, root, faults);
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << QStringLiteral("%1 %2 overlaps %3 %4")
                              .arg(path(shown[i], root), rectText(shown[i]->geometry()), nameOf(shown[j]),
                                   rectText(shown[j]->geometry()));
        }
    }
}

// What a user cannot see or reach of the active child window: controls cut or covered inside it,
// the child outside the work area's visible part, the main window outside the screen's work area.
QStringList windowFaults(const frmMDIView& main) {
    QStringList faults;
    const QMdiSubWindow* sub = main.area()->activeSubWindow();
    if (!sub || !sub->isVisible())
        return {QStringLiteral("no child window shows")};
    const QWidget* content = sub->widget();
    collectFaults(content, content, faults);
    if (!sub->contentsRect().contains(content->geometry()))
        faults << QStringLiteral("window content %1 cut by its frame %2")
                      .arg(rectText(content->geometry()), rectText(sub->contentsRect()));
    const QRect visible = main.area()->viewport()->rect();
    if (!visible.contains(sub->geometry()))
        faults << QStringLiteral("child window %1 outside the work area %2")
                      .arg(rectText(sub->geometry()), rectText(visible));
    const QRect screen = main.screen()->availableGeometry();
    if (!screen.contains(main.frameGeometry()))
        faults << QStringLiteral("main window %1 outside the screen's work area %2")
                      .arg(rectText(main.frameGeometry()), rectText(screen));
    return faults;
}

// The faults once the window system has answered: on a real X server a top-level window's new size
// arrives with a later event, so a layout still waiting for it gets a bounded time to settle.
QStringList settledFaults(frmMDIView& main) {
    if (!windowFaults(main).isEmpty()) {
        const bool settled = QTest::qWaitFor([&] { return windowFaults(main).isEmpty(); }, kPatienceMs);
        if (!settled)
            return windowFaults(main);
    }
    const QMdiSubWindow* sub = main.area()->activeSubWindow();
    return listFaults(sub->widget());
}

// What a user cannot see or reach of a dialog: controls cut or covered, entries cut, the dialog
// outside the screen's work area.
QStringList dialogFaults(QDialog& dialog) {
    QStringList faults;
    collectFaults(&dialog, &dialog, faults);
    const QRect screen = dialog.screen()->availableGeometry();
    if (!screen.contains(dialog.frameGeometry()))
        faults << QStringLiteral("dialog %1 outside the screen's work area %2")
                      .arg(rectText(dialog.frameGeometry()), rectText(screen));
    return faults + listFaults(&dialog);
}

// The dialog's faults once the window system has placed it.
QStringList shownDialogFaults(QDialog& dialog) {
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog, kPatienceMs))
        return {QStringLiteral("dialog not shown")};
    settle();
    if (dialogFaults(dialog).isEmpty() ||
        QTest::qWaitFor([&] { return dialogFaults(dialog).isEmpty(); }, kPatienceMs))
        return {};
    return dialogFaults(dialog);
}

// A program folder of its own, its Sample and Log folders holding what the file dialogs list, and
// Qt's file-dialog settings of its own (where Qt keeps the user's sidebar places and column widths).
class ListedFolders {
public:
    ListedFolders() : previous_(qgetenv("KELMORA_HOME")) {
        qputenv("KELMORA_HOME", dir_.filePath(QStringLiteral("program")).toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dir_.filePath(QStringLiteral("config")));
    }
    ~ListedFolders() {
        if (previous_.isEmpty())
            qunsetenv("KELMORA_HOME");
        else
            qputenv("KELMORA_HOME", previous_);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    ListedFolders(const ListedFolders&) = delete;
    ListedFolders& operator=(const ListedFolders&) = delete;

    // A folder the user put on the file dialogs' sidebar in an earlier session: Qt keeps it, with the
    // rest of that dialog's state (its view, the sidebar's width, the columns), for the next dialog.
    bool addPlace(const QString& name) const {
        const QString path = dir_.filePath(name);
        if (!QDir().mkpath(path))
            return false;
        QFileDialog earlier;
        earlier.setSidebarUrls({QUrl(QStringLiteral("file:")), QUrl::fromLocalFile(QDir::homePath()),
                                QUrl::fromLocalFile(path)});
        earlier.show();
        return QTest::qWaitForWindowExposed(&earlier, kPatienceMs);
    }

    // `size` bytes at `relative`, last changed on a date whose short form is among the widest unless
    // `changed` says otherwise.
    bool addFile(const QString& relative, int size,
                 const QDateTime& changed = QDateTime(QDate(2024, 12, 28), QTime(22, 58))) const {
        const QString path = filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Written out before the time is set: the write would otherwise stamp it later.
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'k')) == size && file.flush() &&
               file.setFileTime(changed, QFileDevice::FileModificationTime);
    }
    QString filePath(const QString& relative) const {
        return dir_.filePath(QStringLiteral("program/") + relative);
    }
    // From here on the program is a fresh install: its Sample and Log folders are empty.
    bool freshInstall() const {
        const QString fresh = dir_.filePath(QStringLiteral("fresh"));
        qputenv("KELMORA_HOME", fresh.toLocal8Bit());
        return QDir().mkpath(fresh + QStringLiteral("/Sample")) &&
               QDir().mkpath(fresh + QStringLiteral("/Log"));
    }
    bool addFolder(const QString& relative) const {
        return QDir().mkpath(dir_.filePath(QStringLiteral("program/") + relative));
    }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

// Whether the dialog's detail list shows exactly `names` (its folder read).
bool lists(const QFileDialog& dialog, QStringList names) {
    const auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree || !tree->model())
        return false;
    const QAbstractItemModel* model = tree->model();
    const QModelIndex root = tree->rootIndex();
    QStringList shown;
    for (int row = 0; row < model->rowCount(root); ++row)
        shown << model->index(row, 0, root).data().toString();
    shown.sort();
    names.sort();
    return shown == names;
}

QTreeView* detailList(QFileDialog& dialog) {
    return dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
}

// The user types a folder's path in the name field and presses Enter.
bool typePath(QFileDialog& dialog, const QString& folder) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name)
        return false;
    name->setText(QDir::toNativeSeparators(folder));
    QTest::keyClick(name, Qt::Key_Return);
    return true;
}

// The user puts a folder's path in the name field and types a separator after it: the field's
// completion reads that folder to offer its entries.
bool typePathAndSeparator(QFileDialog& dialog, const QString& folder) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name)
        return false;
    name->setText(QDir::toNativeSeparators(folder));
    QTest::keyClicks(name, QString(QDir::separator()));
    return true;
}

// The user presses Enter in the name field.
bool pressEnter(QFileDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name)
        return false;
    QTest::keyClick(name, Qt::Key_Return);
    return true;
}

// What the detail list shows in `column` for the shown entry `name` (empty where it lists none).
QString shownText(QFileDialog& dialog, const QString& name, int column) {
    const QTreeView* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    const QAbstractItemModel* model = tree->model();
    const QModelIndex root = tree->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        if (model->index(row, 0, root).data().toString() == name)
            return model->index(row, column, root).data().toString();
    }
    return {};
}

// The user double-clicks a subfolder in the detail list.
bool doubleClick(QFileDialog& dialog, const QString& folder) {
    QTreeView* tree = detailList(dialog);
    const QModelIndex root = tree->rootIndex();
    for (int row = 0; row < tree->model()->rowCount(root); ++row) {
        const QModelIndex index = tree->model()->index(row, 0, root);
        const QRect rect = tree->visualRect(index);
        if (index.data().toString() != folder || !tree->viewport()->rect().contains(rect.center()))
            continue;
        // Sent as a mouse sends them: the view takes a double click only on the entry it was pressed on.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, rect.center(), tree->viewport()->mapToGlobal(rect.center()),
                              Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(tree->viewport(), &event);
        }
        return true;
    }
    return false;
}

// The user clicks one of the dialog's tool buttons: "backButton", "toParentButton".
bool click(QFileDialog& dialog, const char* button) {
    auto* b = dialog.findChild<QToolButton*>(QLatin1String(button));
    if (!b || !b->isEnabled())
        return false;
    b->click();
    return true;
}

// The user drags the right edge of a column's title `by` pixels; its width after the drag.
int dragColumnEdge(QFileDialog& dialog, int column, int by) {
    QHeaderView* header = detailList(dialog)->header();
    QWidget* titles = header->viewport();
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const int y = titles->height() / 2;
    const auto send = [&](QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPoint at(x, y);
        QMouseEvent event(type, at, titles->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(titles, &event);
    };
    send(QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, edge + by / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, edge + by, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, edge + by, Qt::LeftButton, Qt::NoButton);
    return header->sectionSize(column);
}

// One look at a file dialog: `act` does what the user does first (nothing as the dialog opens) and
// says whether the user could; then the dialog lists `names`, and `more` finds what else is wrong.
struct DialogStep {
    QString name;
    QStringList names;
    std::function<bool(QFileDialog&)> act;
    std::function<QStringList(QFileDialog&)> more;
};

// What a user cannot read in a file dialog: a sidebar entry cut; a column's title or an entry cut in
// its column; a column past the list's edge while the dialog could still grow on the screen; the
// dialog outside the screen's work area.
QStringList fileDialogFaults(const QFileDialog& dialog) {
    const auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    const auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!sidebar || !sidebar->isVisible() || !tree || !tree->isVisible())
        return {QStringLiteral("no sidebar or no detail list shows")};
    QStringList faults;
    const QAbstractItemModel* places = sidebar->model();
    for (int row = 0; row < places->rowCount(); ++row) {
        if (sidebar->isRowHidden(row))
            continue;
        const QModelIndex index = places->index(row, 0);
        const int needs = sidebar->sizeHintForIndex(index).width();
        const int has = sidebar->visualRect(index).intersected(sidebar->viewport()->rect()).width();
        if (has < needs)
            faults << QStringLiteral("sidebar entry \"%1\" has %2 of the %3 pixels it needs")
                          .arg(index.data().toString())
                          .arg(has)
                          .arg(needs);
    }

    const QRect screen = dialog.screen()->availableGeometry();
    // Where the screen leaves no more room, the columns past the list's edge are reached by scrolling.
    const bool spansScreen = dialog.frameGeometry().width() >= screen.width();
    const QHeaderView* header = tree->header();
    const QAbstractItemModel* model = tree->model();
    const QModelIndex root = tree->rootIndex();
    const int indent = tree->rootIsDecorated() ? tree->indentation() : 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        const int has = header->sectionSize(column);
        QStringList cut;
        if (header->sectionSizeHint(column) > has)
            cut << QStringLiteral("its title");
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, column, root);
            const int needs = tree->sizeHintForIndex(index).width() + (column == 0 ? indent : 0);
            if (needs > has)
                cut << QStringLiteral("\"%1\" (%2 pixels)").arg(index.data().toString()).arg(needs);
        }
        if (!cut.isEmpty())
            faults << QStringLiteral("column \"%1\" %2 pixels wide cuts %3")
                          .arg(title)
                          .arg(has)
                          .arg(cut.join(QStringLiteral(", ")));
        const int end = header->sectionViewportPosition(column) + has;
        if (!spansScreen && end > tree->viewport()->width())
            faults << QStringLiteral("column \"%1\" ends at %2, past the list's edge at %3")
                          .arg(title)
                          .arg(end)
                          .arg(tree->viewport()->width());
    }
    if (!screen.contains(dialog.frameGeometry()))
        faults << QStringLiteral("dialog %1 outside the screen's work area %2")
                      .arg(rectText(dialog.frameGeometry()), rectText(screen));
    // Placed over the window it belongs to: it covers that window's middle.
    if (const QWidget* parent = dialog.parentWidget()) {
        const QRect window = parent->window()->geometry();
        if (!dialog.geometry().contains(window.center()))
            faults << QStringLiteral("dialog %1 away from the middle of its window %2")
                          .arg(rectText(dialog.geometry()), rectText(window));
    }
    return faults;
}

// The main window as a user has it: on the screen and active. Xvfb has no window manager to activate
// it, and the drop-down lists this test opens take the focus; should it come back later than Qt waits
// for it (a tenth of a second, easily missed on a busy machine), no window is active any more, and
// the work area then activates no child window, such as the editor coming back after the monitor.
bool shownActive(frmMDIView& main) {
    if (!QTest::qWaitForWindowExposed(&main, kPatienceMs))
        return false;
    main.activateWindow();
    return QTest::qWaitForWindowActive(&main, kPatienceMs);
}

void keepPicture(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("KELMORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void firstWindowsShowWhole_data();
    void firstWindowsShowWhole();
    void mainWindowStaysOnTheScreen_data();
    void mainWindowStaysOnTheScreen();
    void placeInside_data();
    void placeInside();
    void dialogsShowWhole_data();
    void dialogsShowWhole();
    void fileDialogsShowWhole_data();
    void fileDialogsShowWhole();
};

void TestWindowLayout::firstWindowsShowWhole_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("machineType");
    QTest::addColumn<int>("modes");
    const QList<QPair<int, const char*>> languages{
        {kLangEnglish, "en"}, {kLangTraditionalChinese, "tc"}, {kLangSimplifiedChinese, "sc"}};
    for (const auto& [language, tag] : languages) {
        QTest::addRow("R1 %s", tag) << language << 1 << 7;
        QTest::addRow("R2 %s", tag) << language << 2 << 3;
        QTest::addRow("R4 %s", tag) << language << 4 << 9;
    }
}

// The program as started: New opens the first editor window, every function mode is chosen in
// turn, then the monitor opens from the editor.
void TestWindowLayout::firstWindowsShowWhole() {
    QFETCH(int, language);
    QFETCH(int, machineType);
    QFETCH(int, modes);
    TestEnv env;
    setStringLanguage(language);
    const QString tag = QStringLiteral("r%1_%2")
                            .arg(machineType)
                            .arg(QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), -1));
    Program program{QString()};
    program.showMainWindow();
    frmMDIView& main = *program.window();
    QVERIFY(shownActive(main));
    NewWithMachineType(program.model(), machineType);
    settle();
    keepPicture(main, QStringLiteral("layout_%1_first").arg(tag));
    QStringList faults = settledFaults(main);
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("first showing:\n") + faults.join(QLatin1Char('\n'))));

    for (int mode = 0; mode < modes; ++mode) {
        const bool chosen = machineType == 1 ? frmModeSetting_R1::window().selectFunctionMode(mode)
                                             : frmModeSetting_R3::window().selectFunctionMode(mode);
        QVERIFY(chosen);
        settle();
        keepPicture(main, QStringLiteral("layout_%1_mode%2").arg(tag).arg(mode));
        faults = settledFaults(main);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("mode %1:\n").arg(mode) + faults.join(QLatin1Char('\n'))));
    }

    if (machineType == 1)
        frmModeSetting_R1::window().mMonitoring_Click();
    else
        frmModeSetting_R3::window().mMonitoring_Click();
    settle();
    QVERIFY(frmMonitoring::window().isLoaded());
    keepPicture(main, QStringLiteral("layout_%1_monitor").arg(tag));
    faults = settledFaults(main);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("monitor:\n") + faults.join(QLatin1Char('\n'))));
    // Return: the editor shows again as it was.
    frmMonitoring::window().Unload();
    settle();
    faults = settledFaults(main);
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("after the monitor:\n") + faults.join(QLatin1Char('\n'))));

    if (machineType == 1)
        frmModeSetting_R1::window().unload();
    else
        frmModeSetting_R3::window().unload();
}

void TestWindowLayout::mainWindowStaysOnTheScreen_data() {
    QTest::addColumn<int>("machineType");
    QTest::newRow("R1") << 1;
    QTest::newRow("R4") << 4;
}

// Also run on a small screen (CMakeLists.txt): a screen of 1280 x 1000 at scale factor 2 has room
// for less than the main window's first size, and for no editor window at all.
void TestWindowLayout::mainWindowStaysOnTheScreen() {
    QFETCH(int, machineType);
    TestEnv env;
    Program program{QString()};
    program.showMainWindow();
    frmMDIView& main = *program.window();
    QVERIFY(shownActive(main));
    const QRect screen = main.screen()->availableGeometry();
    QVERIFY2(screen.contains(main.frameGeometry()),
             qPrintable(rectText(main.frameGeometry()) + QStringLiteral(" on ") + rectText(screen)));

    NewWithMachineType(program.model(), machineType);
    settle();
    keepPicture(
        main,
        QStringLiteral("layout_screen%1x%2_r%3").arg(screen.width()).arg(screen.height()).arg(machineType));
    QVERIFY2(screen.contains(main.frameGeometry()),
             qPrintable(rectText(main.frameGeometry()) + QStringLiteral(" on ") + rectText(screen)));
    QVERIFY(main.menuBar()->isVisible());
    QVERIFY(main.statusBar()->isVisible());
    // Whatever the screen leaves of the editor window, the work area reaches it.
    const QMdiSubWindow* sub = main.area()->activeSubWindow();
    QVERIFY(sub && sub->isVisible());
    const QRect visible = main.area()->viewport()->rect();
    QVERIFY(sub->x() >= 0 && sub->y() >= 0);
    if (!visible.contains(sub->geometry())) {
        QVERIFY(sub->width() <= visible.width() || main.area()->horizontalScrollBar()->isVisible());
        QVERIFY(sub->height() <= visible.height() || main.area()->verticalScrollBar()->isVisible());
    }
    if (machineType == 1)
        frmModeSetting_R1::window().unload();
    else
        frmModeSetting_R3::window().unload();
}

void TestWindowLayout::placeInside_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    const QRect screen(0, 0, 1280, 1000);
    QTest::newRow("inside stays") << QRect(244, 194, 792, 611) << screen << QRect(244, 194, 792, 611);
    QTest::newRow("left and top edge")
        << QRect(-152, -112, 792, 611) << QRect(0, 0, 640, 500) << QRect(0, 0, 640, 500);
    QTest::newRow("moved back in") << QRect(900, 700, 792, 611) << screen << QRect(488, 389, 792, 611);
    QTest::newRow("before the left edge") << QRect(-30, 50, 792, 611) << screen << QRect(0, 50, 792, 611);
    QTest::newRow("too wide") << QRect(100, 100, 1400, 611) << screen << QRect(0, 100, 1280, 611);
    QTest::newRow("work area not at 0")
        << QRect(0, 0, 792, 611) << QRect(64, 32, 1216, 968) << QRect(64, 32, 792, 611);
    QTest::newRow("taller than a panel-less area")
        << QRect(200, 10, 800, 1000) << QRect(0, 40, 1280, 960) << QRect(200, 40, 800, 960);
}

void TestWindowLayout::placeInside() {
    QFETCH(QRect, window);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(PlaceInside(window, available), placed);
}

void TestWindowLayout::dialogsShowWhole_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("en") << kLangEnglish;
    QTest::newRow("tc") << kLangTraditionalChinese;
    QTest::newRow("sc") << kLangSimplifiedChinese;
}

// Also run on the small screen: each dialog over the main window, as its command shows it, lies
// whole on the screen's work area with its controls and entries whole.
void TestWindowLayout::dialogsShowWhole() {
    QFETCH(int, language);
    TestEnv env;
    setStringLanguage(language);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    Program program{QString()};
    program.showMainWindow();
    frmMDIView& main = *program.window();
    QVERIFY(shownActive(main));
    QStringList faults; // every dialog's, each named
    const auto measured = [&](QDialog& dialog, const QString& name, const QStringList& found) {
        keepPicture(dialog, QStringLiteral("dialog_%1_%2").arg(name, tag));
        for (const QString& f : found)
            faults << name + QStringLiteral(": ") + f;
    };
    {
        frmCommSetup model;
        model.Form_Load();
        frmCommSetupView view(model, &main);
        measured(view, QStringLiteral("comm"), shownDialogFaults(view));
        // Even the small screen has room for every group once time-out and delay stand one above
        // the other: nothing to scroll for, no button cut at the viewport's edge.
        if (view.findChild<QScrollArea*>(QStringLiteral("scrollSettings")))
            faults << QStringLiteral("comm: the settings scroll");
        model.cmdCancel_Click();
    }
    {
        frmMacTypeSel model;
        model.Form_Load();
        frmMacTypeSelView view(model, &main);
        measured(view, QStringLiteral("machine_type"), shownDialogFaults(view));
    }
    {
        frmLogging model(frmMonitoring::window());
        frmLoggingView view(model, &main);
        measured(view, QStringLiteral("logging"), shownDialogFaults(view));
    }
    // The job dialog as a download shows it: measured while the job runs in it, named.
    NewWithMachineType(program.model(), 1);
    bool jobMeasured = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        auto* job = qobject_cast<frmWriteProcess1View*>(QApplication::activeModalWidget());
        if (!job || !job->isVisible() || jobMeasured)
            return;
        const QLabel* label = job->findChild<QLabel*>();
        if (!label || label->text().isEmpty())
            return; // the job names itself once it runs

        jobMeasured = true;
        settle();
        measured(*job, QStringLiteral("job"), dialogFaults(*job));
    });
    watch.start(0);
    frmModeSetting_R1::window().mDownload_Click();
    watch.stop();
    frmModeSetting_R1::window().unload();
    QVERIFY(jobMeasured);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestWindowLayout::fileDialogsShowWhole_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("locale");
    QTest::newRow("en") << kLangEnglish << "en_US";
    QTest::newRow("tc") << kLangTraditionalChinese << "zh_TW";
    QTest::newRow("sc") << kLangSimplifiedChinese << "zh_CN";
}

// Also run on the small screen, and in Traditional Chinese for a user of Taiwan, whose region writes
// wider dates (CMakeLists.txt): Open, Save As and the log-file dialog, as their commands show them
// over the main window in the program's language, list a folder with the sidebar's names and every
// column's title and entries whole, on the screen's work area; on a fresh install each opens over
// an empty folder and shows the same on every folder the user then goes to and as its files change.
void TestWindowLayout::fileDialogsShowWhole() {
    QFETCH(int, language);
    QFETCH(QString, locale);
    TestEnv env;
    setStringLanguage(language);
    const QtTranslation qtTexts(language);
    // A user of that language: type names and dates in it where the list takes them from the locale.
    const QLocale previousLocale;
    QLocale::setDefault(QLocale(locale));
    const auto restoreLocale = qScopeGuard([&] { QLocale::setDefault(previousLocale); });
    ListedFolders folders;
    QVERIFY(folders.addFile(QStringLiteral("Sample/current.kmf"), 256));
    QVERIFY(folders.addFile(QStringLiteral("Sample/Line 4 - shift B.kmf"), 256));
    QVERIFY(folders.addFolder(QStringLiteral("Sample/Backup")));
    QVERIFY(folders.addFile(QStringLiteral("Log/logfile.txt"), 2345));
    QVERIFY(folders.addFile(QStringLiteral("Log/line 4 counts.txt"), 123456));
    // Too long for the small screen to show with the other columns: they are scrolled to there.
    const QString longName = QStringLiteral("Line 4 counts of the night shift, 28 December 2024.txt");
    QVERIFY(folders.addFile(QStringLiteral("Log/") + longName, 64));
    QVERIFY(folders.addPlace(QStringLiteral("Counter settings of line 4")));
    const QStringList settingsFiles{"Backup", "current.kmf", "Line 4 - shift B.kmf"};
    const QStringList logFiles{"logfile.txt", "line 4 counts.txt", longName};

    QtFileDialogs dialogs;
    Program program{QString()};
    program.showMainWindow();
    frmMDIView& main = *program.window();
    QVERIFY(shownActive(main));
    dialogs.setParent(&main);
    platform::setFileDialogs(&dialogs);
    const QRect screen = main.screen()->availableGeometry();
    // The pictures name the region where it is not the tests' own (CMakeLists.txt).
    const QString region = QLocale::system().name();
    const QString tag = QStringLiteral("%1%2_%3x%4")
                            .arg(QString::fromLatin1(QTest::currentDataTag()),
                                 region == QLatin1String("C") ? QString() : QLatin1Char('_') + region)
                            .arg(screen.width())
                            .arg(screen.height());

    QStringList faults; // every dialog's, each named
    // Runs `command`; the dialog it shows is measured at each step once its folder is listed and its
    // faults are gone (or a real hang's budget is spent), then cancelled (at once on a fault).
    const auto measureSteps = [&](const QString& name, const QList<DialogStep>& steps,
                                  const std::function<void()>& command) {
        qsizetype step = 0;
        bool acted = false;
        QElapsedTimer shownFor;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || step >= steps.size())
                return;
            const DialogStep& now = steps.at(step);
            const QString named = now.name.isEmpty() ? name : name + QLatin1Char('_') + now.name;
            if (!acted) {
                acted = true;
                shownFor.start();
                if (!now.act || now.act(*dialog))
                    return;
                faults << named + QStringLiteral(": the user cannot do it");
                step = steps.size();
                dialog->reject();
                return;
            }
            const auto found = [&] {
                return fileDialogFaults(*dialog) + (now.more ? now.more(*dialog) : QStringList());
            };
            const bool spent = shownFor.elapsed() > kPatienceMs;
            const bool listed = lists(*dialog, now.names);
            if (!spent && (!listed || !found().isEmpty()))
                return;
            settle(); // what the user then sees, scroll bars and all
            const QStringList seen = found();
            keepPicture(*dialog, QStringLiteral("file_%1_%2").arg(named, tag));
            if (!listed)
                faults << named + QStringLiteral(": the folder is not listed");
            for (const QString& f : seen)
                faults << named + QStringLiteral(": ") + f;
            acted = false;
            if (++step == steps.size() || !listed || !seen.isEmpty()) {
                step = steps.size();
                dialog->reject();
            }
        });
        watch.start(10); // a look every 10 ms while the dialog runs its own loop
        command();
        watch.stop();
        if (step < steps.size())
            faults << name + QStringLiteral(": not shown");
    };
    const auto measure = [&](const QString& name, const QStringList& names,
                             const std::function<void()>& command) {
        measureSteps(name, {DialogStep{{}, names, {}, {}}}, command);
    };
    measure(QStringLiteral("open"), settingsFiles, [&] { program.model().mOpen_Click(); });
    NewWithMachineType(program.model(), 1);
    measure(QStringLiteral("save_as"), settingsFiles, [] { frmModeSetting_R1::window().mSaveAs_Click(); });
    const auto chooseLogFile = [] {
        QString path;
        ChooseLogFile(path);
    };
    measure(QStringLiteral("log"), logFiles, chooseLogFile);

    // A fresh install: each dialog opens over its empty folder, and the user goes to where the files
    // are by typing its path, into a subfolder by a double click, Back, Up after widening a column,
    // and back by typing the path again, which the completion reads as it is typed; then a file
    // grows.
    QVERIFY(folders.freshInstall());
    const QString station = QStringLiteral("packaging line 12");
    const QString archive = QStringLiteral("archive");
    const QDateTime narrowDate(QDate(2024, 1, 1), QTime(1, 1));
    for (const QString& type : {QStringLiteral("kmf"), QStringLiteral("txt")}) {
        QVERIFY(folders.addFile(station + QStringLiteral("/packaging_machine_station_12_backup.") + type, 256,
                                narrowDate));
        QVERIFY(folders.addFile(station + QLatin1Char('/') + archive + QStringLiteral("/plant.") + type,
                                123456789));
    }
    const auto freshSteps = [&](const QString& type) {
        const QString presets = "25 station presets of the whole line." + type;
        const QStringList stationFiles{archive, "packaging_machine_station_12_backup." + type, presets};
        const auto widened = std::make_shared<int>(0);
        const auto sizeBefore = std::make_shared<QString>();
        constexpr int kSize = 1; // the detail list's columns: name, size, type, date
        constexpr int kType = 2;
        return QList<DialogStep>{
            {QStringLiteral("1_empty"), {}, {}, {}},
            {QStringLiteral("2_typed"),
             stationFiles,
             [&, station](QFileDialog& d) { return typePath(d, folders.filePath(station)); },
             {}},
            {QStringLiteral("3_subfolder"),
             {"plant." + type},
             [archive](QFileDialog& d) { return doubleClick(d, archive); },
             {}},
            {QStringLiteral("4_back"),
             stationFiles,
             [](QFileDialog& d) { return click(d, "backButton"); },
             {}},
            {QStringLiteral("5_up"),
             {"Log", "Sample", station},
             [widened](QFileDialog& d) {
                 *widened = dragColumnEdge(d, kType, 80);
                 return click(d, "toParentButton");
             },
             [widened](QFileDialog& d) {
                 const int has = detailList(d)->header()->sectionSize(kType);
                 if (has >= *widened)
                     return QStringList{};
                 return QStringList{
                     QStringLiteral("the type column the user widened to %1 pixels narrowed to %2")
                         .arg(*widened)
                         .arg(has)};
             }},
            // Qt reads no folder the completion has read when the user goes there.
            {QStringLiteral("6_typing"),
             {"Log", "Sample", station},
             [&, station](QFileDialog& d) { return typePathAndSeparator(d, folders.filePath(station)); },
             [&, station, stationFiles](QFileDialog& d) {
                 const auto* files = d.findChild<QFileSystemModel*>();
                 const QModelIndex typed = files->index(folders.filePath(station));
                 if (files->rowCount(typed) == stationFiles.size())
                     return QStringList{};
                 return QStringList{QStringLiteral("the completion has not read the typed folder")};
             }},
            {QStringLiteral("7_entered"), stationFiles, pressEnter, {}},
            // Where Qt watches the files it lists, it shows a file's new size at once.
            {QStringLiteral("8_grown"), stationFiles,
             [&, station, presets, sizeBefore](QFileDialog& d) {
                 *sizeBefore = shownText(d, presets, kSize);
                 // 99 bytes to the widest count of bytes (1024 and up are written in KiB).
                 QFile file(folders.filePath(station + QLatin1Char('/') + presets));
                 return file.open(QIODevice::Append) && file.write(QByteArray(924, 'k')) == 924;
             },
             [presets, sizeBefore](QFileDialog& d) {
                 const QString now = shownText(d, presets, kSize);
                 if (!qEnvironmentVariableIsSet("QT_FILESYSTEMMODEL_WATCH_FILES") || now != *sizeBefore)
                     return QStringList{};
                 return QStringList{QStringLiteral("the grown file's size still reads %1").arg(now)};
             }},
        };
    };
    // Each dialog finds the file that grows (8_grown) at its first size.
    const auto measureFresh = [&](const QString& name, const QString& type,
                                  const std::function<void()>& command) {
        QVERIFY(folders.addFile(station + QStringLiteral("/25 station presets of the whole line.") + type, 99,
                                narrowDate));
        measureSteps(name, freshSteps(type), command);
    };
    measureFresh(QStringLiteral("open_fresh"), QStringLiteral("kmf"), [&] { program.model().mOpen_Click(); });
    measureFresh(QStringLiteral("save_as_fresh"), QStringLiteral("kmf"),
                 [] { frmModeSetting_R1::window().mSaveAs_Click(); });
    measureFresh(QStringLiteral("log_fresh"), QStringLiteral("txt"), chooseLogFile);
    frmModeSetting_R1::window().unload();
    platform::setFileDialogs(&env.fileDialogs);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
