/*
 * Helpers for the administration tests: a builder of config.ini texts, readers of the test's
 * config.ini, and steps that reach TForm4 and TForm5 the way a user does. Each step first makes
 * the main window active, then presses F1, or clicks a row's name field and presses F10. The
 * checks are gtest expectations, so a failed step is reported and the test goes on.
 */
#include "admin_fixture.h"

#include "common/ini_file.h"

#include <QFile>
#include <QTest>

QByteArray tenStocksConfig(const QByteArray& store, const QByteArray& eol)
{
    // Entry 0 is empty, so names[n] is the name of slot n.
    static const char* const names[] = {"",    "BASF",  "SAP", "RWE",   "Bayer",  "Airbus",
                                        "EON", "Linde", "TUI", "Merck", "Zalando"};
    QByteArray text = "[0]" + eol + "Such=Kurs:" + eol + "PosStart=11" + eol + "PosLength=9" + eol;
    if (!store.isEmpty())
        text += "Store=" + store + eol;
    for (int n = 1; n <= 10; ++n) {
        const QByteArray s = QByteArray::number(n);
        text += "[" + s + "]" + eol;
        text += "Url" + s + "=file:///quotes/" + s + ".html" + eol;
        text += "Name" + s + "=" + names[n] + eol;
        // The values are built from the slot number: slot 3 gives KP3=31,50, GewVKP3=32, UKP3=33
        // and Num3=34, so no two fields anywhere are equal.
        text += "KP" + s + "=" + s + "1,50" + eol;
        text += "GewVKP" + s + "=" + s + "2" + eol;
        text += "UKP" + s + "=" + s + "3" + eol;
        text += "Num" + s + "=" + s + "4" + eol;
        text += "Spec" + s + "=spec " + s + eol;
    }
    return text;
}

QByteArray AdminFixture::configBytes() const
{
    QFile file(dir.filePath(QStringLiteral("config.ini")));
    // A marker instead of an error, so a failed comparison shows that the file could not be read.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

QString AdminFixture::configValue(const QString& section, const QString& key) const
{
    const IniFile ini(dir.filePath(QStringLiteral("config.ini")));
    return ini.read(section, key, QStringLiteral("<missing>"));
}

void AdminFixture::activate()
{
    // Focus and completion follow the active window, as on a desktop.
    form1->activateWindow();
    // Waiting until the window is active keeps the following key presses from going to another
    // window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form1));
}

TForm4& AdminFixture::openAdministration()
{
    activate();
    press(Qt::Key_F1);
    EXPECT_TRUE(form4->isVisible());
    return *form4;
}

TForm5& AdminFixture::openCalculator(int row)
{
    activate();
    click(QStringLiteral("EditName") + QString::number(row));
    press(Qt::Key_F10);
    EXPECT_TRUE(form5->isVisible());
    return *form5;
}

void type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    // keyClicks with an empty text would type nothing and leave the selection; Delete removes it,
    // so the field ends empty.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
}

void leftClick(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

QStringList AdminFixture::enabledAdministrationButtons() const
{
    QStringList enabled;
    for (const char* name : {"ButtonClose", "ButtonClose1", "ButtonUpd", "ButtonUpd1", "ButtonSet",
                             "ButtonClear", "ButtonConf"}) {
        auto* button = form4->findChild<QPushButton*>(QLatin1String(name));
        // A missing button is reported and left out of the list.
        EXPECT_NE(button, nullptr) << name;
        if (button && button->isEnabled())
            enabled << QLatin1String(name);
    }
    // Sorted, so comparisons do not depend on the order of the names above.
    enabled.sort();
    return enabled;
}
