#pragma once
// Another client of an X server: it sees the top-level windows that processes map there, with their
// titles and process ids, and types keys into a window as a user's keyboard would. The tests and the
// start-up benchmark watch the built program through it.
#include <QByteArray>
#include <QString>

#include <functional>
#include <xcb/xcb.h>

namespace kelmora::test {

class XWindows {
public:
    // The display named, or $DISPLAY when the name is empty.
    explicit XWindows(const QByteArray& display = {});
    ~XWindows();
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;
    bool ok() const { return ok_; }

    struct Window {
        xcb_window_t id = 0; // 0: none came
        QString title;
        qint64 pid = -1; // -1: the window does not say
    };

    // The next top-level window mapped that `wanted` takes, within `ms`.
    Window nextMapped(const std::function<bool(const Window&)>& wanted, int ms);
    // Ctrl+`letter` typed into window `w`, given the keyboard focus first.
    bool typeCtrl(xcb_window_t w, char letter);

private:
    xcb_atom_t atom(const char* name);
    QByteArray property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type);
    Window describe(xcb_window_t w);
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym);

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    xcb_atom_t nameAtom_ = XCB_ATOM_NONE;
    bool ok_ = false;
};

} // namespace kelmora::test
