#pragma once
// The one way an engine call that can fail answers: its value, or one line saying why not.
//
//     Result<Image> decoded = decodeImage(bytes);
//     if (!decoded) return fail("cannot use " + name + ": " + decoded.error());
//     use(*decoded);
//
// A function that fails returns `fail(why)`; one whose only answer is success returns `{}`
// (`Result<void>`) or its value. Nothing is thrown and no out-parameter says why.
#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why a call failed: one line, fit to be logged or shown as it is.
struct Error {
    std::string message;
};

// An error from a message; line breaks become spaces, so a message never splits a log line.
inline Error fail(std::string message) {
    for (char& c : message) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return Error{std::move(message)};
}

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value of a result that is ok (asking a failed one throws std::bad_variant_access).
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Why it failed; empty when it did not.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).message;
    }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error.message)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool failed_ = false;
};

}  // namespace engine
