#include "SmallHouseWindow.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/Frmsel_for.h"
#include "core/PrintHistory.h"
#include "core/Public.h"
#include "core/ReprintCaller.h"
#include "core/RunLookups.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmImportDlg.h"
#include "core/frmMDImain.h"
#include "core/OutputRoad.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/engine/SheetRun.h"
#include "platform/sheet/Sheet.h"
#include "labels/common/families/Lookups.h"
#include "labels/common/families/HouseSheet.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using values::IsBlank;
using values::Str;
using values::Val;
using values::ValInt;

namespace {

using labelwindow::placeAt;
using labelwindow::px;

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

}  // namespace

SmallHouseWindow::SmallHouseWindow(smallhouse::Size size, QWidget* parent)
    : LabelWindow(smallhouse::Describe(size).windowName, 0, parent), desc(smallhouse::Describe(size))
{
    Closing closing;
    closing.once = true;
    closing.enablePrintMenu = false;
    closing.waitForRun = true;
    closing.failTitle = QStringLiteral(" Svae Control'Values is failse ");
    // The print menu comes back even when the values could not be saved: the
    // window is gone either way, and the user needs the way back.
    closing.menuAfterFailure = true;
    setClosing(closing);
    build();
    Form_Load();
}

SmallHouseWindow::~SmallHouseWindow() = default;

void SmallHouseWindow::build()
{
    const smallhouse::Layout& l = desc.layout;
    setWindowTitle(desc.caption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = placeAt(new QGroupBox(this), "Frame1", 120, 120, 6852, l.frameHeight);
    auto caption = [this](const char* name, const QString& text, int top) {
        auto* c = placeAt(new QLabel(text, Frame1), name, 120, top, 2172, 375);
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return c;
    };
    auto box = [this](const char* name, int left, int top, int width, int maxLength) {
        auto* b = placeAt(new QLineEdit(Frame1), name, left, top, width, 375);
        if (maxLength > 0) b->setMaxLength(maxLength);
        return b;
    };

    caption("Label9", QStringLiteral("FORWARDERS NAME"), l.comTop);
    txtCom_name = box("txtCom_name", 2400, l.comTop, 2655, 0);
    cmdSelect = placeAt(new QPushButton(QStringLiteral("Select"), Frame1), "cmdSelect", 5280, l.comTop, 972, 372);
    caption("Label10", QStringLiteral("H.A.W.B.#"), l.hawbTop);
    Txthawbno1 = box("Txthawbno1", 2400, l.hawbTop, 855, 7);
    Txthawbno1->setEnabled(false);
    Txthawbno2 = box("Txthawbno2", 3360, l.hawbTop, 1695, 15);
    Txthawbno = box("Txthawbno", 5160, l.hawbTop, 1455, 15);
    Txthawbno->hide();
    LblTotal = caption(desc.totalLabel.toLatin1().constData(), QStringLiteral("HOUSE TOTAL PCS"), l.piecesTop);
    txtHtpcs = box("txtHtpcs", 2400, l.piecesTop, l.boxWidth, 4);
    LblPlus = placeAt(new QLabel(QStringLiteral("+"), Frame1), desc.plusLabel.toLatin1().constData(), l.plusLeft,
                      l.piecesTop, 200, 375);
    LblPlus->setEnabled(false);
    Txthextra = box("Txthextra", l.extraLeft, l.piecesTop, l.boxWidth, 4);
    chkHTOTALP = placeAt(new QCheckBox(QStringLiteral("Print"), Frame1), "chkHTOTALP", l.printLeft, l.piecesTop, l.printWidth, 375);
    caption("Label13", QStringLiteral("HOUSE DESTINATION"), l.hdestTop);
    txtHdest = box("txtHdest", 2400, l.hdestTop, l.boxWidth, 3);
    caption("Label7", QStringLiteral("DEPARTURE"), l.depaTop);
    txtDepa = box("txtDepa", 2400, l.depaTop, l.boxWidth, 3);
    caption("Label8", QStringLiteral("PRINT QTY:"), l.qtyTop);
    txtPQty = box("txtPQty", 2400, l.qtyTop, l.boxWidth, 4);
    chkDbLink = placeAt(new QCheckBox(QStringLiteral("Database Linking"), Frame1), "chkDbLink", 3240, l.qtyTop, 2055, 375);
    chkDbLink->hide();

    cmdPrint = placeAt(new QPushButton(QStringLiteral("PRINT"), this), "cmdPrint", l.printButtonLeft, l.buttonsTop, 1332, 495);
    cmdExit = placeAt(new QPushButton(QStringLiteral("RETURN"), this), "cmdExit", l.exitButtonLeft, l.buttonsTop, 1332, 495);
    LblStatus = placeAt(new QLabel(this), "LblStatus", l.statusLeft, l.statusTop, 5295, l.statusHeight);
    entry::MakeStatusLine(LblStatus);

    // Tab and Enter follow this order; the disabled and hidden boxes are passed over.
    entry::ChainTabOrder({txtCom_name, cmdSelect, Txthawbno1, Txthawbno2, Txthawbno, txtHtpcs, Txthextra,
                          chkHTOTALP, txtHdest, txtDepa, txtPQty, chkDbLink, cmdPrint, cmdExit});

    for (QLineEdit* b : {txtCom_name, Txthawbno2, txtHtpcs, Txthextra, txtHdest, txtDepa, txtPQty}) b->installEventFilter(this);
    chkHTOTALP->installEventFilter(this);
    if (desc.frameStamps) stampFrame(Frame1);

    for (QLineEdit* b : {txtDepa, txtHdest}) entry::AttachUpperCaseCode(b);
    // Stored when the window closes, in this order; the house destination's key
    // "Txthdest" is its box's name (names compare without regard to case).
    remembered().add(txtCom_name).add(txtDepa).add(Txthawbno1).add(Txthawbno2).add(txtHdest).add(Txthextra)
        .add(txtHtpcs).add(txtPQty).add(chkHTOTALP);
    setFirstBox(txtCom_name);

    connect(cmdPrint, &QPushButton::clicked, this, &SmallHouseWindow::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &SmallHouseWindow::cmdExit_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &SmallHouseWindow::cmdSelect_Click);
}

void SmallHouseWindow::resizeEvent(QResizeEvent* e)
{
    LabelWindow::resizeEvent(e);
    // The designed window's size counts its borders and caption: the empty status
    // line ends where the inner area does.
    const int designed = px(desc.layout.statusHeight);
    LblStatus->resize(LblStatus->width(), std::max(1, std::min(designed, height() - LblStatus->y())));
}

void SmallHouseWindow::Form_Load()
{
    SetTwipsGeometry(this, 0, 0, desc.layout.width, desc.layout.height);
    try {
        InitalControlValues();
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e, ui::Icon::Critical);
    }
}

