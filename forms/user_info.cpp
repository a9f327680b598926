#include "user_info.h"

#include "db/errors.h"

int TUserInfo::rightsByte(int formId) const
{
    if (formId < 0 || formId >= kRightsSize)
        throw AppError(QStringLiteral("Невалиден идентификатор на форма! (%1)").arg(formId));
    return quint8(rights.at(formId));
}

int TUserInfo::rightsFor(const FormStrings& fs) const
{
    if (fs.fsFormId < 0) return (fs.fsMissing && !isBuiltIn()) ? 0 : 255;
    return rightsByte(fs.fsFormId);
}

void TUserInfo::setRights(const QByteArray& stored)
{
    rights = stored.left(kRightsSize);
    if (rights.size() < kRightsSize) rights.append(QByteArray(kRightsSize - rights.size(), '\0'));
}

TUserInfo& CurrentUser()
{
    static TUserInfo user;
    return user;
}

bool CheckViewRight(const FormStrings& fs)
{
    if (CurrentUser().rightsFor(fs) & kRightView) return true;
    throw AccessDenied(QString());
}
