#pragma once
// Rows of 消息推送: what the workers' mobile client delivers. The client
// here only adds them; they name the receiver and the kind, nothing else.
#include <QList>
#include <QString>

#include "db/result.h"

namespace repair {

// 消息推送.消息类型 of a task order dispatched to the receiver.
inline constexpr qint16 kOrderDispatchedMessage = 12;

struct PushMessage {
    QString 接收人;  // the worker's staff number
    qint16 消息类型 = kOrderDispatchedMessage;
};

// One row per message, in order; inside the caller's transaction when one is
// open, so that they go with the write they announce.
db::Status AddPushMessages(const QList<PushMessage>& messages);

}  // namespace repair
