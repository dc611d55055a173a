/*
 * Puts the frmCommSetup model on screen as a modal Qt dialog and hands the user's actions back to
 * it. The constructor creates the widgets, binds their signals to the model's handlers, mirrors
 * the model once and then lays the window out, shrinking it to the screen where needed. Each
 * changed signal from the model runs refresh, which copies captions, enabled and visible flags,
 * entries, texts and option values into the widgets; the input widgets have their signals blocked
 * meanwhile, so mirroring never calls back into the model. Closing is asked of the model, and the
 * dialog finishes once refresh sees the model unloaded. ShowCommSetupDialog owns the model for one
 * showing.
 */
#include "link/frmCommSetupView.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>
#include <functional>

namespace kelmora {

namespace {

// Lets a text through the model's key filter, typed or pasted; the filter may also change it.
class KeyFilterValidator final : public QValidator {
public:
    using Filter = std::function<std::optional<QString>(const QString&)>;
    KeyFilterValidator(Filter filter, QObject* parent) : QValidator(parent), filter_(std::move(filter)) {}

    // Runs on the whole field text at every edit or paste. A refusal returns Invalid, so Qt drops
    // that keystroke or paste entirely; otherwise the field takes the filter's text, which may
    // differ from what was typed, and the state is always Acceptable, never Intermediate. The
    // cursor position is left as Qt has it.
    State validate(QString& input, int&) const override {
        const std::optional<QString> taken = filter_(input);
        if (!taken)
            return Invalid;
        input = *taken;
        return Acceptable;
    }

private:
    Filter filter_;
};

// Only the enabled and visible flags; the caller copies the caption in the form its widget needs.
void mirrorControl(QWidget* w, const ControlState& s) {
    w->setEnabled(s.enabled);
    w->setVisible(s.visible);
}

void mirrorCaption(QGroupBox* box, const ControlState& s) {
    box->setTitle(s.caption);
    mirrorControl(box, s);
}

// Serves both QLabel and QPushButton, as each has setText for the caption.
template <typename W> void mirrorText(W* w, const ControlState& s) {
    w->setText(s.caption);
    mirrorControl(w, s);
}

// Used only to compare with the model's entries, so a list is rebuilt only when they really differ
// and an open popup or current choice is not disturbed on every refresh.
QStringList itemTexts(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Signals stay blocked: the box shows the model, it does not tell it anything.
void mirrorCombo(QComboBox* box, const ComboState& s) {
    const QSignalBlocker block(box);
    QLineEdit* edit = box->lineEdit();
    // Saved because setEditText leaves the cursor at the end; it is put back below, clamped to the
    // new text, e.g. position 5 in a text cut to 3 characters becomes 3.
    const int cursor = edit ? edit->cursorPosition() : 0;
    if (itemTexts(box) != s.entries) {
        // Clearing resets the current index to -1, which is why the index is compared and set only
        // after the entries.
        box->clear();
        box->addItems(s.entries);
    }
    if (box->currentIndex() != s.index)
        box->setCurrentIndex(s.index);
    // Checked after the index, because choosing an entry rewrites the edit text; a typed text with
    // index -1 is restored here.
    if (edit && edit->text() != s.text) {
        box->setEditText(s.text);
        edit->setCursorPosition(static_cast<int>(std::min<qsizetype>(cursor, s.text.size())));
    }
    mirrorControl(box, s);
}

void mirrorLineEdit(QLineEdit* edit, const TextState& s) {
    const QSignalBlocker block(edit);
    // A model length of 0 means no limit, which QLineEdit expresses as its default maximum of
    // 32767.
    edit->setMaxLength(s.maxLength > 0 ? s.maxLength : 32767);
    if (edit->text() != s.text)
        edit->setText(s.text);
    mirrorControl(edit, s);
}

void mirrorOption(QRadioButton* button, const OptionState& s) {
    // Without the block, setChecked would emit toggled and bindControls would run the option's
    // click handler again.
    const QSignalBlocker block(button);
    button->setText(s.caption);
    button->setChecked(s.value);
    mirrorControl(button, s);
}

// A short field sized for `chars` digits.
void fitDigits(QLineEdit* edit, int chars) {
    // Measures chars + 2 zeros in the field's font plus 8 pixels, e.g. 6 digits measure
    // "00000000", leaving room for the frame and padding.
    const QFontMetrics fm(edit->font());
    edit->setFixedWidth(fm.horizontalAdvance(QString(chars + 2, QLatin1Char('0'))) + 8);
}

} // namespace

frmCommSetupView::frmCommSetupView(frmCommSetup& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("frmCommSetup"));
    // No context help button in the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    createControls();
    bindControls();
    // Every model change, from any handler, is mirrored in full.
    connect(&model_, &frmCommSetup::changed, this, &frmCommSetupView::refresh);
    refresh();
    // Laid out once the captions are in and the style has polished the controls, so the window is sized
    // for them before it is first shown and centred on its owner.
    ensurePolished();
    buildLayout();
}

QComboBox* frmCommSetupView::makeCombo(Combo which, const char* name) {
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    // Only editable drop-downs get a line edit, and with it the key filter and the typed-text
    // binding in bindControls.
    if (model_.combo(which).editable) {
        box->setEditable(true);
        // Typed text stays as typed: no completion and no new entries.
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setValidator(new KeyFilterValidator(
            [which](const QString& t) { return frmCommSetup::filterText(which, t); }, box));
    }
    // Stored at the enum's value, which bindControls and refresh rely on when they cast an array
    // index back to Combo.
    combos_[static_cast<std::size_t>(which)] = box;
    return box;
}

QLineEdit* frmCommSetupView::makeLineEdit(Text which, const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setValidator(new KeyFilterValidator(
        [which](const QString& t) { return frmCommSetup::filterText(which, t); }, edit));
    // Same rule as combos_: the array index is the Text value.
    texts_[static_cast<std::size_t>(which)] = edit;
    return edit;
}

void frmCommSetupView::createControls() {
    const auto group = [this](const char* name) {
        auto* box = new QGroupBox(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        // Without this, Enter in any field would press whichever push button last had focus
        // instead of only the default OK.
        b->setAutoDefault(false);
        return b;
    };
    const auto frame = [this](const char* name) {
        auto* w = new QWidget(this);
        w->setObjectName(QLatin1String(name));
        return w;
    };
    const auto option = [this](const QString& name) {
        auto* r = new QRadioButton(this);
        r->setObjectName(name);
        return r;
    };

    framePCCommSetting_ = group("framePCCommSetting");
    frameComPort_ = group("frameComPort");
    frameCommSetting_ = group("frameCommSetting");
    frameTimeOut_ = group("frameTimeOut");
    frameDelay_ = group("FrameDelay");
    frameProtocol_ = group("frameProtocol");
    frameDeviceIDSetting_ = group("frameDeviceIDSetting");
    frameModeSelect_ = group("frameModeSelect");
    frameManual_ = group("frameManual");
    framuAuto_ = group("framuAuto");
    // The inner frames carry no caption: they only switch a group's fields on and off.
    frameMenu_ = frame("frameMenu");
    frameAuto_ = frame("frameAuto");

    lblBaudRate_ = label("lblBaudRate");
    lblDataBit_ = label("lblDataBit");
    lblParity_ = label("lblParity");
    lblStopBit_ = label("lblStopBit");
    lblDeviceID_menu_ = label("lblDeviceID_menu");
    lblDeviceID_Auto_ = label("lblDeviceID_Auto");
    lblTimeOutUnit_ = label("lblTimeOutUnit");
    lblDelayUnit_ = label("lblDelayUnit");

    makeCombo(Combo::ComPort, "cboComPort");
    makeCombo(Combo::BaudRate, "cboBaudRate");
    makeCombo(Combo::Parity, "cboParity");
    makeCombo(Combo::DataBits, "cboDataBits");
    makeCombo(Combo::StopBits, "cboStopBits");
    makeCombo(Combo::DeviceIDMenu, "cboDeviceID_Menu");
    QComboBox* found = makeCombo(Combo::AddressAuto, "cboAddress_Auto");
    // Sized for 26 characters instead of its entries, so the window keeps its width when a search
    // fills or empties the list.
    found->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    found->setMinimumContentsLength(26);

    // Time-out and delay take six digits, the slave ID two.
    fitDigits(makeLineEdit(Text::TimeOut, "txtTimeOut"), 6);
    fitDigits(makeLineEdit(Text::CommDelayTime, "txtCommDelayTime"), 6);
    fitDigits(makeLineEdit(Text::DeviceIDAuto, "txtDeviceID_Auto"), 2);
    texts_[std::size_t(Text::TimeOut)]->setAlignment(Qt::AlignRight);
    texts_[std::size_t(Text::CommDelayTime)]->setAlignment(Qt::AlignRight);

    // Each pair excludes within itself only, whichever widget holds it.
    auto* protocols = new QButtonGroup(this);
    auto* modes = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optProtocal_[i] = option(QStringLiteral("optProtocal_%1").arg(i));
        optModeSelect_[i] = option(QStringLiteral("OptModeSelect_%1").arg(i));
        protocols->addButton(optProtocal_[i], i);
        modes->addButton(optModeSelect_[i], i);
    }

    cmdSearch_ = button("cmdSearch");
    cmdStop_ = button("cmdStop");
    cmdOK_ = button("cmdOK");
    cmdApply_ = button("cmdApply");
    cmdCancel_ = button("cmdCancel");
    // Enter anywhere in the dialog presses OK.
    cmdOK_->setDefault(true);
    for (QPushButton* b : {cmdOK_, cmdApply_, cmdCancel_})
        b->setMinimumWidth(88);
}

void frmCommSetupView::buildLayout() {
    const auto combo = [this](Combo which) { return combos_[static_cast<std::size_t>(which)]; };
    const auto edit = [this](Text which) { return texts_[static_cast<std::size_t>(which)]; };

    // Port and line settings.
    (new QHBoxLayout(frameComPort_))->addWidget(combo(Combo::ComPort));
    auto* lineForm = new QFormLayout(frameCommSetting_);
    // Lets the drop-downs take the column's full width instead of their own size hints.
    lineForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    lineForm->addRow(lblBaudRate_, combo(Combo::BaudRate));
    lineForm->addRow(lblDataBit_, combo(Combo::DataBits));
    lineForm->addRow(lblParity_, combo(Combo::Parity));
    lineForm->addRow(lblStopBit_, combo(Combo::StopBits));
    auto* pcLayout = new QVBoxLayout(framePCCommSetting_);
    pcLayout->addWidget(frameComPort_);
    pcLayout->addWidget(frameCommSetting_);

    // Timing and protocol.
    const auto row = [](QWidget* box, std::initializer_list<QWidget*> widgets) {
        auto* layout = new QHBoxLayout(box);
        for (QWidget* w : widgets)
            layout->addWidget(w);
        layout->addStretch();
    };
    row(frameTimeOut_, {edit(Text::TimeOut), lblTimeOutUnit_});
    row(frameDelay_, {edit(Text::CommDelayTime), lblDelayUnit_});
    row(frameProtocol_, {optProtocal_[0], optProtocal_[1]});

    // Slave ID.
    row(frameModeSelect_, {optModeSelect_[0], optModeSelect_[1]});
    auto* menuForm = new QFormLayout(frameMenu_);
    menuForm->setContentsMargins(0, 0, 0, 0);
    menuForm->addRow(lblDeviceID_menu_, combo(Combo::DeviceIDMenu));
    (new QVBoxLayout(frameManual_))->addWidget(frameMenu_);

    auto* foundRow = new QHBoxLayout;
    foundRow->addWidget(lblDeviceID_Auto_);
    foundRow->addWidget(edit(Text::DeviceIDAuto));
    foundRow->addStretch();
    foundRow->addWidget(cmdSearch_);
    foundRow->addWidget(cmdStop_);
    auto* autoLayout = new QVBoxLayout(frameAuto_);
    autoLayout->setContentsMargins(0, 0, 0, 0);
    autoLayout->addWidget(combo(Combo::AddressAuto));
    autoLayout->addLayout(foundRow);
    (new QVBoxLayout(framuAuto_))->addWidget(frameAuto_);

    auto* idLayout = new QVBoxLayout(frameDeviceIDSetting_);
    idLayout->addWidget(frameModeSelect_);
    idLayout->addWidget(frameManual_);
    idLayout->addWidget(framuAuto_);

    // The whole window.
    auto* timing = new QHBoxLayout;
    timing->addWidget(frameTimeOut_);
    timing->addWidget(frameDelay_);
    auto* left = new QVBoxLayout;
    left->addWidget(framePCCommSetting_);
    left->addLayout(timing);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(frameDeviceIDSetting_);
    right->addWidget(frameProtocol_);
    right->addStretch();
    auto* body = new QWidget(this);
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdOK_, cmdApply_, cmdCancel_})
        buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addWidget(body);
    root->addLayout(buttons);
    // The window always takes its size hint and cannot be resized by hand, so controls being shown
    // or hidden resize it.
    root->setSizeConstraint(QLayout::SetFixedSize);
    // Last, once the whole widget tree exists, so its size can be measured.
    fitScreen(body, timing);
}

