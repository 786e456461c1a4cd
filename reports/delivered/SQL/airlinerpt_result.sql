/* The report's rows as a view of the history: a filter reads only the rows it
   selects, through the history's indexes, where a copy of the whole history
   would be written first at every filter (the file is read as one line). The
   RPT_K columns are the report's order, which every read of the view names, so a
   long result is read a stretch at a time, each stretch taking up after the last
   row read. */
CREATE TEMP VIEW RPT_AIRLINE (AIRLINE, CODE, MAWB, HAWB, USER, COM_NAME, MDEST, HDEST, P_DATE, MTPCS, HTPCS, PQTY, SN, LABEL, REPRINT_QTY, PRINTED, RPT_K1, RPT_K2) AS
SELECT (SELECT A.AIRLINE FROM AIRLINE A WHERE A.CODE = SUBSTR(TRIM(R.MAWB), 1, 3) ORDER BY A.rowid LIMIT 1) COLLATE NOCASE,
(SELECT A.CODE FROM AIRLINE A WHERE A.CODE = SUBSTR(TRIM(R.MAWB), 1, 3) ORDER BY A.rowid LIMIT 1) COLLATE NOCASE,
TRIM(COALESCE(MAWB, '')) COLLATE NOCASE, TRIM(COALESCE(HAWB, '')) COLLATE NOCASE, USER, COM_NAME,
TRIM(COALESCE(MDEST, '')) COLLATE NOCASE, TRIM(COALESCE(HDEST, '')) COLLATE NOCASE, P_DATE, MTPCS, HTPCS, PQTY, SN, Label,
COALESCE(reprint_qty, 0), CASE WHEN Printed <> 0 THEN 1 ELSE 0 END, R.MAWB COLLATE NOCASE, R.rowid
FROM PRINTRECRPT R
WHERE TRIM(COALESCE(R.MAWB, '')) <> '';
