#pragma once
// The main window's file commands.
namespace kelmora {

class frmMDI;

// Installs Open as the main window's openSettings command.
void InstallFileCommands(frmMDI& mdi);

} // namespace kelmora
