/*
 * Builds the Qt widgets that show the monitor model and the logging dialog model, and wires them
 * into the program. frmMonitoringView reads everything it shows from frmMonitoring and
 * monitorState() and redraws on the model's changed signal; its menu actions and picture-button
 * clicks call the model's commands. loadedChanged shows or hides the window, as an MDI subwindow
 * when an area is given and otherwise as a top-level widget with its own menu bar, and activating
 * the subwindow puts the monitor's two menus into the main menu bar. InstallMonitorWindow gives
 * the model a host for the toolbar, editors and dialogs, and gives the editors a shower that
 * builds the view on the first Monitor command. frmLoggingView copies its widgets into the dialog
 * model before OKButton_Click and stays open when that refuses.
 */
#include "monitor/frmMonitoringView.h"

#include "model/BoundWidgets.h"

#include "editor_r1/frmModeSetting_R1.h"
#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveFile_All.h"
#include "model/MainWindowState.h"
#include "model/MonitorHost.h"
#include "model/SettingsImage.h"
#include "monitor/MonitorState.h"
#include "monitor/frmMonitoring.h"
#include "resources/Bitmaps.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace kelmora {

// One display set, drawn from the picture names of the model at the places of the device's front.
class DisplayPicture final : public QWidget {
public:
    DisplayPicture(int set, QWidget* parent) : QWidget(parent), set_(set) {
        // The fixed size is the picture scaled down: 1344 * 0.3 = 403.2, truncated to 403, and 600
        // * 0.3 = 180 screen pixels.
        setFixedSize(QSize(int(kWidth * kScale), int(kHeight * kScale)));
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        // After the scale, every rectangle below is in picture pixels, so place() and the lamp
        // text never deal with the widget's own size.
        p.scale(kScale, kScale);
        const DisplaySetPictures& pictures = monitorState().pictures[size_t(set_)];
        for (int i = 0; i < kDisplayImages; ++i) {
            // Each image is loaded by name on every paint; a name for which LoadBitmap gives a
            // null image is skipped and its place stays black.
            const QImage img = LoadBitmap(pictures[size_t(i)]);
            if (!img.isNull())
                p.drawImage(place(DisplayImage(i)), img);
        }
        p.setPen(Qt::white);
        QFont f = font();
        f.setPixelSize(44);
        p.setFont(f);
        // The lamp names sit in the 50-pixel band above image_week; the 44-pixel font ends up
        // about 13 screen pixels high after the 0.3 scale.
        p.drawText(QRectF(300, 0, 1044, 50), Qt::AlignLeft | Qt::AlignVCenter, frmMonitoring::lampNames());
    }

private:
    static constexpr double kScale = 0.3;
    static constexpr int kWidth = 1344, kHeight = 600;

    // Where each image sits, in picture pixels: lamps on top, the large row, the small row below.
    static QRectF place(DisplayImage image) {
        // Upper digits are 118 pixels apart and 100 wide; the lower row uses the same layout at 60
        // percent, e.g. upperCell(2) = 180 + 236 = 416 and lowerCell(2) = 560 + 2 * 118 * 0.6 =
        // 701.6.
        constexpr double upperY = 220, lowerY = 420, small = 0.6;
        const auto upperCell = [](int i) { return 180.0 + i * 118; };
        const auto lowerCell = [](int i) { return 560.0 + i * 118 * small; };
        // Treats the six values from image_char_A0, and below the six from image_char_B0, as the
        // digits of the two rows, by offset from the first.
        if (image >= image_char_A0 && image < image_char_A0 + 6)
            return {upperCell(image - image_char_A0), upperY, 100, 180};
        if (image >= image_char_B0 && image < image_char_B0 + 6)
            return {lowerCell(image - image_char_B0), lowerY, 100 * small, 180 * small};
        switch (image) {
        case image_str_AU:
            return {0, 50, 120, 140};
        case image_str_OnOff:
            return {140, 50, 140, 140};
        case image_week:
            return {300, 50, 1044, 140};
        case image_Group:
            return {10, upperY, 60, 180};
        case image_CountDir:
            return {80, upperY, 80, 180};
        case image_DPCol_A0:
            // Points and colons fill the 18-pixel gap after a digit: upperCell(1) + 100 = 398 is
            // the right edge of digit 1, just before digit 2 at 416.
            return {upperCell(1) + 100, upperY, 18, 175};
        case image_DP_A0:
            return {upperCell(2) + 100, upperY, 18, 175};
        case image_DPCol_A1:
            return {upperCell(3) + 100, upperY, 18, 175};
        case image_DP_A1:
            return {upperCell(4) + 100, upperY, 18, 175};
        case image_TimerMode:
            return {upperCell(6) + 20, upperY, 60, 180};
        case image_str_KP:
            return {0, lowerY, 120, 80};
        case image_str_RangeMode:
            return {0, lowerY + 90, 280, 80};
        case image_char_sp_B:
            // Negative cells reach left of the small digits: lowerCell(-2) = 560 - 141.6 = 418.4
            // and lowerCell(-1) = 489.2.
            return {lowerCell(-2), lowerY, 100 * small, 180 * small};
        case image_T_B:
            return {lowerCell(-1), lowerY, 100 * small, 180 * small};
        case image_DPCol_B0:
            return {lowerCell(1) + 100 * small, lowerY, 18 * small, 175 * small};
        case image_DP_B0:
            return {lowerCell(2) + 100 * small, lowerY, 18 * small, 175 * small};
        case image_DPCol_B1:
            return {lowerCell(3) + 100 * small, lowerY, 18 * small, 175 * small};
        case image_DP_B1:
            return {lowerCell(4) + 100 * small, lowerY, 18 * small, 175 * small};
        default:
            return {};
        }
    }

