/*
 * Builds and loads the R3 layout of the settings image for the counter and tachometer function
 * modes 3 to 8, reusing the r23image helpers for lists and value fields. Tables tie each image
 * offset to a list or digit group and, for lists, to the R3 settings byte the builder writes. The
 * loader refuses a whole image before touching the editor, applies it in a fixed order, and serves
 * waiting events once at the end. The batch output and the prescale have their own apply steps
 * because their bytes are not stored as plain list indexes or captions. R23FileSaves routes the
 * editor's save commands to the R2 or R3 builder and the file writers.
 */
#include "files/SaveSetting_R3.h"

#include "editor_r23/frmModeSetting_R3.h"
#include "files/SaveFile_All.h"
#include "model/Declare_All.h"
#include "model/Declare_R2.h"
#include "model/Declare_R3.h"
#include "model/ResultCode.h"

namespace kelmora {

namespace {

using r23image::ListField;
using r23image::ValueField;
using L = ListField<R3Settings>;
using S = R3Settings;

constexpr int kByteKeyProtection = 21;
constexpr int kByteFunctionMode = 31;
constexpr int kByteBatchInput = 131;
constexpr int kDualCounter = 7;
constexpr int kSubtraction = 1;
// In the dual counter's subtraction the output byte counts its entries from 8.
constexpr int kSubtractionOutputBase = 8;

constexpr std::array<L, 3> kCommon1{{
    {10, "cboKP_Comm_R3", &S::KeyProtectLevel_R3},
    {11, "cboDotAdj_Comm_R3", &S::DecimalPoint_R3},
    {12, "cboInputMethod_Comm_R3", &S::InputMethod_R3},
}};

// A single field outside the tables, so it is wrapped in a one-element span wherever a span is
// expected.
constexpr ValueField kPrescale{13, "lblMagnification_Comm_R3", false};

constexpr std::array<L, 2> kCommon2{{
    {19, "cboMaxFreq_Comm_R3", &S::CountingSpeed_R3},
    {20, "cboSGWidth_Comm_R3", &S::InputSignalWidth_R3},
}};

constexpr std::array<L, 2> kOneStageLists{{
    {32, "cboCountInputMode_1st_R3", &S::InputMode_1st_R3},
    {33, "cboOutputMode_1st_R3", &S::OutputMode_1st_R3, true},
}};

constexpr std::array<ValueField, 2> kOneStageValues{{
    {36, "lblHoldCounter_1st_R3", false},
    {42, "lblCounterSetting_1st_R3", true},
}};

constexpr std::array<L, 2> kTwoStageLists{{
    {81, "cboCountInputMode_2nd_R3", &S::InputMode_2nd_R3},
    {82, "cboOutputMode_2nd_R3", &S::OutputMode_2nd_R3, true},
}};

constexpr std::array<ValueField, 4> kTwoStageValues{{
    {85, "lblHoldCounter_2nd_1_R3", false},
    {91, "lblHoldCounter_2nd_2_R3", false},
    {97, "lblCounterSetting_2nd_1_R3", true},
    {103, "lblCounterSetting_2nd_2_R3", true},
}};

constexpr std::array<L, 1> kBatchInput{{
    {kByteBatchInput, "cboCountInputMode_batch_R3", &S::InputMode_Batch_R3},
}};

// Kept out of a table because its index is adjusted when loading; the builder wraps it in a
// one-element array.
constexpr L kBatchOutput{132, "cboOutputMode_batch_R3", &S::OutputMode_Batch_R3, true};

constexpr std::array<ValueField, 3> kBatchValues{{
    {135, "lblHoldCounter_batch_R3", false},
    {141, "lblCounterSetting_batch_1_R3", true},
    {147, "lblCounterSetting_batch_2_R3", false},
}};

constexpr std::array<L, 2> kTachometerLists{{
    {181, "cboOutputMode_freq_R3", &S::OutputMode_Freq_R3, true},
    {183, "cboSampleAvg_freq_R3", &S::Averaging_Freq_R3},
}};

constexpr std::array<ValueField, 4> kTachometerValues{{
    {184, "lblAuto2ZeroTime_freq_R3", false},
    {190, "lblDelay2StartTime_freq_R3", false},
    {196, "lblCounterSetting_freq_1_R3", false},
    {202, "lblCounterSetting_freq_2_R3", false},
}};

// Every value field of the layout, so the loadability check covers all of them in one loop.
constexpr std::array<std::span<const ValueField>, 5> kAllValues{std::span<const ValueField>(&kPrescale, 1),
                                                                kOneStageValues, kTwoStageValues,
                                                                kBatchValues, kTachometerValues};

// The prescale cells take the decimal text of their digit read as a hexadecimal digit.
bool applyPrescale(const SettingsFileImage& image, R23EditorAccess& editor) {
    for (int cell = 0; cell < 6; ++cell) {
        // Example: byte '7' decodes to 7 and becomes caption "7"; the loadability check has
        // already required decimal digits here.
        const QString caption = QString::number(DecodeHexDigit(image[kPrescale.offset + cell]));
        if (!editor.setCaption(QString::fromLatin1(kPrescale.group), cell, caption))
            return false;
    }
    return true;
}

bool applyBatchOutput(const SettingsFileImage& image, R23EditorAccess& editor) {
    int index = DecodeHexDigit(image[kBatchOutput.offset]);
    // Both conditions read the image, not the editor, so the adjustment holds whatever the earlier
    // steps chose.
    if (DecodeHexDigit(image[kByteFunctionMode]) == kDualCounter &&
        DecodeHexDigit(image[kByteBatchInput]) == kSubtraction)
        index -= kSubtractionOutputBase;
    // Example: mode 7, batch input 1, output byte '9' gives index 1; output byte '5' gives -3 and
    // refuses the load.
    return index >= 0 && editor.setIndex(QString::fromLatin1(kBatchOutput.list), index);
}

} // namespace

quint16 BuildFileImage_R3(const R23ValueSource& values) {
    SettingsFileImage& image = settingsFiles().FileImage;
    const R3Settings& s = r3();
    StartImage(image, settingsFiles().DeviceTypeId);
    r23image::writeLists(image, s, kCommon1);
    // The prescale is saved from its captions like any value field, though it is loaded by
    // applyPrescale.
    if (!r23image::writeValues(image, values, std::span<const ValueField>(&kPrescale, 1)))
        return ResultCode::SaveFailed;
    r23image::writeLists(image, s, kCommon2);
    image[kByteKeyProtection] = EncodeDecimalDigit(shared().KeyProtection);
    image[kByteFunctionMode] = EncodeDecimalDigit(r23().FuncMode_R23);
    r23image::writeLists(image, s, kOneStageLists);
    if (!r23image::writeValues(image, values, kOneStageValues))
        return ResultCode::SaveFailed;
    r23image::writeLists(image, s, kTwoStageLists);
    if (!r23image::writeValues(image, values, kTwoStageValues))
        return ResultCode::SaveFailed;
    r23image::writeLists(image, s, kBatchInput);
    // The lone batch-output field goes through writeLists as an array of one, writing its settings
    // byte as a hexadecimal digit.
    r23image::writeLists(image, s, std::array<L, 1>{kBatchOutput});
    if (!r23image::writeValues(image, values, kBatchValues))
        return ResultCode::SaveFailed;
    r23image::writeLists(image, s, kTachometerLists);
    if (!r23image::writeValues(image, values, kTachometerValues))
        return ResultCode::SaveFailed;
    return ResultCode::Ok;
}

quint16 BuildFileImage_R3() {
    const auto values = R23Values();
    // No digit groups from either the hooks or a loaded editor means SaveFailed, with FileImage
    // untouched.
    return values ? BuildFileImage_R3(*values) : ResultCode::SaveFailed;
}

namespace {

// The auto-zero and startup times keep their two leading cells at "0": the editor never lets them
// change, and the device holds four digits of each.
bool tachometerTimesInReach(const SettingsFileImage& image) {
    // Only the first two tachometer fields are checked; the two set values may use all six cells.
    for (const ValueField& f : {kTachometerValues[0], kTachometerValues[1]}) {
        if (image[f.offset] != '0' || image[f.offset + 1] != '0')
            return false;
    }
    return true;
}

} // namespace

bool IsLoadableImage_R3(const SettingsFileImage& image) {
    const int mode = DecodeHexDigit(image[kByteFunctionMode]);
    // The modes 3 to 8 belong to this layout; an unreadable mode digit or key-protection flag
    // refuses the image at once.
    if (mode < 3 || mode > 8 || DecodeFlagDigit(image[kByteKeyProtection]) < 0)
        return false;
    for (std::span<const ValueField> fields : kAllValues) {
        if (!r23image::valuesShowable(image, fields))
            return false;
    }
    // Runs after every value cell has passed valuesShowable, so it sees digits only.
    return tachometerTimesInReach(image);
}

quint16 LoadFileImage_R3(const SettingsFileImage& image, quint16 errorCode, R23EditorAccess& editor) {
    if (!IsLoadableImage_R3(image))
        return errorCode;
    editor.showEditor();
    // The order matters: the mode command resets everything, the decimal point lays out the set
    // values, and each input mode rebuilds the list its output mode is chosen from.
    const bool applied = editor.selectFunctionMode(DecodeHexDigit(image[kByteFunctionMode])) &&
                         r23image::applyLists(image, kCommon1, editor) && applyPrescale(image, editor) &&
                         r23image::applyLists(image, kCommon2, editor) &&
                         r23image::applyKeyProtection(image, kByteKeyProtection, editor) &&
                         r23image::applyLists(image, kOneStageLists, editor) &&
                         r23image::applyValuesByCell(image, kOneStageValues, editor) &&
                         r23image::applyLists(image, kTwoStageLists, editor) &&
                         r23image::applyValuesByCell(image, kTwoStageValues, editor) &&
                         r23image::applyLists(image, kBatchInput, editor) &&
                         applyBatchOutput(image, editor) &&
                         r23image::applyValuesByCell(image, kBatchValues, editor) &&
                         r23image::applyLists(image, kTachometerLists, editor) &&
                         r23image::applyValuesByCell(image, kTachometerValues, editor);
    if (!applied)
        return errorCode;
    // Served only after a complete load; a refused image returns before any events are served.
    editor.serveEvents();
    return ResultCode::Ok;
}

quint16 LoadFileImage_R3(const SettingsFileImage& image, quint16 errorCode) {
    // A refused image loads no editor at all.
    if (!IsLoadableImage_R3(image))
        return errorCode;
    return r23image::loadIntoEditor(
        image, errorCode,
        [](const SettingsFileImage& i, quint16 c, R23EditorAccess& e) { return LoadFileImage_R3(i, c, e); });
}

namespace {
class R23FileSaves final : public R23SaveHost {
public:
    quint16 buildFileImage(bool r2Layout) override {
        // True picks the R2 builder, false the R3 one; both fill the shared FileImage that the two
        // save calls below write out.
        return r2Layout ? BuildFileImage_R2() : BuildFileImage_R3();
    }
    quint16 saveFileToPath(const QString& path) override {
        return SaveFileToPath(path, settingsFiles().FileImage);
    }
    quint16 saveFileAs() override { return SaveFileAs(settingsFiles().FileImage); }
};
} // namespace

void InstallR23FileCommands(frmModeSetting_R3& editor) {
    // A single static instance is shared by every editor that installs these commands.
    static R23FileSaves saves; // holds nothing: one serves every editor
    editor.setSaveHost(saves);
}

} // namespace kelmora
