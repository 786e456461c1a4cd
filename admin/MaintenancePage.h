#pragma once
// One page of the administration window, in the shape every page has: while the
// window opens, the page first prepares what the signed-in user's type decides,
// then reads its rows into its controls; its SAVE checks and stores them and says
// whether they were stored. Its "Return", and a SAVE that ends its work, ask the
// window to close; the window holds the pages and does none of their work.
#include <QString>
#include <QWidget>

struct ProgramSettings;
class QPushButton;

class MaintenancePage : public QWidget {
    Q_OBJECT
public:
    explicit MaintenancePage(QWidget* parent = nullptr);

    // Opening, before any page reads: what the signed-in user's type decides.
    virtual void prepare() {}
    // Opening: the page's own rows into its controls.
    virtual void read() {}
    // Opening, last: the values of the program settings row that the page shows.
    virtual void readSettings(const ProgramSettings&) {}
    // The window has been activated.
    virtual void activated() {}
    // Checks and stores the page's controls; true when they were stored, false
    // after the message of a refusal or a failure (nothing of it stored).
    virtual bool save() = 0;

signals:
    // The window is to close: a "Return", or a SAVE after which the page is done.
    void closeRequested();

protected:
    // The page's "Return": stamps the activity time and asks the window to close.
    QPushButton* makeReturn(QWidget* parent, const QString& name);
};