    int set_;
};

namespace {

// A picture button: the model's picture, a single border when it asks for one; clicks go to the model.
class PictureButtonLabel final : public QLabel {
public:
    PictureButtonLabel(std::function<void()> click, QWidget* parent)
        : QLabel(parent), click_(std::move(click)) {
        setFixedSize(120, 90);
        setScaledContents(true);
    }
    // The border is a plain box frame, so the picture itself never changes to mark the button.
    void show(const PictureButton& b) {
        setPixmap(QPixmap::fromImage(LoadBitmap(b.image)));
        setFrameShape(b.border ? QFrame::Box : QFrame::NoFrame);
    }

protected:
    // Acting on release, and only inside the label, lets a press dragged off the button be
    // abandoned.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            click_();
    }

private:
    std::function<void()> click_;
};

} // namespace

frmMonitoringView::frmMonitoringView(frmMonitoring& model, QMdiArea* area, QMenuBar* menuBar)
    : QWidget(nullptr), model_(model), area_(area), menuBar_(menuBar) {
    mFile_ = new QMenu(this);
    // Menu captions start empty; redraw fills them and their enabled state from the model.
    mReturn_ = mFile_->addAction(QString(), &model_, &frmMonitoring::mReturn_Click);
    mSetting_ = new QMenu(this);
    mCommSetting_ = mSetting_->addAction(QString(), &model_, &frmMonitoring::mCommSetting_Click);
    mCommSetting_->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    mSetting_->addSeparator();
    mLogging_ = mSetting_->addAction(QString(), &model_, &frmMonitoring::mLogging_Click);
    mLogoff_ = mSetting_->addAction(QString(), &model_, &frmMonitoring::mLogoff_Click);

    auto* displays = new QVBoxLayout;
    // Set 0 is channel A and set 1 channel B; the index also picks monitorState().pictures and the
    // information text in redraw.
    for (int set = 0; set < 2; ++set) {
        frames_[size_t(set)] = new QGroupBox(frmMonitoring::frameCaption(set), this);
        auto* row = new QHBoxLayout(frames_[size_t(set)]);
        displays_[size_t(set)] = new DisplayPicture(set, frames_[size_t(set)]);
        info_[size_t(set)] = new QPlainTextEdit(frames_[size_t(set)]);
        info_[size_t(set)]->setReadOnly(true);
        info_[size_t(set)]->setMinimumWidth(300);
        row->addWidget(displays_[size_t(set)]);
        row->addWidget(info_[size_t(set)], 1);
        displays->addWidget(frames_[size_t(set)]);
    }
    auto* buttons = new QVBoxLayout;
    start_ = new PictureButtonLabel([this] { model_.ImageStart_Click(); }, this);
    stop_ = new PictureButtonLabel([this] { model_.ImageStop_Click(); }, this);
    return_ = new PictureButtonLabel([this] { model_.ImageReturn_Click(); }, this);
    buttons->addWidget(start_);
    buttons->addWidget(stop_);
    buttons->addStretch(1);
    buttons->addWidget(return_);

    auto* body = new QHBoxLayout;
    body->addLayout(displays, 1);
    body->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(body);
    // The same two menu actions serve either the window's own bar or, by swapping, the main
    // window's bar.
    topMenus_ = {mFile_->menuAction(), mSetting_->menuAction()};
    if (!area_) {
        auto* ownBar = new QMenuBar(this);
        ownBar->addActions(topMenus_);
        outer->setMenuBar(ownBar);
    } else {
        sub_ = area_->addSubWindow(this, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowCloseButtonHint);
        // The window object lives as long as the program: closing unloads the model and hides it.
        sub_->setAttribute(Qt::WA_DeleteOnClose, false);
        // Hidden until the model reports it loaded.
        sub_->hide();
        // Every activation in the area comes here, so the monitor's menus also leave the bar when
        // another child becomes active.
        connect(area_, &QMdiArea::subWindowActivated, this, &frmMonitoringView::activated);
    }

    connect(&model_, &frmMonitoring::changed, this, &frmMonitoringView::redraw);
    connect(&model_, &frmMonitoring::loadedChanged, this, &frmMonitoringView::loadedChanged);
    redraw();
    // A model already loaded emitted loadedChanged before this connection existed, so the window
    // is shown at once instead.
    if (model_.isLoaded())
        loadedChanged(true);
}

