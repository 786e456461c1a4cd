#pragma once
// The one row of tbl_Setting, the program settings, as every reader takes it.
#include <QString>

// With no row the defaults: TecPrinter and PrintPCS true, the other flags false,
// texts empty, and `exists` false.
struct ProgramSettings {
    bool exists = false;
    bool TecPrinter = true;
    bool BatchPrint = false;
    bool SetatPrinting = false;
    bool AutoLogin = false;
    bool DatabaseLinking = false;
    bool PrintPCS = true;
    QString HAWBPrefix;
    QString LoginAs;
    QString NonAutoLoginAs;
};

// The first row of tbl_Setting (table order) of the main database.
ProgramSettings ReadProgramSettings();
