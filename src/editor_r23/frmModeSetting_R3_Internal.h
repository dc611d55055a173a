#pragma once
// Shared by the files of the R2/R3/R4 editor's presentation model; not for other code.
#include "editor_r23/frmModeSetting_R3.h"

namespace kelmora {

// Collects the change notices of one command into one `changed` signal at its end.
class R23ChangeBatch {
public:
    explicit R23ChangeBatch(frmModeSetting_R3& editor) : editor_(editor) { ++editor_.batchDepth_; }
    ~R23ChangeBatch() {
        if (--editor_.batchDepth_ == 0 && editor_.dirty_) {
            editor_.dirty_ = false;
            emit editor_.changed();
        }
    }
    R23ChangeBatch(const R23ChangeBatch&) = delete;
    R23ChangeBatch& operator=(const R23ChangeBatch&) = delete;

private:
    frmModeSetting_R3& editor_;
};

namespace r23editor {
// The machine type of the editor's settings: the high byte of the device type word.
int machineTypeOfEditor();
} // namespace r23editor

} // namespace kelmora
