/*
 * Builds the Qt window of the R1 settings editor around a frmModeSetting_R1 model: two channel
 * group boxes holding the nine panels of captions, drop-downs and digit groups, a picture area
 * with two channel tabs and a caution label, a box of common options and a download button. Each
 * widget is registered under its model name in labels_, fixedCaptions_, combos_, groups_, panels_
 * or tabs_. User actions go straight back to the model through choose, lblMouseUp, optPic_Select
 * and cmdDownload_All_A_Click. refresh then copies captions, visibility, the front picture, tab
 * icons and enabled states from the model into those widgets.
 */
#include "editor_r1/frmModeSetting_R1View.h"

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
#include <QPainterPath>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmora {

namespace {

// Minimum width of every panel drop-down. A list that shares its line with a 24-pixel button is
// set to kPanelWidth - 28 = 144, so 144 + 4 spacing + 24 fills the same 172 pixels as a plain
// list.
constexpr int kPanelWidth = 172;
constexpr QSize kTabIcon{178, 37};
constexpr QSize kPictureSize{360, 271};
constexpr QSize kDownloadIcon{360, 53};

// Arial at 8 points by default; the channel titles use 9-point bold.
QFont editorFont(int pointSize = 8, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

// With no disabled name given, the same bitmap serves the enabled and disabled states.
QIcon bitmapIcon(const QString& name, const QString& disabledName = QString()) {
    // The bitmaps carry their own disabled look; the style must not grey them twice.
    return BitmapIcon(name, disabledName.isEmpty() ? name : disabledName);
}

} // namespace

frmModeSetting_R1View::frmModeSetting_R1View(frmModeSetting_R1& model, QMdiArea* area, QMenuBar* menuBar)
    : EditorWindowFrame(model, area, menuBar) {
    setFont(editorFont());
    setObjectName(QStringLiteral("frmModeSetting_R1"));
    setStyleSheet(QStringLiteral(
        "QWidget#frmModeSetting_R1 { background: #e9edf2; }"
        "QGroupBox { font-weight: bold; border: 1px solid #a9b3be; border-radius: 3px; margin-top: 8px;"
        "  background: #f3f5f8; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #1b2a3a; }"
        "QLabel#channelTitle { color: white; font-weight: bold; border-radius: 2px;"
        "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2d6cb5, stop:1 #1e4a7d); }"
        "QLabel#rowCaption { color: #1b2a3a; }"
        "QFrame#pictureArea { background: #132b45; border-radius: 3px; }"
        "QLabel#psCaution { color: #ffd27a; }"
        "QToolButton#tab { border: none; background: transparent; }"
        "QToolButton#download { border: none; background: transparent; }"));

    // Row 0 holds both channels and the picture area; row 1 holds the common options and the
    // download button. Only row 0 stretches, so extra height goes to the panels and the picture.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    auto* channels = new QHBoxLayout;
    channels->setSpacing(6);
    channels->addWidget(
        buildChannel(QStringLiteral("Frame9"), QStringLiteral("txtCH_A"),
                     {R1Panel::picST_A, R1Panel::picDC_A, R1Panel::picDT_A, R1Panel::picDF_A}));
    channels->addWidget(buildChannel(
        QStringLiteral("Frame4"), QStringLiteral("txtCH_B"),
        {R1Panel::picSC_B, R1Panel::picSF_B, R1Panel::picDC_B, R1Panel::picDT_B, R1Panel::picDF_B}));
    grid->addLayout(channels, 0, 0);
    grid->addWidget(buildPictureArea(), 0, 1);
    grid->addWidget(buildCommon(), 1, 0);
    download_ = new QToolButton(this);
    download_->setObjectName(QStringLiteral("download"));
    download_->setIcon(bitmapIcon(QStringLiteral("IMAGE_DOWNLOAD_E"), QStringLiteral("IMAGE_DOWNLOAD_D")));
    download_->setIconSize(kDownloadIcon);
    download_->setCursor(Qt::PointingHandCursor);
    // The button only forwards the click; what the download does is the model's concern.
    connect(download_, &QToolButton::clicked, this, [this] { model_.cmdDownload_All_A_Click(); });
    grid->addWidget(download_, 1, 1, Qt::AlignCenter);
    grid->setRowStretch(0, 1);
    buildMenus();
    refresh(); // the panels of other modes hidden before the work area first measures the window

    // Runs after refresh, so the hidden panels take no space when the window is first placed.
    placeInWorkArea();
}

frmModeSetting_R1View::~frmModeSetting_R1View() = default;

// The label starts empty; refresh gives it the caption and visibility that model_.label(name)
// returns. Registering a name twice would leave only the last label updated, because QHash::insert
// replaces the entry.
QLabel* frmModeSetting_R1View::caption(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("rowCaption"));
    labels_.insert(name, l);
    return l;
}

