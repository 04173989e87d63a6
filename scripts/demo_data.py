"""Shared pieces of the demo: the ten made-up stocks, their quote pages and the text forms
the program stores (decimal comma, dd.mm.yyyy, hh:nn:ss).

Every price here is invented. The names are real companies only so that the demo reads
naturally; nothing is taken from a real market.
"""

import configparser
import os
import re
import tempfile
from dataclasses import dataclass
from datetime import datetime
from pathlib import Path

# What the collector searches on a page; the price starts right after it.
SUCH = "Aktueller Kurs:"
POS_START = 15  # len(SUCH): the cut starts at the blank after the colon
POS_LENGTH = 12  # " <b>1.234,56" is the longest text needed

PAGES_FOLDER = "demo-pages"


@dataclass(frozen=True)
class DemoStock:
    slug: str  # page file name
    name: str  # Name1 of the rows
    start_price: float  # price two years ago
    daily_vol: float  # standard deviation of a day's return
    num: int  # own shares
    kp_factor: float  # own average price relative to the current price


STOCKS = [
    DemoStock("basf", "BASF", 44.80, 0.016, 120, 1.04),
    DemoStock("siemens", "Siemens", 168.40, 0.014, 40, 0.88),
    DemoStock("allianz", "Allianz", 262.10, 0.011, 25, 0.93),
    DemoStock("sap", "SAP", 141.30, 0.017, 45, 0.81),
    DemoStock("telekom", "Deutsche Telekom", 22.35, 0.010, 400, 0.95),
    DemoStock("mercedes", "Mercedes-Benz Group", 64.90, 0.017, 90, 1.08),
    DemoStock("airbus", "Airbus", 139.70, 0.016, 35, 0.97),
    DemoStock("bayer", "Bayer", 33.60, 0.024, 150, 1.21),
    DemoStock("rheinmetall", "Rheinmetall", 1480.00, 0.022, 6, 0.74),
    DemoStock("infineon", "Infineon", 33.10, 0.023, 200, 1.02),
]


def money(value: float) -> str:
    """Two decimals with a decimal comma and no thousands separator: 1234,56."""
    text = f"{value:.2f}"
    if text == "-0.00":
        text = "0.00"
    return text.replace(".", ",")


def page_price(value: float) -> str:
    """The price as a German quote page shows it: 1.234,56."""
    whole, dec = f"{value:.2f}".split(".")
    groups = []
    while len(whole) > 3:
        groups.insert(0, whole[-3:])
        whole = whole[:-3]
    groups.insert(0, whole)
    return ".".join(groups) + "," + dec


def parse_german(text: str) -> float:
    return float(text.strip().replace(".", "").replace(",", "."))


def date_text(moment: datetime) -> str:
    return moment.strftime("%d.%m.%Y")


def time_text(moment: datetime) -> str:
    return moment.strftime("%H:%M:%S")


def page_path(folder: Path, stock: DemoStock) -> Path:
    return folder / PAGES_FOLDER / f"{stock.slug}.html"


def page_html(stock: DemoStock, price: float, moment: datetime) -> str:
    return (
        "<!DOCTYPE html>\n"
        '<html lang="de">\n<head>\n<meta charset="utf-8">\n'
        f"<title>{stock.name} - Kursseite (Demo)</title>\n</head>\n<body>\n"
        f"<h1>{stock.name}</h1>\n"
        f'<p class="kurs">{SUCH} <b>{page_price(price)}&nbsp;EUR</b></p>\n'
        f"<p>Stand: {date_text(moment)} {time_text(moment)}</p>\n"
        "<p><small>Demo-Kurs, frei erfunden.</small></p>\n"
        "</body>\n</html>\n"
    )


_PRICE_ON_PAGE = re.compile(re.escape(SUCH) + r"\s*<b>([0-9.]+,[0-9]+)")


def read_page_price(path: Path):
    """The price written on a demo page, or None."""
    try:
        match = _PRICE_ON_PAGE.search(path.read_text(encoding="utf-8"))
    except OSError:
        return None
    return parse_german(match.group(1)) if match else None


def write_atomically(path: Path, text: str) -> None:
    """Readers see the old page or the new one, never half of one."""
    path.parent.mkdir(parents=True, exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=f".{path.name}.", dir=path.parent)
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write(text)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        try:
            os.unlink(tmp)
        except OSError:
            pass
        raise


def write_page(folder: Path, stock: DemoStock, price: float, moment: datetime) -> None:
    write_atomically(page_path(folder, stock), page_html(stock, price, moment))


def database_of(target: Path) -> Path:
    """The SQLite file of a folder holding HistLine.dsn (Driver=SQLite3), or the file itself."""
    if target.is_file() and target.suffix != ".dsn":
        return target
    dsn = target / "HistLine.dsn" if target.is_dir() else target
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str.lower
    if not parser.read(dsn, encoding="utf-8") or not parser.has_section("ODBC"):
        raise SystemExit(f"{dsn}: no HistLine.dsn with an [ODBC] section")
    odbc = parser["ODBC"]
    if odbc.get("driver", "").strip().lower() != "sqlite3":
        raise SystemExit(f"{dsn}: the demo needs the embedded driver (Driver=SQLite3)")
    database = Path(odbc.get("database", "histline.db").strip())
    return database if database.is_absolute() else dsn.parent / database
