#include "message_box.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

struct ButtonInfo {
    unsigned id;
    const char16_t* text;
    QMessageBox::ButtonRole role;
};

const ButtonInfo kButtons[] = {
    {MsgButton::Yes, u"Да", QMessageBox::YesRole},
    {MsgButton::No, u"Не", QMessageBox::NoRole},
    {MsgButton::Ok, u"ОК", QMessageBox::AcceptRole},
    {MsgButton::Cancel, u"Отказ", QMessageBox::RejectRole},
    {MsgButton::Abort, u"Прекъсване", QMessageBox::RejectRole},
    {MsgButton::Retry, u"Нов опит", QMessageBox::AcceptRole},
    {MsgButton::Ignore, u"Игнориране", QMessageBox::AcceptRole},
    {MsgButton::All, u"Всички", QMessageBox::AcceptRole},
    {MsgButton::NoToAll, u"Не за всички", QMessageBox::NoRole},
    {MsgButton::YesToAll, u"Да за всички", QMessageBox::YesRole},
    {MsgButton::Help, u"Помощ", QMessageBox::HelpRole},
};

QMessageBox::Icon iconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Confirmation: return QMessageBox::Question;
    case MsgKind::Plain: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString MessageCaption(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning: return QStringLiteral("Внимание");
    case MsgKind::Error: return QStringLiteral("Грешка");
    case MsgKind::Information: return QStringLiteral("Съобщение");
    case MsgKind::Confirmation: return QStringLiteral("Потвърждение");
    case MsgKind::Plain: return QStringLiteral("Съобщение");
    }
    return {};
}

QString MessageButtonText(unsigned button)
{
    for (const ButtonInfo& b : kButtons)
        if (b.id == button) return QString::fromUtf16(b.text);
    return {};
}

unsigned AskMessageBox(const QString& text, MsgKind kind, unsigned buttons, unsigned defaultButton,
                       unsigned cancelButton)
{
    if (buttons == MsgButton::None) buttons = MsgButton::Ok;
    QMessageBox box(iconOf(kind), MessageCaption(kind), text, QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("VeskMessageBox"));
    box.setTextFormat(Qt::PlainText);
    QHash<QAbstractButton*, unsigned> ids;
    QAbstractButton* escape = nullptr;
    for (const ButtonInfo& b : kButtons) {
        if (!(buttons & b.id)) continue;
        QPushButton* button = box.addButton(QString::fromUtf16(b.text), b.role);
        ids.insert(button, b.id);
        if (b.id == defaultButton) box.setDefaultButton(button);
        if (b.id == cancelButton) escape = button;
    }
    if (!escape) {
        // Without a cancel button, closing the box answers the last one ("Не", "Отказ" or "ОК").
        for (auto it = ids.begin(); it != ids.end(); ++it)
            if (it.value() & (MsgButton::Cancel | MsgButton::No)) escape = it.key();
        if (!escape && ids.size() == 1) escape = ids.begin().key();
    }
    if (escape) box.setEscapeButton(escape);
    box.adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - box.rect().center());
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) clicked = escape;
    return ids.value(clicked, cancelButton);
}

unsigned ShowMessageBox(const QString& text, MsgKind kind, unsigned buttons)
{
    return AskMessageBox(text, kind, buttons, MsgButton::None, MsgButton::None);
}

bool Confirm(const QString& text, MsgKind kind)
{
    return AskMessageBox(text, kind, MsgButton::Yes | MsgButton::No, MsgButton::No, MsgButton::No) == MsgButton::Yes;
}

void MessageBoxPrompt::show(Kind kind, const QString& text)
{
    static const MsgKind kinds[] = {MsgKind::Warning, MsgKind::Error, MsgKind::Information, MsgKind::Confirmation};
    ShowMessageBox(text, kinds[int(kind)]);
}

bool MessageBoxPrompt::confirm(const QString& text) { return Confirm(text); }

Prompt& WindowPrompt()
{
    static MessageBoxPrompt prompt;
    return prompt;
}
