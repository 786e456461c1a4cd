#pragma once
// The batch house window of the printer-language road, in its two sizes:
// frmHouse45Grid (4"x5") and frmHouse43Grid (4"x3"). The user types one house at a
// time, queues it in the grid below the fields (tmp_househawb, the window's own
// rows of the logged-in staff member), picks, changes and deletes queued houses,
// and PRINT prints the whole queue in one run, each house through the window's row
// print; a house leaves the queue only when its labels went out and were recorded.
// The 4"x5" window numbers the pieces of its queued houses and reprints a piece
// range of the house in its fields through frmReprint45. A window is its design
// row (the description below) over this base, which prints each queued house
// through the family's procedure of the row's label, and the run shows what it
// gave back.
#include "core/ReprintCaller.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/families/SmallHouse.h"
#include "labels/common/window/HouseQueue.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/window/HouseBoxes.h"
#include "labels/common/window/LabelWindow.h"
#include "labels/common/window/ReprintFacts.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace housegrid {

struct Description {
    QString windowName;
    QString caption;
    // The 4"x5" window: gross weight, Start From, the print options and the
    // reprint, piece numbering, a fixed border and the window's own stamps.
    bool numbered = false;
    // The first words of the message for a departure DEST lacks.
    QString departureLead;
    int pqtyMaxLength = 0;  // 0: none
    int pauseSeconds = 1;   // before each queued house of a run
    int printLeft = 4320;   // the "Print" box of the house total, in twips
    housequeue::QueueRules queue;
    // The first words of the message for a house destination DEST lacks.
    QString destinationLead = QStringLiteral("The destination ");
    // RETURN records the user's activity before the window closes.
    bool returnStamps = true;
    // The label a queued house prints as, where the window does not number its
    // pieces (the numbering window prints the 4"x5" house label).
    smallhouse::Size label = smallhouse::Size::S43;
    // A queued house prints only while the queue, read again, still holds houses.
    bool rowRereadsQueue = false;
};

}  // namespace housegrid

class HouseGridWindow : public LabelWindow, public HouseReprintPrinter {
    Q_OBJECT
public:
    ~HouseGridWindow() override;

    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::HouseReprintFacts(*this, this); }
    void counterReset(qint32 next) override { entry::ShowHouseCounterReset(*this, next); }

    QGroupBox* Frame1 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* txtCom_name = nullptr;
    QPushButton* cmdSelect = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Txthawbno1 = nullptr;
    QLineEdit* Txthawbno2 = nullptr;
    QLineEdit* Txthawbno = nullptr;
    QLabel* LblHtotalpcs = nullptr;
    QLineEdit* txtHtpcs = nullptr;
    QLabel* LblHtpcsAdd = nullptr;
    QLineEdit* Txthextra = nullptr;
    QCheckBox* chkHTOTALP = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* txtHdest = nullptr;
    QLabel* LblGross = nullptr;
    QLineEdit* txtGross = nullptr;
    QLabel* LblGrossKg = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtDepa = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtStartFrom = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* txtPQty = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDelete = nullptr;
    QTableView* gridHAWB = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QRadioButton* OptPrint = nullptr;
    QRadioButton* OptReprint = nullptr;
    QLabel* LblStatus = nullptr;

    // The 4"x5" window's print format "Total+ Extra" (its family's switch
    // chkOptPrintFormat), kept from an earlier opening while the row is missing.
    static inline bool blnOptPrintFormat = false;

    const housegrid::Description& description() const { return desc; }
    housequeue::HouseQueue& queue() { return *houses; }

    // Restores the remembered values, applies the layout switches and the HAWB
    // prefix of the settings.
    void InitalControlValues();
    // The house check of a queued house before it prints; shows its message and
    // focuses the field at fault.
    bool Ch_house();
    // PRINT: the whole queue in one run (in the 4"x5" window with "Reprint"
    // chosen, the reprint of the house in the fields).
    void cmdPrint_Click();

    // The house in the fields as a job takes it.
    house::HouseEntry entry() const;
    // The boxes of the entry, typed (the 4"x3" window has no gross weight, no start piece).
    entry::HouseBoxes boxes() const;

    // Prints the queued house now in the fields (`row` is its queue row) through
    // the family's print procedure of the row's label, whose history writer records
    // through `taken` that the printer took the row's labels, and gives back what
    // it ended with (an error of the database as its refusal), showing nothing.
    // Printed: its labels went out, were recorded, and the house left the queue
    // with them, in the job's one transaction.
    labels::PrintResult PrintQueuedHouse(const housequeue::QueuedHouse& row, const batchrun::TakenWriter& taken);

    // The numbering window: the next piece of the house in the fields, by its full
    // key, into txtStartFrom and printedpcs.
    void LoadNextStartNumber();
    // The numbering window: prints pieces intFrom..intFrom+intQty-1 of the house in
    // the fields once more and records the reprint; the counter, the fields and the
    // queue stay.
    bool RePrint(qint32 intFrom, qint32 intQty) override;

protected:
    HouseGridWindow(const housegrid::Description& d, QWidget* parent);

    // Shows a problem of a widget-free check; true when there is none.
    bool show(const std::optional<house::EntryProblem>& p);
    // The run guard and the lock of every control that could change the queue or
    // the fields while a run or a reprint goes on.
    void lockForRun(bool on);

    // A numbering window brought back after the user was in another window of
    // the main window or in another program (or shown again) renumbers its queue:
    // a house printed or reset there moved its counter.
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The user came back: the queue is renumbered once the events of the change
    // are over, unless a run or a reprint goes on.
    void cameBack();
    void build();
    void attachRules();
    void runQueue();
    // PRINT with "Reprint" chosen (the numbering window): the reprint dialog for
    // the house in the fields.
    void reprintRoad();
    // `e` as the fields name its house: no house waybill when only the prefix is given.
    house::HouseEntry fieldsHouse(house::HouseEntry e) const;
    // The one place the run shows what a queued house's print gave back, as it
    // comes: its problems in order (the focus in the box a problem names), then
    // its sent notice.
    void showRowResult(const labels::PrintResult& r);
    // The leave-field check of a code box: blank passes, a code DEST lacks is
    // refused (a Superior user may add it).
    void validateCode(QLineEdit* box, const QString& lead, const QString& addQuestion, bool& cancel);

    const housegrid::Description desc;
    housequeue::HouseQueue* houses = nullptr;
    // The user went to another window or program since the queue was numbered.
    bool away = false;
    bool backPending = false;
    bool areaWatched = false;
};