void frmMonitoringView::loadedChanged(bool loaded) {
    redraw();
    QWidget* window = sub_ ? static_cast<QWidget*>(sub_) : this;
    if (!loaded) {
        swapMenus(false);
        // Clears the active child only when it is the monitor, so another child's entry stays.
        if (mainWindow().activeChild() == &model_)
            mainWindow().setActiveChild(nullptr);
        window->hide();
        return;
    }
    if (sub_) {
        sub_->adjustSize();
        sub_->show();
        sub_->raise();
        // An already active subwindow is handed to activated directly, so menus and Form_Activate
        // are not left to a second activation signal.
        if (area_->activeSubWindow() == sub_)
            activated(sub_);
        else
            area_->setActiveSubWindow(sub_);
    } else {
        show();
    }
}

void frmMonitoringView::activated(QMdiSubWindow* window) {
    // A null window, when no subwindow is active, changes nothing, so the menus stay as they were.
    if (window == sub_ && model_.isLoaded()) {
        mainWindow().setActiveChild(&model_);
        swapMenus(true);
        model_.Form_Activate();
    } else if (window) {
        swapMenus(false);
    }
}

// While the monitor is the active child, its two menus are the main window's menu bar.
void frmMonitoringView::swapMenus(bool ours) {
    SwapMenuBar(menuBar_, topMenus_, mainMenus_, menusSwapped_, ours);
}

void frmMonitoringView::redraw() {
    setWindowTitle(model_.caption);
    mFile_->setTitle(model_.mFile.caption);
    mSetting_->setTitle(model_.mSetting.caption);
    const auto item = [](QAction* a, const MonitorMenuItem& m) {
        a->setText(m.caption);
        a->setEnabled(m.enabled);
    };
    item(mReturn_, model_.mReturn);
    item(mCommSetting_, model_.mCommSetting);
    item(mLogging_, model_.mLogging);
    item(mLogoff_, model_.mLogoff);
    static_cast<PictureButtonLabel*>(start_)->show(model_.ImageStart);
    static_cast<PictureButtonLabel*>(stop_)->show(model_.ImageStop);
    static_cast<PictureButtonLabel*>(return_)->show(model_.ImageReturn);
    // The model's texts use CR LF; converted to LF they match toPlainText, so an unchanged text is
    // not set again and the reader's scroll position and selection survive the frequent redraws.
    const std::array<QString, 2> texts{monitorState().txtInformation_A, monitorState().txtInformation_B};
    for (size_t set = 0; set < 2; ++set) {
        QString text = texts[set];
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (info_[set]->toPlainText() != text)
            info_[set]->setPlainText(text);
        // The pictures are not compared, so both displays repaint on every change of the model.
        displays_[set]->update();
    }
}

void frmMonitoringView::closeEvent(QCloseEvent* event) {
    // The close box stays available during a run: the unload stops it and hides the window.
    event->ignore();
    if (model_.isLoaded())
        model_.Unload();
}

// ---- Logging dialog ------------------------------------------------------------------------------

frmLoggingView::frmLoggingView(frmLogging& model, QWidget* parent) : QDialog(parent), model_(model) {
    setModal(true);
    // Form_Load runs first because every caption and initial value below is read from the model's
    // fields.
    model_.Form_Load();
    setWindowTitle(model_.caption);
    auto* frame1 = new QGroupBox(model_.frame1Caption, this);
    rate_ = new QLineEdit(model_.txtScanRate, frame1);
    // The filter sees the rate field's keys and focus before the line edit does.
    rate_->installEventFilter(this);
    auto* rateRow = new QHBoxLayout(frame1);
    rateRow->addWidget(rate_);
    rateRow->addWidget(new QLabel(QStringLiteral("S"), frame1));
    errors_ = new QCheckBox(model_.chkLogErrorCaption, this);
    errors_->setChecked(model_.chkLogError);
    auto* frame3 = new QGroupBox(model_.frame3Caption, this);
    auto* options = new QVBoxLayout(frame3);
    for (size_t i = 0; i < 3; ++i) {
        delimiters_[i] = new QRadioButton(model_.optDelimitersCaptions[i], frame3);
        // An optDelimiters outside 0 to 2 leaves no button checked; ok then finds none and the
        // model keeps its value.
        delimiters_[i]->setChecked(int(i) == model_.optDelimiters);
        options->addWidget(delimiters_[i]);
    }
    auto* okButton = new QPushButton(model_.okCaption, this);
    auto* cancelButton = new QPushButton(model_.cancelCaption, this);
    connect(okButton, &QPushButton::clicked, this, &frmLoggingView::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* left = new QVBoxLayout;
    left->addWidget(frame1);
    left->addWidget(errors_);
    left->addWidget(frame3);
    auto* right = new QVBoxLayout;
    right->addWidget(okButton);
    right->addWidget(cancelButton);
    right->addStretch(1);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(left);
    outer->addLayout(right);
}

void frmLoggingView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus and full selection let the first digit typed replace the whole rate.
    rate_->setFocus();
    rate_->selectAll();
}