void SmallHouseWindow::InitalControlValues()
{
    remembered().restore();

    // Applied as read: the later of two rows decides about the extra box.
    entry::ApplyHouseSwitches(ReadPrintChecks(PrintCheckFamily(windowName())),
                              {LblTotal, txtHtpcs, Txthextra, LblPlus, chkHTOTALP});

    const std::optional<labels::LabelSettings> st = labels::ReadLabelSettings();
    if (st) Txthawbno1->setText(st->hawbPrefix);
    Txthawbno2->setMaxLength(std::max(1, house::HawbNumberMaxLength(Txthawbno1->text())));
    chkDbLink->setChecked(st && st->databaseLinking);
}

entry::HouseBoxes SmallHouseWindow::boxes() const { return entry::HouseBoxesOf(this); }

house::HouseEntry SmallHouseWindow::entry() const { return boxes().read(); }

smallhouse::HouseToPrint SmallHouseWindow::toPrint() const
{
    return {entry(), Txthawbno1->text(), Txthawbno2->text()};
}

void SmallHouseWindow::setRunning(bool on)
{
    setBusy(on);
    cmdPrint->setEnabled(!on);
    cmdExit->setEnabled(!on);
}

smallhouse::LanguagePrint SmallHouseWindow::printOf(smallhouse::From from)
{
    smallhouse::LanguagePrint how;
    how.size = desc.size;
    how.from = from;
    how.runPort = &RememberedLptPort;
    how.afterPasses = [this] { txtCom_name->setFocus(); };
    return how;
}

void SmallHouseWindow::showResult(const labels::PrintResult& r)
{
    entry::ShowHouseResult(r, this);
    LblStatus->hide();
}

void SmallHouseWindow::cmdPrint_Click()
{
    if (running() || (held && held->hasFocus())) return;
    if (desc.stampBeforeDispatch) MarkActivity();
    Txthawbno->setText(house::WholeHawb(Txthawbno1->text(), Txthawbno2->text()));

    if (chkDbLink->isChecked()) {
        const QString path = frmImportDlg::Choose();
        if (!path.isEmpty()) {
            // An error anywhere in the run ends it here, with its description.
            try {
                ImportHouseSheet(path);
            } catch (const std::exception& ex) {
                labelwindow::ShowFailure(ex, ui::Icon::Critical);
            }
        }
        return;
    }
    if (!desc.stampBeforeDispatch) MarkActivity();

    RunGuard guard;
    setRunning(true);
    try {
        showResult(smallhouse::PrintHouse(toPrint(), printOf(smallhouse::From::Typed), talk()));
    } catch (const std::exception& ex) {
        labelwindow::ShowFailure(ex, ui::Icon::Critical);
    }
    setRunning(false);
}

