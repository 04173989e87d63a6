#pragma once
// Message and confirmation dialogs behind an interface; windows get the real ones,
// tests get scripted answers.
#include <QString>

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(const QString& text) = 0;
    // Yes/No question; true for Yes.
    virtual bool confirm(const QString& title, const QString& text) = 0;
};
