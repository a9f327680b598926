#pragma once
// The logged-in user and his access rights: one byte per form number (bit 0 view,
// bit 1 edit, bits 2 to 7 the screen's own rights).
#include "db/db_helpers.h"

#include <QByteArray>
#include <QString>

constexpr int kRightsSize = 1024;
constexpr int kRightView = 1;
constexpr int kRightEdit = 2;

struct TUserInfo {
    int key = -1;
    QString userName;
    // USERS.PASSWD as stored (a digest): kept only to check the old password at a change.
    QString password;
    QByteArray rights = QByteArray(kRightsSize, '\0');
    QString fullName;
    int active = 0;

    // The rights byte of a form number; "Невалиден идентификатор на форма! (%s)" outside 0..1023.
    int rightsByte(int formId) const;
    // The byte of an entity: all bits without a form number; an entity whose DB_FORMS row is
    // missing opens for user key 0 only.
    int rightsFor(const FormStrings& fs) const;
    bool isBuiltIn() const { return key == 0; }
    // The stored blob padded with zeros to 1024 bytes.
    void setRights(const QByteArray& stored);
};

// The one current user of the process.
TUserInfo& CurrentUser();

// True when the entity may be viewed; otherwise throws AccessDenied ("Нямате право на достъп!").
bool CheckViewRight(const FormStrings& fs);
