-- The single rows every installation starts with.
INSERT INTO TEC (PRINTER, OUTPUT, BAUD, CheckCom, Density, Sensor, Mode, Speed, Ribbon)
  VALUES ('300DPI', 'Temp.tmp', '9600', 0, '+05', '0', 'C', '3', '2');
INSERT INTO TBLLBLFORMAT DEFAULT VALUES;
INSERT INTO tblQuitSystemTime (QuitSystemTime) VALUES (0);
-- The program settings row: the printer-language road, single-entry windows, no
-- port question, no house waybill prefix, and the piece-number style "Serial per
-- Total PCS", so each 4"x5" house label carries its own piece number.
INSERT INTO tbl_Setting (TecPrinter, BatchPrint, SetatPrinting, AutoLogin, LoginAs,
                         NonAutoLoginAs, HAWBPrefix, DatabaseLinking, PrintPCS)
  VALUES (1, 0, 0, 0, NULL, NULL, NULL, 0, 0);