bool frmLoggingView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rate_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, rate_, &QLineEdit::selectAll);
    if (watched == rate_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter and Escape are consumed here so they act as OK and Cancel and the line edit never
        // sees them.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ok();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Tab and Shift+Tab move the focus: their text ("\t") is no typed character.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return QDialog::eventFilter(watched, event);
        const QString text = key->text();
        // Only digits and Backspace are typed; editing keys without text pass.
        if (!text.isEmpty() && !frmLogging::txtScanRate_KeyPress(text.front()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmLoggingView::ok() {
    // The model checks the rate from its own fields, so all widget values are copied before
    // OKButton_Click.
    model_.txtScanRate = rate_->text();
    model_.chkLogError = errors_->isChecked();
    for (size_t i = 0; i < 3; ++i) {
        if (delimiters_[i]->isChecked()) {
            model_.optDelimiters = int(i);
            break;
        }
    }
    if (model_.OKButton_Click())
        accept();
    else {
        // On a refused rate the dialog stays open with the rate selected for retyping.
        rate_->setFocus();
        rate_->selectAll();
    }
}

namespace {

// The monitor's host in the program: the main window's toolbar and editors, the log-file dialog
// and the logging dialog over the main window. Lives as long as the main window.
class ProgramMonitorHost final : public QObject, public MonitorHost {
public:
    ProgramMonitorHost(frmMonitoring& monitor, QWidget* parent)
        : QObject(parent), monitor_(&monitor), owner_(parent) {
        monitor.setHost(this);
    }
    ~ProgramMonitorHost() override {
        // Only clears the model's host if it is still this one, so a host installed later survives
        // this one's deletion.
        if (monitor_ && monitor_->host() == this)
            monitor_->setHost(nullptr);
    }
    void setToolbarVisible(bool visible) override { mainWindow().setToolbarVisible(visible); }
    void showEditor() override { ShowEditorOfMachineType(); }
    qint16 chooseLogFile(QString& path, bool& cancelled) override {
        const qint16 result = qint16(ChooseLogFile(path));
        // The cancel flag is read from settingsFiles().SaveCancelled, which ChooseLogFile leaves
        // behind.
        cancelled = settingsFiles().SaveCancelled;
        return result;
    }
    void showLoggingDialog() override {
        // A model already gone makes the dialog request do nothing.
        if (monitor_)
            ShowLoggingDialog(*monitor_, owner_);
    }

private:
    QPointer<frmMonitoring> monitor_;
    QPointer<QWidget> owner_;
};

class MonitorWindowShow final : public EditorMonitorHost {
public:
    MonitorWindowShow(frmMonitoring& monitor, QMdiArea* area, QMenuBar* menuBar)
        : monitor_(monitor), area_(area), menuBar_(menuBar) {}
    void showMonitor() override {
        // The view is built once; if it has been deleted the QPointer is null and a new one is
        // built.
        if (!view_)
            view_ = new frmMonitoringView(monitor_, area_, menuBar_);
        monitor_.Show();
    }

private:
    frmMonitoring& monitor_;
    QMdiArea* area_;
    QMenuBar* menuBar_;
    QPointer<frmMonitoringView> view_;
};
} // namespace

void InstallMonitorWindow(QMdiArea* area, QMenuBar* menuBar, QWidget* parent) {
    frmMonitoring& monitor = frmMonitoring::window();
    // Each call makes a new host, which replaces the model's previous one through setHost.
    new ProgramMonitorHost(monitor, parent);
    // The window is built the first time the monitor shows; the editors' Monitor command shows it.
    static std::unique_ptr<MonitorWindowShow> show;
    show = std::make_unique<MonitorWindowShow>(monitor, area, menuBar);
    frmModeSetting_R1::window().setMonitorHost(*show);
    frmModeSetting_R3::window().setMonitorHost(*show);
}

void ShowLoggingDialog(frmMonitoring& model, QWidget* parent) {
    // Model and view live only for the modal exec and are destroyed when it returns.
    frmLogging dialog(model);
    frmLoggingView view(dialog, parent);
    view.exec();
}

} // namespace kelmora
