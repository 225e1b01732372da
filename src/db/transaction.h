#pragma once
// A transaction on the one connection that rolls back unless committed.
// Nested guards join the outermost one: only it begins and commits, and a
// nested guard left without commit makes the whole transaction roll back.
// Rule for every user: end the transaction (commit or leave its scope) before
// showing any box, since its locks keep other users waiting until OK is pressed.
#include "db/result.h"

namespace db {

class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool begun() const { return begun_; }
    const DbError& error() const { return error_; }
    // Commits (outermost guard) or hands over to the outer guard (nested).
    Status commit();
    void rollback();

private:
    bool begun_ = false;
    bool finished_ = false;
    bool outermost_ = false;
    DbError error_;
};

}  // namespace db
