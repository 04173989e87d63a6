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

-- The rows of a stock's months: the month key is year * 100 + month of Date1 for every text the
-- program's YEAR and MONTH read as a date, in SQLite's own functions, so that every writer keeps
-- the index. The pre-check's months and the archive's look-up at start-up read it.
CREATE INDEX "10Stocks_Name1_Month" ON "10Stocks" (Name1, (CAST(substr(rtrim(Date1, char(9, 10, 11, 12, 13, 32)), -4) AS INTEGER) * 100 + CAST(substr(Date1, instr(Date1, '.') + 1) AS INTEGER)));

-- NVPROCAVG's mean, kept per stock: the number of rows, the sum of their NV (a text that is no
-- number counts 0) and the highest ID counted. The program adds the rows after LastID when it
-- needs the mean. The triggers drop a stock's sums whenever rows already counted change, so any
-- writer (also one without the program's functions) may insert, update and delete.
CREATE TABLE NvSums (
  Name1 TEXT PRIMARY KEY,
  Readings INTEGER NOT NULL,
  Total TEXT NOT NULL,
  LastID INTEGER NOT NULL
);

CREATE TRIGGER "10Stocks_NvSums_Insert" AFTER INSERT ON "10Stocks"
BEGIN DELETE FROM NvSums WHERE Name1 = NEW.Name1 AND LastID >= NEW.ID; END;

CREATE TRIGGER "10Stocks_NvSums_Delete" AFTER DELETE ON "10Stocks"
BEGIN DELETE FROM NvSums WHERE Name1 = OLD.Name1 AND LastID >= OLD.ID; END;

CREATE TRIGGER "10Stocks_NvSums_Update" AFTER UPDATE OF ID, Name1, NV ON "10Stocks"
BEGIN DELETE FROM NvSums WHERE Name1 IN (OLD.Name1, NEW.Name1); END;

-- The readings of a stock in one month as the prediction counts them (Date1 a date of that month,
-- NV a number), counted up to LastID. The program adds the rows after LastID when it needs the
-- count; the triggers drop a stock's counts whenever rows already counted change.
CREATE TABLE MonthCounts (
  Name1 TEXT NOT NULL,
  MonthKey INTEGER NOT NULL,
  Readings INTEGER NOT NULL,
  LastID INTEGER NOT NULL,
  PRIMARY KEY (Name1, MonthKey)
);

CREATE TRIGGER "10Stocks_MonthCounts_Insert" AFTER INSERT ON "10Stocks"
BEGIN DELETE FROM MonthCounts WHERE Name1 = NEW.Name1 AND LastID >= NEW.ID; END;

CREATE TRIGGER "10Stocks_MonthCounts_Delete" AFTER DELETE ON "10Stocks"
BEGIN DELETE FROM MonthCounts WHERE Name1 = OLD.Name1 AND LastID >= OLD.ID; END;

CREATE TRIGGER "10Stocks_MonthCounts_Update" AFTER UPDATE OF ID, Name1, NV, Date1 ON "10Stocks"
BEGIN DELETE FROM MonthCounts WHERE Name1 IN (OLD.Name1, NEW.Name1); END;
