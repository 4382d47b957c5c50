// A window global that is made the first time it is used: callers write
// `DeseaseForm->...` or pass `DeseaseForm` on as before. The start-up arms it
// with the way to make the window and to give it what the windows made so far
// have (the language, the font); until it is armed, and again after it is
// freed, it is null as the plain global was. Code that only looks at the
// window when it exists asks Built(), which never makes it.
#pragma once

#include <functional>
#include <utility>

template <typename T> class LazyForm {
public:
    LazyForm() = default;
    LazyForm(const LazyForm&) = delete;
    LazyForm& operator=(const LazyForm&) = delete;

    // `make` builds the window; `prepare` runs once the global holds it.
    void Arm(std::function<T*()> make, std::function<void(T*)> prepare) {
        make_ = std::move(make);
        prepare_ = std::move(prepare);
    }

    // Deletes the window if it was made; the global is null from now on.
    void Free() {
        make_ = nullptr;
        prepare_ = nullptr;
        T* form = form_;
        form_ = nullptr;
        delete form;
    }

    T* Built() const { return form_; }

    T* get() {
        // While the window is being made it is not there yet, as with a
        // plain global assigned after its constructor.
        if (!form_ && make_ && !building_) {
            building_ = true;
            T* made = nullptr;
            try {
                made = make_();
            } catch (...) {
                building_ = false;
                throw;
            }
            building_ = false;
            form_ = made;
            if (prepare_)
                prepare_(made);
        }
        return form_;
    }

    T* operator->() { return get(); }
    operator T*() { return get(); }

    // Tests put a window of their own in its place (or nullptr).
    LazyForm& operator=(T* form) {
        form_ = form;
        return *this;
    }

private:
    T* form_ = nullptr;
    std::function<T*()> make_;
    std::function<void(T*)> prepare_;
    bool building_ = false;
};
