/*
 * Fills the program settings from the first row of tbl_Setting, read over MainConnection, which
 * must be set before the call. The struct begins with its defaults, so they stand when the table
 * is empty.
 */
#include "ProgramSettings.h"

#include "Connections.h"
#include "Globals.h"
#include "Values.h"

ProgramSettings ReadProgramSettings()
{
    ProgramSettings s;
    db::Recordset rs = MainConnection->query("SELECT * FROM tbl_Setting ORDER BY rowid");
    // `exists` is still false here, which tells defaults from a stored row.
    if (rs.eof()) return s;
    using values::FieldBool;
    using values::FieldText;
    s.exists = true;
    s.TecPrinter = FieldBool(rs.value("TecPrinter"));
    s.BatchPrint = FieldBool(rs.value("BatchPrint"));
    s.SetatPrinting = FieldBool(rs.value("SetatPrinting"));
    s.AutoLogin = FieldBool(rs.value("AutoLogin"));
    s.DatabaseLinking = FieldBool(rs.value("DatabaseLinking"));
    s.PrintPCS = FieldBool(rs.value("PrintPCS"));
    s.HAWBPrefix = FieldText(rs.value("HAWBPrefix"));
    s.LoginAs = FieldText(rs.value("LoginAs"));
    s.NonAutoLoginAs = FieldText(rs.value("NonAutoLoginAs"));
    return s;
}
