// Where the program puts a user's files, seen by that user: prints the folder, then whether a file
// could be made there.
//   folder_probe Sample   the Sample folder, and a settings file saved in it
//   folder_probe Log      the folder the log-file dialog opens in, and a log line written there
//   folder_probe Open     the folder the Open dialog starts in
#include "files/OpenSettingsFile.h"
#include "files/SaveFile_All.h"
#include "model/MainWindowState.h"
#include "monitor/Logging.h"
#include "platform/Platform.h"
#include "support/FakeMainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// Shows where it was opened, then chooses the file "logfile" there (or cancels an Open).
class RecordingDialogs final : public kelmora::FileDialogs {
public:
    kelmora::FileDialogResult open(const kelmora::FileDialogRequest& request) override {
        folder = request.initialFolder;
        return {};
    }
    kelmora::FileDialogResult save(const kelmora::FileDialogRequest& request) override {
        folder = request.initialFolder;
        return {kelmora::FileDialogOutcome::Chosen, QDir(folder).filePath(QStringLiteral("logfile"))};
    }
    QString folder;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kelmora"));
    const QString kind = app.arguments().value(1);
    RecordingDialogs dialogs;
    kelmora::platform::setFileDialogs(&dialogs);
    bool saved = false;
    if (kind == QLatin1String("Sample")) {
        dialogs.folder = kelmora::platform::sampleFolder();
        QFile file(QDir(dialogs.folder).filePath(QStringLiteral("probe.kmf")));
        saved = QDir().mkpath(dialogs.folder) && file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    } else if (kind == QLatin1String("Log")) {
        QString path;
        saved = kelmora::ChooseLogFile(path) == 0 && kelmora::OpenLogFile(path) &&
                kelmora::WriteLogLine(QStringLiteral("x"));
        kelmora::CloseLogFile();
    } else if (kind == QLatin1String("Open")) {
        kelmora::test::FakeMainWindow mdi;
        kelmora::OpenSettingsFile(mdi);
    } else {
        return 2;
    }
    kelmora::platform::setFileDialogs(nullptr);
    std::printf("%s\n%s\n", qPrintable(dialogs.folder), saved ? "saved" : "failed");
    return 0;
}
