#include "link/General_Function.h"
#include "platform/Platform.h"
#include "platform/QtMessageBoxes.h"
#include "shell/frmMDI.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmora"));

    kelmora::frmMDI mainWindow;
    kelmora::QtMessageBoxes messages(&mainWindow);
    kelmora::platform::setMessages(&messages);
    kelmora::platform::setStatus(&mainWindow);
    kelmora::commState().CommSettingText = kelmora::BuildCommSettingText();
    kelmora::UpdateCommStatusPanels();
    mainWindow.show();

    const int rc = QApplication::exec();
    kelmora::CloseCommPort();
    kelmora::platform::resetServices();
    return rc;
}