// Where the screen's work area has no room for the whole window (a large scale factor on a small
// screen), the time-out and delay groups first stand one above the other; where that is not enough,
// the groups scroll inside a window that fits it; OK, Apply and Cancel stay in view.
void frmCommSetupView::fitScreen(QWidget* body, QBoxLayout* timing) {
    const QWidget* owner = parentWidget();
    // The owner's screen, since the dialog opens centred on its owner; without any screen nothing
    // is adjusted.
    const QScreen* screen = owner ? owner->screen() : this->screen();
    if (!screen)
        return;
    // The window manager's frame, as it frames the owner.
    const QSize frame = owner && owner->isVisible() ? owner->frameGeometry().size() - owner->size() : QSize();
    // The work area less the frame gives the largest client area a window can have on that screen.
    const QSize room = screen->availableGeometry().size() - frame;
    // A layout keeps its sizes until told: every one from the timing row up to the window forgets them.
    const auto laidOut = [this, body, timing] {
        // Walks up from the timing row through each parent layout and stops at the first parent
        // that is a widget rather than a layout.
        for (QLayout* l = timing; l; l = qobject_cast<QLayout*>(l->parent()))
            l->invalidate();
        body->updateGeometry();
        layout()->invalidate();
        layout()->activate();
        return sizeHint();
    };
    const auto fits = [room](QSize s) { return s.width() <= room.width() && s.height() <= room.height(); };
    // First try: as laid out, side by side.
    if (fits(laidOut()))
        return;
    // Second try: time-out above delay, which narrows the left column.
    timing->setDirection(QBoxLayout::TopToBottom);
    if (fits(laidOut()))
        return;
    // Scrolling is measured on the side-by-side arrangement, which is restored first.
    timing->setDirection(QBoxLayout::LeftToRight);
    const QSize whole = laidOut();
    const QSize content = body->sizeHint();
    const QSize around = whole - content; // the margins and the button row
    const QSize most = room - around;
    // Worked example: content 700x900, room 800x600, around 20x50 gives most 780x550 and shown
    // 700x550; the height is cut, so the vertical bar widens shown to 700 plus the bar, still
    // within 780.
    QSize shown = content.boundedTo(most);
    // A scroll bar takes its room from the other direction.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Width is cut: a horizontal bar appears and takes height.
    if (content.width() > shown.width())
        shown.setHeight(std::min(shown.height() + bar, most.height()));
    if (content.height() > shown.height())
        shown.setWidth(std::min(shown.width() + bar, most.width()));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollSettings"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The layout item that held body is returned and deleted; body itself survives and is moved
    // into the scroll area on the next line.
    delete layout()->replaceWidget(body, scroll);
    scroll->setWidget(body);
    // Fixed, so the root layout's fixed size constraint sizes the window from it and keeps it
    // within the room.
    scroll->setFixedSize(shown);
}