// The name must be one the model's dropDown knows, because the returned pointer is dereferenced
// without a check. The box shows that DropDown's state, and every user choice goes through
// model_.choose, so the list's handler runs in the model.
DropDownBox* frmModeSetting_R1View::combo(const QString& name, QWidget* parent) {
    DropDown* state = model_.dropDown(name);
    auto* box = new DropDownBox(
        *state, [this, state](int index) { model_.choose(*state, index); }, parent);
    box->setObjectName(name);
    box->setWidthAtLeast(kPanelWidth);
    combos_.insert(name, box);
    return box;
}

// As with combo, the name must match a model digit group. Mouse-up events are forwarded with the
// cell index and the button code (1, 2 or 4) to model_.lblMouseUp.
DigitGroupWidget* frmModeSetting_R1View::digits(const QString& name, QWidget* parent) {
    DigitLabelGroup* state = model_.digitGroup(name);
    auto* g = new DigitGroupWidget(
        *state, [this, state](int index, int button) { model_.lblMouseUp(*state, index, button); }, parent);
    g->setObjectName(name);
    groups_.insert(name, g);
    return g;
}

// A caption above its control, as every panel lays out its settings.
void frmModeSetting_R1View::row(QVBoxLayout* layout, const QString& label, QWidget* control, QWidget* extra) {
    // The caption takes the control's parent, so the control must already have one; every caller
    // passes the panel widget or the common box.
    layout->addWidget(caption(label, control->parentWidget()));
    if (!extra) {
        layout->addWidget(control);
    } else {
        // With an extra widget, the control and the extra share one line, and a trailing stretch
        // keeps them packed to the left.
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        line->addWidget(control);
        line->addWidget(extra);
        line->addStretch();
        layout->addLayout(line);
    }
    layout->addSpacing(3);
}

QWidget* frmModeSetting_R1View::buildChannel(const QString& frame, const QString& title,
                                             std::initializer_list<R1Panel> panels) {
    // The group box is registered under the frame name, so refresh sets its title from the model.
    // The coloured head label is registered under the title name.
    auto* box = new QGroupBox(this);
    fixedCaptions_.insert(frame, box);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(6, 12, 6, 6);
    v->setSpacing(6);
    auto* head = new QLabel(box);
    head->setObjectName(QStringLiteral("channelTitle"));
    head->setAlignment(Qt::AlignCenter);
    head->setFixedHeight(24);
    head->setFont(editorFont(9, true));
    labels_.insert(title, head);
    v->addWidget(head);
    // Every panel of the channel is stacked here. refresh hides the ones the model marks
    // invisible, so the stack shows only those the function mode needs.
    for (R1Panel p : panels)
        v->addWidget(buildPanel(p));
    v->addStretch();
    return box;
}

