// A save on a disk that takes no more bytes, through the R1 editor's own commands. Opens
// Sample/current.kmf of the program folder ($KELMORA_HOME), changes a digit, limits the size of any
// file it writes (a write past it fails with EFBIG, as on a full disk), saves, and prints the text of
// every message box shown, one a line.
//   save_probe <limit> save      Save to the current file
//   save_probe <limit> saveas    Save As to Sample/new.kmf
//   save_probe <limit> replace   Save As to Sample/other.kmf, replacing it after the question
// A limit below 0 sets none.
#include "editor_r1/frmModeSetting_R1.h"
#include "files/SaveSetting_R1.h"
#include "platform/Platform.h"
#include "shell/frmMDI.h"
#include "support/FakeMainWindow.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

using namespace kelmora;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const long long limit = args.value(1).toLongLong();
    const QString how = args.value(2);
    const QDir sample(QDir(platform::programFolder()).filePath(QStringLiteral("Sample")));

    test::TestEnv env;
    frmMDI mdi;
    frmModeSetting_R1 editor;
    test::TestCommands commands(mdi);
    commands.shellOpen();
    InstallR1FileCommands(editor);
    env.fileDialogs.choose(sample.filePath(QStringLiteral("current.kmf")));
    mdi.mOpen_Click();
    if (frmModeSetting_R1::instance() != &editor)
        return 2;
    editor.lblMouseUp(editor.lblTimerSettingA, 5, 2); // a digit one down
    env.messages.shown.clear();

    if (limit >= 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit size{};
        if (::getrlimit(RLIMIT_FSIZE, &size) != 0)
            return 3;
        size.rlim_cur = static_cast<rlim_t>(limit);
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
            return 3;
    }
    if (how == QLatin1String("save")) {
        editor.mSaveSetting_Click();
    } else if (how == QLatin1String("saveas") || how == QLatin1String("replace")) {
        env.fileDialogs.choose(sample.filePath(how == QLatin1String("saveas") ? QStringLiteral("new.kmf")
                                                                              : QStringLiteral("other.kmf")));
        env.messages.answers = {MsgAnswer::Ok};
        editor.mSaveAs_Click();
    } else {
        return 2;
    }
    for (const QString& text : env.messages.texts())
        std::printf("%s\n", qPrintable(text));
    return 0;
}
