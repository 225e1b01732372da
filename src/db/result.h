#pragma once
// Outcome of a database call: a value or the error that the caller turns into
// its own message. Nothing below the windows swallows an error.
#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace db {

struct DbError {
    QString number;       // the engine's native error code, or a code of ours
    QString description;  // the engine's text (never the connection string)

    // The usual form of the system's error box.
    QString message() const {
        return QStringLiteral("错误号: ") + number + QStringLiteral(" 错误描述: ") + description;
    }
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(DbError error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(v_); }
    const T& value() const& { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

    const DbError& error() const { return std::get<1>(v_); }

private:
    std::variant<T, DbError> v_;
};

// Result of a call that returns nothing but may fail.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(DbError error) : error_(std::move(error)) {}
    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const DbError& error() const { return *error_; }

private:
    std::optional<DbError> error_;
};

}  // namespace db
