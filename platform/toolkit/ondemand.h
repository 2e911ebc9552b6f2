// A window made when first asked for and freed when its owner says so.
#pragma once

// Never destroyed at exit (it has no destructor of its own): the toolkit takes the window's
// widgets down with the application, so the window must not outlive the toolkit's lists.
template <class Window>
class OnDemand {
public:
    Window& operator*() {
        if (!window_) window_ = new Window;
        return *window_;
    }
    // The window if it has been made, without making it.
    Window* Made() const { return window_; }
    void Free() {
        delete window_;
        window_ = nullptr;
    }

private:
    Window* window_ = nullptr;
};
