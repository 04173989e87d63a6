// TForm1: the key commands, the row clicks, the row highlight and the window openers.

#include "app/observation_window.h"

#include "admin/administration_window.h"
#include "admin/average_price_window.h"
#include "common/guard.h"
#include "common/logging.h"
#include "common/regional.h"
#include "history/history_window.h"
#include "store/companion_files.h"
#include "store/thousand_values_window.h"
#include "store/values_with_hits_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

// ButtonClose is disabled while the action runs, then re-enabled and focused afterwards, so it
// cannot be pressed in the meantime.
template <typename Action> void TForm1::guarded(Action&& action)
{
    ButtonClose->setEnabled(false);
    action();
    ButtonClose->setEnabled(true);
    ButtonClose->setFocus();
}

void TForm1::FormKeyDown(int key)
{
    // Every key first consumes the selection: a row click serves exactly one key press.
    const int slot = SelectedSlot;
    // The lambdas below capture the copy in slot, since SelectedSlot is already 0 when they run.
    SelectedSlot = 0;
    LabelRead->hide();
    LabelNVAVG->clear();
    ButtonPre->setEnabled(false);
    LabelPre1->clear();
    if (ReadingActive) {
        // A reading cycle is running: the key is dropped.
        QCoreApplication::processEvents();
        repaint();
        return;
    }

    switch (key) {
    case Qt::Key_F1:
        guarded([this] {
            ShowAdministration();
            LabelF2->show();
        });
        break;
    case Qt::Key_F2:
        guarded([this] {
            // Timer1 is stopped around the refresh and restarted once the values, beep state and
            // differences are updated.
            Timer1->stop();
            LabelF2->hide();
            RefreshValues();
            NoBeep();
            UseDiff();
            Timer1->start();
        });
        break;
    case Qt::Key_F3:
        // F3 toggles: the first press draws the static aux lines, and the next press clears series
        // 2 and 3 and replots.
        if (!AuxLinesOn) {
            Timer1->stop();
            StaticAuxLines();
            Timer1->start();
            AuxLinesOn = true;
        } else {
            ChartValuesLineSeries2->data()->clear();
            ChartValuesLineSeries3->data()->clear();
            ChartValues->replot();
            AuxLinesOn = false;
        }
        ButtonClose->setFocus();
        break;
    case Qt::Key_F5:
        // F5 needs a stock name to be shown. Without a selected row it asks for one, with Timer1
        // paused while the message is open.
        if (LabelName->text().isEmpty())
            break;
        guarded([this, slot] {
            if (Form2)
                Form2->StockName = nameCopyOf(slot);
            if (slot >= 1) {
                ShowHistData1();
            } else {
                Timer1->stop();
                services_.dialogs.message(QStringLiteral("Please, select a stock."));
                Timer1->start();
            }
        });
        break;
    case Qt::Key_F6:
        guarded([this, slot] {
            if (Form2)
                Form2->StockName = nameCopyOf(slot);
            ShowHistHits();
        });
        break;
    case Qt::Key_F7:
        guarded([this, slot] {
            if (Form8)
                Form8->StockName = nameCopyOf(slot);
            Show1000Val1();
        });
        break;
    case Qt::Key_F8:
        guarded([this] {
            if (!store::startLantern(services_.processStarter))
                qCWarning(lcApp) << "F8: the companion program did not start";
        });
        break;
    case Qt::Key_F10:
        guarded([this, slot] {
            ChangeAvgP(slot);
            LabelF2->hide();
            // LabelF2 shows only when Form5 reports a confirmed update; Stored keeps its value
            // after Form5 closes.
            if (Form5 && Form5->Stored)
                LabelF2->show();
        });
        break;
    case Qt::Key_F11:
        guarded([this, slot] {
            if (Form2)
                Form2->StockName = nameCopyOf(slot);
            // F11 toggles polling: Off stops Timer1 and marks LabelOn1, and On restarts it.
            if (PollingOn) {
                Timer1->stop();
                LabelOn1->setText(QStringLiteral("Off"));
                PollingOn = false;
            } else {
                Timer1->start();
                LabelOn1->clear();
                PollingOn = true;
            }
        });
        break;
    case Qt::Key_F12:
        ButtonClose->setEnabled(false);
        Timer1->stop();
        // Each step is guarded separately, so ReadValuesInternet still runs when RefreshValues
        // fails. F12 does not use guarded, so ButtonClose is not refocused.
        ignoringFailure(lcApp(), "F12: RefreshValues", [this] { RefreshValues(); });
        ignoringFailure(lcApp(), "F12: ReadValuesInternet", [this] { ReadValuesInternet(); });
        ButtonClose->setEnabled(true);
        Timer1->start();
        break;
    default:
        break;
    }
}

