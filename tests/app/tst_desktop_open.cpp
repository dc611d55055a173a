// The built program started as a file manager starts it for a settings file (its desktop entry runs
// `kelmora %f`: one argument, the file's absolute path), watched from outside on a real X server
// (Xvfb, see CMakeLists.txt): its main window comes up after the splash, and the editor holds the
// file: the editor's Save (Ctrl+S, sent to the main window as a keyboard would) writes it back where
// it lies, with no dialog, and says so. A program that took its own path for part of the file's
// name shows "The file doesn't exist!" instead and has nothing to save.
#include "app/Program.h"
#include "editor_r1/frmModeSetting_R1.h"
#include "support/ChildProcess.h"
#include "support/FakeMainWindow.h"
#include "support/Patience.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/xcb.h>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// A settings file as the program writes it: New R1, function mode 3, Save As to `path`.
void saveNewFile(const QString& path) {
    TestEnv env;
    Program program{QString()};
    program.showMainWindow();
    NewWithMachineType(program.model(), 1);
    env.fileDialogs.choose(path);
    frmModeSetting_R1* editor = frmModeSetting_R1::instance();
    QVERIFY(editor && editor->selectFunctionMode(3));
    editor->mSaveAs_Click();
    editor->unload();
    QVERIFY2(QFile::exists(path), qPrintable(env.messages.texts().join(QLatin1Char('|'))));
}

// Another client of the X server the program runs on: it sees the top-level windows a process maps,
// with their titles, and gives a window the focus and keys as a user's click and keyboard would.
class XDisplay {
public:
    XDisplay() {
        int screenNumber = 0;
        c_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c_))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        root_ = it.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        pidAtom_ = atom("_NET_WM_PID");
        nameAtom_ = atom("_NET_WM_NAME");
        ok_ = pidAtom_ && nameAtom_;
    }
    ~XDisplay() { xcb_disconnect(c_); }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    bool ok() const { return ok_; }

    struct Window {
        xcb_window_t id = 0;
        QString title;
    };

    // The next top-level window process `pid` maps, within `ms`; id 0 when none came.
    Window nextMappedBy(qint64 pid, int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                const bool mapped = (e->response_type & 0x7F) == XCB_MAP_NOTIFY;
                const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
                std::free(e);
                if (mapped && pidOf(w) == pid)
                    return {w, QString::fromUtf8(property(w, nameAtom_, XCB_GET_PROPERTY_TYPE_ANY))};
            }
            if (xcb_connection_has_error(c_))
                return {};
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(std::max<qint64>(1, ms - t.elapsed())));
        }
        return {};
    }

    // Ctrl+`letter` typed into window `w`, given the keyboard focus first.
    bool typeCtrl(xcb_window_t w, char letter) {
        const xcb_keycode_t code = keycodeOf(xcb_keysym_t(letter));
        if (!code)
            return false;
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, w, XCB_CURRENT_TIME);
        for (const uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
            xcb_key_press_event_t key{};
            key.response_type = type;
            key.detail = code;
            key.time = XCB_CURRENT_TIME;
            key.root = root_;
            key.event = w;
            key.child = XCB_NONE;
            key.state = XCB_MOD_MASK_CONTROL;
            key.same_screen = 1;
            xcb_send_event(c_, 0, w, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&key));
        }
        xcb_flush(c_);
        return !xcb_connection_has_error(c_);
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }

    QByteArray property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, name, type, 0, 1024), nullptr);
        if (!reply)
            return {};
        const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    qint64 pidOf(xcb_window_t w) {
        const QByteArray value = property(w, pidAtom_, XCB_ATOM_CARDINAL);
        quint32 pid = 0;
        if (value.size() != sizeof pid)
            return -1;
        std::memcpy(&pid, value.constData(), sizeof pid);
        return pid;
    }

    // The key that types `keysym` unshifted.
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, uint8_t(count)), nullptr);
        if (!reply)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        xcb_keycode_t code = 0;
        for (int i = 0; i < count && !code; ++i) {
            if (syms[i * reply->keysyms_per_keycode] == keysym)
                code = xcb_keycode_t(setup->min_keycode + i);
        }
        std::free(reply);
        return code;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    xcb_atom_t nameAtom_ = XCB_ATOM_NONE;
    bool ok_ = false;
};

} // namespace

class TestDesktopOpen : public QObject {
    Q_OBJECT
private slots:
    void editorHoldsTheFileNamed_data();
    void editorHoldsTheFileNamed();
};

void TestDesktopOpen::editorHoldsTheFileNamed_data() {
    QTest::addColumn<QString>("name"); // the file's path in a new folder
    QTest::newRow("plain name") << "line4.kmf";
    QTest::newRow("blank in the name") << "line 4.kmf";
    QTest::newRow("blanks in the folder and the name") << "my settings/line 4 copy.kmf";
}

void TestDesktopOpen::editorHoldsTheFileNamed() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    saveNewFile(path);
    if (QTest::currentTestFailed())
        return;
    QByteArray written;
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        written = f.readAll();
    }
    // Dated far back, so that a save shows in the file's date whatever the clock's resolution.
    const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }

    XDisplay x;
    QVERIFY2(x.ok(), "no X server to watch");
    ChildProcess program(QStringLiteral(KELMORA_PROGRAM), {QFileInfo(path).absoluteFilePath()});
    QVERIFY2(program.process().waitForStarted(kPatienceMs), qPrintable(program.process().errorString()));
    const qint64 pid = program.process().processId();

    // The splash first (titled with the program's name alone), then the main window once the
    // splash's time is up; it has opened the file by the time it reads the keys sent to it.
    XDisplay::Window window = x.nextMappedBy(pid, kPatienceMs);
    QVERIFY2(window.id, qPrintable(program.errorOutput()));
    QCOMPARE(window.title, QStringLiteral("Kelmora"));
    window = x.nextMappedBy(pid, kPatienceMs);
    QVERIFY2(window.id, qPrintable(program.errorOutput()));
    QCOMPARE(window.title, QStringLiteral("Kelmora "));
    const xcb_window_t mainWindow = window.id;

    // The editor's Save: the program's next window is the box that says the file is saved, and not
    // one that says it could not be opened.
    QVERIFY(x.typeCtrl(mainWindow, 's'));
    window = x.nextMappedBy(pid, kPatienceMs);
    QVERIFY2(window.id, qPrintable(program.errorOutput()));
    QCOMPARE(window.title, QStringLiteral("Save"));
    QVERIFY(QFileInfo(path).lastModified() != longAgo);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), written);

    // Ended as nothing in it can answer a question: by its pid.
    program.terminate();
    QVERIFY(program.process().state() == QProcess::NotRunning);
}

QTEST_MAIN(TestDesktopOpen)
#include "tst_desktop_open.moc"
