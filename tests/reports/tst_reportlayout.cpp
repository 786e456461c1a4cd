// Report layouts, the record selection formula, the parameter texts and the pages
// the renderer makes of them, read back from the printed PDF with pdftotext.
#include "PdfProbe.h"
#include "ReportPdfText.h"
#include "reports/ReportLayout.h"
#include "platform/db/Database.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportTestSeams.h"
#include "reports/ReportStream.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;

namespace {

// The position of a name here is the position of its value in row(), and tests read values by
// number: r[2] is USER and r[9] is PQTY. Moving a name means changing row() and those numbers with
// it.
const QStringList Fields{"MAWB", "HAWB", "USER", "COM_NAME", "MDEST", "HDEST", "P_DATE", "MTPCS", "HTPCS",
                         "PQTY", "SN", "LABEL", "REPRINT_QTY", "PRINTED", "AIRLINE", "CODE"};

// Gives one value for each of the 16 names in Fields, in their order. HAWB, HDEST and HTPCS stay
// null, and `pieces` fills both MTPCS and PQTY.
QVariantList row(const QString& mawb, const QString& user, int pieces, int labels, bool printed = false,
                 const QString& airline = "Air China", const QString& code = "999")
{
    // The day is 1 + pieces % 9, from 1 to 9, so one digit after the fixed "0" keeps the date
    // valid: 12 pieces give 1 + 3 and 2026-03-04. A printed row has REPRINT_QTY 2 and PRINTED 1,
    // an unprinted one 0 in both.
    return {mawb, QVariant(), user, "ACME Cargo", "HKG", QVariant(), "2026-03-0" + QString::number(1 + pieces % 9),
            pieces, QVariant(), pieces, labels, labels * 5.0, printed ? 2 : 0, printed ? 1 : 0, airline, code};
}

ReportLayout layout(const QString& body, const QString& page = "<page size=\"A4\"/>")
{
    return ParseReportLayout(("<report>" + page + body + "</report>").toUtf8(), "test.xml");
}

ReportParameters titles()
{
    ReportParameters p;
    for (const char* t : {"title1;O'Hara Freight; Air;true", "title2;Unit 12;true", "title3;Cargo Road;true",
                          "title4;Tel 1234;true", "ReportName;User Report;true"})
        p.set(t);
    return p;
}

// The group element must stay in front: the test without a group cuts this text at the first
// column element. MAWB has no sum, so a total line shows only pieces and labels.
const QString UserColumns =
    "<group field=\"USER\" label=\"Print By\"/>"
    "<column field=\"MAWB\" heading=\"Master AWB\" width=\"60\"/>"
    "<column field=\"PQTY\" heading=\"Pieces\" width=\"20\" align=\"right\" format=\"number:#,##0\" sum=\"true\"/>"
    "<column field=\"SN\" heading=\"Labels\" width=\"20\" align=\"right\" sum=\"true\"/>";

}  // namespace