void TForm1::EditNameClick(int row)
{
    if (!isSlot(row))
        return;
    // The row is selected and highlighted even while a reading cycle runs, so the next key still
    // acts on it.
    SelectedSlot = row;
    CloseWindowsAll();
    SetBold(row);
    if (!LabelRead->isHidden())
        return; // a reading cycle is running: chart and labels stay as they are

    ChartLeeren();
    app::StockSlot& slot = Slots[row];
    // An unset name clears the slot's stored prediction text, not only what is shown.
    if (EditName[row]->text() == app::kUnsetName)
        slot.PredictionText.clear();
    LabelName->setText(EditName[row]->text() + slot.PredictionText);
    LabelNVAVG->setText(QStringLiteral("NV/AVG: ") + slot.NvAvgText + QStringLiteral("%"));
    if (Form2) {
        // A price that does not parse leaves Form2's previous OwnAvgPrice in place.
        if (const std::optional<double> price = regional::toDouble(EditKP[row]->text()))
            Form2->OwnAvgPrice = *price;
    }
    ignoringFailure(lcApp(), "row click: ChartFuellen", [this] { ChartFuellen(); });
}

void TForm1::SetBold(int row)
{
    // Colours each name field's text: the given row in the palette's highlight colour, every other
    // row in the default colour. Row 0 highlights none.
    const QColor highlight = palette().color(QPalette::Highlight);
    for (int n = 1; n <= app::kSlotCount; ++n) {
        QPalette colours = EditName[n]->palette();
        colours.setColor(QPalette::Text, n == row ? highlight : defaultTextColour_);
        EditName[n]->setPalette(colours);
        EditName[n]->repaint();
    }
}

void TForm1::openInside(SecondaryWindow* window)
{
    if (!window) {
        qCWarning(lcApp) << "open: the secondary window does not exist";
        return;
    }
    window->showInside(this);
}

void TForm1::ShowHistData1()
{
    openInside(Form2);
}

void TForm1::ShowHistHits()
{
    openInside(Form3);
}

void TForm1::Show1000Val1()
{
    openInside(Form8);
}

void TForm1::ShowAdministration()
{
    if (!Form4) {
        qCWarning(lcApp) << "F1: the administration window does not exist";
        return;
    }
    // copy returns false for a missing target, so that the chain stops there.
    const auto copy = [](QLineEdit* target, const QString& text) {
        if (!target)
            return false;
        target->setText(text);
        return true;
    };
    bool copied = true;
    // The && chain and the loop condition stop at the first missing field. Later fields and rows,
    // and the search settings, keep their old text, yet the window still opens.
    for (int n = 1; n <= app::kSlotCount && copied; ++n) {
        copied =
            copy(Form4->Edit[n], EditName[n]->text()) && copy(Form4->Edit1L[n], Slots[n].Url) &&
            copy(Form4->EditP2B[n], EditUKG[n]->text()) && copy(Form4->EditP2S[n], EditGewVKP[n]->text()) &&
            copy(Form4->EditOVP[n], EditKP[n]->text()) && copy(Form4->EditOSNUM[n], EditNum[n]->text()) &&
            copy(Form4->EditSPEC[n], EditSpec[n]->text());
    }
    copied = copied && copy(Form4->EditSuch, Such) && copy(Form4->EditPosStart, PosStart) &&
             copy(Form4->EditPosLength, PosLength);
    if (!copied)
        qCWarning(lcApp) << "F1: a field of the administration window is missing; the rest was not copied";
    openInside(Form4);
}

void TForm1::ChangeAvgP(int slot)
{
    // The slot's texts are handed over before showing, because FormShow reads them when the show
    // event arrives.
    if (!isSlot(slot) || !Form5)
        return;
    Form5->Slot = slot;
    Form5->StockName = LabelName->text();
    Form5->AvgPriceText = EditKP[slot]->text();
    Form5->NumText = EditNum[slot]->text();
    openInside(Form5);
}
