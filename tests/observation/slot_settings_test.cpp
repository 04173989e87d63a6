/*
 * Tests readSettings, which fills an ObservationState from an IniFile. Slot n reads its keys with
 * the suffix n from section [n], and section [0] holds Such, PosStart, PosLength, File and Notify.
 * The fixture writes config.ini into a temporary directory and reads it into one state that lives
 * across all reads of a test. shownNames applies the display defaults before configuredCount
 * counts the named slots. Missing keys give the unset markers at once, while keys that are present
 * but empty stay empty until applyShownDefaults runs.
 */
#include "common/ini_file.h"
#include "observation/slot_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SlotSettingsFile : public ::testing::Test {
protected:
    // Truncate makes each call replace the whole file. A failed open stops only this helper
    // through ASSERT_TRUE, because it is a void function.
    void write(const QByteArray& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    void read()
    {
        // A fresh IniFile on each call, so every read sees the file as it was last written.
        const IniFile ini(path);
        observation::readSettings(ini, state);
    }
    // Applies the display defaults in place to slots 1 to kSlotCount before collecting their
    // names, so Slots is used from index 1 here.
    QStringList shownNames()
    {
        QStringList names;
        for (int n = 1; n <= observation::kSlotCount; ++n) {
            observation::applyShownDefaults(state.Slots[n]);
            names << state.Slots[n].Name;
        }
        return names;
    }

    QTemporaryDir dir;
    // The path points into the temporary directory and the file need not exist, which the no-file
    // test relies on.
    QString path = dir.filePath(QStringLiteral("config.ini"));
    observation::ObservationState state;
};

TEST_F(SlotSettingsFile, NoFileGivesTheUnsetMarkersEverywhere)
{
    // A value set before reading survives when the file has no File key.
    state.ObserveFile = QStringLiteral("default.csv");
    read();
    for (int n = 1; n <= observation::kSlotCount; ++n) {
        const observation::StockSlot& slot = state.Slots[n];
        EXPECT_EQ(slot.Url, QStringLiteral("./.")) << n;
        EXPECT_EQ(slot.Name, QStringLiteral("./.")) << n;
        EXPECT_EQ(slot.NameCopy, QStringLiteral("./.")) << n;
        for (const QString* number : {&slot.KP, &slot.GewVKP, &slot.UKP, &slot.Num})
            EXPECT_EQ(*number, QStringLiteral("0")) << n;
        EXPECT_EQ(slot.Spec, QStringLiteral("no spec.")) << n;
    }
    EXPECT_EQ(state.Such, QStringLiteral("0"));
    EXPECT_EQ(state.PosStart, QStringLiteral("0"));
    EXPECT_EQ(state.PosLength, QStringLiteral("0"));
    EXPECT_EQ(state.ObserveFile, QStringLiteral("default.csv"));
    // Every name is the marker "./.", so none of them counts.
    EXPECT_EQ(observation::configuredCount(shownNames()), 0);
}

TEST_F(SlotSettingsFile, ReadsEverySlotByItsOwnNumberedKeys)
{
    // Keys are matched by both section and suffix. Name1 under [10] is not read for slot 1, and
    // slot 10's missing Url falls back to "./.".
    write("[0]\nSuch=Aktueller Kurs:\nPosStart=15\nPosLength=12\n"
          "[1]\nUrl1=https://example.org/"
          "basf\nName1=BASF\nKP1=45,20\nGewVKP1=60\nUKP1=40\nNum1=50\nSpec1=chem\n"
          "[10]\nName10=Pete's\nKP10=1\nName1=wrong section\n");
    read();
    const observation::StockSlot& first = state.Slots[1];
    EXPECT_EQ(first.Url, QStringLiteral("https://example.org/basf"));
    EXPECT_EQ(first.Name, QStringLiteral("BASF"));
    EXPECT_EQ(first.NameCopy, QStringLiteral("BASF"));
    EXPECT_EQ(first.KP, QStringLiteral("45,20"));
    EXPECT_EQ(first.GewVKP, QStringLiteral("60"));
    EXPECT_EQ(first.UKP, QStringLiteral("40"));
    EXPECT_EQ(first.Num, QStringLiteral("50"));
    EXPECT_EQ(first.Spec, QStringLiteral("chem"));
    EXPECT_EQ(state.Slots[10].Name, QStringLiteral("Pete's"));
    EXPECT_EQ(state.Slots[10].KP, QStringLiteral("1"));
    EXPECT_EQ(state.Slots[10].Url, QStringLiteral("./."));
    EXPECT_EQ(state.Such, QStringLiteral("Aktueller Kurs:"));
    EXPECT_EQ(state.PosStart, QStringLiteral("15"));
    EXPECT_EQ(state.PosLength, QStringLiteral("12"));
    // Slots 1 and 10 have names and the others show "./.", so the count is 2.
    EXPECT_EQ(observation::configuredCount(shownNames()), 2);
}

TEST_F(SlotSettingsFile, FileKeyEmptyThenSetThenRemoved)
{
    state.ObserveFile = QStringLiteral("/home/u/temp/observe.csv");
    // An empty File value leaves the earlier ObserveFile in place.
    write("[0]\nFile=\n");
    read();
    EXPECT_EQ(state.ObserveFile, QStringLiteral("/home/u/temp/observe.csv"));

    write("[0]\nFile=/data/obs.csv\n");
    read();
    EXPECT_EQ(state.ObserveFile, QStringLiteral("/data/obs.csv"));

    // The default comes back only with a new start.
    write("[0]\nSuch=x\n");
    read();
    EXPECT_EQ(state.ObserveFile, QStringLiteral("/data/obs.csv"));
}