// Qt Test runs the slots in the order they stand. A slot ending in _data fills a table, and its
// namesake runs once for each row, so the names in addColumn and QFETCH must agree.
class tst_reportlayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, also the tests that make no PDF.
        if (!pdfprobe::missingTool().isEmpty()) QSKIP(qPrintable(pdfprobe::missingTool() + " is not installed"));
    }

    void badLayoutsSayWhereAndWhy_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");
        QTest::newRow("not XML") << QByteArray("<report>\n<page size=\"A4\">\n</report>") << "line 3:";
        QTest::newRow("no report") << QByteArray("<layout/>") << "must start with <report>";
        QTest::newRow("unknown element") << QByteArray("<report>\n\n<colum field=\"MAWB\"/></report>") << "line 3: unknown element <colum>";
        QTest::newRow("no width") << QByteArray("<report><column field=\"MAWB\"/></report>") << "needs width";
        QTest::newRow("bad width") << QByteArray("<report><column field=\"MAWB\" width=\"wide\"/></report>") << "width=\"wide\"";
        QTest::newRow("no columns") << QByteArray("<report><page size=\"A4\"/></report>") << "no <column>";
        QTest::newRow("too wide") << QByteArray("<report><column field=\"MAWB\" width=\"150\"/><column field=\"HAWB\" width=\"50\"/></report>")
                                  << "200 mm wide, the page holds 186 mm";
        QTest::newRow("bad size") << QByteArray("<report><page size=\"B9\"/><column field=\"MAWB\" width=\"5\"/></report>") << "size=\"B9\"";
        QTest::newRow("bad format") << QByteArray("<report><column field=\"SN\" width=\"5\" format=\"money\"/></report>") << "format=\"money\"";
        QTest::newRow("bad align") << QByteArray("<report><column field=\"SN\" width=\"5\" align=\"middle\"/></report>") << "align=\"middle\"";
        // This layout has no column either, so the second group has to be refused before the check
        // for missing columns.
        QTest::newRow("two groups") << QByteArray("<report><group field=\"USER\"/><group field=\"MAWB\"/></report>") << "second <group>";
    }
    void badLayoutsSayWhereAndWhy()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        try {
            // QFAIL is reached only if the parser raised nothing. The path has folders, but the
            // message must show the bare file name.
            ParseReportLayout(xml, "/x/rpt/userrpt.xml");
            QFAIL("the layout was taken");
        } catch (const ReportError& e) {
            QVERIFY2(e.description().startsWith("The report layout userrpt.xml cannot be used: line "), qPrintable(e.description()));
            QVERIFY2(e.description().contains(message), qPrintable(e.description()));
        }
        // A missing file says so.
        QVERIFY_THROWS_EXCEPTION(ReportError, ReadReportLayout("/nonexistent/rpt/userrpt.xml"));
    }

    void selectionFormula_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("selected");  // rows 0..3 as digits, or "!" + message
        // Rows: 0 Alice printed 5; 1 Bob 7; 2 Alice 12 printed; 3 Carol 1.
        QTest::newRow("empty") << "" << "0123";
        // PRINTED holds 1 or 0 and is compared with true or false: rows 0 and 2 were made as
        // printed. The blank at the end must not count as unexpected text.
        QTest::newRow("wrong report") << "{print_report.printed} = true " << "02";
        QTest::newRow("false") << "{PRINT_REPORT.PRINTED}=false" << "13";
        QTest::newRow("text, case ignored") << "{print_report.user} = 'alice'" << "02";
        QTest::newRow("and before or") << "{print_report.user} = \"Bob\" or {print_report.user} = 'Alice' and {print_report.pqty} > 6"
                                       << "12";
        QTest::newRow("parentheses") << "({print_report.user} = 'Bob' or {print_report.user} = 'Alice') and {print_report.pqty} >= 7"
                                     << "12";
        // Two quotes inside a quoted text stand for one, so the text is O'Neil. The rows all have
        // ACME Cargo and differ from it.
        QTest::newRow("doubled quote") << "{print_report.com_name} <> 'O''Neil'" << "0123";
        // A leading exclamation mark turns the second column into the expected part of an error
        // message.
        QTest::newRow("other table") << "{printrec.printed} = true" << "!the report's rows are in PRINT_REPORT, not in printrec";
        QTest::newRow("unknown field") << "{print_report.nothing} = 1" << "!PRINT_REPORT has no field nothing";
        QTest::newRow("no operator") << "{print_report.printed}" << "!followed by no comparison";
        QTest::newRow("open text") << "{print_report.user} = 'Bob" << "!not closed";
        QTest::newRow("trailing") << "{print_report.sn} = 1 xor" << "!unexpected";
        // Nesting is bounded before it can use up the stack; within the bound it reads.
        const QString printed = "{print_report.printed} = true";
        // 256 is the deepest nesting that still reads; the rows wanted are those of the bare
        // comparison inside.
        QTest::newRow("256 parentheses") << QString(256, '(') + printed + QString(256, ')') << "02";
        QTest::newRow("20,000 parentheses") << QString(20000, '(') + printed + QString(20000, ')')
                                            << "!it nests deeper than 256 levels";
        // The depth is reported although nothing is ever closed, so the limit must be checked on
        // the way in.
        QTest::newRow("20,000 unclosed") << QString(20000, '(') << "!it nests deeper than 256 levels";
        QStringList chain(20000, printed);
        // A chain without a single parenthesis meets the same limit, so its links count as levels
        // too. The 256 comparisons of the next row still fit.
        QTest::newRow("20,000 and") << chain.join(" and ") << "!it nests deeper than 256 levels";
        QTest::newRow("256 or") << QStringList(256, printed).join(" or ") << "02";
    }
    void selectionFormula()
    {
        QFETCH(QString, formula);
        QFETCH(QString, selected);
        const QList<QVariantList> rows{row("16012345675", "Alice", 5, 5, true), row("16012345686", "Bob", 7, 7),
                                       row("16012345690", "Alice", 12, 3, true), row("61812345675", "Carol", 1, 1)};
        try {
            const SelectionFormula f = SelectionFormula::parse(formula, "PRINT_REPORT", Fields);
            QString got;
            for (int i = 0; i < rows.size(); ++i)
                if (f.selects(rows[i])) got += QString::number(i);
            // A formula that should have failed but parses is caught here, since a list of digits
            // can never equal a text that starts with an exclamation mark.
            QCOMPARE(got, selected);
        } catch (const ReportError& e) {
            QVERIFY2(selected.startsWith('!'), qPrintable(e.description()));
            QVERIFY2(e.description().contains(selected.mid(1)), qPrintable(e.description()));
            QVERIFY(e.description().startsWith("The record selection formula"));
            // The chain of 20,000 comparisons is 679,995 characters long, so a message quoting it
            // whole would fail here.
            QVERIFY(e.description().size() < 300);  // a long formula is shown by its start
        }
    }

    void parameterTexts()
    {
        ReportParameters p = titles();
        QCOMPARE(p.title[0], QString("O'Hara Freight; Air"));  // a value may hold ";"
        QCOMPARE(p.reportName, QString("User Report"));
        // An empty value is legal and replaces the earlier Unit 12 rather than leaving it in
        // place.
        p.set("title2;;true");
        QCOMPARE(p.title[1], QString());
        // Refused in turn are a name alone, a missing last part, a last part other than true, and
        // an unknown name.
        for (const char* bad : {"title1", "title1;x", "title1;x;false", "colour;red;true"})
            QVERIFY_THROWS_EXCEPTION(ReportError, p.set(bad));
    }

    // Two users over two pages: each page carries the header, the rows come in the
    // order of the print grouped by user, each group ends with its count and sums,
    // the last page with the grand total.
    void pagesGroupsAndTotals()
    {
        // The rows have 1 to 30 pieces and 2 labels each. Every third goes to Bob, which gives him
        // 10 rows with 145 pieces and Alice 20 rows with 320.
        QList<QVariantList> rows;
        for (int i = 0; i < 30; ++i) rows << row(QString("1601234%1").arg(5000 + i), i % 3 == 0 ? "Bob" : "Alice", i + 1, 2);
        rows << QVariantList(Fields.size());  // an empty row prints as blanks
        const ReportDocument doc = BuildReport(layout(UserColumns), Fields, rows, "", titles(), QDate(2026, 12, 15));
        QCOMPARE(doc.rowCount, 31);
        QCOMPARE(doc.pageCount(), 1);
        QList<QVariantList> many;
        // mid(0, 30) leaves the empty row out, and doubling the rest gives 60 rows, enough to need
        // a second page.
        for (int k = 0; k < 2; ++k) many << rows.mid(0, 30);
        const ReportDocument two = BuildReport(layout(UserColumns), Fields, many, "", titles(), QDate(2026, 12, 15));
        QCOMPARE(two.pageCount(), 2);
        const QStringList pages = ReportPdfPages(RenderReportPdf(two));
        QCOMPARE(pages.size(), 2);
        for (int k = 0; k < 2; ++k) {
            const QStringList lines = ReportLines(pages[k]);
            QCOMPARE(lines.mid(0, 5), (QStringList{"O'Hara Freight; Air", "Unit 12", "Cargo Road", "Tel 1234", "User Report"}));
            // The date is printed month first, and printed page numbers start at 1 while the index
            // starts at 0.
            QCOMPARE(lines[5], QString("Date: 12/15/2026 Page %1 of 2").arg(k + 1));
            QCOMPARE(lines[6], QString("Master AWB Pieces Labels"));
        }
        // Alice's rows (in the print's order) before Bob's, whichever page they are on.
        QStringList body;
        // The 7 lines left out are the four titles, the report name, the date line and the
        // headings, checked above.
        for (const QString& page : pages) body << ReportLines(page).mid(7);
        // The heading stands once in the expected list, so a group that runs on to the next page
        // must not print it again.
        QStringList want{"Print By: Alice"};
        int alice = 0, bob = 0, alicePieces = 0, bobPieces = 0;
        for (const QVariantList& r : many)
            if (r[2] == "Alice") {
                want << r[0].toString() + " " + r[9].toString() + " 2";
                ++alice;
                alicePieces += r[9].toInt();
            }
        want << QString("Total Alice: %1 rows %2 %3").arg(alice).arg(alicePieces).arg(alice * 2) << "Print By: Bob";
        for (const QVariantList& r : many)
            if (r[2] == "Bob") {
                want << r[0].toString() + " " + r[9].toString() + " 2";
                ++bob;
                bobPieces += r[9].toInt();
            }
        // Alice comes to 40 rows, 640 pieces and 80 labels, Bob to 20, 290 and 40, and the grand
        // total to 930 pieces. The group sums stay below 1,000, where the number format adds no
        // comma, so plain numbers can be compared with them.
        want << QString("Total Bob: %1 rows %2 %3").arg(bob).arg(bobPieces).arg(bob * 2)
             << QString("Grand Total: 60 rows %1 120").arg(QLocale(QLocale::English).toString(alicePieces + bobPieces));
        QCOMPARE(body, want);
        // The group tree's pages.
        QCOMPARE(two.groups.size(), 2);
        for (int g = 0; g < 2; ++g)
            QVERIFY(pages[two.groups[g].page].contains("Print By: " + two.groups[g].value));
        // The search ignores letter case and is told to start at page index 0. Bob's total is on
        // the second page, index 1, and -1 means not found.
        QCOMPARE(two.findPage("total bob", 0), 1);
        QCOMPARE(two.findPage("nothing like it", 0), -1);
        // A layout field the rows lack is refused.
        QVERIFY_THROWS_EXCEPTION(ReportError, BuildReport(layout("<column field=\"WEIGHT\" width=\"20\"/>"), Fields, rows, "",
                                                          titles(), QDate(2026, 12, 15)));
    }

    // A print laid out page by page from its table gives the very pages of the same
    // rows laid out whole in memory: the same groups in the same order (letter case,
    // blanks round the value, empty and missing values, accented letters), the same
    // page breaks and running sums, whichever page is asked for first, and the same
    // drawing. Later changes to the table do not reach a laid-out print.
    void streamedPagesMatchThePagesHeldInMemory_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("rows");
        QTest::newRow("user, grouped") << "userrpt.xml" << "" << 1800;
        // The formula keeps only the rows marked as printed, every third one, so 3,000 rows leave
        // 1,000 to print.
        QTest::newRow("wrong, formula") << "wrongrpt.xml" << "{print_report.printed} = true " << 3000;
        // row() gives its default airline and code to each row of this table, which makes one long
        // group.
        QTest::newRow("airline, one group") << "airlinerpt.xml" << "" << 1800;
        QTest::newRow("no group") << "" << "" << 1800;
        // With no rows, page 0 is still asked for and drawn, so an empty print must have a page
        // too.
        QTest::newRow("no rows") << "userrpt.xml" << "" << 0;
    }
    void streamedPagesMatchThePagesHeldInMemory()
    {
        QFETCH(QString, file);
        QFETCH(QString, formula);
        QFETCH(int, rows);
        const ReportLayout l = file.isEmpty() ? layout(UserColumns.mid(UserColumns.indexOf("<column")))
                                              : ReadReportLayout(":/reports/delivered/rpt/" + file);
        QTemporaryDir dir;
        const QString data = dir.filePath("REPORT.MDB");
        {
            auto c = db::Connection::open(data, {}, db::Connection::Mode::Create);
            c->execute("CREATE TABLE PRINT_REPORT (" + Fields.join(",") + ")");
            const QList<QVariant> users{"alice", "Alice ", QVariant(), "", "Bob", QString::fromUtf8("émile"),
                                        QString::fromUtf8("Émile"), "zed", " bob"};
            db::Transaction t(*c);
            for (int i = 0; i < rows; ++i) {
                QVariantList r = row(QString("1601%1").arg(1000000 + i * 7), "", i % 13, i % 4, i % 3 == 0);
                // Nine rows in a run get nine different users, since 5 and 9 share no factor, and
                // i / 9 moves the start on by one: row 0 takes index 0, row 1 index 5, row 9 index
                // 46 % 9 = 1. The rows of a group thus lie scattered over the table.
                r[2] = users[(i * 5 + i / 9) % users.size()];
                c->execute("INSERT INTO PRINT_REPORT VALUES (" + QString("?,").repeated(Fields.size()).chopped(1) + ")", r);
            }
            t.commit();
        }
        // The rows as the viewer read them before: all at once, in the table's order.
        QList<QVariantList> all;
        QStringList fields;
        {
            auto c = db::Connection::open(data);
            db::Recordset rs = c->query("SELECT * FROM PRINT_REPORT ORDER BY rowid");
            for (int i = 0; i < rs.fieldCount(); ++i) fields << rs.fieldName(i);
            all = rs.readAll();
        }
        const QDate day(2026, 12, 15);
        const ReportDocument held = BuildReport(l, fields, all, formula, titles(), day);
        const ReportDocument streamed = StreamReport(data, l, formula, titles(), day);
        // The table is emptied before the first page is asked for: a page read from the live table
        // now would lack its rows.
        db::Connection::open(data)->execute("DELETE FROM PRINT_REPORT");

        QCOMPARE(streamed.rowCount, held.rowCount);
        QCOMPARE(streamed.pageCount(), held.pageCount());
        if (rows > 0) QVERIFY2(held.pageCount() > 17, qPrintable(QString::number(held.pageCount())));  // past the first note of where pages begin
        QCOMPARE(streamed.groups.size(), held.groups.size());
        for (int g = 0; g < held.groups.size(); ++g) {
            QCOMPARE(streamed.groups[g].value, held.groups[g].value);
            QCOMPARE(streamed.groups[g].page, held.groups[g].page);
            QCOMPARE(streamed.groups[g].rows, held.groups[g].rows);
        }
        // Far pages first, back to the start, then on page by page.
        const int last = held.pageCount() - 1;
        // qMin keeps the page numbers inside a short print; in a print of one page all five become
        // 0.
        QList<int> order{last, 0, qMin(17, last), qMin(16, last), qMin(33, last)};
        for (int p = 0; p <= last; ++p) order << p;
        for (int p : order) QCOMPARE(streamed.pageText(p), held.pageText(p));
        auto draw = [&l](const ReportDocument& doc, int page) {
            // The 4 pixels to the millimetre here, the 4,000 dots to the metre and the scale 4
            // given to PaintReportPage are the same resolution and must change together.
            QImage img(int(l.pageMm.width() * 4), int(l.pageMm.height() * 4), QImage::Format_ARGB32);
            img.setDotsPerMeterX(4000);
            img.setDotsPerMeterY(4000);
            // A new QImage holds undefined pixels, so without the fill two equal pages could
            // compare as different.
            img.fill(Qt::white);
            QPainter p(&img);
            PaintReportPage(p, doc, page, 4);
            return img;
        };
        for (int p : {0, qMin(16, last), qMin(17, last), last}) QVERIFY2(draw(streamed, p) == draw(held, p), qPrintable(QString::number(p)));
    }

    // Every delivered layout reads, prints its headings over sample rows and is
    // written as a PNG page for review.
    void deliveredLayoutsPrint_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("headings");
        QTest::newRow("user") << "userrpt.xml" << "Master AWB House AWB Forwarder M.Dest H.Dest Print Date Total Pcs Pieces Labels Length";
        QTest::newRow("airline") << "airlinerpt.xml" << "Code Master AWB House AWB Print By Forwarder M.Dest H.Dest Print Date Pieces Labels";
        QTest::newRow("wrong") << "wrongrpt.xml" << "Master AWB House AWB Forwarder M.Dest H.Dest Print Date Labels Reprinted Length";
    }
    void deliveredLayoutsPrint()
    {
        QFETCH(QString, file);
        QFETCH(QString, headings);
        const ReportLayout l = ReadReportLayout(":/reports/delivered/rpt/" + file);
        const QList<QVariantList> rows{row("16012345675", "Alice", 10, 10, true, "Air China", "999"),
                                       row("16012345686", "Bob", 5, 5, false, "Air China", "999"),
                                       row("61812345675", "Alice", 7, 7, true, "Singapore Airlines", "618")};
        const ReportDocument doc = BuildReport(l, Fields, rows, "", titles(), QDate(2026, 12, 15));
        const QByteArray pdf = RenderReportPdf(doc);
        // value(0) gives an empty text if the PDF has no page, so the test fails on the headings
        // rather than on an index out of range.
        const QStringList lines = ReportLines(ReportPdfPages(pdf).value(0));
        QVERIFY2(lines.contains(headings), qPrintable(lines.join('\n')));
        QVERIFY(lines.last().startsWith("Grand Total: 3 rows"));
        const QString out = QString::fromLocal8Bit(qgetenv("KELVANE_BINARY_DIR")) + "/screenshots/reports";
        QDir().mkpath(out);
        QVERIFY(pdfprobe::writePng(pdf, out + "/" + QString(file).replace(".xml", ".png"), 100));
    }
};

// The moc file has to be included after the class, because a Q_OBJECT class defined in a source
// file gets its meta-object code this way.
QTEST_MAIN(tst_reportlayout)
#include "tst_reportlayout.moc"
