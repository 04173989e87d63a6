// TForm1: the key commands, the row clicks, the row highlight and the window openers.

#include "observation/observation_window.h"

#include "common/config_layout.h"
#include "common/guard.h"
#include "common/ini_file.h"
#include "common/logging.h"
#include "common/regional.h"
#include "common/ui/secondary_window.h"
#include "exchange/companion_files.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

template <typename Action> void TForm1::guarded(Action&& action)
{
    ButtonClose->setEnabled(false);
    action();
    ButtonClose->setEnabled(true);
    // A window that the key opened keeps the focus it took; otherwise ButtonClose gets it.
    const QWidget* focused = QApplication::focusWidget();
    for (const QWidget* w = focused; w; w = w->parentWidget()) {
        if (qobject_cast<const SecondaryWindow*>(w) && w->isVisible())
            return;
    }
    ButtonClose->setFocus();
}

void TForm1::FormKeyDown(int key)
{
    // The selection stays until another row is clicked, as its highlight shows: every key acts
    // on the row that looks selected.
    const int slot = SelectedSlot;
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
            Timer1->stop();
            LabelF2->hide();
            RefreshValues();
            NoBeep();
            UseDiff();
            Timer1->start();
        });
        break;
    case Qt::Key_F3:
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
        if (LabelName->text().isEmpty())
            break;
        guarded([this, slot] {
            Opener.setStockName(WindowId::History, nameCopyOf(slot));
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
            Opener.setStockName(WindowId::History, nameCopyOf(slot));
            ShowHistHits();
        });
        break;
    case Qt::Key_F7:
        guarded([this, slot] {
            Opener.setStockName(WindowId::ThousandValues, nameCopyOf(slot));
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
            // A store of the last showing still needs F2, also when the calculator opens again
            // for the row that stays selected.
            const bool storedBefore = Opener.averagePriceStored();
            ChangeAvgP(slot);
            LabelF2->hide();
            if (storedBefore || Opener.averagePriceStored())
                LabelF2->show();
        });
        break;
    case Qt::Key_F11:
        guarded([this, slot] {
            Opener.setStockName(WindowId::History, nameCopyOf(slot));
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
        ReadNow();
        break;
    default:
        break;
    }
}

void TForm1::EditNameClick(int row)
{
    if (!isSlot(row))
        return;
    SelectedSlot = row;
    CloseWindowsAll();
    SetBold(row);
    if (!LabelRead->isHidden())
        return; // a reading cycle is running: chart and labels stay as they are

    ChartLeeren();
    observation::StockSlot& slot = Slots[row];
    if (EditName[row]->text() == observation::kUnsetName)
        slot.PredictionText.clear();
    LabelName->setText(EditName[row]->text() + slot.PredictionText);
    LabelNVAVG->setText(QStringLiteral("NV/AVG: ") + slot.NvAvgText + QStringLiteral("%"));
    if (const std::optional<double> price = regional::toDouble(EditKP[row]->text()))
        Opener.setOwnAvgPrice(*price);
    ignoringFailure(lcApp(), "row click: ChartFuellen", [this] { ChartFuellen(); });
}

void TForm1::SetBold(int row)
{
    const QColor highlight = palette().color(QPalette::Highlight);
    for (int n = 1; n <= observation::kSlotCount; ++n) {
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
    openInside(Opener.window(WindowId::History));
}

void TForm1::ShowHistHits()
{
    openInside(Opener.window(WindowId::Hits));
}

void TForm1::Show1000Val1()
{
    openInside(Opener.window(WindowId::ThousandValues));
}

void TForm1::ShowAdministration()
{
    // From config.ini as it is now: a calculator store since the last F2 must not be written back
    // with the old figures. Without a readable file, what the main window read last.
    const IniFile ini(config::defaultPath());
    AdministrationFields fields;
    for (int n = 1; n <= observation::kSlotCount; ++n) {
        const config::SlotSettings slot =
            ini.loaded() ? config::withShownMarkers(config::readSlot(ini, n)) : shownSlot(n);
        fields.slots[static_cast<std::size_t>(n)] = {slot.Name, slot.Url, slot.UKP, slot.GewVKP,
                                                     slot.KP,   slot.Num, slot.Spec};
    }
    if (ini.loaded()) {
        const config::GeneralSettings general = config::readGeneral(ini);
        fields.such = general.Such;
        fields.posStart = general.PosStart;
        fields.posLength = general.PosLength;
    } else {
        fields.such = Such;
        fields.posStart = PosStart;
        fields.posLength = PosLength;
    }
    Opener.fillAdministration(fields);
    openInside(Opener.window(WindowId::Administration));
}

void TForm1::ChangeAvgP(int slot)
{
    if (!isSlot(slot))
        return;
    // The figures config.ini holds now, so that a second transaction before F2 adds to the first.
    const IniFile ini(config::defaultPath());
    const config::SlotSettings current =
        ini.loaded() ? config::withShownMarkers(config::readSlot(ini, slot)) : shownSlot(slot);
    Opener.prepareAveragePrice({slot, LabelName->text(), current.KP, current.Num});
    openInside(Opener.window(WindowId::AveragePrice));
}

config::SlotSettings TForm1::shownSlot(int n) const
{
    config::SlotSettings slot;
    slot.Name = EditName[n]->text();
    slot.Url = Slots[n].Url;
    slot.KP = EditKP[n]->text();
    slot.GewVKP = EditGewVKP[n]->text();
    slot.UKP = EditUKG[n]->text();
    slot.Num = EditNum[n]->text();
    slot.Spec = EditSpec[n]->text();
    return slot;
}
