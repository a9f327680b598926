#include "error_handler.h"

#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/tdm.h"
#include "files/atomic_file.h"
#include "text/codepage.h"

#include <QDateTime>
#include <QFile>

namespace {

bool hasCyrillic(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
    return false;
}

QString line(char c, int n) { return QString(n, QLatin1Char(c)); }

} // namespace

QString ErrorText(const std::exception& error)
{
    if (auto* v = dynamic_cast<const VeskError*>(&error)) return v->message();
    return QString::fromUtf8(error.what());
}

ErrorVerdict ClassifyError(const std::exception& error, const FriendlyMessageLookup& friendlyMessage)
{
    using A = ErrorVerdict::Action;
    const QString text = ErrorText(error);
    if (auto* db = dynamic_cast<const DbError*>(&error)) {
        if (db->isShutdown())
            return {A::ServerShutdown,
                    QStringLiteral("Сървърът е временно спрян за поддръжка! Възможна е загуба на последните промени.\n"
                                   "Изчакайте, докато вашият администратор завърши работата по сървъра!")};
        if (db->isConnectionLost())
            return {A::ConnectionLost, QStringLiteral("Изгубена е връзката със сървъра! Възможна е загуба на последните промени.\n"
                                                      "Моля проверете сървъра на базата данни!")};
    }
    if (dynamic_cast<const AccessDenied*>(&error))
        return {A::Show, QStringLiteral("Нямате право на достъп!\r") + text};
    if (auto* db = dynamic_cast<const DbError*>(&error)) {
        // Firebird reports a row held by another transaction as a deadlock or update conflict.
        if (db->isLockConflict())
            return {A::Show, QStringLiteral("Не може да редактирате/изтриете тези данни, защото в момента те се "
                                            "редактират от някой друг.\nМоля, опитайте пак по-късно!")};
        if (db->isDiskFull())
            return {A::Show, QStringLiteral("Базата данни не може да бъде записана на диска (вероятно дискът е пълен).\n"
                                            "Командата е отменена и данните са такива, каквито бяха преди нея.\n"
                                            "Освободете място на диска и опитайте отново!")};
        if (db->isConstraintViolation() && !db->constraintName().isEmpty() && friendlyMessage) {
            const QString friendly = friendlyMessage(db->constraintName());
            if (!friendly.trimmed().isEmpty()) return {A::Show, friendly};
        }
        if (db->hasCode(FbCode::ConversionStr)) return {A::Show, text};
    }
    if (dynamic_cast<const ConversionError*>(&error)) return {A::Show, text};
    if (hasCyrillic(text)) return {A::Show, text};
    return {A::Report, text};
}

QString FriendlyConstraintMessage(Tdm& dm, const QString& constraintName)
{
    try {
        return QueryValue(dm,
                          QStringLiteral("select friendly_message from constraint_messages "
                                         "where fatal_error = 0 and upper(constraint_name) = :name"),
                          0, QString(), {constraintName.trimmed().toUpper()})
            .toString();
    } catch (const std::exception&) {
        return {};
    }
}

QString InternalErrorBoxText(const QString& message, const std::exception* error)
{
    QString text = QStringLiteral("Вътрешна грешка!\n\n") + message;
    if (error) text += (message.isEmpty() ? QString() : QStringLiteral(" ")) + ErrorText(*error);
    return text + QStringLiteral("\nГрешката е записана във файла \"Error.log\"");
}

ErrorReporter::ErrorReporter(QString errorLogPath) : m_path(std::move(errorLogPath)) {}

QString ErrorReporter::FormatReport(const QString& message, const std::exception* error) const
{
    QStringList r;
    r << QStringLiteral("********** UNHANDLED EXCEPTION **********");
    r << QStringLiteral("Time: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    if (!message.isEmpty()) r << QStringLiteral("Error message: ") + message;
    r << QString();
    if (error) {
        r << QStringLiteral("Exception info:");
        auto* v = dynamic_cast<const VeskError*>(error);
        r << QStringLiteral("Class: ") + (v ? v->className() : QStringLiteral("std::exception"));
        r << QStringLiteral("Message: ") + ErrorText(*error);
        if (auto* db = dynamic_cast<const DbError*>(error)) {
            r << QStringLiteral("IBErrorCode: ") + QString::number(db->errorCode());
            r << QStringLiteral("SQLCode: ") + QString::number(db->sqlCode());
        }
    }
    const ErrorScene s = scene ? scene() : ErrorScene{};
    if (!s.hasMainWindow) {
        r << QStringLiteral("MainForm is unassigned!");
    } else if (s.childDescriptions.isEmpty()) {
        r << QStringLiteral("No MDI Childrens!");
    } else {
        r << QStringLiteral("Main Form - MDI Childrens");
        for (const QString& d : s.childDescriptions) r << line('-', 32) << d;
        r << line('-', 32);
    }
    if (!s.sender.isEmpty()) r << QStringLiteral("Sender info:") << s.sender;
    r << QStringLiteral("Screen Object Information") << QStringLiteral("FormCount: ") + QString::number(s.formCount)
      << QString();
    r << QStringLiteral("ActiveForm") << s.activeForm;
    r << QStringLiteral("ActiveControl") << s.activeControl;
    r << line('*', 41) << QString();
    return r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString ErrorReporter::ReportError(const QString& message, const std::exception* error)
{
    QString report = FormatReport(message, error);
    // The report is for the maker's support: keep every line even with odd characters.
    for (QChar& c : report)
        if (!Win1251::canEncode(QString(c))) c = QLatin1Char('?');
    // Appended through the one file writer: a full disk leaves the earlier reports whole,
    // and the operator still gets the box.
    try {
        AppendFileAtomically(m_path, Win1251::encode(report));
    } catch (const std::exception&) {
    }
    return InternalErrorBoxText(message, error);
}