TEST_F(SlotSettingsFile, KeysWithEmptyValuesAreEmptyUntilShown)
{
    // Every key of slot 4 is present but empty.
    write("[4]\nUrl4=\nName4=\nKP4=\nGewVKP4=\nUKP4=\nNum4=\nSpec4=\n");
    read();
    observation::StockSlot& slot = state.Slots[4];
    // As read: empty texts, and the empty name is copied as it is.
    EXPECT_EQ(slot.Url, QString());
    EXPECT_EQ(slot.Name, QString());
    EXPECT_EQ(slot.NameCopy, QString());
    EXPECT_EQ(slot.KP, QString());
    EXPECT_EQ(slot.Spec, QString());

    // Name, the four number texts and Spec get their markers, and NameCopy follows the defaulted
    // Name.
    observation::applyShownDefaults(slot);
    EXPECT_EQ(slot.Name, QStringLiteral("./."));
    EXPECT_EQ(slot.NameCopy, QStringLiteral("./."));
    for (const QString* number : {&slot.KP, &slot.GewVKP, &slot.UKP, &slot.Num})
        EXPECT_EQ(*number, QStringLiteral("0"));
    EXPECT_EQ(slot.Spec, QStringLiteral("no spec."));
    // An empty address is not "./.": the slot is read.
    EXPECT_EQ(slot.Url, QString());
}

TEST_F(SlotSettingsFile, ReReadKeepsTheLivePart)
{
    write("[2]\nName2=SAP\n");
    read();
    // Live fields set by hand between two reads.
    state.Slots[2].ValueHistory[1] = 123.5;
    state.Slots[2].LastPositive = 123.5;
    state.Slots[2].Success = 7;
    write("[2]\nName2=SAP SE\n");
    read();
    // NameCopy follows the newly read name, while the history, LastPositive and Success keep their
    // live values.
    EXPECT_EQ(state.Slots[2].NameCopy, QStringLiteral("SAP SE"));
    EXPECT_EQ(state.Slots[2].ValueHistory[1], 123.5);
    EXPECT_EQ(state.Slots[2].LastPositive, 123.5);
    EXPECT_EQ(state.Slots[2].Success, 7);
}

TEST(AnzCorrectDS, CountsTheNamesThatAreNotTheUnsetMarker)
{
    // configuredCount counts the entries that are not "./." after trimming whitespace. Ten named
    // entries give 10, and two markers bring that to 8.
    QStringList names(10, QStringLiteral("BASF"));
    EXPECT_EQ(observation::configuredCount(names), 10);
    names[2] = QStringLiteral("./.");
    names[6] = QStringLiteral("./.");
    EXPECT_EQ(observation::configuredCount(names), 8);
    // Surrounding spaces or tabs are trimmed, so both of these count as unset and the count drops
    // to 6.
    names[0] = QStringLiteral("  ./. ");
    names[1] = QStringLiteral("\t./.");
    EXPECT_EQ(observation::configuredCount(names), 6);
    // Only the exact marker counts.
    names[3] = QStringLiteral("./.x");
    // An empty name is not the marker, so it still counts.
    names[4] = QString();
    EXPECT_EQ(observation::configuredCount(names), 6);
}

TEST(StockSlotLive, ResetLiveClearsTheLivePartAndKeepsTheSettings)
{
    observation::StockSlot slot;
    slot.Name = QStringLiteral("BASF");
    slot.NameCopy = QStringLiteral("BASF");
    slot.Success = 12;
    slot.HitP2B = true;
    slot.LastPositive = 5;
    slot.PredictionText = QStringLiteral(" / PV: x");
    slot.NvAvgText = QStringLiteral("101,2");
    slot.ValueHistory[observation::kHistoryCapacity] = 9;
    slot.TimeHistory[1] = QStringLiteral("09:03:12");
    // resetLive clears Success, HitP2B, LastPositive and PredictionText, and zeroes every history
    // entry including the spare index without changing the vector size. It keeps Name but sets
    // NameCopy back to "./." and NvAvgText to "0".
    slot.resetLive();
    EXPECT_EQ(slot.Name, QStringLiteral("BASF"));
    EXPECT_EQ(slot.NameCopy, QStringLiteral("./."));
    EXPECT_EQ(slot.Success, 0);
    EXPECT_FALSE(slot.HitP2B);
    EXPECT_EQ(slot.LastPositive, 0);
    EXPECT_TRUE(slot.PredictionText.isEmpty());
    EXPECT_EQ(slot.NvAvgText, QStringLiteral("0"));
    EXPECT_EQ(slot.ValueHistory[observation::kHistoryCapacity], 0);
    EXPECT_TRUE(slot.TimeHistory[1].isEmpty());
    EXPECT_EQ(slot.ValueHistory.size(), std::size_t(observation::kHistoryCapacity + 2));
}

TEST_F(SlotSettingsFile, NotifyZeroTurnsNotificationsOffAndEachReadingDecidesAgain)
{
    // With no file, notifications default to on.
    read();
    EXPECT_TRUE(state.NotifyOn);
    write("[0]\nNotify=0\n[1]\nName1=BASF\n");
    read();
    EXPECT_FALSE(state.NotifyOn);
    // Without a Notify key the flag is on again, so an earlier Notify=0 does not carry over to the
    // next read.
    write("[1]\nName1=BASF\n");
    read();
    EXPECT_TRUE(state.NotifyOn);
}

} // namespace
