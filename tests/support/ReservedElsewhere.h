#pragma once
// Another workstation's print on its way out: its run entered in the print journal
// of `c` as pending, as that workstation's reservation leaves it before the
// hand-off, with no history row yet. Its program is still running there.
#include "core/history/HistoryWriters.h"
#include "core/history/PrintJournal.h"
#include "platform/db/Database.h"

inline void ReserveElsewhere(db::Connection& c, const QString& window, history::Family family, history::HistoryValues v)
{
    history::WriteCapture capture;
    c.begin();
    history::WriteRun(c, family, history::Run::Print, v);
    c.rollback();
    history::JournalEntry e = history::EntryOf(window, capture.writes);
    e.workstation = QStringLiteral("another-workstation");
    e.instance = QStringLiteral("elsewhere/-/1/1");
    history::AddPendingRun(c, e);
}