QWidget* frmModeSetting_R1View::buildPanel(R1Panel panel) {
    auto* w = new QWidget(this);
    // panels_ is indexed by the enum value. refresh reads all nine slots, so every R1Panel must be
    // built by one of the two buildChannel calls (four in channel A, five in channel B).
    panels_[static_cast<std::size_t>(panel)] = w;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    // The small button's text comes from the model label of the same name, through fixedCaptions_
    // in refresh.
    auto smallButton = [w, this](const QString& name) {
        auto* b = new QPushButton(w);
        b->setFixedSize(24, 20);
        fixedCaptions_.insert(name, b); // a button without an action
        return b;
    };
    switch (panel) {
    case R1Panel::picST_A:
        row(v, QStringLiteral("lblTimeRange_ST_A"), combo(QStringLiteral("cboCountModeA"), w));
        row(v, QStringLiteral("lblCountDir_ST_A"), combo(QStringLiteral("cboCountDirectionA"), w));
        row(v, QStringLiteral("lblOutputMode_ST_A"), combo(QStringLiteral("cboOutputModeA"), w));
        row(v, QStringLiteral("lblSetValue_ST_A"), digits(QStringLiteral("lblTimerSettingA"), w));
        row(v, QStringLiteral("lblOutputTime2_ST_A"), digits(QStringLiteral("lblHoldTimeA"), w));
        break;
    // Braces scope the local input pointer inside this case.
    case R1Panel::picSC_B: {
        auto* input = combo(QStringLiteral("cboCountInputModeB"), w);
        // Narrowed to 144 so the list and the 24-pixel button fit the panel width.
        input->setWidthAtLeast(kPanelWidth - 28);
        row(v, QStringLiteral("lblInputMode_SC_B"), input, smallButton(QStringLiteral("cmdShowInputPic_B")));
        row(v, QStringLiteral("lblDotAdj_SC_B"), combo(QStringLiteral("cboDotAdjB"), w));
        row(v, QStringLiteral("lblCountSpeed_SC_B"), combo(QStringLiteral("cboMaxFreqB"), w));
        row(v, QStringLiteral("lblOutputMode_SC_B"), combo(QStringLiteral("cboOutputModeB"), w));
        row(v, QStringLiteral("lblSetValue_SC_B"), digits(QStringLiteral("lblCounterSettingB"), w));
        row(v, QStringLiteral("lblPrescale_SC_B"), digits(QStringLiteral("lblMagnificationB"), w));
        row(v, QStringLiteral("lblOutputTime_SC_B"), digits(QStringLiteral("lblHoldCounterB"), w));
        break;
    }
    case R1Panel::picSF_B:
        row(v, QStringLiteral("lblAvg_SF_B"), combo(QStringLiteral("cboSampleAvgB_F"), w));
        row(v, QStringLiteral("lblDotAdj_SF_B"), combo(QStringLiteral("cboDotAdjB_F"), w));
        row(v, QStringLiteral("lblCountSpeed_SF_B"), combo(QStringLiteral("cboMaxFreqB_F"), w));
        row(v, QStringLiteral("lblOutputMode_SF_B"), combo(QStringLiteral("cboOutputModeB_F"), w));
        row(v, QStringLiteral("lblSetValue_B_F"), digits(QStringLiteral("lblCounterSettingB_F"), w));
        row(v, QStringLiteral("lblMagnification2_SF_B"), digits(QStringLiteral("lblMagnificationB_F"), w));
        row(v, QStringLiteral("lblStartupTime_B_F"), digits(QStringLiteral("lblHoldCounterB_F"), w));
        break;
    case R1Panel::picDT_A:
        row(v, QStringLiteral("lblOutputMode_DT_A"), combo(QStringLiteral("cboOutputMode_T_Dual_0"), w));
        row(v, QStringLiteral("lblSetting_0"), digits(QStringLiteral("lblTimerSetting_T_Dual_0"), w));
        row(v, QStringLiteral("lblOutputMode2_DT_A"), digits(QStringLiteral("lblHoldTime_T_Dual_0"), w));
        break;
    case R1Panel::picDT_B:
        row(v, QStringLiteral("lblOutputMode_DT_B"), combo(QStringLiteral("cboOutputMode_T_Dual_1"), w));
        row(v, QStringLiteral("lblSetValue_DT_B"), digits(QStringLiteral("lblTimerSetting_T_Dual_1"), w));
        row(v, QStringLiteral("lblOutputTime_DT_B"), digits(QStringLiteral("lblHoldTime_T_Dual_1"), w));
        break;
    case R1Panel::picDC_A:
        row(v, QStringLiteral("lblOutputMode_DC_A"), combo(QStringLiteral("cboOutputMode_C_Dual_0"), w));
        row(v, QStringLiteral("lblSetValue_DC_A"), digits(QStringLiteral("lblCounterSetting_C_Dual_0"), w));
        row(v, QStringLiteral("lblOutputTime_DC_A"), digits(QStringLiteral("lblHoldCounter_C_Dual_0"), w));
        row(v, QStringLiteral("lblCountInputMode_C_Dual_0"),
            combo(QStringLiteral("cboCountInputMode_C_Dual_0"), w));
        row(v, QStringLiteral("lblMaxFreq_C_Dual_0"), combo(QStringLiteral("cboMaxFreq_C_Dual_0"), w));
        break;
    case R1Panel::picDC_B: {
        auto* input = combo(QStringLiteral("cboCountInputMode_C_Dual_1"), w);
        input->setWidthAtLeast(kPanelWidth - 28);
        row(v, QStringLiteral("lblInputMode_DC_B"), input, smallButton(QStringLiteral("Command1")));
        row(v, QStringLiteral("lblCountSpeed_DC_B"), combo(QStringLiteral("cboMaxFreq_C_Dual_1"), w));
        row(v, QStringLiteral("lblOutputMode_DC_B"), combo(QStringLiteral("cboOutputMode_C_Dual_1"), w));
        row(v, QStringLiteral("lblSetValue_DC_B"), digits(QStringLiteral("lblCounterSetting_C_Dual_1"), w));
        row(v, QStringLiteral("lblOutputTime_DC_B"), digits(QStringLiteral("lblHoldCounter_C_Dual_1"), w));
        break;
    }
    case R1Panel::picDF_A:
        row(v, QStringLiteral("lblOutput_DF_A"), combo(QStringLiteral("cboOutputModeA_Dual_F"), w));
        row(v, QStringLiteral("lblSetValue_DF_A"), digits(QStringLiteral("lblCounterSettingA_Dual_F"), w));
        break;
    case R1Panel::picDF_B:
        row(v, QStringLiteral("lblAvg_DF_B"), combo(QStringLiteral("cboSampleAvgB_Dual_F"), w));
        row(v, QStringLiteral("lblCouttSpeed_DF_B"), combo(QStringLiteral("cboMaxFreqB_Dual_F"), w));
        row(v, QStringLiteral("lblOutputMode_DF_B"), combo(QStringLiteral("cboOutputModeB_Dual_F"), w));
        row(v, QStringLiteral("lblSetValue_DF_B"), digits(QStringLiteral("lblCounterSettingB_Dual_F"), w));
        row(v, QStringLiteral("lblStartupTime_DF_B"), digits(QStringLiteral("lblHoldCounterB_Dual_F"), w));
        break;
    }
    return w;
}

