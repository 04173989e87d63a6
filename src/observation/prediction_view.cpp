// TForm1: the prediction export and pre-check (Init1, PredAufruf, ButtonPreClick,
// StoreSpecValuesPred). The computations are in store/prediction_export.h; this file runs the
// steps on the window, the exchange file and the companion.

#include "observation/observation_window.h"

#include "common/guard.h"
#include "common/logging.h"
#include "common/regional.h"
#include "exchange/exchange_file.h"
#include "observation/prediction_export.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void TForm1::Init1()
{
    PVLowText.clear();
    PVHighText.clear();
}

void TForm1::PredAufruf(const QString& name)
{
    NvRecordCount = 0;
    const prediction::PredictionPeriod period = prediction::predictionPeriod(LabelDatum->text());
    QCoreApplication::processEvents();

    // The request for the prediction companion, written fresh.
    store::exchange::deleteFile();
    store::exchange::writeKeys({{QStringLiteral("Name1"), name},
                                {QStringLiteral("Mon1"), QString::number(period.month)},
                                {QStringLiteral("Jah1"), period.year},
                                {QStringLiteral("TRB1"), QStringLiteral("600")}});

    // This and the previous month's readings, newest first; 0 rows on any failure (logged).
    NvRecordCount = prediction::loadPredValues(ODBCConnection1, name, period, PredValues);
}

void TForm1::ButtonPreClick()
{
    const int n = NvRecordCount;
    prediction::reverseValues(PredValues, n, PredValuesRev);
    store::exchange::writeKey(QStringLiteral("Store1"), QStringLiteral("0"));

    const prediction::PreCheck check = prediction::computePreCheck(PredValuesRev, n);
    LabelPre1->setText(prediction::preCheckText(check));
    LabelPre1->repaint();

    ignoringFailure(lcApp(), "pre-check: the prediction companion",
                    [this] { services_.companions.CallShowApp(SelectedName); });
    const QString answer = store::exchange::readKey(QStringLiteral("Result1"), QStringLiteral("0"));
    Pause(500);
    LabelPre1->setText(prediction::preCheckAnswered(LabelPre1->text(), answer));
    LabelPre1->repaint();

    ButtonPre->setEnabled(false);
    store::exchange::deleteFile();
}

void TForm1::StoreSpecValuesPred(int slot)
{
    const QString file = prediction::observeFilePath(ObserveFile);
    QString name = QStringLiteral("no name");
    QString value = QStringLiteral("0");
    QString date = QStringLiteral("<Date>");
    QString time = QStringLiteral("<Time>");
    PVLowText = QStringLiteral("0");
    PVHighText = QStringLiteral("0");
    if (isSlot(slot)) {
        name = EditName[slot]->text();
        value = EditKurs[slot]->text();
    }
    const QDateTime now = services_.clock.now();
    if (now.date().isValid())
        date = regional::dateText(now.date());
    if (now.time().isValid())
        time = regional::timeText(now.time());

    // The row the user selected is selected again at the end (the highlight with it).
    const int userSelection = SelectedSlot;
    SelectedSlot = slot;
    CloseWindowsAll();
    SetBold(isSlot(slot) ? slot : 0);
    LabelPre1->repaint();

    if (!LabelRead->isHidden()) {
        ChartLeeren();
        LabelName->setText(name);
        LabelNVAVG->clear();
        ignoringFailure(lcApp(), "prediction export: ChartFuellen", [this] { ChartFuellen(); });
    }

    // ButtonPre is the pre-check's hidden trigger; it runs whether or not the button is enabled.
    ButtonPreClick();

    const QString pv = LabelPre1->text();
    if (isSlot(slot))
        Slots[slot].PredictionText = QStringLiteral(" / PV: ") + pv;
    PVLowText = prediction::ExtractPVLow(pv);
    PVHighText = prediction::ExtractPVHigh(pv);
    const QString line = prediction::observationLine(name, date, time, value, pv, PVLowText, PVHighText);

    QCoreApplication::processEvents();
    if (name != observation::kUnsetName && !prediction::appendObservationLine(file, line))
        QCoreApplication::processEvents();

    SelectedSlot = userSelection;
    SetBold(isSlot(userSelection) ? userSelection : 0);
    ChartLeeren();
    LabelPre1->hide();
    ButtonPre->setEnabled(false);
}
