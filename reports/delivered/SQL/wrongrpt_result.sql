/* The report's rows as a view of the history: a filter reads only the rows it
   selects, through the history's indexes, where a copy of the whole history
   would be written first at every filter (the file is read as one line). The
   RPT_K columns are the report's order, which every read of the view names, so a
   long result is read a stretch at a time, each stretch taking up after the last
   row read. */
CREATE TEMP VIEW RPT_WRONG (MAWB, HAWB, USER, COM_NAME, MDEST, HDEST, P_DATE, MTPCS, HTPCS, PQTY, SN, LABEL, REPRINT_QTY, PRINTED, RPT_K1, RPT_K2, RPT_K3) AS
SELECT TRIM(COALESCE(MAWB, '')) COLLATE NOCASE, TRIM(COALESCE(HAWB, '')) COLLATE NOCASE, USER, COM_NAME,
TRIM(COALESCE(MDEST, '')) COLLATE NOCASE, TRIM(COALESCE(HDEST, '')) COLLATE NOCASE, P_DATE, MTPCS, HTPCS, PQTY, SN, Label,
COALESCE(reprint_qty, 0), 1, USER COLLATE NOCASE, P_DATE COLLATE BINARY, rowid
FROM PRINTRECRPT
WHERE Printed <> 0 OR COALESCE(reprint_qty, 0) > 0;
