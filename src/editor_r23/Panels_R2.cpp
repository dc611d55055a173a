// The timer side of the R2/R3/R4 editor. A handler stores its list's index in its settings byte
// (marking the settings changed when it differs) and then derives the dependent controls from the
// stored bytes and the digit captions, so running it again restores what a lock overwrote.
#include "editor_r23/Panels_R2.h"

#include "model/Declare_R2.h"
#include "resources/StringTable.h"

namespace kelmora {

namespace {

using P = Panels_R2;

// Binds a drop-down's name to its DropDown member and its click handler. wire(), dropDown(),
// dropDownNames() and setAllControlsEnabled() all walk this table, so a list without a row here
// gets no callbacks and cannot be found by name.
struct DropDownRow {
    const char* name;
    DropDown Panels_R2::*list;
    void (Panels_R2::*handler)();
};

// dropDownNames() returns these names in this order.
const std::array<DropDownRow, 13> kDropDowns{{
    {"cboSGWidth_All_R2", &P::cboSGWidth_All_R2, &P::cboSGWidth_All_R2_Click},
    {"cboInputMethod_All_R2", &P::cboInputMethod_All_R2, &P::cboInputMethod_All_R2_Click},
    {"cboKP_All_R2", &P::cboKP_All_R2, &P::cboKP_All_R2_Click},
    {"cboTimerRange_A_R2", &P::cboTimerRange_A_R2, &P::cboTimerRange_A_R2_Click},
    {"cboTimerDirection_A_R2", &P::cboTimerDirection_A_R2, &P::cboTimerDirection_A_R2_Click},
    {"cboOutputMode_A_R2", &P::cboOutputMode_A_R2, &P::cboOutputMode_A_R2_Click},
    {"cboTimerRangeOFF_B_R2", &P::cboTimerRangeOFF_B_R2, &P::cboTimerRangeOFF_B_R2_Click},
    {"cboTimerRangeON_B_R2", &P::cboTimerRangeON_B_R2, &P::cboTimerRangeON_B_R2_Click},
    {"cboTimerDirection_B_R2", &P::cboTimerDirection_B_R2, &P::cboTimerDirection_B_R2_Click},
    {"cboOutputMode_B_R2", &P::cboOutputMode_B_R2, &P::cboOutputMode_B_R2_Click},
    {"cboSettingMode_C_R2", &P::cboSettingMode_C_R2, &P::cboSettingMode_C_R2_Click},
    {"cboTimerRange_C_R2", &P::cboTimerRange_C_R2, &P::cboTimerRange_C_R2_Click},
    {"cboOutputMode_C_R2", &P::cboOutputMode_C_R2, &P::cboOutputMode_C_R2_Click},
}};

// Binds a digit group's name to its member. digitGroup(), digitGroupNames(),
// setAllControlsEnabled() and the constructor's layout all walk this table.
struct GroupRow {
    const char* name;
    DigitLabelGroup Panels_R2::*group;
    // A row with false gets no onCaptionChange from wire(); that group is marked in lblMouseUp
    // instead.
    bool marksOnChange; // the Timer set value marks on a click instead
};

// The duty-ratio row gets a caption handler from the loop in wire(), which is then replaced by one
// that also updates the hundreds cell.
const std::array<GroupRow, 7> kGroups{{
    {"lblTimerSetting_A_R2", &P::lblTimerSetting_A_R2, false},
    {"lblHoldTime_A_R2", &P::lblHoldTime_A_R2, true},
    {"lblDutyRatio_A_R2", &P::lblDutyRatio_A_R2, true},
    {"lblSettingValueOFF_B_R2", &P::lblSettingValueOFF_B_R2, true},
    {"lblSettingValueON_B_R2", &P::lblSettingValueON_B_R2, true},
    {"lblSV1_C_R2", &P::lblSV1_C_R2, true},
    {"lblSV2_C_R2", &P::lblSV2_C_R2, true},
}};

// Caption labels with their strings, panel by panel in the order the captions are loaded.
struct LabelRow {
    // The name is the key of the label in labels_; the constructor creates one R23Label for each
    // row.
    const char* name;
    int stringId;
};
// setLabelCaption and setLabelEnabled use QHash::operator[], which adds a default entry for a name
// not in this table.
const std::array<LabelRow, 20> kLabels{{
    {"lblTimerDir_A_R2", 157},    {"lblOutputMode_A_R2", 158},  {"lblTimerRange_A_R2", 156},
    {"lblSetValue_A_R2", 159},    {"lblOutputMode2_A_R2", 160}, {"lblRatio_A_R2", 207},
    {"lblSettingMode_C_R2", 209}, {"lblOutputMode_C_R2", 158},  {"lblTimerRange_C_R2", 156},
    {"lblSetValue1_C_R2", 210},   {"lblSetValue2_C_R2", 211},   {"lblTimerDir_B_R2", 157},
    {"lblOutputMode_B_R2", 201},  {"lblTimerRange1_B_R2", 202}, {"lblSetValue1_B_R2", 203},
    {"lblTimerRange2_B_R2", 204}, {"lblSetValue2_B_R2", 205},   {"lblInputWidth_R2", 185},
    {"lblInputMethod_R2", 186},   {"lblKeyProtect_R2", 206},
}};

// The lists whose entries are words of the string table, each refilled after its panel's labels.
struct WordListRow {
    // LoadCaptions_R2 refills the list just after it sets the caption of the label with this name.
    const char* afterLabel; // the last label of the panel the list belongs to
    DropDown Panels_R2::*list;
    int firstId;
    int count;
};
// cboOutputMode_A_R2 gets strings 216 to 225, ten entries, one for each output mode 0 to 9 that
// its handler reads.
const std::array<WordListRow, 6> kWordLists{{
    {"lblRatio_A_R2", &P::cboTimerDirection_A_R2, 161, 2},
    {"lblRatio_A_R2", &P::cboOutputMode_A_R2, 216, 10},
    {"lblSetValue2_C_R2", &P::cboSettingMode_C_R2, 212, 2},
    {"lblSetValue2_C_R2", &P::cboOutputMode_C_R2, 302, 2},
    {"lblSetValue2_B_R2", &P::cboTimerDirection_B_R2, 161, 2},
    {"lblSetValue2_B_R2", &P::cboOutputMode_B_R2, 214, 2},
}};

// Returns one entry per id from firstId to firstId + count - 1; a count of 0 gives an empty list.
QStringList stringEntries(int firstId, int count) {
    QStringList entries;
    for (int id = firstId; id < firstId + count; ++id)
        entries << LoadResString(id);
    return entries;
}

// Ranges 2, 5 and 8 read six whole digits in timeRangeEntries, so their point cell becomes a
// greyed leading 0.
bool wholeUnitRange(int range) {
    return range == 2 || range == 5 || range == 8;
}

// Ranges 3 and 6 use a colon instead of a point. The digit after the colon is capped at 5, both by
// clampAfterColon and in setValueRule.
bool colonRange(int range) {
    return range == 3 || range == 6;
}

QString dec(int value) {
    return QString::number(value);
}

} // namespace

// An entry's position is the range byte that layOutForRange reads. Entry 9 shows three decimals,
// and entries 1, 4 and 7 show one.
QStringList Panels_R2::timeRangeEntries() {
    return {QStringLiteral("0 : - - - - . - -  s"),  QStringLiteral("1 : - - - - - . -  s"),
            QStringLiteral("2 : - - - - - -  s"),    QStringLiteral("3 : - - - - : - -  ms"),
            QStringLiteral("4 : - - - - - . -  m"),  QStringLiteral("5 : - - - - - -  m"),
            QStringLiteral("6 : - - - - : - -  hm"), QStringLiteral("7 : - - - - - . -  h"),
            QStringLiteral("8 : - - - - - -  h"),    QStringLiteral("9 : - - - . - - -  s")};
}

Panels_R2::Panels_R2(Owner& owner, QObject* parent) : QObject(parent), owner_(owner) {
    // Design state: fixed lists filled, the word lists with their texts, every cell "0" with a
    // bold point after the fourth digit.
    cboSGWidth_All_R2.setEntries({QStringLiteral("20 ms"), QStringLiteral("  1 ms")});
    cboInputMethod_All_R2.setEntries({QStringLiteral("NPN"), QStringLiteral("PNP")});
    cboKP_All_R2.setEntries({QStringLiteral("KP-1"), QStringLiteral("KP-2"), QStringLiteral("KP-3"),
                             QStringLiteral("KP-4"), QStringLiteral("KP-5")});
    // All four time-range lists share the same ten entries.
    for (DropDown* list :
         {&cboTimerRange_A_R2, &cboTimerRangeOFF_B_R2, &cboTimerRangeON_B_R2, &cboTimerRange_C_R2})
        list->setEntries(timeRangeEntries());
    // Word lists are filled once here and again in LoadCaptions_R2.
    for (const WordListRow& row : kWordLists)
        (this->*row.list).setEntries(stringEntries(row.firstId, row.count));
    // Each of the seven groups starts with a bold, enabled "." in the kTwoDecimals order, dddd.dd.
    for (const GroupRow& row : kGroups) {
        DigitLabelGroup& g = this->*row.group;
        g.setCaption(6, QStringLiteral("."));
        g.setEnabled(6, true);
        g.setPointBold(true);
        g.setOrder(r23editor::kTwoDecimals);
    }
    for (const LabelRow& row : kLabels)
        labels_.insert(QString::fromLatin1(row.name), R23Label{});
    // Of the three panels, only the first starts visible.
    panels_ = {true, false, false};
    // Callbacks are attached last, so the setup above runs with none attached.
    wire();
}

void Panels_R2::wire() {
    for (const DropDownRow& row : kDropDowns) {
        DropDown& list = this->*row.list;
        // Any state change of a list notifies the window. A click runs the handler captured from
        // this row through its member pointer.
        list.onChanged = [this] { notify(); };
        const auto handler = row.handler;
        list.onClick = [this, handler] { (this->*handler)(); };
    }
    for (const GroupRow& row : kGroups) {
        DigitLabelGroup& g = this->*row.group;
        g.onChanged = [this] { notify(); };
        // For these groups any caption change, by a click or by the program, marks the settings
        // changed.
        if (row.marksOnChange)
            g.onCaptionChange = [this](int) { markChanged(); };
    }
    // The hundreds of the duty ratio is reachable only while tens and units read 0: whoever writes
    // the digits (a click, a settings file), the cell follows them.
    lblDutyRatio_A_R2.onCaptionChange = [this](int cell) {
        // Every caption change marks the settings changed, whichever cell it is in.
        markChanged();
        // Only the tens (cell 4) and units (cell 5) decide whether the hundreds can be reached.
        if (cell == 4 || cell == 5)
            updateHundredsCell();
    };
}

// Every state change reaches the window through the one changed() signal.
void Panels_R2::notify() {
    emit changed();
}

int Panels_R2::funcMode() const {
    return r23().FuncMode_R23;
}

// If the byte is 3 and the index is 3, nothing is marked and the byte stays. If the index is 5,
// the settings are marked and the byte becomes 5.
void Panels_R2::storeByte(quint8& byte, const DropDown& list) {
    const int index = list.index();
    if (index < 0)
        return; // no entry chosen: nothing to store
    if (index != byte)
        markChanged();
    byte = static_cast<quint8>(index);
}

// ---- Common and plain handlers ------------------------------------------------------------------

void Panels_R2::cboSGWidth_All_R2_Click() {
    storeByte(r2().InputSignalWidth_R2, cboSGWidth_All_R2);
}
void Panels_R2::cboInputMethod_All_R2_Click() {
    storeByte(r2().InputMethod_R2, cboInputMethod_All_R2);
}
void Panels_R2::cboKP_All_R2_Click() {
    storeByte(r2().KeyProtectLevel_R2, cboKP_All_R2);
}
void Panels_R2::cboTimerDirection_A_R2_Click() {
    storeByte(r2().TimeDirection_A_R2, cboTimerDirection_A_R2);
}
void Panels_R2::cboTimerDirection_B_R2_Click() {
    storeByte(r2().TimeDirection_B_R2, cboTimerDirection_B_R2);
}
void Panels_R2::cboSettingMode_C_R2_Click() {
    storeByte(r2().SettingMethod_C_R2, cboSettingMode_C_R2);
}

// ---- Output modes -------------------------------------------------------------------------------

void Panels_R2::cboOutputMode_A_R2_Click() {
    // The output mode is stored first; everything below reads the stored byte, not the list.
    R2Settings& s = r2();
    storeByte(s.OutputMode_A_R2, cboOutputMode_A_R2);
    const int mode = s.OutputMode_A_R2;
    // Output modes d, E, F and Z have no output time.
    if (mode > 5) {
        // The hold digits are zeroed as well as greyed, so going back to a mode of 5 or less shows
        // 000000, not the old time.
        lblHoldTime_A_R2.setAllEnabled(false);
        r23editor::fillDigits(lblHoldTime_A_R2, QStringLiteral("0"));
        setLabelEnabled(QStringLiteral("lblOutputMode2_A_R2"), false);
    } else {
        lblHoldTime_A_R2.setAllEnabled(true);
        setLabelEnabled(QStringLiteral("lblOutputMode2_A_R2"), true);
    }
    // Mode 9 turns this group into the duty ratio. Cells 0 to 2 and the point cell are greyed,
    // tens and units are enabled, and the hundreds follows updateHundredsCell.
    if (mode == 9) {
        setLabelEnabled(QStringLiteral("lblRatio_A_R2"), true);
        setLabelCaption(QStringLiteral("lblSetValue_A_R2"), LoadResString(208));
        for (int cell : {0, 1, 2, 6})
            lblDutyRatio_A_R2.setEnabled(cell, false);
        lblDutyRatio_A_R2.setEnabled(4, true);
        lblDutyRatio_A_R2.setEnabled(5, true);
        updateHundredsCell();
    } else {
        setLabelEnabled(QStringLiteral("lblRatio_A_R2"), false);
        // Any mode but 9 greys every duty-ratio cell and puts back string 159 as the set-value
        // caption.
        setLabelCaption(QStringLiteral("lblSetValue_A_R2"), LoadResString(159));
        lblDutyRatio_A_R2.setAllEnabled(false);
    }
    // Greys the leading-zero cell again for whole-unit ranges, as layOutForRange does, so this
    // handler restores that cell too.
    if (wholeUnitRange(s.TimeRange_A_R2))
        lblTimerSetting_A_R2.setEnabled(6, false);
    // The picture depends on the hold digits as well as the mode, so it is redrawn after them.
    showTimerPicture();
}

// Enables the hundreds (cell 3) only while tens and units both read 0.
void Panels_R2::updateHundredsCell() {
    // Only while the duty ratio is in use (output mode Z unlocked); a locked window stays locked.
    if (r2().OutputMode_A_R2 != 9 || !lblDutyRatio_A_R2.isEnabled(4))
        return;
    const bool tensAndUnitsZero =
        r23editor::digitOf(lblDutyRatio_A_R2, 4) == 0 && r23editor::digitOf(lblDutyRatio_A_R2, 5) == 0;
    // Tens 0 and units 0 enable the hundreds, so 100 can be set. Tens 5 greys it.
    lblDutyRatio_A_R2.setEnabled(3, tensAndUnitsZero);
}

// The Timer's diagram: output modes b and b-1 have one with and one without an output time.
void Panels_R2::showTimerPicture() {
    const R2Settings& s = r2();
    // withTime is 1 only for output modes 4 and 5 with a hold-time cell that is not "0".
    int withTime = 0;
    if (s.OutputMode_A_R2 == 4 || s.OutputMode_A_R2 == 5) {
        // The loop stops at the first such cell. In mode 4 with hold 0000.05 it finds cell 5,
        // giving image_<func>_4_1_0.jpg.
        for (int cell = 0; cell < 6 && withTime == 0; ++cell) {
            if (lblHoldTime_A_R2.caption(cell) != QLatin1String("0"))
                withTime = 1;
        }
    }
    // The function mode leads the file name, so each of R2, R3 and R4 has its own pictures.
    owner_.showPictureA(
        QStringLiteral("image_%1_%2_%3_0.jpg").arg(dec(funcMode()), dec(s.OutputMode_A_R2), dec(withTime)));
}

void Panels_R2::cboOutputMode_B_R2_Click() {
    R2Settings& s = r2();
    // The list's index goes into StartMode_B_R2. The third part of the picture name is always 0.
    storeByte(s.StartMode_B_R2, cboOutputMode_B_R2);
    owner_.showPictureA(QStringLiteral("image_%1_%2_0_0.jpg").arg(dec(funcMode()), dec(s.StartMode_B_R2)));
}

void Panels_R2::cboOutputMode_C_R2_Click() {
    R2Settings& s = r2();
    storeByte(s.OutputMode_C_R2, cboOutputMode_C_R2);
    owner_.showPictureA(QStringLiteral("image_%1_%2_0_0.jpg").arg(dec(funcMode()), dec(s.OutputMode_C_R2)));
}

// ---- Time ranges --------------------------------------------------------------------------------

void Panels_R2::layOutForRange(DigitLabelGroup& group, int range) {
    // A range outside 0 to 9, such as a byte from a file, leaves the layout as it was.
    if (range < 0 || range > 9)
        return;
    // The point cell turns into a greyed, non-bold "0" placed first, giving 0dddddd.
    if (wholeUnitRange(range)) {
        group.setCaption(6, QStringLiteral("0"));
        group.setPointBold(false);
        group.setEnabled(6, false);
        group.setOrder(r23editor::kLeadingZero);
        return;
    }
    group.setCaption(6, colonRange(range) ? QStringLiteral(":") : QStringLiteral("."));
    group.setPointBold(true);
    group.setEnabled(6, true);
    // Range 9 gives ddd.ddd, ranges 1, 4 and 7 give ddddd.d, range 0 gives dddd.dd, and ranges 3
    // and 6 give dddd:dd.
    if (range == 9)
        group.setOrder(r23editor::kThreeDecimals);
    else if (range == 1 || range == 4 || range == 7)
        group.setOrder(r23editor::kOneDecimal);
    else
        group.setOrder(r23editor::kTwoDecimals);
}

// The tens digit after a colon stays below 6; the other digits keep any value.
void Panels_R2::clampAfterColon(DigitLabelGroup& group, int range) {
    // With range 3 and a tens digit of 8 after the colon, the tens digit becomes 5; the units
    // digit is left alone.
    if (colonRange(range) && r23editor::digitOf(group, 4) > 5)
        group.setCaption(4, QStringLiteral("5"));
}

void Panels_R2::cboTimerRange_A_R2_Click() {
    R2Settings& s = r2();
    // Layout and clamp read the stored byte. If no entry is chosen, storeByte leaves the byte, and
    // the old range is laid out again.
    storeByte(s.TimeRange_A_R2, cboTimerRange_A_R2);
    layOutForRange(lblTimerSetting_A_R2, s.TimeRange_A_R2);
    clampAfterColon(lblTimerSetting_A_R2, s.TimeRange_A_R2);
}

void Panels_R2::cboTimerRangeOFF_B_R2_Click() {
    R2Settings& s = r2();
    storeByte(s.TimeRangeOff_B_R2, cboTimerRangeOFF_B_R2);
    layOutForRange(lblSettingValueOFF_B_R2, s.TimeRangeOff_B_R2);
    clampAfterColon(lblSettingValueOFF_B_R2, s.TimeRangeOff_B_R2);
}

void Panels_R2::cboTimerRangeON_B_R2_Click() {
    R2Settings& s = r2();
    storeByte(s.TimeRangeOn_B_R2, cboTimerRangeON_B_R2);
    layOutForRange(lblSettingValueON_B_R2, s.TimeRangeOn_B_R2);
    clampAfterColon(lblSettingValueON_B_R2, s.TimeRangeOn_B_R2);
}

void Panels_R2::cboTimerRange_C_R2_Click() {
    R2Settings& s = r2();
    storeByte(s.TimeRange_C_R2, cboTimerRange_C_R2);
    // Both set values of panel C share one range, so both get the same layout and clamp.
    layOutForRange(lblSV1_C_R2, s.TimeRange_C_R2);
    layOutForRange(lblSV2_C_R2, s.TimeRange_C_R2);
    clampAfterColon(lblSV1_C_R2, s.TimeRange_C_R2);
    clampAfterColon(lblSV2_C_R2, s.TimeRange_C_R2);
}

// ---- Digit groups -------------------------------------------------------------------------------

void Panels_R2::lblMouseUp(DigitLabelGroup& group, int cell, int button) {
    // A disabled cell is ignored here as well, so a greyed cell cannot be changed this way.
    if (cell < 0 || cell >= DigitLabelGroup::kCells || !group.isEnabled(cell))
        return; // a disabled cell receives no mouse events
    const R2Settings& s = r2();
    if (&group == &lblTimerSetting_A_R2) {
        // Captions the program writes here do not mark the settings changed, so the click does:
        // a left click always, the right button whenever it changed a digit.
        const QString before = group.digits();
        setValueRule(group, cell, button, s.TimeRange_A_R2);
        // Button 1 marks the settings changed even when the digits stay the same; button 2 marks
        // only on a change.
        if (button == 1 || group.digits() != before)
            markChanged();
    } else if (&group == &lblSettingValueOFF_B_R2) {
        // These groups are marked by the onCaptionChange handler that wire() sets.
        setValueRule(group, cell, button, s.TimeRangeOff_B_R2);
    } else if (&group == &lblSettingValueON_B_R2) {
        setValueRule(group, cell, button, s.TimeRangeOn_B_R2);
    } else if (&group == &lblSV1_C_R2 || &group == &lblSV2_C_R2) {
        setValueRule(group, cell, button, s.TimeRange_C_R2);
    } else if (&group == &lblHoldTime_A_R2) {
        holdTimeRule(cell, button);
    } else if (&group == &lblDutyRatio_A_R2) {
        dutyRatioRule(cell, button);
    }
}

void Panels_R2::setValueRule(DigitLabelGroup& group, int cell, int button, int range) {
    // Only cells 0 to 5 and buttons 1 and 2 do anything.
    if (cell > 5 || (button != 1 && button != 2))
        return;
    if (colonRange(range) && cell == 4) {
        const int digit = r23editor::digitOf(group, 4);
        // After a colon the digit wraps within 0 to 5: button 1 on 5 gives 0, and button 2 on 0
        // gives 5.
        const int next = button == 1 ? (digit + 1) % 6 : (digit == 0 ? 5 : digit - 1);
        group.setCaption(4, dec(next));
        return;
    }
    // Every other cell uses the group's own mouseUp handling.
    group.mouseUp(cell, button);
}

void Panels_R2::holdTimeRule(int cell, int button) {
    // The point cell (6) is not passed on.
    if (cell <= 5)
        lblHoldTime_A_R2.mouseUp(cell, button);
    // A hold digit can change withTime, so the picture is reloaded after any click.
    showTimerPicture();
}

void Panels_R2::dutyRatioRule(int cell, int button) {
    DigitLabelGroup& g = lblDutyRatio_A_R2;
    if (button != 1 && button != 2)
        return;
    // The hundreds ignores which button was pressed; either one flips it.
    if (cell == 3) {
        // The hundreds is 1 only over tens and units of 0, judged by the digits held now.
        const int hundreds = r23editor::digitOf(g, 3);
        // A hundreds of 0 over a tens and units of 50 is left alone. Over 00 it becomes 1, giving
        // 100.
        if (hundreds == 0 && (r23editor::digitOf(g, 4) != 0 || r23editor::digitOf(g, 5) != 0))
            return;
        // hundreds ^ 1 flips 0 and 1; a caption that is not a digit counts as 0.
        g.setCaption(3, dec(hundreds ^ 1));
    } else if ((cell == 4 || cell == 5) && g.caption(3) == QLatin1String("0")) {
        g.mouseUp(cell, button);
        updateHundredsCell();
    }
}

// ---- Defaults -----------------------------------------------------------------------------------

void Panels_R2::SetDefaults_R2() {
    // Panels A, B and C are reset first, then the common options.
    SetDefaults_R2_A();
    SetDefaults_R2_B();
    SetDefaults_R2_C();
    SetDefaults_R2_Common();
}

// Lists, bytes and digits are reset directly, with no handler run and no change marked; captions
// and label states are left as they are.
void Panels_R2::SetDefaults_R2_A() {
    R2Settings& s = r2();
    cboTimerRange_A_R2.setIndex(0);
    cboTimerDirection_A_R2.setIndex(0);
    cboOutputMode_A_R2.setIndex(0);
    s.TimeRange_A_R2 = 0;
    s.TimeDirection_A_R2 = 0;
    s.OutputMode_A_R2 = 0;
    for (int cell = 0; cell < 6; ++cell) {
        lblTimerSetting_A_R2.setCaption(cell, QStringLiteral("0"));
        lblHoldTime_A_R2.setCaption(cell, QStringLiteral("0"));
        lblHoldTime_A_R2.setEnabled(cell, true);
        lblDutyRatio_A_R2.setCaption(cell, QStringLiteral("0"));
        // The duty-ratio cells start greyed, matching output mode 0, for which
        // cboOutputMode_A_R2_Click greys them.
        lblDutyRatio_A_R2.setEnabled(cell, false);
    }
    lblTimerSetting_A_R2.setCaption(6, QStringLiteral("."));
    lblHoldTime_A_R2.setCaption(6, QStringLiteral("."));
    lblHoldTime_A_R2.setEnabled(6, true);
    // The duty ratio's point cell is a greyed "0" placed first by kLeadingZero, reading 0000000.
    lblDutyRatio_A_R2.setCaption(6, QStringLiteral("0"));
    lblDutyRatio_A_R2.setEnabled(6, false);
    lblTimerSetting_A_R2.setOrder(r23editor::kTwoDecimals);
    lblHoldTime_A_R2.setOrder(r23editor::kTwoDecimals);
    lblDutyRatio_A_R2.setOrder(r23editor::kLeadingZero);
}

// The point cell gets "." back and the order kTwoDecimals, but its enabled and bold state are left
// as they were.
void Panels_R2::SetDefaults_R2_B() {
    R2Settings& s = r2();
    cboTimerRangeOFF_B_R2.setIndex(0);
    cboTimerRangeON_B_R2.setIndex(0);
    cboTimerDirection_B_R2.setIndex(0);
    cboOutputMode_B_R2.setIndex(0);
    s.TimeRangeOff_B_R2 = 0;
    s.TimeRangeOn_B_R2 = 0;
    s.TimeDirection_B_R2 = 0;
    s.StartMode_B_R2 = 0;
    for (DigitLabelGroup* g : {&lblSettingValueOFF_B_R2, &lblSettingValueON_B_R2}) {
        r23editor::fillDigits(*g, QStringLiteral("0"));
        g->setCaption(6, QStringLiteral("."));
        g->setOrder(r23editor::kTwoDecimals);
    }
}

void Panels_R2::SetDefaults_R2_C() {
    R2Settings& s = r2();
    cboSettingMode_C_R2.setIndex(0);
    cboTimerRange_C_R2.setIndex(0);
    cboOutputMode_C_R2.setIndex(0);
    s.SettingMethod_C_R2 = 0;
    s.TimeRange_C_R2 = 0;
    s.OutputMode_C_R2 = 0;
    for (DigitLabelGroup* g : {&lblSV1_C_R2, &lblSV2_C_R2}) {
        r23editor::fillDigits(*g, QStringLiteral("0"));
        g->setCaption(6, QStringLiteral("."));
        g->setOrder(r23editor::kTwoDecimals);
    }
}

// The common options go back to their first entries: 20 ms, NPN and KP-1.
void Panels_R2::SetDefaults_R2_Common() {
    R2Settings& s = r2();
    cboSGWidth_All_R2.setIndex(0);
    cboInputMethod_All_R2.setIndex(0);
    cboKP_All_R2.setIndex(0);
    s.InputSignalWidth_R2 = 0;
    s.InputMethod_R2 = 0;
    s.KeyProtectLevel_R2 = 0;
}

// ---- Captions -----------------------------------------------------------------------------------

void Panels_R2::LoadCaptions_R2() {
    // After each label's caption, any word list whose afterLabel is that label is refilled. After
    // lblRatio_A_R2, both panel-A lists are refilled.
    for (const LabelRow& row : kLabels) {
        const QString name = QString::fromLatin1(row.name);
        setLabelCaption(name, LoadResString(row.stringId));
        for (const WordListRow& list : kWordLists) {
            if (name == QLatin1String(list.afterLabel))
                (this->*list.list).setEntries(stringEntries(list.firstId, list.count));
        }
    }
}

// ---- State --------------------------------------------------------------------------------------

void Panels_R2::setPanelVisible(R2Panel panel, bool visible) {
    // Notifies only when the visibility actually changes.
    bool& v = panels_[static_cast<int>(panel)];
    if (v != visible) {
        v = visible;
        notify();
    }
}

void Panels_R2::setLabelCaption(const QString& name, const QString& caption) {
    // The caption is stored, and the window notified, only when it differs from the current one.
    R23Label& l = labels_[name];
    if (l.caption != caption) {
        l.caption = caption;
        notify();
    }
}

void Panels_R2::setLabelEnabled(const QString& name, bool enabled) {
    // Notifies only on an actual change of the enabled state.
    R23Label& l = labels_[name];
    if (l.enabled != enabled) {
        l.enabled = enabled;
        notify();
    }
}

// Label names in load order, as in kLabels.
QStringList Panels_R2::labelNames() {
    QStringList names;
    for (const LabelRow& row : kLabels)
        names << QString::fromLatin1(row.name);
    return names;
}

// Returns null for a name not in kDropDowns.
DropDown* Panels_R2::dropDown(const QString& name) {
    for (const DropDownRow& row : kDropDowns) {
        if (name == QLatin1String(row.name))
            return &(this->*row.list);
    }
    return nullptr;
}

// Returns null for a name not in kGroups.
DigitLabelGroup* Panels_R2::digitGroup(const QString& name) {
    for (const GroupRow& row : kGroups) {
        if (name == QLatin1String(row.name))
            return &(this->*row.group);
    }
    return nullptr;
}

QStringList Panels_R2::dropDownNames() {
    QStringList names;
    for (const DropDownRow& row : kDropDowns)
        names << QString::fromLatin1(row.name);
    return names;
}

QStringList Panels_R2::digitGroupNames() {
    QStringList names;
    for (const GroupRow& row : kGroups)
        names << QString::fromLatin1(row.name);
    return names;
}

// Enabling turns on every cell of every group, including cells that handlers grey, such as point
// cells and duty-ratio cells. Labels are set directly, and one notify at the end covers them all.
void Panels_R2::setAllControlsEnabled(bool enabled) {
    for (const DropDownRow& row : kDropDowns)
        (this->*row.list).setEnabled(enabled);
    for (const GroupRow& row : kGroups)
        (this->*row.group).setAllEnabled(enabled);
    for (R23Label& l : labels_)
        l.enabled = enabled;
    notify();
}

} // namespace kelmora
