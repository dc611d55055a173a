#pragma once
// The shell makes each editor's window and puts it into the main window's work area.
namespace kelmora {

class frmMDIView;

// Puts the R1 editor into the program: its window inside the main window's work area and the main
// window's New with the machine-type dialog. Call once, after the main window has been built.
void InstallR1Editor(frmMDIView& view);
// Puts the R2/R3/R4 editor's window into the main window's work area and gives the editor the
// settings-file writes its Save, Save As and close question use. Call once, after InstallR1Editor.
void InstallR23Editor(frmMDIView& view);

} // namespace kelmora
