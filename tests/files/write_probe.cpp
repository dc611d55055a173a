// A settings-file save as the user who runs it sees it: saves the image given as text and prints the
// result code.
//   write_probe save <path> <image> [limit]     writes the file at <path>
//   write_probe saveas <path> <image> [limit]   Save As, choosing <path> and replacing it after the question
// A limit caps the size of any file written: a write past it fails with EFBIG, as on a full disk.
#include "FilesFixture.h"

#include "platform/Platform.h"
#include "support/FakeMainWindow.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

using namespace kelmora;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString how = args.value(1);
    const QString path = args.value(2);
    const QByteArray image = args.value(3).toLatin1();
    if (image.size() != kImageSize)
        return 2;

    test::TestEnv env;
    test::FakeMainWindow mdi;
    test::CaptionChild editor; // the editor that saves
    mdi.addChild(&editor);
    mdi.setActiveChild(&editor);
    if (args.size() > 4) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit size{};
        if (::getrlimit(RLIMIT_FSIZE, &size) != 0)
            return 3;
        size.rlim_cur = static_cast<rlim_t>(args.value(4).toLongLong());
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
            return 3;
    }
    quint16 code = 0;
    if (how == QLatin1String("save")) {
        code = SaveFileToPath(path, test::imageFrom(image));
    } else if (how == QLatin1String("saveas")) {
        env.fileDialogs.choose(path);
        env.messages.answers = {MsgAnswer::Ok};
        code = SaveFileAs(test::imageFrom(image));
    } else {
        return 2;
    }
    mdi.removeChild(&editor);
    std::printf("%d\n", code);
    return 0;
}