void frmCommSetupView::bindControls() {
    for (std::size_t i = 0; i < combos_.size(); ++i) {
        const auto which = static_cast<Combo>(i);
        QComboBox* box = combos_[i];
        // activated fires only for the user's choices, not for setCurrentIndex in mirrorCombo, so
        // mirroring a new index never re-runs a handler.
        connect(box, &QComboBox::activated, this,
                [this, which](int index) { model_.chooseEntry(which, index); });
        if (box->lineEdit()) {
            // textEdited fires only for typing or pasting, not for setEditText, so typeText gets
            // the user's text only.
            connect(box->lineEdit(), &QLineEdit::textEdited, this,
                    [this, which](const QString& t) { model_.typeText(which, t); });
        }
    }
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const auto which = static_cast<Text>(i);
        connect(texts_[i], &QLineEdit::textEdited, this,
                [this, which](const QString& t) { model_.setText(which, t); });
    }
    for (int i = 0; i < 2; ++i) {
        // toggled fires for the button turning off as well; only the one turning on calls the
        // handler, so a change of option runs it once.
        connect(optProtocal_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                model_.optProtocal_Click(i);
        });
        connect(optModeSelect_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                model_.OptModeSelect_Click(i);
        });
    }
    // The buttons call the model's handlers directly; what the user sees afterwards comes back
    // through changed.
    connect(cmdSearch_, &QPushButton::clicked, &model_, &frmCommSetup::cmdSearch_Click);
    connect(cmdStop_, &QPushButton::clicked, &model_, &frmCommSetup::cmdStop_Click);
    connect(cmdOK_, &QPushButton::clicked, &model_, &frmCommSetup::cmdOK_Click);
    connect(cmdApply_, &QPushButton::clicked, &model_, &frmCommSetup::cmdApply_Click);
    connect(cmdCancel_, &QPushButton::clicked, &model_, &frmCommSetup::cmdCancel_Click);
}

