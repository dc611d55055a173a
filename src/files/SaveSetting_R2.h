#pragma once
// The R2 layout of the settings image (the timer modes 0 to 2 of the R2/R3/R4 editor): builder and
// loader. Also the view of the R2/R3/R4 editor that both of its layouts and its transfer jobs
// share: digit groups and lists by name, the function-mode commands and the key-protection toggle.
#include "files/ImageEncoding.h"

#include <QString>
#include <array>
#include <memory>
#include <span>

namespace kelmora {

class DigitLabelGroup;
class frmModeSetting_R3;

// Where the R2/R3/R4 images and compilers read the editor's digit groups.
class R23ValueSource {
public:
    virtual ~R23ValueSource() = default;
    // The digit group of that name; nullptr when there is none.
    virtual const DigitLabelGroup* group(const QString& name) const = 0;
};

// What a loader does to the R2/R3/R4 editor: only its commands, its list choices (which run the
// handlers) and its digit captions.
class R23EditorAccess : public R23ValueSource {
public:
    virtual void showEditor() = 0;
    virtual bool selectFunctionMode(int mode) = 0; // runs mFuncModeSelect_<mode>_Click
    virtual void mKP_Click() = 0;
    // Chooses an entry and runs the handler; false when the list has no such entry.
    virtual bool setIndex(const QString& list, int index) = 0;
    // False when the editor has no group of that name.
    virtual bool setCaption(const QString& group, int cell, const QString& text) = 0;
    // The end of a load: waiting events are served once.
    virtual void serveEvents() = 0;
};

// The real editor behind R23EditorAccess.
class R23EditorModel final : public R23EditorAccess {
public:
    explicit R23EditorModel(frmModeSetting_R3& editor) : editor_(editor) {}
    const DigitLabelGroup* group(const QString& name) const override;
    void showEditor() override;
    bool selectFunctionMode(int mode) override;
    void mKP_Click() override;
    bool setIndex(const QString& list, int index) override;
    bool setCaption(const QString& group, int cell, const QString& text) override;
    void serveEvents() override;

private:
    frmModeSetting_R3& editor_;
};

// How the R2/R3/R4 images and jobs reach the editor: the program's editor window
// (frmModeSetting_R3::window()), or a test's digit groups.
struct R23EditorHooks {
    // Where builders and compilers read the digit groups. nullptr: the loaded editor.
    const R23ValueSource* values = nullptr;
};
R23EditorHooks& r23EditorHooks();
void resetR23EditorHooks();
void UnloadR23EditorWithoutQuestion();
// The digit groups the builders and the jobs read: the hooks' override, else the loaded editor;
// nullptr when there is neither.
std::shared_ptr<const R23ValueSource> R23Values();

// ---- Shared by the two layouts ---------------------------------------------------------------

namespace r23image {

// A list stored as one digit: its byte offset, the list's name, the settings byte its handler
// stores (in the settings block S).
template <class S> struct ListField {
    int offset;
    const char* list;
    quint8 S::*byte;
    bool hex = false; // written as an upper-case hexadecimal digit (else a decimal digit)
};

// A value field: six caption characters from `offset`, cells 0 to 5 of the group.
struct ValueField {
    int offset;
    const char* group;
    bool sign; // cell 0 may hold "-" (a signed counter set value)
};

// Writes cells 0 to 5 of each group; false when a caption is not exactly one character.
bool writeValues(SettingsFileImage& image, const R23ValueSource& values, std::span<const ValueField> fields);
// True when every value byte is a decimal digit ("-" too in cell 0 of a signed field).
bool valuesShowable(const SettingsFileImage& image, std::span<const ValueField> fields);
// Each list's index from its digit (read as a hexadecimal digit); false at the first refusal.
template <class S, std::size_t N>
bool applyLists(const SettingsFileImage& image, const std::array<ListField<S>, N>& fields,
                R23EditorAccess& editor) {
    for (const ListField<S>& f : fields) {
        if (!editor.setIndex(QString::fromLatin1(f.list), DecodeHexDigit(image[f.offset])))
            return false;
    }
    return true;
}
// Each settings byte as its digit.
template <class S, std::size_t N>
void writeLists(SettingsFileImage& image, const S& settings, const std::array<ListField<S>, N>& fields) {
    for (const ListField<S>& f : fields) {
        const int v = settings.*(f.byte);
        image[f.offset] = f.hex ? EncodeHexDigit(v) : EncodeDecimalDigit(v);
    }
}
// The captions cell by cell: cell 0 of every group, then cell 1, and so on.
bool applyValuesByCell(const SettingsFileImage& image, std::span<const ValueField> fields,
                       R23EditorAccess& editor);
// The captions group by group.
bool applyValuesByGroup(const SettingsFileImage& image, std::span<const ValueField> fields,
                        R23EditorAccess& editor);
// The key-protection flag through its toggle; false for "2" to "9".
bool applyKeyProtection(const SettingsFileImage& image, int offset, R23EditorAccess& editor);

// Loads an image through the editor of the hooks or the program; unloads the editor again when the
// image is refused on the way.
using Loader = quint16 (*)(const SettingsFileImage&, quint16, R23EditorAccess&);
quint16 loadIntoEditor(const SettingsFileImage& image, quint16 errorCode, Loader loader);

} // namespace r23image

// ---- The R2 layout -----------------------------------------------------------------------------

// Fills FileImage from the R2 settings bytes and the given captions: Ok, or SaveFailed.
quint16 BuildFileImage_R2(const R23ValueSource& values);
// The same from R23Values(); 15 when there are none.
quint16 BuildFileImage_R2();

// True when the loader reads nothing out of range before it reaches the lists: the function mode,
// the key-protection flag and the value cells (decimal digits only); and when the duty ratio is at
// most 100. A set value's tens digit after the colon of the time ranges 3 and 6 may be above 5: it
// loads as the file or the device brings it, and the editor steps it from there.
bool IsLoadableImage_R2(const SettingsFileImage& image);
// Applies an image to the editor in the order the layout fixes: Ok, or `errorCode` when the image
// is refused (checked whole first: then the editor is not touched).
quint16 LoadFileImage_R2(const SettingsFileImage& image, quint16 errorCode, R23EditorAccess& editor);
// The same on the program's editor; a refusal on the way unloads it again.
quint16 LoadFileImage_R2(const SettingsFileImage& image, quint16 errorCode);

} // namespace kelmora
