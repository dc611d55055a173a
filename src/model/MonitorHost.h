#pragma once
// What the monitor window needs of the parts above it: the program implements it and installs it
// once (frmMonitoring::setHost); frmMonitoring lists it in its checkWiring.
#include <QString>
#include <QtGlobal>

namespace kelmora {

class MonitorHost {
public:
    virtual ~MonitorHost() = default;
    virtual void setToolbarVisible(bool visible) = 0; // the main window's toolbar
    // The editor of the main window's machine type again, unless the program is exiting.
    virtual void showEditor() = 0;
    // The log-file dialog: 0 with `path` chosen or `cancelled`; 15 or 16 on an error.
    virtual qint16 chooseLogFile(QString& path, bool& cancelled) = 0;
    virtual void showLoggingDialog() = 0; // frmLogging, modal
};

} // namespace kelmora
