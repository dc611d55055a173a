/*
 * Builds the mode editor's window from the model's panel rows and keeps it in step with
 * frmModeSetting_R3. The constructor lays out a title, a mode area, a picture area with two
 * channel tabs and a download button, then calls refresh once before placing the window in the
 * work area. Each row becomes a caption plus either a drop-down box or a digit group, and every
 * widget is kept in a hash by name so refresh can find it again. User actions go straight to model
 * handlers through lambdas, and refresh rereads captions, visibility, icons and enabled states
 * from the model.
 */
#include "editor_r23/frmModeSetting_R3View.h"

#include "model/BoundWidgets.h"
#include "resources/Bitmaps.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmora {

namespace {

// Width every list box is given at least, and the base of each panel's minimum width.
constexpr int kPanelWidth = 164;
constexpr int kPanelPadding = 8;
constexpr int kPanelBorder = 1; // the panels' frame in the style sheet
// Sizes in pixels: the tabs and the download button take theirs as icon sizes, the picture view
// takes its own as its size.
constexpr QSize kTabIcon{199, 41};
constexpr QSize kPictureSize{400, 300};
constexpr QSize kDownloadIcon{417, 61};

// The defaults give the 8-point regular face set on the whole window; the title asks for 13-point
// bold.
QFont editorFont(int pointSize = 8, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

// Called by refresh for each tab and the download button, so the named bitmap is loaded again on
// every refresh.
QIcon bitmapIcon(const QString& name) {
    QIcon icon;
    const QPixmap pixmap = QPixmap::fromImage(LoadBitmap(name));
    // The bitmaps carry their own look for every state; the style must not grey them.
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Disabled);
    return icon;
}

// The timer panels' rows, top to bottom: a caption over its control.
QList<Panels_R3::Row> r2Rows(R2Panel panel) {
    // Each row pairs a caption name with a control name, and addRow looks both up in the model by
    // these names, so they must match the model's. Panel B has two ranges and two set values where
    // A and C each have one.
    switch (panel) {
    case R2Panel::picTimer_R2_A:
        return {{"lblTimerRange_A_R2", "cboTimerRange_A_R2"}, {"lblTimerDir_A_R2", "cboTimerDirection_A_R2"},
                {"lblOutputMode_A_R2", "cboOutputMode_A_R2"}, {"lblOutputMode2_A_R2", "lblHoldTime_A_R2"},
                {"lblSetValue_A_R2", "lblTimerSetting_A_R2"}, {"lblRatio_A_R2", "lblDutyRatio_A_R2"}};
    case R2Panel::picTimer_R2_B:
        return {{"lblTimerRange1_B_R2", "cboTimerRangeOFF_B_R2"},
                {"lblTimerRange2_B_R2", "cboTimerRangeON_B_R2"},
                {"lblTimerDir_B_R2", "cboTimerDirection_B_R2"},
                {"lblOutputMode_B_R2", "cboOutputMode_B_R2"},
                {"lblSetValue1_B_R2", "lblSettingValueOFF_B_R2"},
                {"lblSetValue2_B_R2", "lblSettingValueON_B_R2"}};
    case R2Panel::picTimer_R2_C:
        return {{"lblTimerRange_C_R2", "cboTimerRange_C_R2"},
                {"lblSettingMode_C_R2", "cboSettingMode_C_R2"},
                {"lblOutputMode_C_R2", "cboOutputMode_C_R2"},
                {"lblSetValue1_C_R2", "lblSV1_C_R2"},
                {"lblSetValue2_C_R2", "lblSV2_C_R2"}};
    }
    // Reached only for a value outside the three cases; the panel then gets no rows.
    return {};
}

// Rows of the panel built beside the three timer panels; refresh never hides it, so it shows
// whenever the R2 container does.
QList<Panels_R3::Row> r2CommonRows() {
    return {{"lblInputWidth_R2", "cboSGWidth_All_R2"},
            {"lblInputMethod_R2", "cboInputMethod_All_R2"},
            {"lblKeyProtect_R2", "cboKP_All_R2"}};
}

} // namespace

