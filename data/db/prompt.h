#pragma once
// How code without a user interface talks to the operator: the windowed program
// answers with modal message boxes, the administration program and the tests with
// text and fixed answers.
#include <QString>
#include <QStringList>

class Prompt {
public:
    enum class Kind { Warning, Error, Information, Confirmation };
    virtual ~Prompt() = default;
    // A message with the single button "ОК".
    virtual void show(Kind kind, const QString& text) = 0;
    // A question with "Да" and "Не" ("Не" the default); true only for "Да".
    virtual bool confirm(const QString& text) = 0;
};

// Answers every question with a fixed answer and keeps the messages it was shown.
class RecordingPrompt : public Prompt {
public:
    explicit RecordingPrompt(bool answer = true) : m_answer(answer) {}
    void show(Kind kind, const QString& text) override
    {
        lastKind = kind;
        messages.append(text);
    }
    bool confirm(const QString& text) override
    {
        questions.append(text);
        return m_answer;
    }
    QStringList messages;
    QStringList questions;
    Kind lastKind = Kind::Information;

private:
    bool m_answer;
};
