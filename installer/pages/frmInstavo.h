#pragma once
// The background of the installation: a borderless maximised window with a colour
// fade and the shadowed setup caption, which holds the status window and the copy's
// progress window while they are shown.
#include <QDialog>
#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;

namespace instavo {

// The status window: an icon and one message.
class frmMessage : public QDialog {
public:
    explicit frmMessage(QWidget* parent = nullptr);
    QLabel* lblMsg;
    QLabel* imgMsg;
    void showText(const QString& text);
};

class frmCopy;

class frmInstavo : public QWidget {
public:
    frmInstavo();
    ~frmInstavo() override;
    QLabel* lblModify;
    QLabel* lblDDE;
    QString Tag;  // the folder chosen in frmPath

    void ShowBackground();
    void PaintBackground();
    void ShowStatusMessage(const QString& text);
    void HideStatusMessage();
    void ShowCopyDialog();
    void HideCopyDialog();
    frmMessage* statusWindow() const { return status; }
    frmCopy* copyDialog() const { return copy; }
    const QImage& surface() const { return image; }
    // The title font: the face of lblModify, 24 points, bold and italic.
    QFont titleFont() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage image;
    frmMessage* status = nullptr;
    frmCopy* copy = nullptr;
};

// The background window of the installation under way (null before one is made).
frmInstavo* BackgroundWindow();

// The colour flags of the background ("Color" of section "Setup"; 4 when empty).
// A value that is not a whole number is a SetupError.
int BackgroundColourFlags();

}  // namespace instavo
