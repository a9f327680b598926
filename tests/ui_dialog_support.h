#pragma once
// Filling in edit dialogs as an operator does, and pictures of windows for a look by eye.
#include "test_ui_support.h"

#include <QDir>

namespace uitest {

// Replaces the text of the dialog's field, typed key by key.
inline void setText(TfrmBaseEditForm* d, const QString& field, const QString& text)
{
    auto* e = qobject_cast<QLineEdit*>(d->controlOf(field));
    QVERIFY2(e, qPrintable(field));
    e->clear();
    typeText(e, text);
}

// Chooses the row of `key` in the dialog's lookup of `field` (its frame "fm" + field).
inline void chooseKey(QWidget* d, const QString& field, const QVariant& key)
{
    auto* frame = d->findChild<TfmLookupFrame*>(QStringLiteral("fm") + field);
    if (auto* dialog = qobject_cast<TfrmBaseEditForm*>(d); !frame && dialog && dialog->controlOf(field))
        frame = qobject_cast<TfmLookupFrame*>(dialog->controlOf(field)->parentWidget());
    QVERIFY2(frame, qPrintable(field));
    frame->setValue(key);
    QVERIFY2(frame->value() == key, qPrintable(field));
}

// With VESK_SCREENSHOTS naming a folder, the window's picture is saved there as `name`.
inline void screenshot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("VESK_SCREENSHOTS");
    if (folder.isEmpty() || !w) return;
    QDir().mkpath(folder);
    w->grab().save(QDir(folder).filePath(name));
}

}