QWidget* frmModeSetting_R1View::buildPictureArea() {
    auto* area = new QFrame(this);
    area->setObjectName(QStringLiteral("pictureArea"));
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(4, 4, 4, 6);
    v->setSpacing(0);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(6);
    // Two tabs, one per channel. Each click passes its captured index to optPic_Select, which in
    // the model selects only an enabled tab.
    for (int i = 0; i < 2; ++i) {
        auto* t = new QToolButton(area);
        t->setObjectName(QStringLiteral("tab"));
        t->setIconSize(kTabIcon);
        t->setCursor(Qt::PointingHandCursor);
        connect(t, &QToolButton::clicked, this, [this, i] { model_.optPic_Select(i); });
        tabs_[static_cast<std::size_t>(i)] = t;
        tabs->addWidget(t);
    }
    v->addLayout(tabs);
    // The picture view is fixed at 360 by 271 and centred in the area.
    picture_ = new OutputPictureView(kPictureSize, area);
    v->addWidget(picture_, 0, Qt::AlignHCenter);
    caution_ = new QLabel(area);
    caution_->setObjectName(QStringLiteral("psCaution"));
    caution_->setWordWrap(true);
    // The caution label takes the picture's width so its wrapped text lines up under the picture.
    // It is registered as lblPSCaution, so the model sets its text and visibility.
    caution_->setFixedWidth(kPictureSize.width());
    caution_->setMinimumHeight(30);
    caution_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labels_.insert(QStringLiteral("lblPSCaution"), caution_);
    v->addSpacing(4);
    v->addWidget(caution_);
    v->addStretch();
    return area;
}

