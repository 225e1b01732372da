#pragma once
// The revocation panel of 工程确认 (Picture9, "工程撤销处理"): a project that
// still waits for its confirmation sheet revoked for the reason typed.
#include <QFrame>
#include <QSize>
#include <QString>
#include <functional>

#include "app/unsaved_work.h"
#include "app/write_outcome.h"
#include "projects/confirmation/confirmation_labels.h"
#include "projects/confirmation/confirmation_lists.h"

class QPlainTextEdit;

namespace projects {

class RevocationPanel : public QFrame, public app::UnsavedWorkHolder {
public:
    explicit RevocationPanel(QWidget* parent = nullptr);

    // The size the panel is drawn in; a narrow window shows less of it.
    static QSize designSize();

    // Shows the panel, its reason empty, for `entry`'s project.
    void open(const ConfirmationListEntry& entry);
    // The project to revoke.
    const QString& project() const { return project_; }

    // The project was revoked, or another user was first.
    std::function<void(app::WriteOutcome)> onRevoked;

    void Label1_Click(int index);
    // True once the project is revoked.
    bool 工程撤销处理();

    // A reason typed and the project not revoked: 确定 takes it.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override { return 工程撤销处理(); }
    void DropUnsavedWork() override;

    ConfirmationLabels Label1{};
    QPlainTextEdit* Text5 = nullptr;  // the reason

private:
    void build();
    void wire();

    QString project_;
};

}  // namespace projects
