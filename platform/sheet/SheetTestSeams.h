#pragma once
// What tests change in the sheet reader's program and bounds, and nothing else
// does.
#include <QString>

namespace sheet {

// Sets the reader process that readerProgram() gives; empty: the setting is
// cleared.
void setReaderProgram(const QString& path);

// Sets the reader's processor bound (seconds); 0 or less restores
// ReaderCpuLimitSeconds.
void setReaderCpuLimit(int seconds);
// Sets the reader's wall clock bound (milliseconds); 0 or less restores
// DefaultReaderTimeLimitMs.
void setReaderTimeLimit(int milliseconds);

}  // namespace sheet
