#pragma once
// A sheet reader taken over, standing in for the real one: whatever it is asked,
// it writes one answer and ends as the reader ends. The answers are made here byte
// by byte in the reader's record form (signature, kind, counts before what they
// count, end mark), not by the program's own writer, so they can hold what the
// real reader never writes: more columns or rows than a sheet has, or a message
// of megabytes.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

namespace hostile {

class Answer {
public:
    explicit Answer(char kind) : bytes(QByteArray("KVS1") + kind) {}
    Answer& u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
        return *this;
    }
    Answer& text(const QByteArray& t)
    {
        u32(quint32(t.size()));
        bytes += t;
        return *this;
    }
    Answer& emptyCell()
    {
        bytes += char(0);
        return *this;
    }
    QByteArray end() const { return bytes + "END."; }

private:
    QByteArray bytes;
};

// A table of the sheet `sheet` whose header names `columns` columns (each name
// `name` with its number put for "{n}": "C{n}" for distinct names, "" for empty
// ones) and `rows` rows below it, every cell empty.
inline QByteArray Table(const QByteArray& sheet, quint32 columns, quint32 rows, const QByteArray& name = "C{n}")
{
    Answer a('T');
    a.text(sheet).u32(columns);
    for (quint32 c = 0; c < columns; ++c) a.text(QByteArray(name).replace("{n}", QByteArray::number(c + 1)));
    a.u32(rows);
    for (quint32 r = 0; r < rows; ++r) {
        a.u32(columns);
        for (quint32 c = 0; c < columns; ++c) a.emptyCell();
    }
    return a.end();
}

// The workbook's sheet names.
inline QByteArray Names(const QList<QByteArray>& names)
{
    Answer a('N');
    a.u32(quint32(names.size()));
    for (const QByteArray& n : names) a.text(n);
    return a.end();
}

// One letter and `bytes` UTF-8 continuation bytes, each of which shows as a
// replacement character of its own: a text that counting lead bytes takes for
// a single character.
inline QByteArray Continued(char letter, qsizetype bytes) { return letter + QByteArray(bytes, '\x80'); }

// An error whose description is `text`.
inline QByteArray Message(const QByteArray& text) { return Answer('E').text(text).end(); }

// Writes a stand-in reader into `folder` (under `name`) that writes `answer`
// whatever it is asked; returns its path.
inline QString StandIn(const QString& folder, const QByteArray& answer, const QString& name = "taken-over-reader")
{
    const QString path = folder + '/' + name;
    QFile data(path + ".answer");
    if (!data.open(QIODevice::WriteOnly | QIODevice::Truncate) || data.write(answer) != answer.size()) return {};
    data.close();
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    script.write("#!/bin/sh\nexec cat -- \"$0.answer\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace hostile
