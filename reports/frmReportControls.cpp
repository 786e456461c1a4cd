// The reporter's controls as the window lays them out: the report list and the
// ten criteria rows above, the result grid, and the print option and buttons below.
#include "frmReport.h"

#include "ReportViewer.h"
#include "core/Activity.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// Builds every control of the window, lays them out and connects them. It must run before other
// code uses the control pointers, because the single pointers in the class have no initial value.
// The object names matter too: findChild looks controls up by them.
void frmReport::buildControls()
{
    // px divides whole numbers, so 15600 by 10400 twips becomes 1040 by 693 pixels, the remainder
    // dropped.
    resize(px(15600), px(10400));
    lblSelectReport = new QLabel("Select Report", this);
    lblSelectReport->setObjectName("lblSelectReport");
    cboSelectReport = new QComboBox(this);
    cboSelectReport->setObjectName("cboSelectReport");
    // A table as the popup lets the list show several columns of its model side by side. With the
    // headers and grid hidden and whole rows selected, it still looks and acts like a plain list.
    auto* reportView = new QTableView(cboSelectReport);
    reportView->horizontalHeader()->hide();
    reportView->verticalHeader()->hide();
    reportView->setSelectionBehavior(QAbstractItemView::SelectRows);
    reportView->setShowGrid(false);
    cboSelectReport->setView(reportView);
    txtReportName = new QLineEdit(this);
    txtReportName->setObjectName("txtReportName");

    frameCriteria = new QGroupBox("Criteria", this);
    frameCriteria->setObjectName("frameCriteria");
    // The layout belongs to no widget until setLayout below. That call also moves the label, list
    // and name box of the report choice, created as children of the window, into frameCriteria.
    auto* rows = new QGridLayout;
    rows->addWidget(lblSelectReport, 0, 0, 1, 2);
    rows->addWidget(cboSelectReport, 0, 2, 1, 2);
    rows->addWidget(txtReportName, 0, 4, 1, 7);
    // The ten rows stand in two halves of five. The first half uses grid columns 0 to 4, the
    // second 6 to 10, and column 5 stays empty between them.
    for (int half = 0; half < 2; ++half) {
        const int c = half * 6;
        int col = c;
        for (const char* h : {"", "Key", "Condition", "Value", "Order"}) {
            auto* l = new QLabel(QString::fromLatin1(h), frameCriteria);
            rows->addWidget(l, 1, col++);
        }
    }
    // The arrays count from 0, the object names and the printed row numbers from 1:
    // CboCriteriaKey[0] is named CboCriteriaKey1.
    for (int i = 0; i < 10; ++i) {
        const int n = i + 1;
        auto* key = new QComboBox(frameCriteria);
        key->setObjectName(QStringLiteral("CboCriteriaKey%1").arg(n));
        auto* cond = new QComboBox(frameCriteria);
        cond->setObjectName(QStringLiteral("cboCriteriaCond%1").arg(n));
        auto* value = new QLineEdit(frameCriteria);
        value->setObjectName(QStringLiteral("TxtCriteriaValue%1").arg(n));
        auto* order = new QComboBox(frameCriteria);
        order->setObjectName(QStringLiteral("CboOrder%1").arg(n));
        for (QComboBox* c : {key, cond, order}) {
            // Editable lists can show a text that is no entry of theirs, which ShowFilterTable
            // needs to put back stored criteria.
            c->setEditable(true);
            c->installEventFilter(this);
        }
        value->installEventFilter(this);
        key->setMinimumWidth(px(2200));
        cond->setMinimumWidth(px(900));
        value->setMinimumWidth(px(1800));
        order->setMinimumWidth(px(1000));
        CboCriteriaKey[i] = key;
        cboCriteriaCond[i] = cond;
        TxtCriteriaValue[i] = value;
        CboOrder[i] = order;
        const int line = 2 + i % 5;
        const int c = (i / 5) * 6;
        rows->addWidget(new QLabel(QString::number(n), frameCriteria), line, c);
        rows->addWidget(key, line, c + 1);
        rows->addWidget(cond, line, c + 2);
        rows->addWidget(value, line, c + 3);
        rows->addWidget(order, line, c + 4);
        // activated is sent only when the user picks an entry, not when code sets the index.
        // ShowFilterTable and ClearCriteriaControls can therefore change the lists without writing
        // back to the filter rows.
        connect(key, &QComboBox::activated, this, [this, i] { KeyChosen(i); });
        connect(cond, &QComboBox::activated, this, [this, cond, i] { ListChosen(cond, i); });
        connect(order, &QComboBox::activated, this, [this, order, i] { ListChosen(order, i); });
        // The second notification of a list only lets pending events run.
        connect(key, &QComboBox::highlighted, this, [] { QCoreApplication::processEvents(); });
    }
    Frame1 = new QGroupBox(frameCriteria);
    Frame1->setObjectName("Frame1");
    cmdClear = new QPushButton("Clear", Frame1);
    cmdClear->setObjectName("cmdClear");
    cmdFilter = new QPushButton("Filter", Frame1);
    cmdFilter->setObjectName("cmdFilter");
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(cmdClear);
    f1->addWidget(cmdFilter);
    f1->addStretch();
    Label1 = new QLabel("Please use the date format \"mm/dd/yyyy\" !", frameCriteria);
    Label1->setObjectName("Label1");
    rows->addWidget(Frame1, 0, 11, 6, 1);
    rows->addWidget(Label1, 7, 0, 1, 11);
    frameCriteria->setLayout(rows);

    frameResult = new QGroupBox("Result", this);
    frameResult->setObjectName("frameResult");
    gridResult = new QTableView(frameResult);
    gridResult->setObjectName("gridResult");
    // In this mode a plain click switches a row on or off and leaves the other rows selected, so
    // several rows can be gathered without holding a key.
    gridResult->setSelectionMode(QAbstractItemView::MultiSelection);
    gridResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The header sends sectionClicked, which leads to gridResult_HeadClick, only while its
    // sections are clickable.
    gridResult->horizontalHeader()->setSectionsClickable(true);
    gridResult->installEventFilter(this);
    // The viewer gets frameResult as parent but no place in its layout, so the grid alone fills
    // the frame.
    rptReport = new ReportViewer(frameResult);
    auto* r = new QVBoxLayout(frameResult);
    r->addWidget(gridResult);

    framePrintOption = new QGroupBox("Print Option", this);
    framePrintOption->setObjectName("framePrintOption");
    optAll = new QRadioButton("All", framePrintOption);
    optAll->setObjectName("optAll");
    optUnselected = new QRadioButton("Unselected", framePrintOption);
    optUnselected->setObjectName("optUnselected");
    optSelected = new QRadioButton("Selected", framePrintOption);
    optSelected->setObjectName("optSelected");
    // Radio buttons with the same parent exclude each other, so with this one checked at the start
    // there is one print option chosen from then on.
    optSelected->setChecked(true);
    auto* p = new QHBoxLayout(framePrintOption);
    for (QRadioButton* o : {optAll, optUnselected, optSelected}) {
        p->addWidget(o);
        connect(o, &QRadioButton::clicked, this, [] { MarkActivity(); });
    }
    chkAllowUpdate = new QCheckBox("Allow Update", this);
    chkAllowUpdate->setObjectName("chkAllowUpdate");
    chkAllowSave = new QCheckBox("Allow Save", this);
    chkAllowSave->setObjectName("chkAllowSave");
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdSave = button("cmdSave", "Save");
    cmdDelete = button("cmdDelete", "Delete");
    cmdPrint = button("cmdPrint", "Print");
    cmdHeader = button("cmdHeader", "Header Title");
    cmdExit = button("cmdExit", "Exit");
    // Both buttons stay without effect until other code of the window enables them.
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(framePrintOption);
    bottom->addWidget(chkAllowUpdate);
    bottom->addWidget(chkAllowSave);
    bottom->addStretch();
    for (QPushButton* b : {cmdSave, cmdDelete, cmdPrint, cmdHeader, cmdExit}) bottom->addWidget(b);

    auto* all = new QVBoxLayout(this);
    all->addWidget(frameCriteria);
    // The stretch of 1 gives the result frame the height left over when the window grows; the
    // criteria and the buttons keep theirs.
    all->addWidget(frameResult, 1);
    all->addLayout(bottom);

    // With mouse tracking on, these widgets report mouse moves even while no button is held down,
    // and eventFilter sees those moves before the widgets do.
    for (QWidget* w : std::initializer_list<QWidget*>{frameCriteria, framePrintOption, frameResult, cboSelectReport}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
    setMouseTracking(true);

    connect(cboSelectReport, &QComboBox::activated, this, &frmReport::cboSelectReport_Chosen);
    connect(cboSelectReport, &QComboBox::highlighted, this, [] { QCoreApplication::processEvents(); });
    connect(cmdFilter, &QPushButton::clicked, this, &frmReport::cmdFilter_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmReport::cmdClear_Click);
    connect(gridResult->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmReport::gridResult_HeadClick);
    // clicked comes from a click, not from setChecked, so code can set either check box without
    // running its handler.
    connect(chkAllowUpdate, &QCheckBox::clicked, this, &frmReport::chkAllowUpdate_Click);
    connect(chkAllowSave, &QCheckBox::clicked, this, &frmReport::chkAllowSave_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmReport::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmReport::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmReport::cmdExit_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmReport::cmdPrint_Click);
    connect(cmdHeader, &QPushButton::clicked, this, &frmReport::cmdHeader_Click);
}