void SmallHouseWindow::ImportHouseSheet(const QString& path)
{
    // One run at a time: PRINT and RETURN stay disabled and the idle time-out waits
    // until the last row; the remembered port is cleared at the start and at every end.
    RunGuard guard;
    const SheetRunPort port(RememberedLptPort);
    setRunning(true);
    const auto done = qScopeGuard([this] { setRunning(false); });
    // The extra pieces are read only while their box is shown.
    const bool extraRead = !Txthextra->isHidden();
    const house::HouseSheet hs = smallhouse::OpenSheet(path, desc.family.sheetColumns, extraRead);
    if (!hs.problem.isEmpty()) {
        ui::MsgBox(hs.problem, ui::Buttons::Ok, hs.structure ? ui::Icon::None : ui::Icon::Critical);
        return;
    }
    // The sheet's rows into the window's boxes.
    smallhouse::SheetRows rows(hs, Txthawbno1->text(), extraRead,
                               {[this] { return entry(); }, [this] { return Txthawbno2->maxLength(); },
                                [this](const house::SheetRowTaken& r) { boxes().show(r); }});
    const smallhouse::LanguagePrint how = printOf(smallhouse::From::SheetRow);
    // The procedure speaks through the run's talk, which tells the refusals held
    // before anything the row says or asks.
    const sheetrun::RowPrintTalk<house::SheetRowTaken> print = [&how](house::SheetRowTaken& r, labels::PrintTalk& said) {
        return smallhouse::PrintHouse({r.entry, r.prefix, r.number}, how, said);
    };
    sheetrun::Screen screen;
    screen.tell = [](const QString& m) { ui::MsgBox(m); };
    screen.show = [this](const labels::PrintResult& r) { showResult(r); };
    const QString prefix = Txthawbno1->text();
    house::SheetRowTaken r;
    // The reference rows and settings hold for the run: each is read once, and a
    // row's reads share one read transaction.
    RunLookups lookups;
    sheetrun::Run<house::SheetRowTaken>(rows, print, talk(), r, screen,
                                        [this, prefix](house::SheetRowTaken&, const labels::PrintResult&) {
                                            // Every row that reached its print pauses, printed or refused.
                                            int second = 1;
                                            Delay(second);
                                            labelwindow::writeBox(Txthawbno1, prefix);
                                        });
}

bool SmallHouseWindow::validateCode(QLineEdit* box, bool departure)
{
    try {
        return !entry::CheckCode(this, windowName(), box,
                                 departure ? QStringLiteral("DO YOU WANT TO ADD THIS DEPA. ? ")
                                           : QStringLiteral("DO YOU WANT TO ADD THIS DEST. ? "));
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e, ui::Icon::Critical);
        return false;
    }
}

bool SmallHouseWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chkHTOTALP) {
        if (event->type() == QEvent::MouseButtonRelease) MarkActivity();
        if (event->type() == QEvent::KeyPress) {
            const bool enter = isEnter(static_cast<QKeyEvent*>(event));
            if (enter) focusNextChild();
            MarkActivity();
            return enter;
        }
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    switch (boxes().boxEvent(box, event)) {
    case entry::HouseBoxes::BoxEvent::Done:
    case entry::HouseBoxes::BoxEvent::HawbLeft:
    case entry::HouseBoxes::BoxEvent::LeftAside:
        return false;
    case entry::HouseBoxes::BoxEvent::LeftMovingOn:
        // Not when the window goes away (its close box) or another window takes over.
        if ((box == txtDepa || box == txtHdest) && isVisible() && !running()) {
            if (!validateCode(box, box == txtDepa) && isVisible()) {
                held = box;
                box->setFocus();
            } else {
                held = nullptr;
            }
        }
        return false;
    case entry::HouseBoxes::BoxEvent::Other:
        break;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (isEnter(k)) {
            if (box == txtCom_name) {
                bool found = false;
                try {
                    found = house::ForwarderExists(txtCom_name->text().trimmed());
                } catch (const std::exception& e) {
                    labelwindow::ShowFailure(e, ui::Icon::Critical);
                }
                // Either way the focus lands on the "Select" button, next in order.
                if (found) focusNextChild();
                else cmdSelect->setFocus();
                MarkActivity();
                return true;
            }
            if (box != Txthawbno2) MarkActivity();
            focusNextChild();
            presetQuantity(box);
            return true;
        }
        if (box != Txthawbno2) MarkActivity();
        // Tab moves the focus on as everywhere (it is no character for the boxes).
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            if (k->key() == Qt::Key_Tab && desc.tabPresetsQuantity) presetQuantity(box);
            return false;
        }
        const QString t = k->text();
        if (t.isEmpty()) return false;  // navigation keys
        const QChar c = k->key() == Qt::Key_Backspace ? QChar(8) : t.at(0);
        if (box == txtHtpcs || box == Txthextra || box == txtPQty) return !house::NumberKeyAccepted(box->text(), c);
        return false;
    }
    default:
        return false;
    }
}

void SmallHouseWindow::presetQuantity(QLineEdit* box)
{
    if (box == txtHtpcs) txtPQty->setText(txtHtpcs->text());
    if (box == Txthextra && !Txthextra->isHidden())
        labelwindow::writeBox(txtPQty, Str(qint64(ValInt(QStringLiteral("0") + txtHtpcs->text())) +
                                           ValInt(QStringLiteral("0") + Txthextra->text())));
}

void SmallHouseWindow::cmdExit_Click()
{
    // A destination box that refused its code keeps the focus: the click that
    // tried to leave it does nothing.
    if (held && held->hasFocus()) return;
    MarkActivity();
    windows::unload(windowName());
}

void SmallHouseWindow::cmdSelect_Click()
{
    MarkActivity();
    Frmsel_for::PickInto(txtCom_name);
    focusNextChild();
}
