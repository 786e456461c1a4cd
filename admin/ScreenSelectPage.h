#pragma once
// The layout switches of the label families (tblPrintCheck): per family whether
// the airline title prints, whether the extra-pieces boxes are offered and whether
// the gross weight shows. SAVE replaces the whole table in one transaction.
#include <QList>
#include <QStringList>
#include <QWidget>

class QRadioButton;
class QPushButton;
class frmMaintence;

class ScreenSelectPage : public QWidget {
    Q_OBJECT
public:
    explicit ScreenSelectPage(frmMaintence* window);

    // Opening step: sets the options from the stored rows.
    void readSwitches();

    QPushButton* CmdSave;
    QPushButton* cmdReturn;

    // One option pair and the rows it writes (Formname, then its controls, the
    // first being the one that is read back).
    struct Group {
        QString frame, caption, first, firstCaption, second, secondCaption, form;
        QStringList controls;
        QRadioButton* yes = nullptr;
        QRadioButton* no = nullptr;
    };
    const QList<Group>& groups() const { return switchGroups; }

private:
    void save();
    frmMaintence* window;
    QList<Group> switchGroups;  // in the order SAVE writes them
};
