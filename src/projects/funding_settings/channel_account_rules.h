#pragma once
// Rules of the channel-account settings: how an account shows as one text,
// the check that a category keeps one reimbursement account, and the rows a
// save writes.
#include <QList>
#include <QString>
#include <QVariant>

#include "db/query.h"

namespace projects {

// A stored account as the grid shows it: code, one blank, name; a Null part
// counts as empty and the result is trimmed, so a code without a name stays alone.
QString StoredAccountText(const QVariant& code, const QVariant& name);

// One grid row of the settings: the channel, the two account texts, and the
// setting's ID (0 for a row not saved yet).
struct ChannelAccountRow {
    QString channel;
    QString account;
    QString freeze;
    qint64 id = 0;

    bool operator==(const ChannelAccountRow&) const = default;
};

// The index of the first row whose reimbursement account differs from that of
// the first row, as exact text; -1 when all agree.
int FirstDifferentAccount(const QList<ChannelAccountRow>& rows);

// What a save writes: one statement per complete row, inserts with the
// department and the category, updates by ID; or, when a row lacks its
// channel or its reimbursement account, that row's index and nothing to
// write. The last row is the entry row: with neither channel nor funds-freeze
// account it holds no setting (at most the category's account) and is left out.
struct ChannelAccountSave {
    struct Write {
        db::Statement statement;
        int row = 0;  // index into the rows
        bool update = false;
    };
    QList<Write> writes;
    int incompleteRow = -1;
};
ChannelAccountSave PlanChannelAccountSave(const QList<ChannelAccountRow>& rows, const QString& departmentCode,
                                          const QString& category);

}  // namespace projects
