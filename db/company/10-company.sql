-- Company database: forwarder names and their printer logos.
CREATE TABLE COMNAME (
  COM_NAME    TEXT COLLATE NOCASE NOT NULL,
  Hlogo       BLOB,
  HLogo300    BLOB,
  Logo        BLOB,
  logo300     BLOB,
  MH43LOGO200 BLOB,
  MH43LOGO300 BLOB
);
CREATE INDEX COMNAME_name ON COMNAME (COM_NAME);
