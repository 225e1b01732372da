/*
 * Inserts the messages one at a time and stops at the first failure; an empty list runs no
 * statement and succeeds.
 */
#include "repair/push_message.h"

#include "db/query.h"

namespace repair {

db::Status AddPushMessages(const QList<PushMessage>& messages) {
    for (const PushMessage& m : messages) {
        const db::Result<int> added = db::execute(
            QStringLiteral("INSERT INTO 消息推送 (接收人, 消息类型) VALUES (?, ?)"), {m.接收人, int(m.消息类型)});
        if (!added)
            return added.error();
    }
    return {};
}

}  // namespace repair
