#pragma once
// Action<Args...>: a callback that can be compared, so lists of callbacks can refuse a
// duplicate and remove a given one (what a std::function cannot do). It is a function
// pointer, or a member function bound to an object; two actions are equal when they
// call the same function on the same object. Copying or calling one never allocates.
//
//   Action<float> a = Action<float>::Of<&Meter::OnValue>(meter);
//   Action<> b = +[] { ++counter; };      // a captureless lambda, as a function pointer
//
// The bound object must outlive the action's registration: remove it before it dies.
namespace Signalry {

template <class... Args>
class Action {
public:
    using Function = void (*)(Args...);

    Action() = default;
    Action(Function function) : function_(function) {}

    template <auto Method, class T>
    static Action Of(T& target) {
        Action a;
        a.target_ = &target;
        a.thunk_ = [](void* t, Args... args) { (static_cast<T*>(t)->*Method)(args...); };
        return a;
    }

    void operator()(Args... args) const {
        if (thunk_) thunk_(target_, args...);
        else if (function_) function_(args...);
    }

    explicit operator bool() const { return thunk_ || function_; }
    const void* target() const { return target_; }

    friend bool operator==(const Action& a, const Action& b) {
        return a.target_ == b.target_ && a.thunk_ == b.thunk_ && a.function_ == b.function_;
    }

private:
    void* target_ = nullptr;
    void (*thunk_)(void*, Args...) = nullptr;
    Function function_ = nullptr;
};

}  // namespace Signalry
