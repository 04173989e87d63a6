-- The value database: the live readings and their archive.
-- Every value is text in the program's forms: decimal comma, dates dd.mm.yyyy, times hh:nn:ss.
CREATE TABLE "10Stocks" (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Name1 TEXT,
  OAP TEXT,
  P2S TEXT,
  NV TEXT,
  P2B TEXT,
  OSNUM TEXT,
  Date1 TEXT,
  Time1 TEXT,
  NVPROCAVG TEXT
);

CREATE TABLE HistStocks (
  Name1 TEXT,
  OAP TEXT,
  P2S TEXT,
  NV TEXT,
  P2B TEXT,
  OSNUM TEXT,
  Date1 TEXT,
  Time1 TEXT,
  NVPROCAVG TEXT
);

-- The newest reading of a stock: the highest ID of its Name1.
CREATE INDEX "10Stocks_Name1_ID" ON "10Stocks" (Name1, ID);
