#pragma once
// The program's message and Yes/No dialogs: modal message boxes over the active window.

#include "common/dialogs.h"

class MessageDialogs final : public Dialogs {
public:
    void message(const QString& text) override;
    bool confirm(const QString& title, const QString& text) override;
};
