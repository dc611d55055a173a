// The R3 panels as a whole: their design state, the controls by name, the captions and the
// output-timing pictures.
#include "editor_r23/Panels_R3.h"

#include "editor_r23/Panels_R3_Internal.h"
#include "model/Declare_R3.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

namespace kelmora {

using P = Panels_R3;

// ---- Fixed list entries -----------------------------------------------------------------------

namespace r3panels {

// Entries use a blank on each side of the colon, "0 : Up", while the batch list below writes
// "0:Up". Five entries, indices 0 to 4, and the last three are the up/down modes.
QStringList inputModes() {
    return {QStringLiteral("0 : Up"), QStringLiteral("1 : Down"), QStringLiteral("2 : Up / Down  A"),
            QStringLiteral("3 : Up / Down  B"), QStringLiteral("4 : Up / Down  C")};
}
QStringList batchInputModes() {
    return {QStringLiteral("0:Up"), QStringLiteral("1:Down"), QStringLiteral("2:Up / Down  A"),
            QStringLiteral("3:Up / Down  B"), QStringLiteral("4:Up / Down  C")};
}
// Two entries: index 0 is addition, index 1 is subtraction.
QStringList dualCalculations() {
    return {QStringLiteral("0:ADD"), QStringLiteral("1:SUB")};
}
// Eight entries numbered 0 to 7; the number in each entry matches its index.
QStringList shortOutputs() {
    return {QStringLiteral("0 : N"), QStringLiteral("1 : F"),   QStringLiteral("2 : C"),
            QStringLiteral("3 : R"), QStringLiteral("4 : K-1"), QStringLiteral("5 : P"),
            QStringLiteral("6 : Q"), QStringLiteral("7 : A")};
}
// The numbering carries on from the eight short outputs, so these four read 8 to 11, while their
// indices here are 0 to 3.
QStringList signedOutputs() {
    return {QStringLiteral("8 : K-2"), QStringLiteral("9 : D"), QStringLiteral("10 : L"),
            QStringLiteral("11 : H")};
}
// The dual counter's addition list ends in "11 : H " with a trailing blank.
QStringList dualAddOutputs() {
    // Twelve entries: the eight short outputs, then the four that go from 8 to 11, so each number
    // in the text again matches its index.
    return shortOutputs() << QStringLiteral("8 : K-2") << QStringLiteral("9 : D") << QStringLiteral("10 : L")
                          << QStringLiteral("11 : H ");
}
// The numbering starts again at 0. "0 : K-2" here stands at index 0, while the same output is at
// index 8 in the addition list.
QStringList dualSubOutputs() {
    return {QStringLiteral("0 : K-2"), QStringLiteral("1 : D"), QStringLiteral("2 : L"),
            QStringLiteral("3 : H")};
}
QStringList tachoOutputs() {
    return {QStringLiteral("0 : HI_LO"), QStringLiteral("1 : AREA"), QStringLiteral("2 : HI_HI"),
            QStringLiteral("3 : LO_LO")};
}
// Index 0 turns averaging off; indices 1 to 3 show 2, 4 and 8.
QStringList averagingEntries() {
    return {QStringLiteral("OFF"), QStringLiteral("2 "), QStringLiteral("4 "), QStringLiteral("8 ")};
}
QStringList decimalPointEntries() {
    return {QStringLiteral("0 : - - - -"), QStringLiteral("1 : - - -.-"), QStringLiteral("2 : - -.- -"),
            QStringLiteral("3 : -.- - -")};
}
QStringList inputMethods() {
    return {QStringLiteral("NPN"), QStringLiteral("PNP")};
}
QStringList keyProtectLevels() {
    return {QStringLiteral("KP-1"), QStringLiteral("KP-2"), QStringLiteral("KP-3"), QStringLiteral("KP-4"),
            QStringLiteral("KP-5")};
}
// Both variants have two entries and differ only in the second one, so an index stored against one
// variant is still in range for the other.
QStringList countingSpeeds(bool tachometer) {
    return {QStringLiteral("30 Hz"), tachometer ? QStringLiteral("10K Hz") : QStringLiteral("5K Hz")};
}
QStringList signalWidths() {
    return {QStringLiteral("20 ms"), QStringLiteral("  1 ms")};
}

// DropDown runs the handler whenever an index is set; the list edits here are not choices.
namespace {
// An index outside the list is ignored, and a selection of -1 is never put back. The handler is
// moved out and restored around setIndex, so onClick does not run. Other callbacks of the list are
// left as they are.
void restoreIndexQuietly(DropDown& list, int index) {
    if (index < 0 || index >= list.count())
        return;
    auto handler = std::move(list.onClick);
    list.onClick = nullptr;
    list.setIndex(index);
    list.onClick = std::move(handler);
}
} // namespace

// Nothing happens when the list already has keep entries or fewer. The index is read before the
// entries change and is put back only when it still names a kept entry. For example, with keep 8
// on a 12-entry list, index 5 is restored, while index 10 is left as setEntries leaves it.
void keepFirstEntries(DropDown& list, int keep) {
    if (list.count() <= keep)
        return;
    const int index = list.index();
    list.setEntries(list.entries().mid(0, keep));
    if (index < keep)
        restoreIndexQuietly(list, index);
}

// A position equal to the count appends the entry, and any lower position replaces the entry
// there. On a 4-entry list, position 4 adds a fifth entry and position 1 overwrites entry 1. The
// old index is restored quietly unless it was the replaced position.
void replaceEntry(DropDown& list, int position, const QString& entry) {
    if (position < 0 || position > list.count())
        return;
    const int index = list.index();
    QStringList entries = list.entries();
    if (position < entries.size())
        entries.removeAt(position);
    entries.insert(position, entry);
    list.setEntries(entries);
    if (index != position)
        restoreIndexQuietly(list, index);
}

} // namespace r3panels

using namespace r3panels;

// ---- Controls by name -------------------------------------------------------------------------

namespace {

// One row for each drop-down. It holds the name used for lookup, the member, the member handler
// that its onClick runs, and the function that gives its entries at design time.
struct DropDownRow {
    const char* name;
    DropDown Panels_R3::*list;
    void (Panels_R3::*handler)();
    QStringList (*designEntries)();
};

// Lets the speed list fit the no-argument entries slot. It takes the counter variant, whose second
// entry is "5K Hz".
QStringList designSpeeds() {
    return countingSpeeds(false);
}

// This table drives name lookup, the list of names, the design reset, the wiring and the enable
// switch. dropDownNames returns the names in this order.
const std::array<DropDownRow, 13> kDropDowns{{
    {"cboDotAdj_Comm_R3", &P::cboDotAdj_Comm_R3, &P::cboDotAdj_Comm_R3_Click, decimalPointEntries},
    {"cboInputMethod_Comm_R3", &P::cboInputMethod_Comm_R3, &P::cboInputMethod_Comm_R3_Click, inputMethods},
    {"cboKP_Comm_R3", &P::cboKP_Comm_R3, &P::cboKP_Comm_R3_Click, keyProtectLevels},
    {"cboMaxFreq_Comm_R3", &P::cboMaxFreq_Comm_R3, &P::cboMaxFreq_Comm_R3_Click, designSpeeds},
    {"cboSGWidth_Comm_R3", &P::cboSGWidth_Comm_R3, &P::cboSGWidth_Comm_R3_Click, signalWidths},
    {"cboCountInputMode_1st_R3", &P::cboCountInputMode_1st_R3, &P::cboCountInputMode_1st_R3_Click,
     inputModes},
    {"cboOutputMode_1st_R3", &P::cboOutputMode_1st_R3, &P::cboOutputMode_1st_R3_Click, shortOutputs},
    {"cboCountInputMode_2nd_R3", &P::cboCountInputMode_2nd_R3, &P::cboCountInputMode_2nd_R3_Click,
     inputModes},
    {"cboOutputMode_2nd_R3", &P::cboOutputMode_2nd_R3, &P::cboOutputMode_2nd_R3_Click, shortOutputs},
    {"cboCountInputMode_batch_R3", &P::cboCountInputMode_batch_R3, &P::cboCountInputMode_batch_R3_Click,
     inputModes},
    {"cboOutputMode_batch_R3", &P::cboOutputMode_batch_R3, &P::cboOutputMode_batch_R3_Click, shortOutputs},
    {"cboOutputMode_freq_R3", &P::cboOutputMode_freq_R3, &P::cboOutputMode_freq_R3_Click, tachoOutputs},
    {"cboSampleAvg_freq_R3", &P::cboSampleAvg_freq_R3, &P::cboSampleAvg_freq_R3_Click, averagingEntries},
}};

// Caption labels with their string ids, in the order the captions are set.
struct LabelRow {
    const char* name;
    int stringId;
};
// Several labels share one string id. For example, 158 is the caption of the output-mode labels on
// four panels, and 172 is the caption of the three input-mode labels.
constexpr std::array<LabelRow, 27> kLabels{{
    {"lblInputMode_R3_1st", 172},    {"lblOutputMode_R3_1st", 158},   {"lblOutputTime_R3_1st", 160},
    {"lblSetValue_R3_1st", 159},     {"lblOutputMode_R3_freq", 158},  {"lblAvg_R3_freq", 188},
    {"lblAutoZero_R3_freq", 240},    {"lblStartupTime_R3_freq", 192}, {"lblSetValue1_R3_freq", 238},
    {"lblSetValue2_R3_freq", 239},   {"lblInputMode_batch_R3", 172},  {"lblOutputMode_batch_R3", 158},
    {"lblOutputTime_batch_R3", 160}, {"lblSetValue1_batch_R3", 159},  {"lblBatch", 241},
    {"lblInputMode_2nd_R3", 172},    {"lblOutputMode_2nd_R3", 158},   {"lblOutputTime1_2nd_R3", 242},
    {"lblSetValue1_2nd_R3", 238},    {"lblOutputTime2_2nd_R3", 243},  {"lblSetValue2_2nd_R3", 239},
    {"lblCountSpeed_R3", 174},       {"lblDotAdj_R3", 173},           {"lblPreScale_R3", 176},
    {"lblInputMethod_R3", 186},      {"lblKPLevel_R3", 206},          {"lblSGWidth_Comm_R3", 185},
}};

constexpr int kFirstModeItemId = 226; // "1-stage Counter" .. "Tachometer" for modes 3..8

} // namespace

// Built once, on the first call. rowOf and the loops below keep pointers and references into it,
// and these stay valid for the rest of the program. Rows that carry a settings-member pointer are
// the SignCell and HoldTime1 rows; all the others pass nullptr.
const QList<Panels_R3::GroupRow>& Panels_R3::groupRows() {
    using r23editor::kLeadingZero;
    using r23editor::kThreeDecimals;
    using r23editor::kTwoDecimals;
    using S = R3Settings;
    // clang-format off
    static const QList<GroupRow> rows{
        {"lblMagnification_Comm_R3", &P::lblMagnification_Comm_R3, Rule::NeverZero, nullptr, "001000", ".", kThreeDecimals, 1, true, true},
        {"lblCounterSetting_1st_R3", &P::lblCounterSetting_1st_R3, Rule::SignCell, &S::OutputMode_1st_R3, "000000", "0", kLeadingZero, 0, false, false},
        {"lblHoldCounter_1st_R3", &P::lblHoldCounter_1st_R3, Rule::NeverZero, nullptr, "000000", ".", kThreeDecimals, 0, true, true},
        {"lblCounterSetting_2nd_1_R3", &P::lblCounterSetting_2nd_1_R3, Rule::SignCell, &S::OutputMode_2nd_R3, "000000", "0", kLeadingZero, 0, false, false},
        {"lblCounterSetting_2nd_2_R3", &P::lblCounterSetting_2nd_2_R3, Rule::SignCell, &S::OutputMode_2nd_R3, "000000", "0", kLeadingZero, 0, false, false},
        {"lblHoldCounter_2nd_1_R3", &P::lblHoldCounter_2nd_1_R3, Rule::HoldTime1, &S::OutputMode_2nd_R3, "000000", ".", kThreeDecimals, 0, true, true},
        {"lblHoldCounter_2nd_2_R3", &P::lblHoldCounter_2nd_2_R3, Rule::NeverZero, nullptr, "000000", ".", kThreeDecimals, 0, true, true},
        {"lblCounterSetting_batch_1_R3", &P::lblCounterSetting_batch_1_R3, Rule::SignCell, &S::OutputMode_Batch_R3, "000000", "0", kLeadingZero, 0, false, false},
        {"lblCounterSetting_batch_2_R3", &P::lblCounterSetting_batch_2_R3, Rule::Plain, nullptr, "000000", "0", kLeadingZero, 0, false, false},
        {"lblHoldCounter_batch_R3", &P::lblHoldCounter_batch_R3, Rule::NeverZero, nullptr, "000000", ".", kThreeDecimals, 0, true, true},
        {"lblCounterSetting_freq_1_R3", &P::lblCounterSetting_freq_1_R3, Rule::Plain, nullptr, "000000", "0", kLeadingZero, 0, false, false},
        {"lblCounterSetting_freq_2_R3", &P::lblCounterSetting_freq_2_R3, Rule::Plain, nullptr, "000000", "0", kLeadingZero, 0, false, false},
        {"lblAuto2ZeroTime_freq_R3", &P::lblAuto2ZeroTime_freq_R3, Rule::NeverZero, nullptr, "009999", ".", kTwoDecimals, 2, true, true},
        {"lblDelay2StartTime_freq_R3", &P::lblDelay2StartTime_freq_R3, Rule::Plain, nullptr, "000000", ".", kTwoDecimals, 2, true, true},
    };
    // clang-format on
    return rows;
}

// Matches the group by its address, not by its name, so the group must be the member itself and
// not a copy. Returns a pointer into the static table, or nullptr when no row names the group.
const Panels_R3::GroupRow* Panels_R3::rowOf(const DigitLabelGroup& group) const {
    for (const GroupRow& row : groupRows()) {
        if (&(this->*row.group) == &group)
            return &row;
    }
    return nullptr;
}

// The match is exact and case-sensitive. An unknown name gives nullptr, so callers must check the
// result before use.
DropDown* Panels_R3::dropDown(const QString& name) {
    for (const DropDownRow& row : kDropDowns) {
        if (name == QLatin1String(row.name))
            return &(this->*row.list);
    }
    return nullptr;
}

// Like dropDown, it searches the group table and returns nullptr for a name the table does not
// hold.
DigitLabelGroup* Panels_R3::digitGroup(const QString& name) {
    for (const GroupRow& row : groupRows()) {
        if (name == QLatin1String(row.name))
            return &(this->*row.group);
    }
    return nullptr;
}

QStringList Panels_R3::dropDownNames() {
    QStringList names;
    for (const DropDownRow& row : kDropDowns)
        names << QString::fromLatin1(row.name);
    return names;
}

QStringList Panels_R3::digitGroupNames() {
    QStringList names;
    for (const GroupRow& row : groupRows())
        names << QString::fromLatin1(row.name);
    return names;
}

// The names come back in kLabels order, which is also the order in which LoadCaptions_R3 sets the
// captions.
QStringList Panels_R3::labelNames() {
    QStringList names;
    for (const LabelRow& row : kLabels)
        names << QString::fromLatin1(row.name);
    return names;
}

// Each pair is a caption label and the control beside it. The control is a drop-down or a digit
// group, named as in the tables above. Panels without a case of their own, picBatch among them,
// give an empty list.
QList<Panels_R3::Row> Panels_R3::panelRows(Panel panel) {
    switch (panel) {
    case Panel::picCommon_R3:
        return {{"lblCountSpeed_R3", "cboMaxFreq_Comm_R3"},
                {"lblDotAdj_R3", "cboDotAdj_Comm_R3"},
                {"lblPreScale_R3", "lblMagnification_Comm_R3"},
                {"lblInputMethod_R3", "cboInputMethod_Comm_R3"},
                {"lblKPLevel_R3", "cboKP_Comm_R3"},
                {"lblSGWidth_Comm_R3", "cboSGWidth_Comm_R3"}};
    case Panel::picTimer_R3_1st_total:
        return {{"lblInputMode_R3_1st", "cboCountInputMode_1st_R3"},
                {"lblOutputMode_R3_1st", "cboOutputMode_1st_R3"},
                {"lblOutputTime_R3_1st", "lblHoldCounter_1st_R3"},
                {"lblSetValue_R3_1st", "lblCounterSetting_1st_R3"}};
    case Panel::picTimer_R3_2nd:
        return {{"lblInputMode_2nd_R3", "cboCountInputMode_2nd_R3"},
                {"lblOutputMode_2nd_R3", "cboOutputMode_2nd_R3"},
                {"lblOutputTime1_2nd_R3", "lblHoldCounter_2nd_1_R3"},
                {"lblOutputTime2_2nd_R3", "lblHoldCounter_2nd_2_R3"},
                {"lblSetValue1_2nd_R3", "lblCounterSetting_2nd_1_R3"},
                {"lblSetValue2_2nd_R3", "lblCounterSetting_2nd_2_R3"}};
    case Panel::picTimer_R3_batch_dual:
        return {{"lblInputMode_batch_R3", "cboCountInputMode_batch_R3"},
                {"lblOutputMode_batch_R3", "cboOutputMode_batch_R3"},
                {"lblOutputTime_batch_R3", "lblHoldCounter_batch_R3"},
                {"lblSetValue1_batch_R3", "lblCounterSetting_batch_1_R3"},
                {"lblBatch", "lblCounterSetting_batch_2_R3"}};
    case Panel::picTimer_R3_freq:
        return {{"lblOutputMode_R3_freq", "cboOutputMode_freq_R3"},
                {"lblAvg_R3_freq", "cboSampleAvg_freq_R3"},
                {"lblAutoZero_R3_freq", "lblAuto2ZeroTime_freq_R3"},
                {"lblStartupTime_R3_freq", "lblDelay2StartTime_freq_R3"},
                {"lblSetValue1_R3_freq", "lblCounterSetting_freq_1_R3"},
                {"lblSetValue2_R3_freq", "lblCounterSetting_freq_2_R3"}};
    default:
        return {};
    }
}

// ---- Object, design state, wiring --------------------------------------------------------------

Panels_R3::Panels_R3(Owner& owner, QObject* parent) : QObject(parent), owner_(owner) {
    // Every control has its design entries and wired handlers before the owner can reach the
    // object.
    restoreDesignState();
}

// Six digit cells get one character each from the row's digits, and cell 6 is the point. Cells
// below firstEnabledCell are disabled; a value of 2, for example, disables cells 0 and 1.
void Panels_R3::restoreDesignState() {
    ChangeBatch batch(*this);
    for (const GroupRow& row : groupRows()) {
        DigitLabelGroup& g = this->*row.group;
        // Assigning a fresh group drops every callback it held. This is why wire() runs only after
        // all the resets.
        g = DigitLabelGroup{};
        for (int cell = 0; cell < 6; ++cell) {
            g.setCaption(cell, QString(QLatin1Char(row.digits[cell])));
            g.setEnabled(cell, cell >= row.firstEnabledCell);
        }
        g.setCaption(6, QString::fromLatin1(row.point));
        g.setEnabled(6, row.pointEnabled);
        g.setPointBold(row.pointBold);
        g.setOrder(row.order);
    }
    for (const DropDownRow& row : kDropDowns) {
        DropDown& list = this->*row.list;
        // A fresh list has no handler yet, so setting its design entries here runs no click
        // handler.
        list = DropDown{};
        list.setEntries(row.designEntries());
    }
    labels_.clear();
    for (const LabelRow& row : kLabels)
        labels_.insert(QString::fromLatin1(row.name), R23Label{});
    // In design state only the common, 1st/total and batch panels are visible; every other panel
    // is hidden.
    panels_.fill(false);
    panels_[static_cast<int>(Panel::picCommon_R3)] = true;
    panels_[static_cast<int>(Panel::picTimer_R3_1st_total)] = true;
    panels_[static_cast<int>(Panel::picBatch)] = true;
    title_.clear();
    modeItemCaptions_ = {};
    channelBEnabled_ = false;
    imageCHB_ = QStringLiteral("IMAGE_CHB_G");
    requests_ = {};
    shownFiles_ = {};
    pictures_ = {};
    focus_.clear();
    // Wiring comes after all the assignments above, which replaced every callback; wiring earlier
    // would leave every control unwired.
    wire();
    markDirty();
}

// Every list runs its handler when its index is set; every caption change marks the settings
// changed; every change of a control is a change of the panels.
void Panels_R3::wire() {
    // The handler's member pointer is captured by value, so the lambda does not depend on the
    // loop's row. Each click runs inside its own ChangeBatch.
    for (const DropDownRow& row : kDropDowns) {
        DropDown& list = this->*row.list;
        list.onChanged = [this] { notify(); };
        const auto handler = row.handler;
        list.onClick = [this, handler] {
            ChangeBatch batch(*this);
            (this->*handler)();
        };
    }
    for (const GroupRow& row : groupRows()) {
        DigitLabelGroup& g = this->*row.group;
        // The cell number is ignored: a change of caption in any cell marks the settings changed.
        g.onCaptionChange = [this](int) { markChanged(); };
        g.onChanged = [this] { notify(); };
    }
}

// A choice made on a disabled list is dropped, so its handler never runs. An enabled list sets the
// index inside a ChangeBatch, and setting the index runs its onClick.
void Panels_R3::choose(DropDown& list, int index) {
    if (!list.enabled())
        return;
    ChangeBatch batch(*this);
    list.setIndex(index);
}

// Labels are switched through setLabelEnabled, so only labels whose state really changes send a
// notify.
void Panels_R3::setAllControlsEnabled(bool enabled) {
    ChangeBatch batch(*this);
    for (const DropDownRow& row : kDropDowns)
        (this->*row.list).setEnabled(enabled);
    for (const GroupRow& row : groupRows())
        (this->*row.group).setAllEnabled(enabled);
    for (auto it = labels_.begin(); it != labels_.end(); ++it)
        setLabelEnabled(it.key(), enabled);
}

// ---- Small state setters ----------------------------------------------------------------------

void Panels_R3::storeByte(quint8& byte, int value) {
    // A negative value means no entry is chosen. markChanged is called only when the value
    // differs; with a byte of 3 and a value of 3, nothing is marked and the store changes nothing.
    if (value < 0)
        return; // no entry chosen: nothing to store
    if (value != byte)
        markChanged();
    byte = static_cast<quint8>(value);
}

void Panels_R3::setPanelVisible(Panel panel, bool visible) {
    // notify runs only when the visibility really changes.
    bool& v = panels_[static_cast<int>(panel)];
    if (v != visible) {
        v = visible;
        notify();
    }
}

void Panels_R3::setLabelCaption(const QString& name, const QString& caption) {
    // QHash::operator[] adds a default label for a name not yet held, so an unknown name creates a
    // new entry.
    R23Label& l = labels_[name];
    if (l.caption != caption) {
        l.caption = caption;
        notify();
    }
}

void Panels_R3::setLabelEnabled(const QString& name, bool enabled) {
    R23Label& l = labels_[name];
    if (l.enabled != enabled) {
        l.enabled = enabled;
        notify();
    }
}

void Panels_R3::setLabelVisible(const QString& name, bool visible) {
    R23Label& l = labels_[name];
    if (l.visible != visible) {
        l.visible = visible;
        notify();
    }
}

// notify follows only a real change, but the owner is given the title every time.
void Panels_R3::setTitle(const QString& title) {
    if (title_ != title) {
        title_ = title;
        notify();
    }
    owner_.setTitle(title);
}

// Mode 3 reads slot 0 and mode 8 reads slot 5; any other mode gives an empty string.
QString Panels_R3::funcModeItemCaption(int mode) const {
    return mode >= 3 && mode <= 8 ? modeItemCaptions_[static_cast<std::size_t>(mode - 3)] : QString();
}

// ---- Captions ---------------------------------------------------------------------------------

void Panels_R3::LoadCaptions_R3() {
    // The caption array is filled and the owner told first, then the title, then the 27 label
    // captions in table order.
    ChangeBatch batch(*this);
    for (int mode = 3; mode <= 8; ++mode) {
        // Mode 5, for example, reads string id 226 + 2 = 228.
        const QString caption = LoadResString(kFirstModeItemId + mode - 3);
        modeItemCaptions_[static_cast<std::size_t>(mode - 3)] = caption;
        owner_.setModeItemCaption(mode, caption);
    }
    // Writing the array directly sends no notice of its own, so one notify covers all six
    // captions.
    notify();
    // The title is the mode 3 caption, string id 226.
    setTitle(LoadResString(kFirstModeItemId));
    for (const LabelRow& row : kLabels)
        setLabelCaption(QString::fromLatin1(row.name), LoadResString(row.stringId));
}

// ---- Pictures ---------------------------------------------------------------------------------

QString Panels_R3::outputPictureFile(quint8 m, quint8 i, quint8 o) {
    // Total, batch and dual counter and tachometer have a group each; both 1-stage and 2-stage
    // counters use group 0, and every up/down input mode shares one diagram.
    const int group = m == 3 || m == 4 ? 0 : m - 4;
    // Input modes 0 and 1 keep their own number, and modes 2 to 4 all map to 2. With m=5, i=3 and
    // o=10, the group is 1, the input is 2 and the output is written in hex as "A", giving
    // "Picture/kxb/image_1_2_A_1.jpg".
    const int input = i >= 2 ? 2 : i;
    return QStringLiteral("Picture/kxb/image_%1_%2_%3_1.jpg")
        .arg(group)
        .arg(input)
        .arg(QString::number(o, 16).toUpper());
}

void Panels_R3::ShowOutputPicture_R3(quint8 m, quint8 i, quint8 o, quint8 c) {
    // Any nonzero c selects channel B.
    const int channel = c != 0 ? kChannelB : kChannelA;
    const QString file = outputPictureFile(m, i, o);
    // The request is recorded even when loading fails. The picture and the shown file change only
    // after a successful load, so a failed load keeps the previous picture while the owner is
    // still told of the request.
    requests_[channel] = file;
    QImage image;
    if (image.load(platform::programFolder() + QLatin1Char('/') + file)) {
        pictures_[channel] = image;
        shownFiles_[channel] = file;
    }
    notify();
    owner_.pictureRequested(channel, file);
}

} // namespace kelmora
