// The reporter's ten criteria rows: what each control of a row keeps in its tag
// and stores in the filter table, and the check of a typed value against the type
// of its key.
#include "frmReport.h"

#include "ReportFiles.h"
#include "core/Values.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QLineEdit>

// A control whose tag was never set gives an empty text, since a missing property reads as an
// invalid QVariant.
QString frmReport::tag(const QWidget* w) { return w->property("Tag").toString(); }

// The tag is kept apart from the text on screen, and rowTags reads the tags alone. Code that
// changes a control's text must set its tag as well, or the old value stays in force.
void frmReport::setTag(QWidget* w, const QString& v) { w->setProperty("Tag", v); }

void frmReport::EnableCriteriaControls(bool enabled)
{
    for (int i = 0; i < 10; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{CboCriteriaKey[i], cboCriteriaCond[i], TxtCriteriaValue[i], CboOrder[i]})
            w->setEnabled(enabled);
}

// Empties the controls and their tags only; the rows in Report.filters keep what they hold.
void frmReport::ClearCriteriaControls()
{
    for (int i = 0; i < 10; ++i) {
        for (QComboBox* c : {CboCriteriaKey[i], cboCriteriaCond[i], CboOrder[i]}) {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
            setTag(c, QString());
        }
        TxtCriteriaValue[i]->clear();
        setTag(TxtCriteriaValue[i], QString());
    }
}

// Copies filter rows 1 to 10 into the controls at 0 to 9, text and tag alike. The index is set to
// -1 before the text, because a change of index replaces the text of an editable list; it also
// makes KeyChosen see no chosen entry.
void frmReport::ShowFilterTable()
{
    for (int n = 1; n <= 10; ++n) {
        const reports::FilterRow& r = Report.filters.row(n);
        auto show = [](QComboBox* c, const QString& v) {
            c->setCurrentIndex(-1);
            c->setEditText(v);
            setTag(c, v);
        };
        show(CboCriteriaKey[n - 1], r.Field);
        show(cboCriteriaCond[n - 1], r.Cond);
        TxtCriteriaValue[n - 1]->setText(r.Value);
        setTag(TxtCriteriaValue[n - 1], r.Value);
        show(CboOrder[n - 1], r.Order);
    }
}

// Stores the DataField value of the chosen entry, which may differ from the text the list shows.
// Without a RecordsetModel or that column, the row stays as it was.
void frmReport::KeyChosen(int i)
{
    QComboBox* list = CboCriteriaKey[i];
    // Only an entry the user chose is stored: a list left without a choice (or
    // showing a key put back from the saved criteria) keeps what the row holds.
    const int entry = list->currentIndex();
    if (entry < 0 || list->itemText(entry) != list->currentText()) return;
    auto* model = qobject_cast<reports::RecordsetModel*>(list->model());
    if (!model) return;
    const int column = model->columnOf(QStringLiteral("DataField"));
    if (column < 0) return;
    const QString v = model->index(entry, column).data().toString();
    reports::FilterRow& row = Report.filters.row(i + 1);
    // In rows 1 to 4 the key PRINT_BY, in any letter case, is kept as USER; from row 5 on it is
    // stored under its own name.
    if (i < 4 && v.trimmed().toUpper() == QLatin1String("PRINT_BY")) {
        setTag(list, QStringLiteral("USER"));
        row.Field = QStringLiteral("USER");
        return;
    }
    setTag(list, v);
    row.Field = v.trimmed();
}

// Serves the condition and the order lists. Any list that is not the row's condition list is taken
// for its order list, so pass only these two.
void frmReport::ListChosen(QComboBox* list, int i)
{
    const QString t = list->currentText();
    setTag(list, t);
    reports::FilterRow& row = Report.filters.row(i + 1);
    if (list == cboCriteriaCond[i]) row.Cond = t.trimmed();
    else row.Order = t.trimmed();
}

// The order of steps matters: the check reads the tag, so that is set first, and the filter row is
// filled last because a refused value has emptied the box. Where the check runs, "abc" for a
// numeric key leaves an empty value in the row.
void frmReport::ValueEntered(int i)
{
    QLineEdit* box = TxtCriteriaValue[i];
    setTag(box, box->text());
    if (i >= 1) CheckCriteriaValue(choice.WorkRecordset.get(), CboCriteriaKey[i], box);
    Report.filters.row(i + 1).Value = box->text().trimmed();
}

// Returns 0 when there is no work table or the key is not one of its fields, the field's type when
// the value passes, and the negated type when it is refused.
int frmReport::CheckCriteriaValue(const reports::ClientRecordset* work, QComboBox* key, QLineEdit* value)
{
    if (!work) return 0;
    const QString k = tag(key).trimmed().toUpper();
    int type = -1;
    for (const reports::FieldInfo& f : work->fields()) {
        if (f.name.toUpper() == k) {
            type = f.type;
            break;
        }
    }
    if (type < 0) return 0;
    int result = type;
    QString message;
    switch (type) {
    case reports::adType::SmallInt: case reports::adType::Integer: case reports::adType::Double: case reports::adType::Currency:
    case reports::adType::Decimal: case reports::adType::Numeric:
        if (!values::IsNumeric(tag(value))) {
            result = -type;
            message = QStringLiteral("Your Input Value is NOT a numeric!!");
        }
        break;
    // Dates and texts pass whatever their form.
    case reports::adType::Date: case reports::adType::BSTR: case reports::adType::DBDate: case reports::adType::DBTime: case reports::adType::DBTimeStamp:
    case reports::adType::Char: case reports::adType::VarChar: case reports::adType::VarWChar:
        break;
    // A field of any other type refuses every value.
    default:
        result = -type;
        message = QStringLiteral("Unknow Type!!");
    }
    if (result < 0) {
        ui::MsgBox(message);
        setTag(value, QString());
        value->clear();
    }
    return result;
}

// Gives the tags untrimmed, whereas the filter rows hold trimmed texts.
reports::CriteriaRows frmReport::rowTags() const
{
    reports::CriteriaRows out;
    for (int i = 0; i < 10; ++i)
        out[i] = {tag(CboCriteriaKey[i]), tag(cboCriteriaCond[i]), tag(TxtCriteriaValue[i]), tag(CboOrder[i])};
    return out;
}
