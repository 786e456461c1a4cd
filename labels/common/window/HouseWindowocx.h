#pragma once
// The house entry panel every house window of the printer-driver road shares
// (frmHouse45ocx, frmHouse43ocx, frmHouse42ocx, frmHouse41ocx): forwarder with
// "Select", house waybill, house total with its extra box and "Print", house
// destination, departure and print quantity; their key rules, the code checks with
// the Superior's add road, the remembered values, the
// extra-box switch, and closing back to the house label-size picker. What differs
// from window to window is data (HouseWindowSpec); the 4"x5" window adds its gross
// weight, piece numbering and reprint.
#include "core/TwipsLayout.h"
#include "core/history/HistoryValues.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/window/HouseQueue.h"
#include "labels/common/window/LabelWindow.h"

#include <QList>
#include <QString>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace housewindow {

struct Place {
    int left = 0, top = 0, width = 0, height = 0;
};

// A control named `name` made in `parent` at the place `p`, with `caption`.
template <typename W>
W* put(QWidget* parent, const char* name, const Place& p, const QString& caption = QString())
{
    return layout::place<W>(parent, name, p.left, p.top, p.width, p.height, caption);
}

struct Caption {
    const char* name;
    const char* text;
    Place at;
};

// A title bar left empty: an empty title would mean the program's title.
inline constexpr const char* EmptyTitle = " ";

struct HouseWindowSpec {
    const char* name;        // window name, remembered values' Formname
    const char* caption;
    int width, height;       // twips
    Place frame;
    bool captionsRight;      // captions right-aligned (4"x5") or left-aligned
    QList<Caption> captions; // in Frame1
    Place comName, select, hawb, htpcs, plus, hextra, print, hdest, depa, pqty;
    Place cmdPrint, cmdExit;  // on the window
    int hawbMax = 15;
    int pqtyMax = 0;          // 0: no limit
    const char* plusName;     // the "+" label's name
    int printLeftOn, printLeftOff;   // "Print" beside the extra box, or in its place
    const char* switchFamily;        // tblPrintCheck row that shows the extra box
    const char* switchName;
    bool forwarderTyped;             // the forwarder box takes typing and Enter looks it up
    const char* departureLead;       // "The depature " / "The destinaton "
    int windowStamps;                // LabelWindow::Stamp set of the window itself
    bool frameStamps;
    const char* destinationLead = "The destinaton ";  // a house destination DEST lacks
    bool blankCodesPass = false;     // an empty departure or destination is not looked up
};

// Where a batch window's queue controls stand, in twips (in Frame1).
struct QueuePlaces {
    Place cmdAdd, cmdCancel, cmdDelete, gridHAWB;
};

}  // namespace housewindow

class HouseWindowocx : public LabelWindow {
    Q_OBJECT
public:
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtCom_name = nullptr;
    QPushButton* cmdSelect = nullptr;
    QLineEdit* Txthawbno = nullptr;
    QLabel* LblHtotalpcs = nullptr;
    QLineEdit* txtHtpcs = nullptr;
    QLabel* plusLabel = nullptr;
    QLineEdit* Txthextra = nullptr;
    QCheckBox* chkHTOTALP = nullptr;
    QLineEdit* txtHdest = nullptr;
    QLineEdit* txtDepa = nullptr;
    QLineEdit* txtPQty = nullptr;
    QPushButton* cmdPrintNew = nullptr;
    QPushButton* cmdExit = nullptr;
    // A batch window's queue.
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDelete = nullptr;
    QTableView* gridHAWB = nullptr;

    // Restores the remembered values.
    virtual void InitalControlValues();
    // The entry as the boxes hold it now.
    virtual house::HouseEntry entry() const;

    const housewindow::HouseWindowSpec& spec() const { return windowSpec; }
    // A batch window's queue (tmp_househawb under its name and the staff member).
    housequeue::HouseQueue& queue() { return *houses; }

protected:
    HouseWindowocx(const housewindow::HouseWindowSpec& spec, QWidget* parent = nullptr);

    // Builds the common controls; the subclass adds its own, then calls finish().
    void build();
    // Remembered controls in their order of saving, the focus order, the rules of
    // the boxes, the extra-box switch and the remembered values.
    void finish(const QList<QWidget*>& focusOrder);

    // Where the focus goes when the forwarder is not known.
    virtual QWidget* forwarderFocus() const;
    // After "Select" and after a house destination passed its check.
    virtual void houseKeyMayHaveChanged() {}
    // A picker closed without a name leaves the forwarder as it was (where the box
    // takes no typing, it could not be put back otherwise).
    virtual bool pickKeepsForwarderOnCancel() const { return false; }
    // When the focus leaves the house waybill box.
    virtual void hawbLeft() {}

    // What a print gave back, shown in the window: its problems in order, each with
    // the focus in its box (the forwarder's in the window's own), then its notice.
    void showResult(const labels::PrintResult& r);

    // A PRINT of the one house in the fields (LabelWindow::runSinglePrint with
    // the window's PRINT button).
    void runSinglePrint(const std::function<void()>& job);

    void closeEvent(QCloseEvent* e) override;

    bool closingDone = false;

    // A batch window's "&Save", "&Cancel" and "&Delete" buttons and its grid, in
    // Frame1 at `at`.
    void buildQueue(const housewindow::QueuePlaces& at);
    // The window's queue over its grid and `boxes` (QueueBoxesOf the window) under
    // `rules`, the three buttons saving, cancelling and deleting through it.
    void openQueue(const queuegrid::QueueBoxes& boxes, housequeue::QueueRules rules);
    // An apostrophe in the house waybill is refused as the box is left: "Single
    // quotes not allowed here!Please clear it first." and the focus back in the box.
    // False when the waybill holds none.
    bool refusedQuote();

    housequeue::HouseQueue* houses = nullptr;
    // The family's switch that shows the extra box (shown without its row).
    void applyExtraSwitch();

private:
    void attachRules();
    bool codeCheck(QLineEdit* box, bool departure);

    housewindow::HouseWindowSpec windowSpec;
};
