#pragma once
// The one modal message box of the program: Bulgarian captions by kind and Bulgarian
// button texts, centred on the screen and sized to its text.
#include "db/prompt.h"

#include <QString>

class QWidget;

enum class MsgKind { Warning, Error, Information, Confirmation, Plain };

// Buttons in the order they appear.
namespace MsgButton {
enum : unsigned {
    None = 0,
    Yes = 1 << 0,
    No = 1 << 1,
    Ok = 1 << 2,
    Cancel = 1 << 3,
    Abort = 1 << 4,
    Retry = 1 << 5,
    Ignore = 1 << 6,
    All = 1 << 7,
    NoToAll = 1 << 8,
    YesToAll = 1 << 9,
    Help = 1 << 10,
};
}

QString MessageCaption(MsgKind kind);
QString MessageButtonText(unsigned button);

// Answers the pressed button (one of MsgButton); the cancel button when the box is closed.
unsigned ShowMessageBox(const QString& text, MsgKind kind, unsigned buttons = MsgButton::Ok);
unsigned AskMessageBox(const QString& text, MsgKind kind, unsigned buttons, unsigned defaultButton,
                       unsigned cancelButton);
// "Да"/"Не" with "Не" the default and the cancel button; true for "Да".
bool Confirm(const QString& text, MsgKind kind = MsgKind::Confirmation);

// The windowed program's way for code without windows to talk to the operator.
class MessageBoxPrompt : public Prompt {
public:
    void show(Kind kind, const QString& text) override;
    bool confirm(const QString& text) override;
};
Prompt& WindowPrompt();
