#pragma once
// The self-closing notice: the caller fills LblMsgbox and shows it modally; it
// closes itself five timer ticks (about 150 ms) after it appears.
#include <QDialog>

class QLabel;
class QTimer;

class FrmMsgbox : public QDialog {
    Q_OBJECT
public:
    explicit FrmMsgbox(QWidget* parent = nullptr);
    QLabel* LblMsgbox;
    QTimer* timMsgbox;
    int ticks() const { return tickCount; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void tick();
    int tickCount = 0;
};
