#pragma once
// The one window object an editor has in the program. A test may make its own; otherwise it is
// made on first use. The newest one made is the window until it is destroyed.
#include <memory>

namespace kelmora {

template <typename Window> class SingleWindow {
public:
    // The window while it is loaded, or nullptr.
    static Window* instance() {
        Window* w = current() ? static_cast<Window*>(current()) : nullptr;
        return w && w->isLoaded() ? w : nullptr;
    }
    // The window, loaded or not; made on first use when none exists.
    static Window& window() {
        if (!current())
            madeOnFirstUse() = std::make_unique<Window>();
        return static_cast<Window&>(*current());
    }
    // Ends the window made on first use, so a test starts from a fresh one.
    static void resetMadeOnFirstUse() { madeOnFirstUse().reset(); }

protected:
    SingleWindow() = default;
    ~SingleWindow() {
        if (current() == this)
            current() = nullptr;
    }
    SingleWindow(const SingleWindow&) = delete;
    SingleWindow& operator=(const SingleWindow&) = delete;

    // The end of the window's constructor: from here on it is the window.
    void becomeCurrent() { current() = this; }

private:
    static SingleWindow*& current() {
        static SingleWindow* w = nullptr;
        return w;
    }
    static std::unique_ptr<Window>& madeOnFirstUse() {
        static std::unique_ptr<Window> w;
        return w;
    }
};

} // namespace kelmora