void frmCommSetupView::refresh() {
    const frmCommSetup& m = model_;
    setWindowTitle(m.window.caption);
    mirrorCaption(framePCCommSetting_, m.framePCCommSetting);
    mirrorCaption(frameComPort_, m.frameComPort);
    mirrorCaption(frameCommSetting_, m.frameCommSetting);
    mirrorCaption(frameTimeOut_, m.frameTimeOut);
    mirrorCaption(frameDelay_, m.FrameDelay);
    mirrorCaption(frameProtocol_, m.frameProtocol);
    mirrorCaption(frameDeviceIDSetting_, m.frameDeviceIDSetting);
    mirrorCaption(frameModeSelect_, m.frameModeSelect);
    mirrorCaption(frameManual_, m.frameManual);
    mirrorCaption(framuAuto_, m.framuAuto);
    mirrorControl(frameMenu_, m.frameMenu);
    mirrorControl(frameAuto_, m.frameAuto);
    mirrorText(lblBaudRate_, m.lblBaudRate);
    mirrorText(lblDataBit_, m.lblDataBit);
    mirrorText(lblParity_, m.lblParity);
    mirrorText(lblStopBit_, m.lblStopBit);
    mirrorText(lblDeviceID_menu_, m.lblDeviceID_menu);
    mirrorText(lblDeviceID_Auto_, m.lblDeviceID_Auto);
    mirrorText(lblTimeOutUnit_, m.lblTimeOutUnit);
    mirrorText(lblDelayUnit_, m.lblDelayUnit);
    // The two slave ID labels line up across their groups, whatever the language.
    const int idLabelWidth =
        std::max(lblDeviceID_menu_->sizeHint().width(), lblDeviceID_Auto_->sizeHint().width());
    lblDeviceID_menu_->setMinimumWidth(idLabelWidth);
    lblDeviceID_Auto_->setMinimumWidth(idLabelWidth);
    for (std::size_t i = 0; i < combos_.size(); ++i)
        mirrorCombo(combos_[i], m.combo(static_cast<Combo>(i)));
    for (std::size_t i = 0; i < texts_.size(); ++i)
        mirrorLineEdit(texts_[i], m.text(static_cast<Text>(i)));
    for (std::size_t i = 0; i < 2; ++i) {
        mirrorOption(optProtocal_[i], m.optProtocal[i]);
        mirrorOption(optModeSelect_[i], m.OptModeSelect[i]);
    }
    mirrorText(cmdSearch_, m.cmdSearch);
    mirrorText(cmdStop_, m.cmdStop);
    mirrorText(cmdOK_, m.cmdOK);
    mirrorText(cmdApply_, m.cmdApply);
    mirrorText(cmdCancel_, m.cmdCancel);

    // The only path by which the dialog finishes: once the model has unloaded, exec returns. The
    // visibility check keeps the first refresh in the constructor from ending a dialog that is not
    // yet shown.
    if (m.isUnloaded() && isVisible())
        QDialog::done(Accepted);
}

