/*
 * Checks extractPageValue, which looks only at the first case-sensitive match of Such. It cuts
 * posLength characters starting posStart characters after the start of that match, then reads the
 * first German number in the cut, setting aside tags and non-breaking spaces. On success nvText
 * holds the number without thousands dots or leading zeros and with at least two decimals, and
 * value is above zero. Otherwise nvText stays empty and failure tells whether Such was missing or
 * no number was found.
 */
#include "bramble/page_value.h"

#include <gtest/gtest.h>

namespace {

using bramble::ValueFailure;

// One page with its Such, cut start and length, and the outcome expected from them.
struct Case {
    const char* label;
    const char* page;
    const char* such;
    int posStart;
    int posLength;
    ValueFailure failure;
    const char* nv; // stored text when found
};

TEST(PageValue, CutsTheFirstGermanNumberOutOfTheTextAfterSuch)
{
    const char* kurs = "Aktueller Kurs:";
    // A dotted number counts only with groups of three, so 12.34 and 1.234.5 are no number, while
    // 1.234 reads as 1234,00. A sign or a zero value also gives no number.
    const Case cases[] = {
        {"tag and nbsp around", "<p>Aktueller Kurs: <b>45,20&nbsp;EUR</b></p>", kurs, 15, 12,
         ValueFailure::None, "45,20"},
        {"thousands separator", "Aktueller Kurs: <b>1.234,56&nbsp;EUR</b>", kurs, 15, 12, ValueFailure::None,
         "1234,56"},
        {"two thousands groups", "Aktueller Kurs: 1.234.567,8", kurs, 15, 12, ValueFailure::None,
         "1234567,80"},
        {"grouping without decimals", "Aktueller Kurs: 1.234 EUR", kurs, 15, 12, ValueFailure::None,
         "1234,00"},
        {"one decimal padded", "Aktueller Kurs: 45,2 EUR", kurs, 15, 12, ValueFailure::None, "45,20"},
        {"no decimals padded", "Aktueller Kurs:    45 EUR", kurs, 15, 12, ValueFailure::None, "45,00"},
        {"more decimals kept", "Aktueller Kurs: EUR 0,1234", kurs, 15, 12, ValueFailure::None, "0,1234"},
        {"leading zeros dropped", "Aktueller Kurs: 007,50", kurs, 15, 12, ValueFailure::None, "7,50"},
        {"numeric entity blank", "Aktueller Kurs:&#160;45,20", kurs, 15, 12, ValueFailure::None, "45,20"},
        {"no-break space character", "Aktueller Kurs:\u00a045,20\u00a0EUR", kurs, 15, 12, ValueFailure::None,
         "45,20"},
        {"cut starts inside a tag", "Kurs:<span class=\"v\">45,20</span>", "Kurs:", 10, 16,
         ValueFailure::None, "45,20"},
        {"cut ends inside a tag", "Kurs: 45,20<span class=\"x\">99", "Kurs:", 5, 14, ValueFailure::None,
         "45,20"},
        {"euro sign before", "Kurs: \u20ac 12,30", "Kurs:", 5, 9, ValueFailure::None, "12,30"},
        {"PosStart before Such ends", "xxKurs: 9,99", "Kurs:", 0, 12, ValueFailure::None, "9,99"},
        {"first number counts", "Aktueller Kurs: 12,00 13,00", kurs, 15, 12, ValueFailure::None, "12,00"},

        {"Such missing", "<p>Kurs nicht verfuegbar</p>", kurs, 15, 12, ValueFailure::SuchNotFound, ""},
        {"Such letter case differs", "aktueller kurs: 45,20", kurs, 15, 12, ValueFailure::SuchNotFound, ""},
        {"empty page", "", kurs, 15, 12, ValueFailure::SuchNotFound, ""},
        {"first Such has no number", "Aktueller Kurs: n/a ... Aktueller Kurs: 45,20", kurs, 15, 12,
         ValueFailure::NoNumber, ""},
        {"English decimal point", "Aktueller Kurs: 12.34 EUR", kurs, 15, 12, ValueFailure::NoNumber, ""},
        {"broken grouping", "Aktueller Kurs: 1.234.5", kurs, 15, 12, ValueFailure::NoNumber, ""},
        {"negative", "Aktueller Kurs: -1,20 EUR", kurs, 15, 12, ValueFailure::NoNumber, ""},
        {"zero is no price", "Aktueller Kurs: 0,00 EUR", kurs, 15, 12, ValueFailure::NoNumber, ""},
        {"number outside the cut", "Aktueller Kurs:              45,20", kurs, 15, 12, ValueFailure::NoNumber,
         ""},
        {"page ends after Such", "Aktueller Kurs:", kurs, 15, 12, ValueFailure::NoNumber, ""},
        {"only tags", "Aktueller Kurs: <b></b><i></i>", kurs, 15, 12, ValueFailure::NoNumber, ""},
        {"empty Such", "Aktueller Kurs: 45,20", "", 15, 12, ValueFailure::SuchNotFound, ""},
    };
    // With posStart 0 the cut begins at Such itself, so Kurs: 9,99 still yields 9,99. With 14
    // blanks after Such, a 12-character cut holds no digit.
    for (const Case& c : cases) {
        const auto v = bramble::extractPageValue(QString::fromUtf8(c.page), QString::fromUtf8(c.such),
                                                 c.posStart, c.posLength);
        EXPECT_EQ(v.failure, c.failure) << c.label;
        EXPECT_EQ(v.nvText.toStdString(), c.nv) << c.label;
        if (c.failure == ValueFailure::None) {
            EXPECT_GT(v.value, 0) << c.label;
        }
    }
}

} // namespace
