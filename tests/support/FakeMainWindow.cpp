#include "support/FakeMainWindow.h"

#include "files/OpenSettingsFile.h"
#include "shell/NewCommand.h"
#include "shell/UploadCommand.h"
#include "shell/frmMacTypeSel.h"

#include <utility>

namespace kelmora::test {

TestCommands::TestCommands(frmMDI& mdi) : mdi_(mdi) {
    mdi.setCommands(this);
}

TestCommands::~TestCommands() {
    mdi_.setCommands(nullptr);
}

TestCommands& TestCommands::shellNew() {
    // The lambda captures this, so a command copied out must not be run after the object is gone.
    onNew = [this] { NewSettings(mdi_); };
    return *this;
}

TestCommands& TestCommands::shellOpen() {
    onOpen = [this] { OpenSettingsFile(mdi_); };
    return *this;
}

TestCommands& TestCommands::shellUpload() {
    onUpload = [this] { UploadSettingsCommand(mdi_); };
    return *this;
}

TestMachineTypeDialog::TestMachineTypeDialog(std::function<void(frmMacTypeSel&)> answer)
    : answer_(std::move(answer)), previous_(newCommandHooks().host) {
    newCommandHooks().host = this;
}

TestMachineTypeDialog::~TestMachineTypeDialog() {
    newCommandHooks().host = previous_;
}

void NewWithMachineType(frmMDI& mdi, int type) {
    TestMachineTypeDialog answered([type](frmMacTypeSel& dialog) {
        // type 1 to 4 becomes index 0 to 3.
        dialog.grpType_Click(type - 1);
        dialog.OKButton_Click();
    });
    // `answered` lives until the function returns, so the dialog opened by the click is answered
    // by it.
    mdi.Toolbar1_ButtonClick(QStringLiteral("New"));
}

} // namespace kelmora::test
