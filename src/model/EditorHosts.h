#pragma once
// What an editor asks of the parts above it: the settings files save its settings, the transfer
// jobs send them to the device or compare them, the monitor window takes the editor's place. Each
// is implemented by that part and installed once into the editor; the start-up check names any
// that is missing.
#include <QString>
#include <QtGlobal>

namespace kelmora {

// The R1 editor's saves; the settings files run them with their messages and status texts.
class R1SaveHost {
public:
    virtual ~R1SaveHost() = default;
    // Save (false) or Save As (true), with its messages, status text and flags.
    virtual void saveSettings(bool saveAs) = 0;
    // The close question's Yes: saves as Save does; true when the settings were written.
    virtual bool saveBeforeClose() = 0;
};

// The R2/R3/R4 editor's file steps; the editor runs the save sequence around them.
class R23SaveHost {
public:
    virtual ~R23SaveHost() = default;
    // Builds FileImage from the editor in the R2 layout (true) or the R3 layout: 0, or 15.
    virtual quint16 buildFileImage(bool r2Layout) = 0;
    // Writes FileImage to the path: 0, or 15.
    virtual quint16 saveFileToPath(const QString& path) = 0;
    // Writes FileImage through the Save As dialog: 0 (written, or cancelled: SaveCancelled), 15, 16.
    virtual quint16 saveFileAs() = 0;
};

// Which part of the device a download sends: both channels, or channel A or B alone (R1 only).
enum class DownloadPart { All = 0, A = 1, B = 2 };

// The transfer jobs an editor starts.
class EditorTransferHost {
public:
    virtual ~EditorTransferHost() = default;
    virtual void download(DownloadPart part) = 0;
    virtual void compare() = 0; // the editor's settings against the device
};

// The monitor window, shown modeless in the editor's place.
class EditorMonitorHost {
public:
    virtual ~EditorMonitorHost() = default;
    virtual void showMonitor() = 0;
};

} // namespace kelmora
