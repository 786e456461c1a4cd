#pragma once
// What the installer's dialogs share: placing controls in twips, centring a dialog
// over the screen, the etched separator line, and the base of the question dialogs
// (fixed size, its font from the locale, the close guard that asks whether to quit).
#include "EndInstall.h"

#include <QDialog>
#include <QLine>
#include <QList>

class QPushButton;

namespace instavo {

inline int px(int twips) { return twips / 15; }
inline int twips(int pixels) { return pixels * 15; }

// A control of `parent` named `name`, placed at (left, top) and, when a width is
// given, sized; all in twips.
template <typename W>
W* placed(QWidget* parent, const char* name, int left, int top, int width = 0, int height = 0)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    if (width > 0) w->setGeometry(px(left), px(top), px(width), px(height));
    else w->move(px(left), px(top));
    return w;
}

// Centres the window a little above the middle of the screen (85 % of its height).
void CenterDialog(QWidget* window);

// A dialog of the installer that keeps etched lines on its surface.
class InstallerDialog : public QDialog {
public:
    explicit InstallerDialog(const char* name, int widthTwips, int heightTwips);
    // A dark line over a light one from (x, y), `width` long; in twips.
    void addEtchedLine(int x, int y, int width);
    const QList<QLine>& etchedLines() const { return lines; }
    // Shows the dialog modally; an end of the installation reached in it goes on
    // once the dialog has closed.
    int showModal() { return end.showModal(this); }

protected:
    void paintEvent(QPaintEvent*) override;
    // The close box, the session or the task list: asks whether to quit (end code 3),
    // and the dialog stays when the user says No. A dialog whose close means its own
    // Cancel (the path dialog), or that is not modal and keeps the end until the copy
    // lets events run (the copy dialog), overrides closedByUser.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Esc: the dialog's cancel button
    virtual void closedByUser();
    QPushButton* cancelButton = nullptr;
    DialogEnd end;

private:
    QList<QLine> lines;
};

void DrawEtchedLine(InstallerDialog* window, int x, int y, int width);

}  // namespace instavo
