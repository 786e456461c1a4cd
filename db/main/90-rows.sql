-- The single rows every installation starts with.
INSERT INTO TEC (PRINTER, OUTPUT, BAUD, CheckCom, Density, Sensor, Mode, Speed, Ribbon)
  VALUES ('300DPI', 'Temp.tmp', '9600', 0, '+05', '0', 'C', '3', '2');
INSERT INTO TBLLBLFORMAT DEFAULT VALUES;
INSERT INTO tblQuitSystemTime (QuitSystemTime) VALUES (0);