QWidget* frmModeSetting_R1View::buildCommon() {
    auto* box = new QGroupBox(this);
    // Registered as Label1, so the box title comes from that model label.
    fixedCaptions_.insert(QStringLiteral("Label1"), box);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(8, 12, 8, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    g->addWidget(caption(QStringLiteral("lblInputWidth_R23"), box), 0, 0);
    auto* width = combo(QStringLiteral("cboSGWidth_All"), box);
    // Both common lists get a 90-pixel minimum instead of the panel width.
    width->setWidthAtLeast(90);
    g->addWidget(width, 0, 1);
    g->addWidget(caption(QStringLiteral("lblInputMethod_R23"), box), 1, 0);
    auto* method = combo(QStringLiteral("cboInputMethod_All"), box);
    method->setWidthAtLeast(90);
    g->addWidget(method, 1, 1);
    // Stretching the empty third column keeps the caption and list columns at their natural
    // widths.
    g->setColumnStretch(2, 1);
    return box;
}

void frmModeSetting_R1View::refresh() {
    // refreshControls, from the frame base, runs first; the window's own widgets follow.
    refreshControls();
    // Plain labels take both caption and visibility from the model.
    for (auto it = labels_.cbegin(); it != labels_.cend(); ++it) {
        const EditorLabel l = model_.label(it.key());
        it.value()->setText(l.caption);
        it.value()->setVisible(l.visible);
    }
    // Fixed captions take only the text: a group box gets it as its title, a push button as its
    // label, and any other widget type is skipped. Their visibility is left as it is.
    for (auto it = fixedCaptions_.cbegin(); it != fixedCaptions_.cend(); ++it) {
        const QString text = model_.label(it.key()).caption;
        if (auto* box = qobject_cast<QGroupBox*>(it.value()))
            box->setTitle(text);
        else if (auto* button = qobject_cast<QPushButton*>(it.value()))
            button->setText(text);
    }
    // Panel visibility follows panelVisible for all nine panels.
    for (int p = 0; p < kR1Panels; ++p)
        panels_[static_cast<std::size_t>(p)]->setVisible(model_.panelVisible(static_cast<R1Panel>(p)));

    // Only the picture the model has in front (A is 0, B is 1) is drawn, together with the picture
    // requested for that same index.
    const int front = model_.frontPicture();
    picture_->show(model_.outputPicture(front), model_.requestedPicture(front));
    // The selected tab shows its _B bitmap. Unselected, tab A shows IMAGE_CHA_W and tab B shows
    // whatever bitmap name the model holds in ImageCH_B. For example, with selectedTab 1, tab A
    // gets IMAGE_CHA_W and tab B gets IMAGE_CHB_B. Only tab B has a separate disabled bitmap,
    // IMAGE_CHB_G.
    const bool aSelected = model_.selectedTab() == 0;
    tabs_[0]->setIcon(bitmapIcon(aSelected ? QStringLiteral("IMAGE_CHA_B") : QStringLiteral("IMAGE_CHA_W")));
    tabs_[1]->setIcon(bitmapIcon(!aSelected ? QStringLiteral("IMAGE_CHB_B") : model_.ImageCH_B(),
                                 QStringLiteral("IMAGE_CHB_G")));
    // The enabled state of the tabs and the download button is reapplied on every refresh, so it
    // follows the model after mode changes.
    tabs_[0]->setEnabled(model_.tabEnabled(0));
    tabs_[1]->setEnabled(model_.tabEnabled(1));
    download_->setEnabled(model_.downloadButtonEnabled());
    // The frame's own state is refreshed last, after every control of this window.
    refreshFrame();
}

} // namespace kelmora
