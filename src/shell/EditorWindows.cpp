#include "shell/EditorWindows.h"

#include "editor_r1/frmModeSetting_R1View.h"
#include "editor_r23/frmModeSetting_R3View.h"
#include "files/SaveFile_All.h"
#include "shell/NewCommand.h"
#include "shell/frmMDI.h"
#include "shell/frmMDIView.h"
#include "shell/frmMacTypeSelView.h"

#include <QMenuBar>

namespace kelmora {

void InstallR1Editor(frmMDI& model, frmMDIView& view)
{
    InstallNewCommand(model);
    newCommandHooks().showMachineTypeDialog = [&view](frmMacTypeSel& dialog) {
        frmMacTypeSelView window(dialog, &view);
        window.exec();
    };
    // Owned by the main window's work area, like every child window.
    new frmModeSetting_R1View(frmModeSetting_R1::window(), view.area(), view.menuBar());
}

void InstallR23Editor(frmMDIView& view)
{
    frmModeSetting_R3& editor = frmModeSetting_R3::window();
    editor.commands.saveFileToPath = [](const QString& path) {
        return SaveFileToPath(path, settingsFiles().FileImage);
    };
    editor.commands.saveFileAs = [] { return SaveFileAs(settingsFiles().FileImage); };
    new frmModeSetting_R3View(editor, view.area(), view.menuBar());
}

} // namespace kelmora
