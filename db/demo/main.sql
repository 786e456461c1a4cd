-- A small set of reference data for the demo installation.
INSERT INTO AIRLINE (CODE, AIRLINE) VALUES
  ('160', 'CATHAY PACIFIC'), ('618', 'SINGAPORE AIRLINES'), ('020', 'LUFTHANSA CARGO'),
  ('176', 'EMIRATES'), ('297', 'CHINA AIRLINES');
INSERT INTO DEST (DEST, L_NAME) VALUES
  ('HKG', 'HONG KONG'), ('SIN', 'SINGAPORE'), ('FRA', 'FRANKFURT'), ('DXB', 'DUBAI'),
  ('LAX', 'LOS ANGELES'), ('TPE', 'TAIPEI'), ('LHR', 'LONDON HEATHROW');
-- The demo's house waybills start with the prefix its sample workbooks use.
UPDATE tbl_Setting SET HAWBPrefix = 'KVR-';