frmModeSetting_R3View::frmModeSetting_R3View(frmModeSetting_R3& model, QMdiArea* area, QMenuBar* menuBar)
    : EditorWindowFrame(model, area, menuBar) {
    setFont(editorFont());
    setObjectName(QStringLiteral("frmModeSetting_R3"));
    // The rules select widgets by object name, which is why panels, captions, tabs and the
    // download button set the names modePanel, rowCaption, tab and download. The pressedLook rule
    // only takes effect after the re-polish in refresh.
    setStyleSheet(QStringLiteral(
        "QWidget#frmModeSetting_R3 { background: #e9edf2; }"
        "QGroupBox { font-weight: bold; border: 1px solid #a9b3be; border-radius: 3px; margin-top: 8px;"
        "  background: #f3f5f8; }"
        "QFrame#modePanel, QFrame#commonPanel { border: 1px solid #a9b3be; border-radius: 3px;"
        "  background: #f3f5f8; }"
        "QLabel#modeTitle { color: white; font-weight: bold; border-radius: 3px;"
        "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2d6cb5, stop:1 #1e4a7d); }"
        "QLabel#rowCaption { color: #1b2a3a; }"
        "QLabel#rowCaption:disabled { color: #9aa3ad; }"
        "QFrame#pictureArea { background: #132b45; border-radius: 3px; }"
        "QToolButton#tab { border: none; background: transparent; }"
        "QToolButton#download { border: none; background: transparent; }"
        "QToolButton#download[pressedLook=\"true\"] { border: 1px solid #1b2a3a; }"));

    // The title sits at row 0 column 0 with the mode area below it, the picture area spans both
    // rows in column 1, and the download button is centred under it in row 2.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("modeTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setFixedHeight(40);
    title_->setFont(editorFont(13, true));
    grid->addWidget(title_, 0, 0);
    grid->addWidget(buildModeArea(), 1, 0);
    grid->addWidget(buildPictureArea(), 0, 1, 2, 1);
    download_ = new QToolButton(this);
    download_->setObjectName(QStringLiteral("download"));
    download_->setIconSize(kDownloadIcon);
    download_->setCursor(Qt::PointingHandCursor);
    // Clicks reach the model's handler directly; the button's look changes only when refresh
    // rereads the model.
    connect(download_, &QToolButton::clicked, this, [this] { model_.ImageDownload_Click(); });
    grid->addWidget(download_, 2, 1, Qt::AlignCenter);
    // Only the mode area's row grows with the window, so the title keeps its fixed 40-pixel
    // height.
    grid->setRowStretch(1, 1);
    buildMenus();
    refresh(); // other modes' panels hidden before the work area first measures the window

    placeInWorkArea();
}

frmModeSetting_R3View::~frmModeSetting_R3View() = default;

// Adds one caption and its control to a panel and registers both by name. The side decides which
// of the model's panel sets answers the lookups, and it is stored per caption so refreshLabels
// asks the same set later.
void frmModeSetting_R3View::addRow(QVBoxLayout* layout, QWidget* parent, Side side, const char* label,
                                   const char* control) {
    const QString labelName = QString::fromLatin1(label);
    const QString name = QString::fromLatin1(control);
    auto* caption = new QLabel(parent);
    caption->setObjectName(QStringLiteral("rowCaption"));
    // A repeated caption name replaces the earlier hash entry, so each name must be unique across
    // both sides.
    labels_.insert(labelName, caption);
    labelSide_.insert(labelName, side);
    layout->addWidget(caption);
    // Null means the control is not a drop-down and is taken as a digit group, so every control
    // name in the rows must be one of the two kinds in that side's panels.
    DropDown* list = side == Side::R2 ? model_.r2Panels.dropDown(name) : model_.r3Panels.dropDown(name);
    if (list) {
        auto* box = new DropDownBox(
            *list, [this, list](int index) { model_.choose(*list, index); }, parent);
        box->setObjectName(name);
        box->setWidthAtLeast(kPanelWidth);
        combos_.insert(name, box);
        layout->addWidget(box);
    } else {
        DigitLabelGroup* state =
            side == Side::R2 ? model_.r2Panels.digitGroup(name) : model_.r3Panels.digitGroup(name);
        auto* g = new DigitGroupWidget(
            *state, [this, state](int cell, int button) { model_.digitMouseUp(*state, cell, button); },
            parent);
        g->setObjectName(name);
        groups_.insert(name, g);
        layout->addWidget(g);
    }
    // Four pixels separate one row from the next, on top of the layout's 1-pixel spacing.
    layout->addSpacing(4);
}

