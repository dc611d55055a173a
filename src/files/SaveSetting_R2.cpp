/*
 * Builds and loads the R2 layout of the settings image, and holds the helpers the R3 layout shares
 * with it. The builder starts FileImage, writes list bytes from the R2 settings block and
 * six-character value fields from the digit groups, and returns SaveFailed at the first group it
 * cannot read. The loader checks the whole image first, then drives the editor through
 * R23EditorAccess in a fixed order, function mode first. Digit groups come from R23Values: a
 * test's override in r23EditorHooks, else the loaded editor window. loadIntoEditor opens the
 * window for a load and, when the image is refused midway, unloads it and puts back the main
 * window's marks.
 */
#include "files/SaveSetting_R2.h"

#include "editor_r23/frmModeSetting_R3.h"
#include "model/Declare_All.h"
#include "model/Declare_R2.h"
#include "model/DigitLabelGroup.h"
#include "model/MainWindowState.h"
#include "model/ResultCode.h"
#include "platform/Platform.h"

namespace kelmora {

// ---- The editor behind R23EditorAccess ----------------------------------------------------------

const DigitLabelGroup* R23EditorModel::group(const QString& name) const {
    // The R2 panels are searched first, so a name present in both panel sets resolves to the R2
    // group; null only when neither has it.
    if (DigitLabelGroup* g = editor_.r2Panels.digitGroup(name))
        return g;
    return editor_.r3Panels.digitGroup(name);
}

void R23EditorModel::showEditor() {
    editor_.Show();
}

bool R23EditorModel::selectFunctionMode(int mode) {
    return editor_.selectFunctionMode(mode);
}

void R23EditorModel::mKP_Click() {
    editor_.mKP_Click();
}

bool R23EditorModel::setIndex(const QString& list, int index) {
    // The same R2-then-R3 lookup as group(); a list found in neither set makes the call false
    // rather than ignoring the choice.
    DropDown* d = editor_.r2Panels.dropDown(list);
    if (!d)
        d = editor_.r3Panels.dropDown(list);
    // A negative index chooses nothing: it is as much a refusal as one past the end.
    return d && index >= 0 && d->setIndex(index);
}

bool R23EditorModel::setCaption(const QString& name, int cell, const QString& text) {
    // A missing group returns false, so the loader's chain of calls stops at a name the editor
    // does not know.
    DigitLabelGroup* g = editor_.r2Panels.digitGroup(name);
    if (!g)
        g = editor_.r3Panels.digitGroup(name);
    if (!g)
        return false;
    g->setCaption(cell, text);
    return true;
}

void R23EditorModel::serveEvents() {
    platform::serveWaitingEvents(false);
}

R23EditorHooks& r23EditorHooks() {
    // One hooks object for the whole program; tests set values before a build and clear it with
    // resetR23EditorHooks.
    static R23EditorHooks hooks;
    return hooks;
}

void resetR23EditorHooks() {
    // Assigning a default-constructed hooks object drops any test override, so R23Values falls
    // back to the loaded editor.
    r23EditorHooks() = R23EditorHooks{};
}

void UnloadR23EditorWithoutQuestion() {
    // Nothing happens when no editor instance exists, so a refused load with no window is
    // harmless.
    if (frmModeSetting_R3* editor = frmModeSetting_R3::instance())
        editor->unload();
}

std::shared_ptr<const R23ValueSource> R23Values() {
    // The test's source is not owned: the no-op deleter keeps the shared_ptr from deleting it, so
    // the caller must keep it alive while the pointer is used.
    if (const R23ValueSource* values = r23EditorHooks().values)
        return std::shared_ptr<const R23ValueSource>(values, [](const R23ValueSource*) {});
    if (frmModeSetting_R3* editor = frmModeSetting_R3::instance())
        return std::make_shared<R23EditorModel>(*editor);
    return nullptr;
}

// ---- Shared by the two layouts ---------------------------------------------------------------

namespace r23image {

bool writeValues(SettingsFileImage& image, const R23ValueSource& values, std::span<const ValueField> fields) {
    for (const ValueField& f : fields) {
        // A field whose group is missing fails the whole build instead of leaving six bytes
        // unwritten.
        const DigitLabelGroup* g = values.group(QString::fromLatin1(f.group));
        if (!g)
            return false;
        QString text;
        // Cells 0 to 5 are joined into six characters, e.g. captions "0","0","1","2","3","4" give
        // "001234" at f.offset.
        for (int cell = 0; cell < 6; ++cell) {
            const QString caption = g->caption(cell);
            if (caption.size() != 1)
                return false;
            text += caption;
        }
        if (!WriteImageText(image, f.offset, text))
            return false;
    }
    return true;
}

bool valuesShowable(const SettingsFileImage& image, std::span<const ValueField> fields) {
    for (const ValueField& f : fields) {
        for (int cell = 0; cell < 6; ++cell) {
            // Example: "-00012" passes only in a field with sign set, since "-" is accepted in
            // cell 0 alone; "0-0012" fails in any field.
            const quint8 c = image[f.offset + cell];
            const bool digit = c >= '0' && c <= '9';
            if (!digit && !(f.sign && cell == 0 && c == '-'))
                return false;
        }
    }
    return true;
}

namespace {

bool applyCell(const SettingsFileImage& image, const ValueField& f, int cell, R23EditorAccess& editor) {
    // Each image byte becomes a one-character caption, the reverse of writeValues.
    return editor.setCaption(QString::fromLatin1(f.group), cell, QString(QChar(image[f.offset + cell])));
}

} // namespace

bool applyValuesByCell(const SettingsFileImage& image, std::span<const ValueField> fields,
                       R23EditorAccess& editor) {
    // Cell-major order: for fields A and B the calls go A0, B0, A1, B1 and so on to A5, B5.
    for (int cell = 0; cell < 6; ++cell) {
        for (const ValueField& f : fields) {
            if (!applyCell(image, f, cell, editor))
                return false;
        }
    }
    return true;
}

bool applyValuesByGroup(const SettingsFileImage& image, std::span<const ValueField> fields,
                        R23EditorAccess& editor) {
    // Group-major order: A0 to A5, then B0 to B5; the first refused caption stops the rest.
    for (const ValueField& f : fields) {
        for (int cell = 0; cell < 6; ++cell) {
            if (!applyCell(image, f, cell, editor))
                return false;
        }
    }
    return true;
}

bool applyKeyProtection(const SettingsFileImage& image, int offset, R23EditorAccess& editor) {
    // A negative decode marks a byte that is not a flag and refuses the load before the editor is
    // touched.
    const int flag = DecodeFlagDigit(image[offset]);
    if (flag < 0)
        return false;
    // The toggle flips the flag to the value read and brings the menu and the toolbar along.
    shared().KeyProtection = flag ? 0 : 1;
    editor.mKP_Click();
    return true;
}

namespace {

// What loading the editor marks in the main window (its machine type, the changed flag): a refused
// image puts back what it found, as if no editor had been loaded.
class MainWindowMarks {
public:
    // Taken at construction, before the editor window is loaded, so restore() returns the values
    // from before the load changed them.
    MainWindowMarks() : machineType_(mainWindow().MachineType), changed_(mainWindow().SettingsChanged) {}
    void restore() const {
        MainWindowState& mdi = mainWindow();
        mdi.MachineType = machineType_;
        mdi.SettingsChanged = changed_;
    }

private:
    qint16 machineType_;
    bool changed_;
};

} // namespace

quint16 loadIntoEditor(const SettingsFileImage& image, quint16 errorCode, Loader loader) {
    // Must be built before window.Load(), which is what changes the marks.
    const MainWindowMarks found;
    frmModeSetting_R3& window = frmModeSetting_R3::window();
    window.Load(); // the defaults of the machine type are in place before any byte is applied
    R23EditorModel editor(window);
    const quint16 result = loader(image, errorCode, editor);
    // A refused image leaves no half-loaded editor behind, and nothing in it worth a question.
    if (result != ResultCode::Ok) {
        UnloadR23EditorWithoutQuestion();
        found.restore();
    }
    return result;
}

} // namespace r23image

// ---- The R2 layout -----------------------------------------------------------------------------

namespace {

using r23image::ListField;
using r23image::ValueField;
using L = ListField<R2Settings>;

// Byte positions in the R2 image; the function-mode byte shares its offset with the R3 layout.
constexpr int kByteKeyProtection = 13;
constexpr int kByteFunctionMode = 31;

// Each entry pairs an image offset with a list name and the settings byte the builder writes
// there; the loader uses the same table to choose entries.
constexpr std::array<L, 3> kCommon{{
    {10, "cboKP_All_R2", &R2Settings::KeyProtectLevel_R2},
    {11, "cboSGWidth_All_R2", &R2Settings::InputSignalWidth_R2},
    {12, "cboInputMethod_All_R2", &R2Settings::InputMethod_R2},
}};

constexpr std::array<L, 3> kTimerLists{{
    {32, "cboTimerRange_A_R2", &R2Settings::TimeRange_A_R2},
    {33, "cboTimerDirection_A_R2", &R2Settings::TimeDirection_A_R2},
    {34, "cboOutputMode_A_R2", &R2Settings::OutputMode_A_R2},
}};

constexpr std::array<ValueField, 3> kTimerValues{{
    {35, "lblTimerSetting_A_R2", false},
    {41, "lblHoldTime_A_R2", false},
    {47, "lblDutyRatio_A_R2", false},
}};

constexpr std::array<L, 4> kTwinTimerLists{{
    {81, "cboTimerRangeOFF_B_R2", &R2Settings::TimeRangeOff_B_R2},
    {82, "cboTimerRangeON_B_R2", &R2Settings::TimeRangeOn_B_R2},
    {83, "cboTimerDirection_B_R2", &R2Settings::TimeDirection_B_R2},
    {84, "cboOutputMode_B_R2", &R2Settings::StartMode_B_R2},
}};

constexpr std::array<ValueField, 2> kTwinTimerValues{{
    {85, "lblSettingValueOFF_B_R2", false},
    {91, "lblSettingValueON_B_R2", false},
}};

constexpr std::array<L, 3> kTwoStageLists{{
    {121, "cboSettingMode_C_R2", &R2Settings::SettingMethod_C_R2},
    {122, "cboTimerRange_C_R2", &R2Settings::TimeRange_C_R2},
    {123, "cboOutputMode_C_R2", &R2Settings::OutputMode_C_R2},
}};

constexpr std::array<ValueField, 2> kTwoStageValues{{
    {124, "lblSV1_C_R2", false},
    {130, "lblSV2_C_R2", false},
}};

} // namespace

quint16 BuildFileImage_R2(const R23ValueSource& values) {
    // Writes go straight into the shared FileImage, so a build that fails midway leaves it partly
    // filled.
    SettingsFileImage& image = settingsFiles().FileImage;
    const R2Settings& s = r2();
    // Prepares the image for the current device type before any field is written.
    StartImage(image, settingsFiles().DeviceTypeId);
    r23image::writeLists(image, s, kCommon);
    image[kByteKeyProtection] = EncodeDecimalDigit(shared().KeyProtection);
    // The mode is written as a decimal digit but read back as a hexadecimal one; for the modes 0
    // to 2 both give the same character.
    image[kByteFunctionMode] = EncodeDecimalDigit(r23().FuncMode_R23);
    r23image::writeLists(image, s, kTimerLists);
    if (!r23image::writeValues(image, values, kTimerValues))
        return ResultCode::SaveFailed;
    r23image::writeLists(image, s, kTwinTimerLists);
    if (!r23image::writeValues(image, values, kTwinTimerValues))
        return ResultCode::SaveFailed;
    r23image::writeLists(image, s, kTwoStageLists);
    if (!r23image::writeValues(image, values, kTwoStageValues))
        return ResultCode::SaveFailed;
    return ResultCode::Ok;
}

quint16 BuildFileImage_R2() {
    const auto values = R23Values();
    // With neither a test override nor a loaded editor there is nothing to read, so the build
    // fails without touching FileImage.
    return values ? BuildFileImage_R2(*values) : ResultCode::SaveFailed;
}

namespace {

constexpr int kDutyRatioLimit = 100;
// The third timer field, the duty ratio at offset 47.
constexpr const ValueField& kDutyRatio = kTimerValues[2];

// A duty ratio above 100 is no value any edit can give, whatever the function mode: the download
// sends every block. (A tens digit above 5 after a colon is one a file may carry: it loads as it is.)
// Expects value cells of digits only.
bool withinEditorLimits(const SettingsFileImage& image) {
    // Six digits read as one number, e.g. "000100" is 100 and passes, "000101" fails.
    return ReadImageText(image, kDutyRatio.offset, 6).toInt() <= kDutyRatioLimit;
}

} // namespace

bool IsLoadableImage_R2(const SettingsFileImage& image) {
    // Only the timer modes 0 to 2 belong to this layout; anything else, including an unreadable
    // digit, refuses the image.
    const int mode = DecodeHexDigit(image[kByteFunctionMode]);
    return mode >= 0 && mode <= 2 && DecodeFlagDigit(image[kByteKeyProtection]) >= 0 &&
           r23image::valuesShowable(image, kTimerValues) &&
           r23image::valuesShowable(image, kTwinTimerValues) &&
           r23image::valuesShowable(image, kTwoStageValues) && withinEditorLimits(image);
}

quint16 LoadFileImage_R2(const SettingsFileImage& image, quint16 errorCode, R23EditorAccess& editor) {
    if (!IsLoadableImage_R2(image))
        return errorCode;
    editor.showEditor();
    // Any false step stops the chain, so later fields are left as the earlier steps set them and
    // the call returns errorCode.
    const bool applied = editor.selectFunctionMode(DecodeHexDigit(image[kByteFunctionMode])) &&
                         r23image::applyLists(image, kCommon, editor) &&
                         r23image::applyKeyProtection(image, kByteKeyProtection, editor) &&
                         r23image::applyLists(image, kTimerLists, editor) &&
                         r23image::applyValuesByGroup(image, kTimerValues, editor) &&
                         r23image::applyLists(image, kTwinTimerLists, editor) &&
                         r23image::applyValuesByGroup(image, kTwinTimerValues, editor) &&
                         r23image::applyLists(image, kTwoStageLists, editor) &&
                         r23image::applyValuesByGroup(image, kTwoStageValues, editor);
    return applied ? ResultCode::Ok : errorCode;
}

quint16 LoadFileImage_R2(const SettingsFileImage& image, quint16 errorCode) {
    // A refused image loads no editor at all.
    if (!IsLoadableImage_R2(image))
        return errorCode;
    return r23image::loadIntoEditor(
        image, errorCode,
        [](const SettingsFileImage& i, quint16 c, R23EditorAccess& e) { return LoadFileImage_R2(i, c, e); });
}

} // namespace kelmora
