#pragma once
// The fixture of the leave-work tables: an action that would replace, hide or
// close work typed and not stored (another row, record, piece, department or
// month picked, a panel or the window closed, a new entry) asks first.
// 是 stores exactly what the screen held and the action goes where the user
// pointed; 否 writes nothing and goes there too; 取消 writes nothing and
// keeps the window and its typing. With nothing typed, or right after a
// save, the same action asks nothing.
// Each table file adds its rows with INSTANTIATE_TEST_SUITE_P over
// LeaveWork; the one test that runs every row lies in leave_work_test.cpp.
#include <tuple>

#include "unsaved_work.h"

namespace unsavedwork {

class LeaveWork;

// How the row is played: the question answered, or no question expected.
enum class Leave { Yes, No, Cancel, NothingTyped, RightAfterSave };

struct LeaveCase {
    const char* name;
    QStringList login;
    // Opens the window on the record the work will be typed into.
    std::function<void(LeaveWork&)> open;
    // Types the work, as a user does.
    std::function<void(LeaveWork&)> type;
    // The window's own save of that work.
    std::function<void(LeaveWork&)> save;
    // The action that would replace, hide or close the work.
    std::function<void(LeaveWork&)> action;
    // The one question asked, e.g. "备品备件已修改，是否保存？".
    QString question;
    // The work as stored, and what 是 stores.
    Reading stored;
    QStringList saved;
    // What the window shows: with the typing kept (取消), and where the
    // action went (是, 否).
    std::function<QStringList(LeaveWork&)> screen;
    QStringList kept;
    QStringList moved;
    // Tables 否 and 取消 leave as they were.
    QList<Query> writes;
};

using LeaveRow = std::tuple<LeaveCase, Leave>;

inline void PrintTo(const LeaveRow& row, std::ostream* os) { *os << std::get<0>(row).name; }

class LeaveWork : public testsupport::WindowTest, public ::testing::WithParamInterface<LeaveRow> {
protected:
    // The demo data's dates are relative to the day it is made: the clock
    // stands at that moment.
    LeaveWork() : WindowTest(QString(), /*withDemo=*/true) {
        const QDateTime now = QDateTime::currentDateTime();
        clock.set(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    }
    void SetUp() override {
        login(std::get<0>(GetParam()).login);
        WindowTest::SetUp();
        // The gate's question answered as the row says; other questions Yes,
        // notices OK; each box is kept.
        platform::MsgBox::setResponder([this](const platform::MsgRecord& box) {
            boxes << box;
            if (box.buttons == platform::MsgButtons::YesNoCancel) {
                questions << box.text;
                switch (std::get<1>(GetParam())) {
                case Leave::No: return platform::MsgAnswer::No;
                case Leave::Cancel: return platform::MsgAnswer::Cancel;
                default: return platform::MsgAnswer::Yes;
                }
            }
            if (box.buttons == platform::MsgButtons::Ok || box.buttons == platform::MsgButtons::OkCancel)
                return platform::MsgAnswer::Ok;
            return platform::MsgAnswer::Yes;
        });
    }

public:
    using WindowTest::child;
    using WindowTest::clock;
    using WindowTest::grid;
    using WindowTest::main;
    using WindowTest::open;

    QList<platform::MsgRecord> boxes;
    QStringList questions;
    QWidget* window = nullptr;  // the window the row works in, for its readings
};

inline std::string LeaveName(const ::testing::TestParamInfo<LeaveRow>& info) {
    static const char* const how[] = {"Yes", "No", "Cancel", "NothingTyped", "RightAfterSave"};
    return std::string(std::get<0>(info.param).name) + "_" + how[int(std::get<1>(info.param))];
}

// Every way of playing `cases`.
#define LEAVE_WORK_ROWS(cases)                                                                             \
    ::testing::Combine(::testing::ValuesIn(cases), ::testing::Values(Leave::Yes, Leave::No, Leave::Cancel, \
                                                                     Leave::NothingTyped, Leave::RightAfterSave))

}  // namespace unsavedwork
