#pragma once
// Dialogs with scripted answers: records every message and question; confirm() answers from
// the script, No once the script is used up.
#include "common/dialogs.h"

#include <QStringList>
#include <deque>
#include <utility>
#include <vector>

class ScriptedDialogs final : public Dialogs {
public:
    void message(const QString& text) override { messages << text; }
    bool confirm(const QString& title, const QString& text) override
    {
        questions.emplace_back(title, text);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    QStringList messages;
    std::vector<std::pair<QString, QString>> questions;
    std::deque<bool> answers;
};