QWidget* frmModeSetting_R3View::buildPanel(QWidget* parent, Side side, const QList<Panels_R3::Row>& rows) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("modePanel"));
    // As wide as a list box and the padding on either side, inside the panel's frame; wider where a
    // list box needs more for its longest entry.
    panel->setMinimumWidth(kPanelWidth + 2 * (kPanelPadding + kPanelBorder));
    // The minimum works out to 164 + 2 × (8 + 1) = 182 pixels; the fixed horizontal policy keeps
    // the panel at its size hint instead of stretching with the window.
    panel->setSizePolicy(QSizePolicy::Fixed, panel->sizePolicy().verticalPolicy());
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    v->setSpacing(1);
    for (const Panels_R3::Row& row : rows)
        addRow(v, panel, side, row.label, row.control);
    // The stretch keeps the rows packed at the top when a neighbouring panel is taller.
    v->addStretch();
    return panel;
}

// Two containers in the same place, one per side; each holds its mode panels (one shown) on the
// left and its common panel on the right.
QWidget* frmModeSetting_R3View::buildModeArea() {
    auto* area = new QWidget(this);
    // Both containers go into one vertical layout, so they take the same spot only while refresh
    // hides one of them.
    auto* stack = new QVBoxLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    r2Container_ = new QWidget(area);
    auto* r2 = new QHBoxLayout(r2Container_);
    r2->setContentsMargins(0, 0, 0, 0);
    r2->setSpacing(6);
    // The index is cast to R2Panel, so the enum's first three values must be the A, B and C panels
    // in that order for these rows and refresh's visibility checks to match.
    for (int p = 0; p < 3; ++p) {
        r2Panels_[static_cast<std::size_t>(p)] =
            buildPanel(r2Container_, Side::R2, r2Rows(static_cast<R2Panel>(p)));
        r2->addWidget(r2Panels_[static_cast<std::size_t>(p)]);
    }
    // Not kept in r2Panels_, so refresh never touches its visibility.
    r2->addWidget(buildPanel(r2Container_, Side::R2, r2CommonRows()));
    r2->addStretch();
    stack->addWidget(r2Container_);

    r3Container_ = new QWidget(area);
    auto* r3 = new QHBoxLayout(r3Container_);
    r3->setContentsMargins(0, 0, 0, 0);
    r3->setSpacing(6);
    using P = Panels_R3::Panel;
    // Four mode panels are built; picBatch, which refresh consults, is not among them, so its row
    // is shown or hidden by hand in refresh.
    for (P p :
         {P::picTimer_R3_1st_total, P::picTimer_R3_2nd, P::picTimer_R3_batch_dual, P::picTimer_R3_freq}) {
        QWidget* w = buildPanel(r3Container_, Side::R3, Panels_R3::panelRows(p));
        // Keyed by the enum's integer value, which refresh casts back to Panels_R3::Panel.
        r3Panels_.insert(static_cast<int>(p), w);
        r3->addWidget(w);
    }
    // Stored with the mode panels so refresh finds it, where it is kept visible whatever the model
    // says.
    QWidget* common = buildPanel(r3Container_, Side::R3, Panels_R3::panelRows(P::picCommon_R3));
    r3Panels_.insert(static_cast<int>(P::picCommon_R3), common);
    r3->addWidget(common);
    r3->addStretch();
    stack->addWidget(r3Container_);
    return area;
}

