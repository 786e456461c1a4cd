-- Queues of the batch windows and the history query's result table.
-- The house queue of the batch master-with-house windows: one row per queued
-- house, a master waybill's queue being its rows of one staff member. ID names the
-- row in every update and delete and is never given again. COM_NAME is kept from
-- older versions; the queue does not write it.
CREATE TABLE tmp_hawb (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  MAWB TEXT COLLATE NOCASE, HAWB TEXT COLLATE NOCASE, HDEST TEXT COLLATE NOCASE,
  COM_NAME TEXT COLLATE NOCASE, HTPCS INTEGER, STAFF_ID TEXT COLLATE NOCASE,
  HEXTRA INTEGER, DEPART TEXT COLLATE NOCASE, GROSS REAL, PQTY INTEGER,
  USER TEXT COLLATE NOCASE, StartFrom INTEGER, PrintHTPCS INTEGER
);
-- The queue of the batch house windows: one row per queued house, a window's
-- queue being its rows under its own name (FORMNAME) of one staff member. ID names
-- the row in every update and delete and is never given again. HAWB holds up to 16
-- characters; StartFrom is the first piece of a numbered window's row, NULL where
-- the window numbers no pieces.
CREATE TABLE tmp_househawb (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  COM_NAME TEXT COLLATE NOCASE, HAWB TEXT COLLATE NOCASE, HTPCS INTEGER, HDEST TEXT COLLATE NOCASE,
  HEXTRA INTEGER, DEPART TEXT COLLATE NOCASE, GROSS REAL, PQTY INTEGER, STAFF_ID TEXT COLLATE NOCASE,
  USER TEXT COLLATE NOCASE, StartFrom INTEGER, PrintHTPCS INTEGER, FORMNAME TEXT COLLATE NOCASE
);
CREATE TABLE RPT_PRINT (
  MAWB TEXT COLLATE NOCASE, HAWB TEXT COLLATE NOCASE, P_DATE TEXT, USER TEXT COLLATE NOCASE,
  MDEST TEXT COLLATE NOCASE, HDEST TEXT COLLATE NOCASE, COM_NAME TEXT COLLATE NOCASE,
  DEPART TEXT COLLATE NOCASE, AIRLINE TEXT COLLATE NOCASE, SN INTEGER, Label REAL
);
