#pragma once

#include <QString>

// Small text-file helpers. Text is single-byte text in the system code page (the
// locale's 8-bit encoding), written and read as it stands: no line end is added,
// nothing is trimmed. Neither helper shows a message.

// Creates `path` (replacing a file of that name) holding `text`. False on any
// failure (folder missing, no right to write); a failed write leaves the earlier
// file as it was and creates nothing.
bool WriteTextFile(const QString& path, const QString& text);

// All of the file's bytes as text; "" on any failure (missing, unreadable).
QString ReadWholeFile(const QString& path);

// The folder part of a file path: the path trimmed, then everything before its
// last "/" or "\" ("D:\data\jobs.xls" -> "D:\data", "/srv/jobs/a.xls" ->
// "/srv/jobs"; a file in the root "/" gives "/"); a path without a separator is
// returned whole; an empty path gives the program's Excel folder.
QString ExtractFolder(const QString& path);