QWidget* frmModeSetting_R3View::buildPictureArea() {
    auto* area = new QFrame(this);
    area->setObjectName(QStringLiteral("pictureArea"));
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(7, 7, 7, 7);
    v->setSpacing(7);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    // Tab 0 calls the channel A handler and tab 1 the channel B handler; their icons and enabled
    // states come from refresh.
    for (int i = 0; i < 2; ++i) {
        auto* t = new QToolButton(area);
        t->setObjectName(QStringLiteral("tab"));
        t->setIconSize(kTabIcon);
        t->setCursor(Qt::PointingHandCursor);
        if (i == 0)
            connect(t, &QToolButton::clicked, this, [this] { model_.ImageCH_A_Click(); });
        else
            connect(t, &QToolButton::clicked, this, [this] { model_.ImageCH_B_Click(); });
        tabs_[static_cast<std::size_t>(i)] = t;
        tabs->addWidget(t);
    }
    // The stretch keeps the two tabs side by side at the left.
    tabs->addStretch();
    v->addLayout(tabs);
    // Fixed at kPictureSize; refresh hands it the front picture.
    picture_ = new OutputPictureView(kPictureSize, area);
    v->addWidget(picture_, 0, Qt::AlignHCenter);
    v->addStretch();
    return area;
}

void frmModeSetting_R3View::refreshLabels() {
    for (auto it = labels_.cbegin(); it != labels_.cend(); ++it) {
        // A name missing from labelSide_ would read as R2, but addRow fills both hashes together.
        const R23Label l = labelSide_.value(it.key()) == Side::R2 ? model_.r2Panels.label(it.key())
                                                                  : model_.r3Panels.label(it.key());
        it.value()->setText(l.caption);
        it.value()->setEnabled(l.enabled);
        it.value()->setVisible(l.visible);
    }
}

void frmModeSetting_R3View::refresh() {
    refreshControls();
    refreshLabels();
    // Shows the caption of the model label txtCH_A, which applyTimerMode sets to the chosen mode's
    // resource string.
    title_->setText(model_.label(QStringLiteral("txtCH_A")).caption);
    r2Container_->setVisible(model_.picMode_R2());
    r3Container_->setVisible(model_.picMode_R3());
    // Each timer panel follows the model's panel visibility; applyTimerMode marks only the chosen
    // mode's panel visible, so mode 1 shows panel B alone.
    for (int p = 0; p < 3; ++p)
        r2Panels_[static_cast<std::size_t>(p)]->setVisible(
            model_.r2Panels.panelVisible(static_cast<R2Panel>(p)));
    for (auto it = r3Panels_.cbegin(); it != r3Panels_.cend(); ++it) {
        const auto panel = static_cast<Panels_R3::Panel>(it.key());
        // The R3 common panel stays shown inside its container; the mode panels follow the model.
        it.value()->setVisible(panel == Panels_R3::Panel::picCommon_R3 ||
                               model_.r3Panels.panelVisible(panel));
    }
    // The batch value's row goes with its container.
    const bool batchRow = model_.r3Panels.panelVisible(Panels_R3::Panel::picBatch);
    // The caption needs both the batch panel's visibility and its own flag, overriding what
    // refreshLabels just set, which is why this runs after it.
    if (QLabel* l = labels_.value(QStringLiteral("lblBatch")))
        l->setVisible(batchRow && model_.r3Panels.label(QStringLiteral("lblBatch")).visible);
    // The digit group follows the panel test alone.
    if (DigitGroupWidget* g = groups_.value(QStringLiteral("lblCounterSetting_batch_2_R3")))
        g->setVisible(batchRow);

    // The output and the requested picture are looked up for the same front index, which
    // optPic_Click sets to channel A's or B's output.
    const int front = model_.frontPicture();
    picture_->show(model_.outputPicture(front), model_.requestedPicture(front));
    tabs_[0]->setIcon(bitmapIcon(model_.ImageCH_A()));
    tabs_[1]->setIcon(bitmapIcon(model_.ImageCH_B()));
    tabs_[0]->setEnabled(model_.optPicEnabled(0));
    tabs_[1]->setEnabled(model_.optPicEnabled(0)); // a click on an unavailable tab B still redraws it
    download_->setIcon(bitmapIcon(model_.ImageDownload()));
    // A dynamic property does not restyle the button by itself; unpolish and polish make the style
    // sheet's pressedLook rule apply.
    download_->setProperty("pressedLook", model_.imageDownloadBorder());
    download_->style()->unpolish(download_);
    download_->style()->polish(download_);
    download_->setEnabled(model_.cmdDownloadEnabled());
    refreshFrame();
}

} // namespace kelmora
