#pragma once
// Shared by the files of the R3 panels; not for other code.
#include "editor_r23/Panels_R3.h"
#include "model/Declare_R3.h"

namespace kelmora {

// How a group reacts to the mouse, which output byte governs it, and its design state.
struct Panels_R3::GroupRow {
    const char* name;
    DigitLabelGroup Panels_R3::*group;
    Rule rule;
    quint8 R3Settings::*governingByte; // nullptr: none
    const char* digits;                // cells 0 to 5
    const char* point;                 // cell 6
    r23editor::Order order;
    int firstEnabledCell; // the cells before it are greyed (cell 6 goes by pointEnabled)
    bool pointEnabled;
    bool pointBold;
};

namespace r3panels {

// Entries that read the same in every language.
QStringList inputModes();      // the 1-stage and 2-stage panels (and the batch panel's design)
QStringList batchInputModes(); // the batch counter
QStringList dualCalculations();
QStringList shortOutputs(); // "0 : N" to "7 : A"
QStringList signedOutputs();
QStringList dualAddOutputs();
QStringList dualSubOutputs();
QStringList tachoOutputs();
QStringList averagingEntries();
QStringList decimalPointEntries();
QStringList inputMethods();
QStringList keyProtectLevels();
QStringList countingSpeeds(bool tachometer);
QStringList signalWidths();

// Keeps the first `keep` entries without running the handler; the chosen entry stays chosen
// unless it was among the entries removed.
void keepFirstEntries(DropDown& list, int keep);
// Replaces the entry at `position` without running the handler; a chosen entry there is unchosen.
void replaceEntry(DropDown& list, int position, const QString& entry);

} // namespace r3panels
} // namespace kelmora
