#pragma once
// What the main window's New needs of the parts above it: the machine-type dialog's window. The
// program installs it once (newCommandHooks()); the shell lists it in checkNewCommandWiring.
namespace kelmora {

class frmMacTypeSel;

class NewCommandHost {
public:
    virtual ~NewCommandHost() = default;
    // Shows the machine-type dialog modally (its Form_Load has run); returns once it has closed.
    virtual void showMachineTypeDialog(frmMacTypeSel& dialog) = 0;
};

} // namespace kelmora
