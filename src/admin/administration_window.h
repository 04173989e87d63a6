#pragma once
// TForm4, the administration window. For now the shell: ButtonClose and the fields into which
// the main window copies the current settings before showing it (ShowAdministration).
// Field arrays are indexed by slot, 1..10; element 0 is unused.

#include "common/ui/secondary_window.h"

#include <array>

class QLineEdit;

class TForm4 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm4)

public:
    explicit TForm4(const WindowContext& context);
    ~TForm4() override;

    using SlotEdits = std::array<QLineEdit*, 11>;
    SlotEdits Edit{};      // name
    SlotEdits Edit1L{};    // page address
    SlotEdits EditP2B{};   // price to buy
    SlotEdits EditP2S{};   // price to sell
    SlotEdits EditOVP{};   // own average price
    SlotEdits EditOSNUM{}; // number of own shares
    SlotEdits EditSPEC{};  // special text
    QLineEdit* EditSuch = nullptr;
    QLineEdit* EditPosStart = nullptr;
    QLineEdit* EditPosLength = nullptr;
};
