#pragma once
// Windows-1251 by our own table: the database connection and the files for the
// authorities use it, and a character it cannot hold must be refused, never
// replaced. (The DOS code page of some bank files is derived from these bytes,
// see ToMIK in text_utils.h.)
#include <QByteArray>
#include <QString>
#include <optional>

namespace Win1251 {
// Encodes text; std::nullopt when a character has no Windows-1251 byte
// (the Bulgarian Ѝ and ѝ among them). `badChar` receives the first such character.
std::optional<QByteArray> tryEncode(const QString& text, QChar* badChar = nullptr);
// Encodes text or throws AppError naming the first character that cannot be written.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
QString decode(const char* data, int size);
// True when every character of the text can be written in Windows-1251.
bool canEncode(const QString& text, QChar* badChar = nullptr);
// The message shown for a character that Windows-1251 cannot hold.
QString unsupportedCharMessage(QChar c);
}
