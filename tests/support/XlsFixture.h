#pragma once
// Workbooks for tests, written at test time by make_xls.py (Debian's python3-xlwt)
// so no binary fixture lives in the repository.
#include <QList>
#include <QString>
#include <QVariant>

namespace xlsfixture {

struct Sheet {
    Sheet(QString n, QList<QVariantList> r = {}) : name(std::move(n)), rows(std::move(r)) {}
    QString name;
    // Cells: QString text, int/qint64/double numbers, bool, a null QVariant for an
    // empty cell, a QDate for a date cell, QVariantMap{{"blank", true}} for an
    // empty cell that carries a format, {{"time", "10:30"}} for a time cell and
    // {{"formula", "1+2"}} for a formula cell.
    QList<QVariantList> rows;
    int fillCount = 0;      // further rows, each a copy of fillRow
    QVariantList fillRow;   // "{n}" in a text becomes the row's number
    QList<QVariantList> after;  // rows after the fill
};

// Writes the workbook; on failure returns false with the reason in `error`: the
// script missing or not started, or its exit status with what it wrote to stderr.
bool write(const QString& path, const QList<Sheet>& sheets, QString* error = nullptr);

// Writes the sample workbook samples/<name>.json of the source tree, as
// scripts/make-samples does.
bool writeSample(const QString& name, const QString& path, QString* error = nullptr);

// The python that has xlwt, or "" when none has.
QString python();

}  // namespace xlsfixture
