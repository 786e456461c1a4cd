#pragma once
// The layout switches of the label families (tblPrintCheck): per family whether
// the airline title prints, whether the extra-pieces boxes are offered and whether
// the gross weight shows. SAVE replaces the whole table in one transaction.
#include "MaintenancePage.h"

#include <QList>
#include <QStringList>

class QRadioButton;
class QPushButton;

class ScreenSelectPage : public MaintenancePage {
    Q_OBJECT
public:
    explicit ScreenSelectPage(QWidget* parent = nullptr);

    // Opening step: sets the options from the stored rows.
    void read() override;
    // Replaces every stored switch by the groups that have a selection.
    bool save() override;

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

private:
    QList<Group> switchGroups;  // in the order SAVE writes them
};