void frmCommSetupView::reject() {
    // Once unloaded, Esc closes at once; otherwise the model decides, and may keep the window open
    // until a running search has ended.
    if (model_.isUnloaded())
        QDialog::reject();
    else
        model_.Form_QueryUnload();
}

void frmCommSetupView::closeEvent(QCloseEvent* event) {
    // Already unloaded: the close that follows unloading goes through.
    if (model_.isUnloaded()) {
        event->accept();
        return;
    }
    // Held back whatever Form_QueryUnload answers; the window closes only through refresh once the
    // model reports itself unloaded.
    event->ignore();
    model_.Form_QueryUnload();
}

void frmCommSetupView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each time the dialog appears, focus starts on the port list.
    combos_[static_cast<std::size_t>(Combo::ComPort)]->setFocus();
}

void ShowCommSetupDialog(QWidget* parent) {
    // One model per showing, loaded before the view exists, as the view's constructor requires.
    frmCommSetup model;
    model.Form_Load();
    {
        // Scoped so the view is destroyed before the closing steps below run on the model.
        frmCommSetupView view(model, parent);
        view.exec();
    }
    // Closed some other way than through the dialog's own commands: what follows the closing still happens.
    if (!model.isUnloaded())
        model.cmdCancel_Click();
}

} // namespace kelmora
