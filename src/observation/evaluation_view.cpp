// TForm1: the settings shown in the rows, the differences with their hits, and the gains.

#include "observation/observation_window.h"

#include "common/logging.h"
#include "common/regional.h"
#include "observation/evaluation.h"
#include "observation/slot_settings.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

// Colour of a difference cell whose slot has a hit; UseDiff applies it only after resetting every
// cell to the default colour.
const QColor kHitGreen(0, 128, 0);

// Only the Text role of the palette changes, so the background and the other roles stay as they
// were.
void setTextColour(QLineEdit* edit, const QColor& colour)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
}

} // namespace

// Each slot passes through applyShownDefaults before its edits are written, so the row shows the
// slot as that call leaves it.
void TForm1::SetValues()
{
    LabelName->clear();
    for (int n = 1; n <= observation::kSlotCount; ++n) {
        observation::StockSlot& slot = Slots[n];
        observation::applyShownDefaults(slot);
        EditName[n]->setText(slot.Name);
        EditName[n]->setCursorPosition(0); // a long name shows its beginning
        EditKP[n]->setText(slot.KP);
        EditGewVKP[n]->setText(slot.GewVKP);
        EditUKG[n]->setText(slot.UKP);
        EditNum[n]->setText(slot.Num);
        LabelSucc[n]->setText(regional::twoDecimals(slot.Success));
        EditSpec[n]->setText(slot.Spec);
        EditSpec[n]->setCursorPosition(0);
    }
}

// Clears both hit flags of every slot; without this, hitFlagAfter keeps a raised flag raised in
// the next UseDiff.
void TForm1::NoBeep()
{
    for (int n = 1; n <= observation::kSlotCount; ++n) {
        Slots[n].HitP2S = false;
        Slots[n].HitP2B = false;
    }
}

void TForm1::UseDiff()
{
    // Only the first ConfiguredCount slots, held to 0..kSlotCount, are compared; the other slots
    // keep their previous difference texts and hit flags, yet the announce loops below go over all
    // slots.
    const int evaluated = std::clamp(ConfiguredCount, 0, observation::kSlotCount);
    // P2S cells of the slots in use first, then their P2B cells.
    for (int n = 1; n <= evaluated; ++n) {
        const QString value = EditKurs[n]->text();
        const observation::DiffCell cell =
            observation::evaluateDiff(value, EditGewVKP[n]->text(), observation::Target::Sell);
        EditDiff[n]->setText(cell.text);
        // The last value of a failed read is shown and counted in the gains, but is no hit.
        Slots[n].HitP2S = !Slots[n].ReadFailed && observation::hitFlagAfter(Slots[n].HitP2S, cell, value);
        if (cell.text.isEmpty())
            qCInfo(lcApp) << "evaluation: slot" << n << "has no number to compare with P2S:" << value
                          << EditGewVKP[n]->text();
    }
    for (int n = 1; n <= evaluated; ++n) {
        const QString value = EditKurs[n]->text();
        const observation::DiffCell cell =
            observation::evaluateDiff(value, EditUKG[n]->text(), observation::Target::Buy);
        // Buy differences sit 10 cells after the Sell ones; for example, slot 3's P2B difference
        // is cell 13.
        EditDiff[10 + n]->setText(cell.text);
        Slots[n].HitP2B = !Slots[n].ReadFailed && observation::hitFlagAfter(Slots[n].HitP2B, cell, value);
        if (cell.text.isEmpty())
            qCInfo(lcApp) << "evaluation: slot" << n << "has no number to compare with P2B:" << value
                          << EditUKG[n]->text();
    }

    // Every difference cell returns to the default colour first, so a cell whose hit has ended
    // loses its green.
    for (int cell = 1; cell <= 2 * observation::kSlotCount; ++cell)
        setTextColour(EditDiff[cell], defaultTextColour_);

    // Each hit sounds (the tones queue up and play one after another; the window goes on), and
    // its cell turns green.
    const auto announce = [this](QLineEdit* cell) {
        services_.tone.play(1000, 2000);
        setTextColour(cell, kHitGreen);
        // repaint draws the green at once, before the next tone is queued, instead of waiting for
        // the event loop.
        cell->repaint();
    };
    // All Sell hits are announced before any Buy hit, each group in slot order.
    for (int n = 1; n <= observation::kSlotCount; ++n) {
        if (Slots[n].HitP2S)
            announce(EditDiff[n]);
    }
    for (int n = 1; n <= observation::kSlotCount; ++n) {
        if (Slots[n].HitP2B)
            announce(EditDiff[10 + n]);
    }
    // Notices are sent after the tones and colours; the gains are recalculated last.
    notifyNewHits();
    RefreshSuccess();
}

void TForm1::notifyNewHits()
{
    // The cells are gathered in the same order as the tones, Sell for all slots and then Buy, and
    // HitNotices keeps that order.
    std::vector<observation::GreenCell> green;
    for (const observation::Target kind : {observation::Target::Sell, observation::Target::Buy}) {
        for (int n = 1; n <= observation::kSlotCount; ++n) {
            const bool sell = kind == observation::Target::Sell;
            if (sell ? Slots[n].HitP2S : Slots[n].HitP2B)
                green.push_back({n, Slots[n].Name, kind, EditKurs[n]->text(),
                                 (sell ? EditGewVKP[n] : EditUKG[n])->text()});
        }
    }
    // next runs even while NotifyOn is off, so that the remembered green cells stay current and no
    // stale hit is announced later.
    for (const observation::HitNotice& notice : hitNotices_.next(green, NotifyOn))
        services_.notifier.notify(notice.summary, notice.body);
}

void TForm1::RefreshSuccess()
{
    // Each Success builds on its previous value, because successAfter keeps that value when the
    // value cell holds one character or less.
    for (int n = 1; n <= observation::kSlotCount; ++n) {
        Slots[n].Success = observation::successAfter(Slots[n].Success, EditKurs[n]->text(), EditKP[n]->text(),
                                                     EditNum[n]->text());
    }
    QStringList kpTexts;
    QStringList numTexts;
    QStringList successCaptions;
    for (int n = 1; n <= observation::kSlotCount; ++n) {
        LabelSucc[n]->setText(regional::twoDecimals(Slots[n].Success));
        LabelSucc[n]->repaint();
        kpTexts << EditKP[n]->text();
        numTexts << EditNum[n]->text();
        successCaptions << LabelSucc[n]->text();
    }
    LabelGes->setText(QStringLiteral("total: 0,00"));
    LabelSum1->setText(QStringLiteral("+/- sum: 0,00"));
    // The total reads the edit texts rather than Slots, so typed-in settings count; the sum adds
    // the two-decimal captions just written, not the exact Success values.
    LabelGes->setText(observation::totalCaption(kpTexts, numTexts));
    LabelSum1->setText(observation::sumCaption(successCaptions));
    LabelGes->repaint();
    LabelSum1->repaint();
}
