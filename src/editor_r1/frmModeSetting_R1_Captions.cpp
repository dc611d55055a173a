// The texts of the user's language: menu captions, label captions and the lists that the string
// table fills. The other lists keep the window's own entries, which read the same in every language.
#include "editor_r1/frmModeSetting_R1.h"

#include "editor_r1/frmModeSetting_R1_Internal.h"
#include "resources/StringTable.h"

namespace kelmora {

namespace {

// Pairs a caption label's name with the string-table id of its caption. Several labels share one
// id: every output-mode label reads string 158, and every set-value label reads string 159.
struct LabelRow {
    const char* name;
    int stringId;
};

// In the order the captions are set.
constexpr std::array<LabelRow, 47> kLabels{{
    {"txtCH_A", 155},
    {"txtCH_B", 171},
    {"lblOutputMode_DC_A", 158},
    {"lblSetValue_DC_A", 159},
    {"lblOutputTime_DC_A", 160},
    {"lblCountInputMode_C_Dual_0", 172},
    {"lblMaxFreq_C_Dual_0", 174},
    {"lblInputMode_DC_B", 172},
    {"lblCountSpeed_DC_B", 174},
    {"lblOutputMode_DC_B", 158},
    {"lblSetValue_DC_B", 159},
    {"lblOutputTime_DC_B", 160},
    {"lblTimeRange_ST_A", 156},
    {"lblCountDir_ST_A", 157},
    {"lblOutputMode_ST_A", 158},
    {"lblSetValue_ST_A", 159},
    {"lblOutputTime2_ST_A", 160},
    {"lblAvg_SF_B", 188},
    {"lblDotAdj_SF_B", 173},
    {"lblOutputMode_SF_B", 158},
    {"lblCountSpeed_SF_B", 174},
    {"lblMagnification2_SF_B", 176},
    {"lblStartupTime_B_F", 192},
    {"lblSetValue_B_F", 159},
    {"lblOutputMode_DT_A", 158},
    {"lblSetting_0", 159},
    {"lblOutputMode2_DT_A", 160},
    {"lblInputMode_SC_B", 172},
    {"lblDotAdj_SC_B", 173},
    {"lblCountSpeed_SC_B", 174},
    {"lblOutputMode_SC_B", 158},
    {"lblPrescale_SC_B", 176},
    {"lblOutputTime_SC_B", 160},
    {"lblSetValue_SC_B", 159},
    {"lblOutput_DF_A", 158},
    {"lblSetValue_DF_A", 159},
    {"lblOutputMode_DT_B", 158},
    {"lblSetValue_DT_B", 159},
    {"lblOutputTime_DT_B", 160},
    {"lblAvg_DF_B", 188},
    {"lblCouttSpeed_DF_B", 174},
    {"lblOutputMode_DF_B", 158},
    {"lblSetValue_DF_B", 159},
    {"lblStartupTime_DF_B", 192},
    {"lblInputWidth_R23", 185},
    {"lblInputMethod_R23", 186},
    {"lblPSCaution", 299},
}};

// Names one list that the string table fills. It holds a pointer to the DropDown member, so this
// one table can refer to the list inside this editor, and the range of ids from firstId to firstId
// + count - 1, with one entry per id.
struct ListRow {
    DropDown frmModeSetting_R1::*list;
    int firstId;
    int count; // consecutive string ids
};

// In the order the lists are refilled.
using E = frmModeSetting_R1;
// The row {cboOutputModeA, 163, 8} refills that list with strings 163 to 170. The row for
// cboCountInputMode_C_Dual_0 refills it with string 178 alone.
const std::array<ListRow, 11> kLists{{
    {&E::cboOutputMode_C_Dual_0, 300, 2},
    {&E::cboCountInputMode_C_Dual_0, 178, 1},
    {&E::cboCountDirectionA, 161, 2},
    {&E::cboOutputModeA, 163, 8},
    {&E::cboOutputMode_T_Dual_0, 300, 2},
    {&E::cboCountInputMode_C_Dual_1, 177, 8},
    {&E::cboCountInputModeB, 177, 8},
    {&E::cboOutputMode_T_Dual_1, 300, 2},
    {&E::cboOutputModeB_F, 337, 2},
    {&E::cboOutputModeA_Dual_F, 337, 2},
    {&E::cboOutputModeB_Dual_F, 337, 2},
}};

} // namespace

void frmModeSetting_R1::LoadCaptions_R1() {
    // The batch gathers the menu, label and list changes below, so the window is updated with them
    // together.
    ChangeBatch batch(*this);
    // An entry whose captionId is 0 keeps the caption it has; only entries with an id are
    // reloaded.
    for (MenuEntry& m : menus_) {
        if (m.captionId)
            m.caption = LoadResString(m.captionId);
    }
    // Reports the menu caption change; it falls inside the batch opened above.
    notify();
    for (const LabelRow& row : kLabels)
        setLabelCaption(QString::fromLatin1(row.name), LoadResString(row.stringId));
    for (const ListRow& row : kLists) {
        // this->*row.list picks out, in this editor, the member that the row points at.
        DropDown& list = this->*row.list;
        // Clearing first keeps the refill from adding to the old entries. No index is set after
        // the refill here.
        list.clear();
        for (int id = row.firstId; id < row.firstId + row.count; ++id)
            list.addItem(LoadResString(id));
    }
}

} // namespace kelmora
