/*
 * Connects to an X server as a separate client and asks the root window for substructure
 * notifications, so every top-level map arrives as an event. nextMapped drains those events and
 * describes each mapped window from its _NET_WM_NAME and _NET_WM_PID properties. It returns the
 * first one the caller's predicate accepts, blocking in poll between batches until the time runs
 * out. typeCtrl finds the unshifted keycode of a letter, moves input focus to the window and sends
 * it a synthetic press and release with Control held. ok() reports whether the connection and both
 * atoms were obtained.
 */
#include "support/XWindows.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace kelmora::test {

XWindows::XWindows(const QByteArray& display) {
    int screenNumber = 0;
    // A failed connect still yields a connection in an error state, so the destructor's
    // xcb_disconnect is valid and ok_ stays false.
    c_ = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    if (xcb_connection_has_error(c_))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    // xcb_connect reports which screen the display name picked: ":0.1" gives screenNumber 1 and
    // one step of the iterator.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    root_ = it.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    pidAtom_ = atom("_NET_WM_PID");
    nameAtom_ = atom("_NET_WM_NAME");
    // An atom of zero means the intern request got no reply.
    ok_ = pidAtom_ && nameAtom_ && !xcb_connection_has_error(c_);
}

XWindows::~XWindows() {
    xcb_disconnect(c_);
}

XWindows::Window XWindows::nextMapped(const std::function<bool(const Window&)>& wanted, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            // The top bit of response_type marks events that a client sent, so it is masked off
            // before comparing. The window field is copied out before the event is freed.
            const bool mapped = (e->response_type & 0x7F) == XCB_MAP_NOTIFY;
            const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
            std::free(e);
            if (!mapped)
                continue;
            const Window window = describe(w);
            if (wanted(window))
                return window;
        }
        // An error state makes every later poll return nothing, so the wait ends at once with an
        // empty Window whose id is 0.
        if (xcb_connection_has_error(c_))
            return {};
        // Waits on the socket for the remaining time, at least 1 ms so poll blocks instead of
        // returning at once; the outer loop then checks the deadline again.
        pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(std::max<qint64>(1, ms - t.elapsed())));
    }
    return {};
}

bool XWindows::typeCtrl(xcb_window_t w, char letter) {
    // A letter's character code is its Latin-1 keysym, so 'q' looks up keysym 0x71. A code of 0
    // means no key types it unshifted.
    const xcb_keycode_t code = keycodeOf(xcb_keysym_t(letter));
    if (!code)
        return false;
    // Focus is set before the keys are sent; the parent is where focus reverts if w goes away.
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
    // The requests are only queued until this flush; an error seen afterwards means they may not
    // have reached the server.
    xcb_flush(c_);
    return !xcb_connection_has_error(c_);
}

xcb_atom_t XWindows::atom(const char* name) {
    // only_if_exists is 0, so the server creates the atom if it does not have it yet.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

QByteArray XWindows::property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
    // Reads at most 1024 32-bit units from offset 0, so a longer value comes back cut. A missing
    // reply or a missing property both give an empty array.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, name, type, 0, 1024), nullptr);
    if (!reply)
        return {};
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

XWindows::Window XWindows::describe(xcb_window_t w) {
    Window window;
    window.id = w;
    window.title = QString::fromUtf8(property(w, nameAtom_, XCB_GET_PROPERTY_TYPE_ANY));
    const QByteArray pid = property(w, pidAtom_, XCB_ATOM_CARDINAL);
    quint32 value = 0;
    // Only a value of exactly one 32-bit number is taken; anything else leaves pid at -1.
    if (pid.size() == sizeof value) {
        std::memcpy(&value, pid.constData(), sizeof value);
        window.pid = value;
    }
    return window;
}

// The key that types `keysym` unshifted.
xcb_keycode_t XWindows::keycodeOf(xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    // One request fetches every keycode from min to max. The reply holds keysyms_per_keycode
    // symbols per keycode, and the first of each is the unshifted one: with 4 per keycode, keycode
    // min+2 starts at syms[8]. The first match wins.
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

} // namespace kelmora::test
