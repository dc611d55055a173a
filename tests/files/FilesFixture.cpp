/*
 * Provides the shared fixture for the file tests. FilesEnv points KELMORA_HOME at the directory
 * held in home for its lifetime, makes one child the active window of the MDI object, and reads
 * and writes files under the program directory. RecordingR1Editor stands in for the R1 editor:
 * each call is appended as text to calls, and list choices are stored into r1() bytes through the
 * byteOf table. The image helpers convert between SettingsFileImage and bytes, and build expected
 * images as ASCII digits over a fixed header with per-mode fields.
 */
#include "FilesFixture.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelmora::test {

// The variable is set first, so anything that reads KELMORA_HOME later in the test sees the test
// home. The child is added and then made active.
FilesEnv::FilesEnv() {
    qputenv("KELMORA_HOME", home.path().toLocal8Bit());
    mdi.addChild(&child);
    mdi.setActiveChild(&child);
}

// Undoes the constructor: the child leaves the MDI object and KELMORA_HOME is unset.
FilesEnv::~FilesEnv() {
    mdi.removeChild(&child);
    qunsetenv("KELMORA_HOME");
}

// Creates the parent directories of programFile(relative) and returns the full path. A failed open
// or a short write stops the whole test run through qFatal rather than letting a test go on
// without its file.
QString FilesEnv::writeFile(const QString& relative, const QByteArray& bytes) const {
    const QString path = programFile(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

// A file that is missing or cannot be opened yields an empty array, the same result as an empty
// file.
QByteArray FilesEnv::readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- The stand-in editor --------------------------------------------------------------------------

namespace {

using C = R1Choice;

// Which settings byte each list's handler stores (the editor's handler table).
quint8& byteOf(R1Choice c) {
    // Maps each list to the R1 byte its handler writes. A choice the switch does not name falls
    // through to a static dummy byte, which collects its writes unseen.
    R1Settings& s = r1();
    switch (c) {
    case C::cboSGWidth_All:
        return s.InputSignalWidth_R1;
    case C::cboInputMethod_All:
        return s.InputMethod_R1;
    case C::cboCountModeA:
        return s.TimeRange_A_R1;
    case C::cboCountDirectionA:
        return s.TimeDirection_A_R1;
    case C::cboOutputModeA:
        return s.OutputMode_A_R1;
    case C::cboCountInputModeB:
        return s.InputMode_B_R1;
    case C::cboDotAdjB:
        return s.DecimalPoint_B_R1;
    case C::cboMaxFreqB:
        return s.CountingSpeed_B_R1;
    case C::cboOutputModeB:
        return s.OutputMode_B_R1;
    case C::cboSampleAvgB_F:
        return s.Averaging_BF_R1;
    case C::cboDotAdjB_F:
        return s.DecimalPoint_BF_R1;
    case C::cboMaxFreqB_F:
        return s.CountingSpeed_BF_R1;
    case C::cboOutputModeB_F:
        return s.OutputMode_BF_R1;
    case C::cboOutputMode_T_Dual_0:
        return s.OutputMode_DT1_R1;
    case C::cboOutputMode_T_Dual_1:
        return s.OutputMode_DT2_R1;
    case C::cboOutputMode_C_Dual_0:
        return s.OutputMode_DC1_R1;
    case C::cboCountInputMode_C_Dual_1:
        return s.InputMode_DC2_R1;
    case C::cboMaxFreq_C_Dual_1:
        return s.CountingSpeed_DC2_R1;
    case C::cboOutputMode_C_Dual_1:
        return s.OutputMode_DC2_R1;
    case C::cboOutputModeA_Dual_F:
        return s.OutputMode_DF1_R1;
    case C::cboSampleAvgB_Dual_F:
        return s.Averaging_DF2_R1;
    case C::cboMaxFreqB_Dual_F:
        return s.CountingSpeed_DF2_R1;
    case C::cboOutputModeB_Dual_F:
        return s.OutputMode_DF2_R1;
    }
    static quint8 none = 0;
    return none;
}

// Entry count of each list. setIndex refuses indexes at or past these, selectFunctionMode shrinks
// two of them, and setDefaults restores them.
const std::map<R1Choice, int> kListSizes{
    {C::cboSGWidth_All, 2},
    {C::cboInputMethod_All, 2},
    {C::cboCountModeA, 4},
    {C::cboCountDirectionA, 2},
    {C::cboOutputModeA, 8},
    {C::cboCountInputModeB, 8},
    {C::cboDotAdjB, 4},
    {C::cboMaxFreqB, 4},
    {C::cboOutputModeB, 14},
    {C::cboSampleAvgB_F, 4},
    {C::cboDotAdjB_F, 4},
    {C::cboMaxFreqB_F, 4},
    {C::cboOutputModeB_F, 2},
    {C::cboOutputMode_T_Dual_0, 2},
    {C::cboOutputMode_T_Dual_1, 2},
    {C::cboOutputMode_C_Dual_0, 2},
    {C::cboCountInputMode_C_Dual_1, 8},
    {C::cboMaxFreq_C_Dual_1, 4},
    {C::cboOutputMode_C_Dual_1, 14},
    {C::cboOutputModeA_Dual_F, 2},
    {C::cboSampleAvgB_Dual_F, 4},
    {C::cboMaxFreqB_Dual_F, 4},
    {C::cboOutputModeB_Dual_F, 2},
};

QString choiceName(R1Choice c) {
    // Indexed by the integer value of R1Choice, so the order of these names must follow the
    // declaration order of the enum.
    static const char* const names[] = {
        "cboSGWidth_All",
        "cboInputMethod_All",
        "cboCountModeA",
        "cboCountDirectionA",
        "cboOutputModeA",
        "cboCountInputModeB",
        "cboDotAdjB",
        "cboMaxFreqB",
        "cboOutputModeB",
        "cboSampleAvgB_F",
        "cboDotAdjB_F",
        "cboMaxFreqB_F",
        "cboOutputModeB_F",
        "cboOutputMode_T_Dual_0",
        "cboOutputMode_T_Dual_1",
        "cboOutputMode_C_Dual_0",
        "cboCountInputMode_C_Dual_1",
        "cboMaxFreq_C_Dual_1",
        "cboOutputMode_C_Dual_1",
        "cboOutputModeA_Dual_F",
        "cboSampleAvgB_Dual_F",
        "cboMaxFreqB_Dual_F",
        "cboOutputModeB_Dual_F",
    };
    return QString::fromLatin1(names[static_cast<int>(c)]);
}

// In a batch dual counter, the four output choices store these codes rather than their index, e.g.
// index 2 stores 12.
constexpr std::array<int, 4> kBatchModes{4, 10, 12, 13};

} // namespace

// The list sizes start from the table; setDefaults then sets the captions, the settings and the
// record.
RecordingR1Editor::RecordingR1Editor() : lists(kListSizes) {
    setDefaults();
}

void RecordingR1Editor::setDefaults() {
    using V = R1Value;
    // Default captions, written one character per cell through setCells.
    const std::map<V, QString> defaults{
        {V::lblTimerSettingA, "999999."},
        {V::lblHoldTimeA, "999999."},
        {V::lblCounterSettingB, "9999990"},
        {V::lblMagnificationB, "001000."},
        {V::lblHoldCounterB, "999999."},
        {V::lblCounterSettingB_F, "9999990"},
        {V::lblMagnificationB_F, "001000."},
        {V::lblHoldCounterB_F, "000000."},
        {V::lblTimerSetting_T_Dual_0, "9999990"},
        {V::lblHoldTime_T_Dual_0, "999999."},
        {V::lblTimerSetting_T_Dual_1, "9999990"},
        {V::lblHoldTime_T_Dual_1, "999999."},
        {V::lblCounterSetting_C_Dual_0, "9999990"},
        {V::lblHoldCounter_C_Dual_0, "999999."},
        {V::lblCounterSetting_C_Dual_1, "9999990"},
        {V::lblHoldCounter_C_Dual_1, "999999."},
        {V::lblCounterSettingA_Dual_F, "9999990"},
        {V::lblCounterSettingB_Dual_F, "9999990"},
        {V::lblHoldCounterB_Dual_F, "000000."},
    };
    for (const auto& [which, text] : defaults)
        setCells(which, text);
    // Lists return to their full sizes, chosen indexes are forgotten, and the R1 settings and key
    // protection are reset. calls is cleared last, so the reset leaves an empty record.
    lists = kListSizes;
    indexes.clear();
    resetR1Settings();
    shared().KeyProtection = 0;
    calls.clear();
}

bool RecordingR1Editor::selectFunctionMode(int mode) {
    // Every request is recorded, including a refused one such as "mode:7".
    calls << QStringLiteral("mode:%1").arg(mode);
    // Only modes 0 to 6 are accepted.
    if (mode < 0 || mode > 6)
        return false;
    R1Settings& s = r1();
    // Modes 0 and 1 form group 0, with the channel B kind equal to the mode. Modes 2 to 6 form
    // group 1, with dual kind 0 for mode 5, 2 for mode 6 and 1 for modes 2 to 4.
    s.FuncGroup_R1 = mode <= 1 ? 0 : 1;
    if (mode <= 1)
        s.ChannelBKind_R1 = static_cast<quint8>(mode);
    else
        s.DualKind_R1 = mode == 5 ? 0 : mode == 6 ? 2 : 1;
    // For the dual counters, the kind is mode minus 2. Mode 4 leaves one speed entry, and mode 3
    // shrinks the output list to the four batch codes.
    if (mode >= 2 && mode <= 4) {
        s.DualCounterKind_R1 = static_cast<quint8>(mode - 2);
        lists[C::cboMaxFreq_C_Dual_1] = mode == 4 ? 1 : 4;
        lists[C::cboOutputMode_C_Dual_1] = mode == 3 ? 4 : 14;
        // The refilled lists start at their first entries, through their handlers.
        const QStringList before = calls;
        setIndex(C::cboMaxFreq_C_Dual_1, 0);
        setIndex(C::cboOutputMode_C_Dual_1, 0);
        calls = before;
    }
    return true;
}

void RecordingR1Editor::mKP_Click() {
    // Toggles between 0 and 1 and records the new value, e.g. "kp:1".
    shared().KeyProtection = shared().KeyProtection ? 0 : 1;
    calls << QStringLiteral("kp:%1").arg(shared().KeyProtection);
}

void RecordingR1Editor::mPowerSaving_Click() {
    // Toggles power saving between 0 and 1 and records the new value as "ps:" followed by it.
    r1().PowerSaving_R1 = r1().PowerSaving_R1 ? 0 : 1;
    calls << QStringLiteral("ps:%1").arg(r1().PowerSaving_R1);
}

bool RecordingR1Editor::setIndex(R1Choice which, int index) {
    // The call is recorded before the range check, so refused indexes also appear in calls.
    calls << QStringLiteral("%1=%2").arg(choiceName(which)).arg(index);
    if (index < 0 || index >= lists[which])
        return false;
    indexes[which] = index;
    // Only the dual output list with dual counter kind 1 translates its index through kBatchModes;
    // every other list stores the index itself.
    const bool batch = which == C::cboOutputMode_C_Dual_1 && r1().DualCounterKind_R1 == 1;
    byteOf(which) = static_cast<quint8>(batch ? kBatchModes[index] : index);
    // The handlers that lay a group out again.
    if (which == C::cboCountModeA)
        groups[static_cast<int>(R1Value::lblTimerSettingA)].setCaption(6, index == 0 ? "." : "0");
    // The decimal-point lists lay out their set-value group again through
    // ArrangeDecimalPointLabels.
    if (which == C::cboDotAdjB)
        ArrangeDecimalPointLabels(static_cast<unsigned char>(index),
                                  groups[static_cast<int>(R1Value::lblCounterSettingB)]);
    if (which == C::cboDotAdjB_F)
        ArrangeDecimalPointLabels(static_cast<unsigned char>(index),
                                  groups[static_cast<int>(R1Value::lblCounterSettingB_F)]);
    return true;
}

void RecordingR1Editor::setCaption(R1Value which, int cell, const QString& text) {
    // Records the group's enum value, the cell and the text before changing the caption.
    calls << QStringLiteral("caption:%1[%2]=%3").arg(static_cast<int>(which)).arg(cell).arg(text);
    groups[static_cast<int>(which)].setCaption(cell, text);
}

// Joins the captions of all kCells cells in order.
QString RecordingR1Editor::cells(R1Value which) const {
    QString s;
    for (int c = 0; c < DigitLabelGroup::kCells; ++c)
        s += value(which).caption(c);
    return s;
}

// Characters past kCells are ignored; a shorter text leaves the remaining cells as they were.
void RecordingR1Editor::setCells(R1Value which, const QString& cells) {
    for (int c = 0; c < DigitLabelGroup::kCells && c < cells.size(); ++c)
        groups[static_cast<int>(which)].setCaption(c, cells.mid(c, 1));
}

// ---- Images ---------------------------------------------------------------------------------------

QByteArray imageBytes(const SettingsFileImage& image) {
    // Copies exactly kImageSize bytes from the image.
    return QByteArray(reinterpret_cast<const char*>(image.data()), kImageSize);
}

// Value-initialised, so a short input leaves the remaining bytes at zero, and a longer one is cut
// at kImageSize.
SettingsFileImage imageFrom(const QByteArray& bytes) {
    SettingsFileImage image{};
    for (int i = 0; i < kImageSize && i < bytes.size(); ++i)
        image[i] = static_cast<quint8>(bytes.at(i));
    return image;
}

QByteArray expectedImage(const std::map<int, QByteArray>& fields) {
    // The baseline is ASCII '0' throughout, with the 8-byte header "0100010A". Each field then
    // overwrites as many bytes as its text is long, so the size never changes.
    QByteArray image(kImageSize, '0');
    image.replace(0, 8, "0100010A");
    for (const auto& [offset, text] : fields)
        image.replace(offset, text.size(), text);
    return image;
}

QByteArray defaultImage(int mode) {
    // Start-up values written as the layout stores them: output times "9999.99", startup times
    // "0000.00", set values without a point behind the greyed "0", prescale 001.000 as "01.000".
    const QByteArray time = "9999.99", zeroTime = "0000.00", greyed = "0999999", prescale = "01.000";
    std::map<int, QByteArray> f;
    switch (mode) {
    case 0:
    case 1:
        // Offset 51 holds the mode as a digit. The rest of mode 0 lies from offset 52 and the rest
        // of mode 1 from offset 91.
        f = {{21, "0"}, {25, "000"}, {29, time}, {36, time}, {51, mode == 0 ? "0" : "1"}};
        if (mode == 0)
            f.insert({{52, "0000"}, {57, prescale}, {63, greyed}, {70, time}});
        else
            f.insert({{91, "0000"}, {95, prescale}, {101, greyed}, {108, zeroTime}});
        break;
    case 2:
    case 3:
    case 4:
        // Offset 171 holds the dual counter kind (mode minus 2). Offset 193 holds "4" in mode 3,
        // the first batch code selectMode stores.
        f = {{21, "1"},   {130, "1"},  {171, QByteArray::number(mode - 2)}, {172, "0"},    {173, greyed},
             {180, time}, {191, "00"}, {193, mode == 3 ? "4" : "0"},        {195, greyed}, {202, time}};
        break;
    case 5:
        // In modes 5 and 6, offset 130 holds the dual kind, 0 and 2 as selectFunctionMode sets it.
        f = {{21, "1"},   {130, "0"}, {131, "0"},    {132, greyed},
             {139, time}, {151, "0"}, {152, greyed}, {159, time}};
        break;
    case 6:
        f = {{21, "1"}, {130, "2"}, {221, "0"}, {222, greyed}, {231, "000"}, {234, greyed}, {241, zeroTime}};
        break;
    }
    // Offsets 8 and 251 read "00" in every mode. A mode outside 0 to 6 gets only these and the
    // header.
    f.insert({{8, "00"}, {251, "00"}});
    return expectedImage(f);
}

} // namespace kelmora::test
