// The drawing engine without a printer: fitting, the font rule, the number form, the
// shift, conditions, and a run's failures through a recording back-end.
#include "DrawnRecorder.h"
#include "SampleLayout.h"
#include "ScriptedPrompter.h"
#include "labels/common/engine/DrawnRun.h"
#include "tests/support/ShownRuns.h"
#include "platform/printers/Printers.h"

#include <QApplication>
#include <QTest>

using namespace drawn;

// The tests go from the inside out: FitTextSize alone, then ComposeLabels with a look at the drawn
// items, then whole runs through shown::DrawnLabels. In the runs a DrawnRecorder takes the
// printer's place and a ScriptedPrompter holds the message texts to expect, which must be given to
// it before the run starts. Most cases start from the sample layout and change one value or flag,
// so the expected positions and texts follow from SampleLayout.h. Slots ending in _data supply the
// rows for the test of the same name.
class tst_drawn : public QObject {
    Q_OBJECT

private slots:
    // The rows stand on both sides of the sample title's bounds of 10, 15, 20 and 25; the size and
    // y expected are the second and third numbers of the band.
    void fitsByTheTextsLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("y");
        QTest::newRow("empty") << 0 << 35.0 << 7;
        QTest::newRow("10: at the first bound") << 10 << 35.0 << 7;
        QTest::newRow("11: one past it") << 11 << 23.0 << 14;
        QTest::newRow("15") << 15 << 23.0 << 14;
        QTest::newRow("16") << 16 << 16.0 << 16;
        QTest::newRow("20") << 20 << 16.0 << 16;
        QTest::newRow("21") << 21 << 14.0 << 17;
        QTest::newRow("25: the last bound") << 25 << 14.0 << 17;
        QTest::newRow("26: past every bound") << 26 << 10.0 << 18;
        QTest::newRow("80") << 80 << 10.0 << 18;
    }
    // A band holds up to and including its bound: 10 characters take {10, 35, 7}, while 11 go on
    // to {15, 23, 14} and give size 23 at y 14.
    void fitsByTheTextsLength()
    {
        QFETCH(int, length);
        QFETCH(double, size);
        QFETCH(int, y);
        const auto bands = sample::Layout().bands.value("title");
        // Blanks count: the text is not trimmed.
        QCOMPARE(FitTextSize(QString(length, ' '), bands), (FitResult{size, y}));
        // A table whose last band has a bound still gives the last band past it.
        QCOMPARE(FitTextSize(QString(length, 'A'), {{10, 35, 7}, {25, 14, 17}}),
                 (length <= 10 ? FitResult{35, 7} : FitResult{14, 17}));
    }

    void weightsFollowTheOrderOfTheFontSettings()
    {
        LabelLayout l;
        l.pageMm = QSizeF(50, 30);
        l.items = {
            LabelItem::Font(),                                  // bold on, then weight 900
            LabelItem::Literal(1, 1, 10, "after-font"),
            LabelItem::Literal(1, 5, 10, "bold-again").WithBold(),  // bold on again: 700
            LabelItem::Weight(900),
            LabelItem::Literal(1, 9, 10, "weight-900"),         // holds until bold is switched
            LabelItem::Literal(1, 13, 10, "still-900"),
            LabelItem::Bold(),
            LabelItem::Literal(1, 17, 10, "bold-item"),
            LabelItem::Bold(false),
            LabelItem::Literal(1, 21, 10, "bold-off"),
        };
        QString error;
        const auto labels = ComposeLabels(l, {LabelValues()}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // One set of values gives one label. Of the ten layout items, the four settings draw
        // nothing themselves, so six texts remain to be compared.
        QCOMPARE(labels.size(), 1);
        QList<QPair<QString, int>> weights;
        for (const auto& item : labels[0].items) {
            weights.append({item.text, item.font.weight});
            QCOMPARE(item.font.name, QString("BarFont PDF417"));
            // The label font is not installed here: DejaVu Sans stands for it.
            QCOMPARE(item.face, QString("DejaVu Sans"));
        }
        QCOMPARE(weights, (QList<QPair<QString, int>>{{"after-font", 900}, {"bold-again", 700},
                                                      {"weight-900", 900}, {"still-900", 900},
                                                      {"bold-item", 700}, {"bold-off", 400}}));
        QVERIFY(labels[0].items.last().font.bold == false);
        // An installed font is drawn as itself.
        QCOMPARE(DrawnFace("DejaVu Sans Mono"), QString("DejaVu Sans Mono"));
    }

    // The first place belongs to the sign, blank for a number that is not negative, and a blank
    // follows the digits: 12 prints as " 12 ", -3 as "-3 ". Blanks typed around the number do not
    // add to these.
    void numbersPrintWithTheSignsPlace_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("printed");
        QTest::newRow("whole") << "12" << " 12 ";
        QTest::newRow("blanks around") << " 7 " << " 7 ";
        QTest::newRow("zero") << "0" << " 0 ";
        QTest::newRow("negative") << "-3" << "-3 ";
        QTest::newRow("decimal") << "2.5" << " 2.5 ";
    }
    void numbersPrintWithTheSignsPlace()
    {
        QFETCH(QString, box);
        QFETCH(QString, printed);
        auto labels = sample::Labels(1, 1);
        // Only the box changes; the sample's chkTotalP flag stays on, so the number is drawn.
        labels[0].set("total", box);
        QString error;
        const auto drawn = ComposeLabels(sample::Layout(), labels, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        bool found = false;
        // The number stands at 59.49 in the layout and at 60.49 after the shift of 1, so the bound
        // of 60 also proves that it was shifted.
        for (const auto& item : drawn[0].items) found = found || (item.text == printed && item.at.x() > 60);
        QVERIFY2(found, qPrintable(printed));
    }

    void theShiftMovesTextsAndBarcodesButNotBars()
    {
        // Compared as float, because the sum in double need not equal the literal 6.05 to the last
        // digit.
        QCOMPARE(float(ShiftedX(5.05, 1)), 6.05f);
        QString error;
        const auto drawn = ComposeLabels(sample::Layout(), sample::Labels(1, 1), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const auto& items = drawn[0].items;
        QList<const DrawnItem*> barcodes, bars;
        const DrawnItem* destination = nullptr;
        for (const auto& item : items) {
            if (item.kind == DrawnItem::Kind::Barcode) barcodes.append(&item);
            if (item.kind == DrawnItem::Kind::Bar) bars.append(&item);
            if (item.text == "DESTINATION") destination = &item;
        }
        QVERIFY(destination);
        // 4.29 in the layout plus the shift of 1; the y below stays as the layout gives it.
        QCOMPARE(float(destination->at.x()), 5.29f);
        QCOMPARE(float(destination->at.y()), 63.17f);
        QCOMPARE(barcodes.size(), 2);
        // Only the left edge moves, from 7.81 to 8.81; the width and height are untouched.
        QCOMPARE(barcodes[0]->box, QRectF(8.81, 23.17, 85, 22.92));
        QCOMPARE(bars.size(), 4);
        // Stored in single precision: compared to a thousandth of a millimetre.
        const QRectF bar = bars[0]->box;
        // The left edge is still 0, not 1: the shift leaves bars alone. The four numbers are the
        // corners given to LabelItem::Bar.
        QVERIFY2(qAbs(bar.left()) < 1e-3 && qAbs(bar.top() - 50.33) < 1e-3 && qAbs(bar.right() - 101.58) < 1e-3 &&
                     qAbs(bar.bottom() - 50.63) < 1e-3,
                 qPrintable(QString("bar at %1,%2 to %3,%4").arg(bar.left()).arg(bar.top()).arg(bar.right()).arg(bar.bottom())));
        // The fitted title: 11 characters take the second band, at the shifted X.
        QCOMPARE(items[0].text, QString("KELVANE CGO"));
        // The item itself asks for size 0 at y 0; both come from the band, and x is 5 plus the
        // shift.
        QCOMPARE(items[0].font.size, 23.0);
        QCOMPARE(items[0].at, QPointF(6, 14));
        // The destination as typed is trimmed by its item.
        QVERIFY(std::any_of(items.begin(), items.end(), [](const DrawnItem& i) { return i.text == "HKG"; }));
    }

    void conditionsChooseWhatIsDrawn()
    {
        auto labels = sample::Labels(1, 1);
        labels[0].flag("chkTitlep", false).flag("chkTotalP", false);
        QString error;
        const auto drawn = ComposeLabels(sample::Layout(), labels, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Three blanks stand at the title's place, fitted by the title's length.
        QCOMPARE(drawn[0].items[0].text, QString("   "));
        // The y tells whose length was used: the title's 11 characters give 14, while the three
        // blanks measured by themselves would give 7.
        QCOMPARE(drawn[0].items[0].at, QPointF(6, 14));
        for (const auto& item : drawn[0].items) QVERIFY(item.text != " 12 " && item.text != "KELVANE CGO");
        // A condition on a field: drawn only while the field holds text.
        LabelLayout l;
        l.pageMm = QSizeF(50, 30);
        l.items = {LabelItem::Literal(1, 1, 9, "always"), LabelItem::Field(1, 5, 9, "extra").If("extra")};
        // With extra empty only the literal is left; with "5" in it the field is drawn as well,
        // which makes two items.
        QCOMPARE(ComposeLabels(l, {LabelValues().set("extra", "")})[0].items.size(), 1);
        QCOMPARE(ComposeLabels(l, {LabelValues().set("extra", "5")})[0].items.size(), 2);
    }

    void aRunHandsEveryLabelWhileGuarded()
    {
        ScriptedPrompter prompter;
        DrawnRecorder recorder;
        // Three labels numbered from 7, so pieces 7, 8 and 9.
        const DrawnRunResult r = shown::DrawnLabels(sample::Layout(), sample::Labels(7, 3), recorder);
        QVERIFY(r.complete());
        QCOMPARE(r.printed, 3);
        QCOMPARE(r.jobIds, (QList<int>{1, 2, 3}));
        // One entry for each label handed on, so a state that held for only part of the run would
        // show here.
        QCOMPARE(recorder.guarded, (QList<bool>{true, true, true}));
        QCOMPARE(recorder.hourglass, (QList<bool>{true, true, true}));
        // Both must be gone once the run returns, or the next run and the user's pointer would be
        // affected.
        QVERIFY(!RunInProgress());
        QVERIFY(!QGuiApplication::overrideCursor());
        // The third label is piece 9, padded to "0009" after "160123456750". The barcode is item 1
        // because the font setting draws nothing and only one of the two title items is drawn.
        QCOMPARE(recorder.labels[2].items[1].text, QString("1601234567500009"));
        QVERIFY(prompter.shown().isEmpty());
    }

    void whatCannotBeComposedPrintsNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("description");
        // The euro sign, U+20AC, has no place in Code 128, unlike the letters before it.
        QTest::newRow("barcode data outside Code 128") << "hawbcode" << QString::fromUtf8("KVR\u20AC1") << "Code 128";
        QTest::newRow("a number box without a number") << "total" << "12a" << "not a number";
        // The number is due on the label, as the sample sets chkTotalP, so an empty box is an
        // error and not a zero.
        QTest::newRow("an empty number box") << "total" << "" << "not a number";
    }
    void whatCannotBeComposedPrintsNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, description);
        auto labels = sample::Labels(1, 4);
        // Index 2 is the third label of four. Two good ones stand before it, so the test shows
        // that all labels are composed before the first is handed on.
        labels[2].set(field, value);
        ScriptedPrompter prompter;
        prompter.expect("print error,please check!").expect(description);
        DrawnRecorder recorder;
        const DrawnRunResult r = shown::DrawnLabels(sample::Layout(), labels, recorder);
        QCOMPARE(r.status, labels::PrintEnd::NotPrinted);
        QCOMPARE(r.printed, 0);
        // Not even labels 1 and 2 reached the recorder.
        QCOMPARE(recorder.offered, 0);
        QVERIFY(prompter.done());
        QCOMPARE(prompter.shown().size(), 2);
        // The message counts labels from 1, so index 2 is named as 3.
        QVERIFY(prompter.shown()[1].text.startsWith("Label 3 of 4: "));
        for (const auto& box : prompter.shown()) QCOMPARE(box.title, QString("print error"));
        // A run that fails while composing must leave no guard or cursor behind either.
        QVERIFY(!RunInProgress());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void aRefusedLabelEndsTheRunAfterTheOnesTaken()
    {
        ScriptedPrompter prompter;
        prompter.expect("print error,please check!").expect("Label 3 of 4 was not printed: Quota limit reached.");
        DrawnRecorder recorder;
        // The recorder takes labels 1 and 2 and refuses the third.
        recorder.refuseFrom = 3;
        recorder.refusal = "Quota limit reached.";
        const DrawnRunResult r = shown::DrawnLabels(sample::Layout(), sample::Labels(1, 4), recorder);
        // Stopped, not NotPrinted: some labels were already taken, and printed counts just those
        // two, though three were offered.
        QCOMPARE(r.status, labels::PrintEnd::Stopped);
        QCOMPARE(r.printed, 2);
        QCOMPARE(recorder.offered, 3);  // label 4 is never handed on
        QVERIFY(prompter.done());
        QCOMPARE(prompter.shown().size(), 2);
        QCOMPARE(prompter.shown()[0].title, QString("print error"));
        QCOMPARE(prompter.shown()[1].title, QString("print error"));
    }

    void noPrinterWithTheTag()
    {
        ScriptedPrompter prompter;
        prompter.expect("Printer not exist");
        // Chosen beforehand so that the last check can show that a failed search leaves the
        // current printer as it was.
        printers::SetCurrentPrinter("Desk");
        // No CUPS queue carries this tag.
        const DrawnRunResult r = shown::PrintedLabels("9x9", sample::Layout(), sample::Labels(1, 1));
        QCOMPARE(r.status, labels::PrintEnd::NotPrinted);
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown()[0].title, QString("printer error"));
        QCOMPARE(printers::CurrentPrinter(), QString("Desk"));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_drawn)
#include "tst_drawn.moc"
