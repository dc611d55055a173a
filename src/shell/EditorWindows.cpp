#include "shell/EditorWindows.h"

#include "editor_r1/frmModeSetting_R1View.h"
#include "editor_r23/frmModeSetting_R3View.h"
#include "shell/NewCommand.h"
#include "shell/frmMDI.h"
#include "shell/frmMDIView.h"
#include "shell/frmMacTypeSelView.h"

#include <QMenuBar>
#include <memory>

namespace kelmora {

namespace {

// Builds an editor's window the first time the editor shows itself: a session that never opens an
// editor never pays for its window. The window then takes the editor's requests itself. Owned by the
// main window's work area, like every child window.
template <typename View, typename Editor> void BuildWindowOnFirstShow(Editor& editor, frmMDIView& view) {
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(&editor, &Editor::showRequested, &view, [&editor, &view, once] {
        QObject::disconnect(*once);
        new View(editor, view.area(), view.menuBar()); // shows itself: the editor is visible now
    });
}

// The machine-type dialog over the main window; lives as long as that window.
class MachineTypeDialogWindow final : public QObject, public NewCommandHost {
public:
    explicit MachineTypeDialogWindow(frmMDIView& view) : QObject(&view), view_(view) {
        newCommandHooks().host = this;
    }
    ~MachineTypeDialogWindow() override {
        if (newCommandHooks().host == this)
            newCommandHooks().host = nullptr;
    }
    void showMachineTypeDialog(frmMacTypeSel& dialog) override {
        frmMacTypeSelView window(dialog, &view_);
        window.exec();
    }

private:
    frmMDIView& view_;
};

} // namespace

void InstallR1Editor(frmMDIView& view) {
    new MachineTypeDialogWindow(view);
    BuildWindowOnFirstShow<frmModeSetting_R1View>(frmModeSetting_R1::window(), view);
}

void InstallR23Editor(frmMDIView& view) {
    BuildWindowOnFirstShow<frmModeSetting_R3View>(frmModeSetting_R3::window(), view);
}

} // namespace kelmora
