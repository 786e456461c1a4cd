-- A small set of reference data for the demo installation.
INSERT INTO AIRLINE (CODE, AIRLINE) VALUES
  ('160', 'CATHAY PACIFIC'), ('618', 'SINGAPORE AIRLINES'), ('020', 'LUFTHANSA CARGO'),
  ('176', 'EMIRATES'), ('297', 'CHINA AIRLINES');
INSERT INTO DEST (DEST, L_NAME) VALUES
  ('HKG', 'HONG KONG'), ('SIN', 'SINGAPORE'), ('FRA', 'FRANKFURT'), ('DXB', 'DUBAI'),
  ('LAX', 'LOS ANGELES'), ('TPE', 'TAIPEI'), ('LHR', 'LONDON HEATHROW');
INSERT INTO tbl_Setting (TecPrinter, BatchPrint, SetatPrinting, AutoLogin, LoginAs,
                         NonAutoLoginAs, HAWBPrefix, DatabaseLinking, PrintPCS)
  VALUES (1, 0, 0, 0, NULL, NULL, 'KVR-', 0, 0);
