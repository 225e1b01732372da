#pragma once
// A label that acts like a link: a pointing hand over it, and a left click on
// it while it is enabled is its click. The project windows' navigation items,
// "保存", "退出" and the like are such labels. A disabled one is grey, whatever
// colour it was given.
#include <QLabel>

namespace platform {

class ActionLabel : public QLabel {
    Q_OBJECT
public:
    explicit ActionLabel(const QString& text = QString(), QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void greyWhenDisabled();
};

}  // namespace platform
